#pragma once
// What a label of these screens shows: a text id with its arguments (an empty id is the empty text), and
// the two ways of putting a text on a table-bound label.

#include <string>
#include <vector>

namespace Korvane {

class TableText;

struct TextRef {
    std::string id;
    std::vector<std::string> args;

    bool empty() const noexcept { return id.empty(); }
    friend bool operator==(const TextRef&, const TextRef&) = default;
};

// The id's text with its arguments; the empty text for an empty id. Nothing without a label.
void ShowText(TableText* label, const TextRef& text);
// A text shown as it is.
void ShowPlainText(TableText* label, const std::string& text);

}  // namespace Korvane

namespace engine {
class SceneObject;
}

namespace Korvane {

}  // namespace Korvane
