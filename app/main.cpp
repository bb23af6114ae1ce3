#include "engine/core/log.h"

int main() {
    engine::SetMainThreadToCurrent();
    engine::Log::Info("stockgame: engine booted");
    return 0;
}
