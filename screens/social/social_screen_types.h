#pragma once
// The component types of the boss-event, vote-profit, rank, mail and notification screens and their
// rows, under the names their templates use. Called once before any template is read (the program's
// start, and tests that load these templates); calling again does nothing.

namespace Korvane {

void RegisterSocialScreenTypes();

}  // namespace Korvane
