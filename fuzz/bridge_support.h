#pragma once
// What the bridge targets share: the world of fuzz_support with both platform bridges started over SDK
// classes that answer nothing, so every bridge call the game makes goes somewhere.

#include <memory>
#include <string>

#include "engine/native/native_bridge.h"
#include "flow/quenmar_platform.h"
#include "flow/yorvex_platform.h"
#include "fuzz_support.h"

namespace fuzz_support {

class SilentSdk : public engine::native::NativeHost {
public:
    std::optional<std::string> CallStatic(std::string_view, const std::vector<engine::native::NativeArg>&) override {
        return std::nullopt;
    }
};

// The world, with the bridges started once per engine.
inline void PrepareBridges() {
    static const bool registered = [] {
        auto sdk = std::make_shared<SilentSdk>();
        engine::native::RegisterHost(std::string(Korvane::QuenmarPlatform::API_CLASS_NAME), sdk);
        engine::native::RegisterHost(std::string(Korvane::YorvexPlatform::API_CLASS_NAME), sdk);
        return true;
    }();
    (void)registered;
    World::Prepare();
    if (!Korvane::QuenmarPlatform::Instance()->HasSdk()) Korvane::QuenmarPlatform::Instance()->Init();
    if (!Korvane::YorvexPlatform::Instance()->HasSdk()) Korvane::YorvexPlatform::Instance()->Init();
}

}  // namespace fuzz_support
