#include "data/text/text_table.h"
#include "engine/core/log.h"

namespace Korvane {

// The resource-centre request of a text-table file.
void TextTable::LoadTextTableFromResources(const std::string& name, bool inBuild) {
    // Wired to the resource centre and the built-in resources once they are available.
    engine::Log::Error("Text table " + name + (inBuild ? " (built in)" : "") + " can not be loaded yet");
}

}  // namespace Korvane
