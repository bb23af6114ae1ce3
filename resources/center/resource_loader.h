#pragma once
// The resource centre as the loader framework code reaches through ResourceLoader.

namespace Korvane {

// Installs the centre's access into ResourceLoader; the program does so at start-up.
void InstallResourceCenterAsLoader();

}  // namespace Korvane
