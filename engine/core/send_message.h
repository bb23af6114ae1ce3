#pragma once
// Calls by name: a component's method found in its class's method table.

#include <string>
#include <string_view>

namespace engine {

class Component;

// Calls `method` on the component, with `text` as its one string argument when given (a method declared
// without parameters is called without it). Returns false when the class has no such method.
bool CallMethod(Component& target, std::string_view method, const std::string* text);

// Calls `method` with `text` on every component of the first active scene object named `objectName`.
// Returns false (with a logged error) when there is no such object or no component has the method.
bool SendMessage(std::string_view objectName, std::string_view method, std::string_view text);

}  // namespace engine
