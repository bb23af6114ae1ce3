#pragma once
// What the sprite loader needs of an image widget: show a sprite. The UI layer's image implements it.

#include "engine/io/assets.h"

namespace Korvane {

class SpriteImage {
public:
    virtual ~SpriteImage() = default;
    // Shows the sprite (held weakly by the widget) and enables the widget.
    virtual void ShowSprite(engine::SpriteAsset* sprite) = 0;
};

}  // namespace Korvane
