#pragma once
// The UI framework's component types registered in two units: the registry's template instantiations for
// all of them in one unit made it one of the slowest compiles of the project.

namespace Korvane {

void RegisterWidgetComponentTypes();
void RegisterScreenComponentTypes();

}  // namespace Korvane
