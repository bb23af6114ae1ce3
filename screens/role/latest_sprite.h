#pragma once
// Loads sprites into one image so that only the latest request shows: each load carries a generation, and
// a load that completes after a newer one was asked for is dropped. The image is disabled until its
// sprite arrives; a dead image or a dead owner is never touched.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/widgets/image.h"

namespace Korvane {

class LatestSprite {
public:
    void Load(engine::ui::Image* image, const std::string& path);
    // Drops any load still under way.
    void Cancel() { ++*generation_; }
    uint64_t generation() const noexcept { return *generation_; }

private:
    std::shared_ptr<uint64_t> generation_ = std::make_shared<uint64_t>(0);
};

}  // namespace Korvane
