#pragma once

#include <string>

namespace Korvane {

struct GameConfig {
    std::string serverPath;
    std::string fileServerPath;
    std::string gameVersion;
};

}  // namespace Korvane
