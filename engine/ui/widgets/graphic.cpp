/*
 * A graphic claims its object's rect transform while enabled and reports changes to what it draws
 * or to its layout size. Setters compare first and then call SetVerticesDirty, which raises the
 * version, marks the drawing as touched and calls the listeners. CrossFadeColor runs a tween that
 * feeds SetTint, so each step of a fade takes that same path. Raycast climbs the parents and lets
 * canvas groups and filters refuse the hit.
 */
#include "engine/ui/widgets/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/tweens/tween.h"

namespace engine::ui {

Graphic::~Graphic() {
    // The slot is cleared only if it is this graphic's, since another graphic on the object may
    // hold it.
    if (RectTransform* r = rectTransform(); r && r->graphic_ == this) r->graphic_ = nullptr;
    TouchHierarchy();
}

void Graphic::Awake() { RectTransform::Ensure(gameObject()); }

void Graphic::OnEnable() {
    RectTransform* r = RectTransform::Ensure(gameObject());
    // The first graphic enabled keeps the slot; a later one does not push it out.
    if (!r->graphic_) r->graphic_ = this;
    TouchHierarchy();
    SetAllDirty();
}

void Graphic::OnDisable() {
    if (RectTransform* r = rectTransform(); r && r->graphic_ == this) r->graphic_ = nullptr;
    TouchHierarchy();
    SetLayoutDirty();
}

void Graphic::set_color(Color c) {
    if (c == color_) return;
    color_ = c;
    SetVerticesDirty();
}

void Graphic::SetTint(Color c) {
    if (c == tint_) return;
    tint_ = c;
    SetVerticesDirty();
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    static constexpr const char* kId = "engine.CrossFadeColor";
    // An earlier fade is ended first, otherwise two tweens would write the tint in turn.
    Tweens::Kill(this, kId);
    // Aiming at the present alpha keeps it unchanged through the fade.
    if (!useAlpha) target.a = tint_.a;
    // Written as a negation so that a NaN duration, like zero or a negative one, sets the tint at
    // once.
    if (!(duration > 0)) {
        SetTint(target);
        return;
    }
    // The tween may outlive the graphic, so both callbacks hold a Ref and test it before use.
    Ref<Graphic> self(this);
    Tweens::To([self] { return self ? self->tint_ : Color::white(); },
               [self](Color c) {
                   if (self) self->SetTint(c);
               },
               target, duration)
        .SetTarget(this)
        .SetId(kId)
        .SetUpdate(ignoreTimeScale);
}

Canvas* Graphic::canvas() const { return Canvas::Of(gameObject()); }

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!isActiveAndEnabled()) return false;
    bool ignoreParentGroups = false;
    for (const SceneObject* n = gameObject(); n; n = n->parent()) {
        bool stop = false;
        for (const auto& c : n->components()) {
            // Only noted here: the remaining components of this object are still asked before the
            // climb stops.
            if (const auto* cv = dynamic_cast<const Canvas*>(c.get()); cv && cv->overrideSorting()) stop = true;
            if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
                // A disabled group counts for nothing, not even its ignoreParentGroups.
                if (!group->enabled() || ignoreParentGroups) continue;
                // Groups met after this one are skipped, but the other ray-cast filters above can
                // still refuse the hit.
                if (group->ignoreParentGroups()) ignoreParentGroups = true;
                if (!group->blocksRaycasts) return false;
                continue;
            }
            const auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(c.get());
            if (filter && !filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
        if (stop) break;
    }
    return true;
}

void Graphic::SetVerticesDirty() {
    // Raised even while disabled, so a renderer comparing versions sees the change later.
    ++dirtyVersion_;
    if (isActiveAndEnabled()) TouchDrawn();  // else it is counted when it is switched on
    if (onDirtyVertices_) onDirtyVertices_.InvokeLive();
}

void Graphic::SetLayoutDirty() {
    LayoutRegistration::SizesChanged(rectTransform());
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void Graphic::RegisterDirtyVerticesCallback(const DirtyCallback& cb) {
    // Removing first keeps a callback registered twice from being called twice.
    onDirtyVertices_ = RemoveThenAdd(onDirtyVertices_, cb);
}

void Graphic::UnregisterDirtyVerticesCallback(const DirtyCallback& cb) { onDirtyVertices_ -= cb; }

}  // namespace engine::ui
