#pragma once
// The component types of the hub's family of screens (login, terms, role creation, hub, tutorial, shop,
// settings, binding, role change) in the engine's component registry, under the names their templates
// use. Called once at start-up, before any template is read; calling again does nothing.

namespace Korvane {

void RegisterHubScreens();

}  // namespace Korvane
