#pragma once
// Which addresses the game may talk to. The version file names the game server and the web-view server;
// since the file decides where the session token goes, only https addresses are taken from it, and plain
// http only for this machine's loopback addresses in development builds (a server under test); a release
// build takes https alone.

#include <string_view>

namespace Korvane {

// "https://host[:port][/...]", or, in a development build, "http://" with host localhost, 127.x.x.x or
// [::1]. An address with user information ("user@host"), an empty host or any other scheme is refused.
bool IsAllowedServerAddress(std::string_view url);

}  // namespace Korvane
