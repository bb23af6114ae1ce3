#pragma once
// Images: a sprite drawn in the rect, tinted by the colour; simple, nine-sliced, tiled or filled (a fill
// amount 0..1 revealing it horizontally, vertically or radially). Headless, a sprite is the sprite asset
// (its pixel size from the file's header); the renderer decodes it.

#include <string>

#include "engine/core/enum_traits.h"
#include "engine/io/assets.h"
#include "engine/ui/widgets/graphic.h"
#include "engine/ui/layout/layout.h"

namespace engine::ui {

// What an image draws with: a shader name and a texture (by default the sprite's).
struct Material {
    std::string name;
    std::string shader = "UI/Default";
    Ref<Asset> mainTexture;
};

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    SpriteAsset* sprite() const noexcept { return sprite_.get(); }
    void set_sprite(SpriteAsset* s);
    // Drawn instead of the sprite while set (a button's sprite-swap transition uses it).
    SpriteAsset* overrideSprite() const noexcept { return overrideSprite_.get(); }
    void set_overrideSprite(SpriteAsset* s);
    SpriteAsset* activeSprite() const noexcept { return overrideSprite_ ? overrideSprite_.get() : sprite_.get(); }
    Type type() const noexcept { return type_; }
    void set_type(Type t);
    FillMethod fillMethod() const noexcept { return fillMethod_; }
    void set_fillMethod(FillMethod m);
    float fillAmount() const noexcept { return fillAmount_; }
    void set_fillAmount(float v);  // clamped to 0..1
    int fillOrigin() const noexcept { return fillOrigin_; }
    void set_fillOrigin(int o);
    bool fillClockwise() const noexcept { return fillClockwise_; }
    void set_fillClockwise(bool on);
    bool fillCenter() const noexcept { return fillCenter_; }
    void set_fillCenter(bool on);
    bool preserveAspect() const noexcept { return preserveAspect_; }
    void set_preserveAspect(bool on);

    // The texture drawn: the active sprite's file.
    Asset* mainTexture() const noexcept { return activeSprite(); }
    // The material in use: one set by code, else the default with the sprite as its texture.
    Material material() const;
    void set_material(Material m);
    bool hasCustomMaterial() const noexcept { return hasMaterial_; }

    // Sizes the rect to the sprite.
    void SetNativeSize();

    float preferredWidth() const override;
    float preferredHeight() const override;
    bool sizesCacheable() const override { return true; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<SpriteAsset> sprite_;
    Ref<SpriteAsset> overrideSprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
    Material material_;
    bool hasMaterial_ = false;
};
ENGINE_ENUM(Image::Type, "Image.Type", Simple, Sliced, Tiled, Filled)
ENGINE_ENUM(Image::FillMethod, "Image.FillMethod", Horizontal, Vertical, Radial90, Radial180, Radial360)

}  // namespace engine::ui
