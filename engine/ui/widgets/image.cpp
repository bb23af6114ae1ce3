/*
 * The image's drawing settings are held here, and its sprite's pixel size is offered to the
 * layout. A change of sprite can alter the preferred size and so marks layout and drawing dirty,
 * while the other setters mark the drawing alone. Setters return early when the value is the same,
 * except for the material. Registration as a layout element lasts from OnEnable to OnDisable.
 */
#include "engine/ui/widgets/image.h"

#include "engine/core/scene_object.h"

namespace engine::ui {

void Image::OnEnable() {
    // The base goes first because it ensures the rect transform that the registration needs.
    Graphic::OnEnable();
    LayoutRegistration::AddElement(rectTransform(), this);
}

void Image::OnDisable() {
    // The reverse of OnEnable: the element is gone before the base marks the layout for a rebuild.
    LayoutRegistration::RemoveElement(rectTransform(), this);
    Graphic::OnDisable();
}

void Image::set_sprite(SpriteAsset* s) {
    if (sprite_.get() == s) return;
    sprite_ = s;
    SetAllDirty();
}

void Image::set_overrideSprite(SpriteAsset* s) {
    if (overrideSprite_.get() == s) return;
    overrideSprite_ = s;
    SetAllDirty();
}

void Image::set_type(Type t) {
    if (t == type_) return;
    type_ = t;
    SetVerticesDirty();
}

void Image::set_fillMethod(FillMethod m) {
    if (m == fillMethod_) return;
    fillMethod_ = m;
    SetVerticesDirty();
}

void Image::set_fillAmount(float v) {
    // Clamped before the comparison, so setting 1.5 on a full image counts as no change.
    v = math::Clamp01(v);
    if (v == fillAmount_) return;
    fillAmount_ = v;
    SetVerticesDirty();
}

void Image::set_fillOrigin(int o) {
    if (o == fillOrigin_) return;
    fillOrigin_ = o;
    SetVerticesDirty();
}

void Image::set_fillClockwise(bool on) {
    if (on == fillClockwise_) return;
    fillClockwise_ = on;
    SetVerticesDirty();
}

void Image::set_fillCenter(bool on) {
    if (on == fillCenter_) return;
    fillCenter_ = on;
    SetVerticesDirty();
}

void Image::set_preserveAspect(bool on) {
    if (on == preserveAspect_) return;
    preserveAspect_ = on;
    SetVerticesDirty();
}

Material Image::material() const {
    if (hasMaterial_) return material_;
    // Built on each call, so the default material follows the active sprite, override included.
    Material m;
    m.name = "Default UI Material";
    m.mainTexture = activeSprite();
    return m;
}

void Image::set_material(Material m) {
    material_ = std::move(m);
    hasMaterial_ = true;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    // The plain sprite is used here, so an override in place does not affect the size.
    const SpriteAsset* s = sprite_.get();
    RectTransform* r = rectTransform();
    if (!s || !r) return;
    // With both anchors at one point, the size delta is the rect's whole size instead of an
    // addition to a stretched one.
    r->set_anchorMax(r->anchorMin());
    r->set_sizeDelta({static_cast<float>(s->width()), static_cast<float>(s->height())});
}

// Taken from the active sprite, so a swapped-in override changes the preferred size; 0 without a
// sprite.
float Image::preferredWidth() const {
    const SpriteAsset* s = activeSprite();
    return s ? static_cast<float>(s->width()) : 0.0f;
}

float Image::preferredHeight() const {
    const SpriteAsset* s = activeSprite();
    return s ? static_cast<float>(s->height()) : 0.0f;
}

}  // namespace engine::ui
