#include "ui/ui_component_types.h"

#include "ui/ui_component_type_parts.h"

namespace Korvane {
namespace {

// At start-up, before any template is read: the UI manager's own file links this one in.
const bool registered = [] {
    RegisterWidgetComponentTypes();
    RegisterScreenComponentTypes();
    return true;
}();

}  // namespace

void RegisterUIComponentTypes() { (void)registered; }

}  // namespace Korvane
