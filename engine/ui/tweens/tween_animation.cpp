/*
 * Builds a tween from a component's fields and passes playback calls on to it; a second component
 * drives those tweens as its object is enabled and disabled. Create turns the fields into a tween,
 * and Ensure, its one caller, runs it whenever tween_ is inactive. The DO methods go through
 * Ensure first, so they work before Awake and after a kill. Tweens are filed under the component's
 * own object, even when another object is animated, and the ById methods search there.
 */
#include "engine/ui/tweens/tween_animation.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/widgets/graphic.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/layout/rect_transform.h"

namespace engine::ui {
namespace {

SceneObject* ObjectOf(Object* o) {
    if (auto* go = dynamic_cast<SceneObject*>(o)) return go;
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
    if (auto* t = dynamic_cast<Transform*>(o)) return t->gameObject();
    return nullptr;
}

// Resolves what to animate in order: the target itself if it already is a T, then a T on the
// target's object, and the fallback object only when there is no target. A target whose object
// lacks a T gives null; it does not fall back to this component's object.
template <class T>
T* Pick(Object* target, SceneObject* fallback) {
    if (auto* t = dynamic_cast<T*>(target)) return t;
    SceneObject* go = target ? ObjectOf(target) : fallback;
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

Tween TweenAnimation::Create() {
    Object* t = target.get();
    // A null pointer alone cannot tell an unset target from a lost one. The handle can, so a lost
    // target does not make this object animate instead.
    if (!t && !target.empty_handle()) return {};  // the target set in the asset is gone
    SceneObject* self = gameObject();
    Tween tw;
    switch (animationType) {
        case AnimationType::None:
            return {};
        case AnimationType::Move:
            tw = Tweens::Move(Pick<Transform>(t, self), endValueV3, duration);
            break;
        case AnimationType::LocalMove:
            tw = Tweens::LocalMove(Pick<Transform>(t, self), endValueV3, duration);
            break;
        case AnimationType::Rotate:
            tw = Tweens::Rotate(Pick<Transform>(t, self), endValueV3, duration);
            break;
        case AnimationType::LocalRotate:
            tw = Tweens::LocalRotate(Pick<Transform>(t, self), endValueV3, duration);
            break;
        case AnimationType::Scale:
            tw = Tweens::Scale(Pick<Transform>(t, self), endValueV3, duration);
            break;
        case AnimationType::Color:
            tw = Tweens::ColorTo(Pick<Graphic>(t, self), endValueColor, duration);
            break;
        case AnimationType::Fade:
            // A CanvasGroup wins over a Graphic, even when the target is itself a Graphic whose
            // object also has a group.
            if (CanvasGroup* g = Pick<CanvasGroup>(t, self))
                tw = Tweens::Fade(g, endValueFloat, duration);
            else
                tw = Tweens::Fade(Pick<Graphic>(t, self), endValueFloat, duration);
            break;
        case AnimationType::AnchorPos:
            tw = Tweens::AnchorPos(Pick<RectTransform>(t, self), endValueV3.xy(), duration);
            break;
        case AnimationType::SizeDelta:
            tw = Tweens::SizeDelta(Pick<RectTransform>(t, self), endValueV3.xy(), duration);
            break;
        case AnimationType::FillAmount:
            tw = Tweens::FillAmount(Pick<Image>(t, self), endValueFloat, duration);
            break;
        case AnimationType::AnchorMin:
            tw = Tweens::AnchorMin(Pick<RectTransform>(t, self), endValueV3.xy(), duration);
            break;
        case AnimationType::AnchorMax:
            tw = Tweens::AnchorMax(Pick<RectTransform>(t, self), endValueV3.xy(), duration);
            break;
        case AnimationType::OffsetMin:
            tw = Tweens::OffsetMin(Pick<RectTransform>(t, self), endValueV3.xy(), duration);
            break;
        case AnimationType::OffsetMax:
            tw = Tweens::OffsetMax(Pick<RectTransform>(t, self), endValueV3.xy(), duration);
            break;
    }
    // Leaves before any setting is applied; Ensure then sees an inactive tween and tries again at
    // the next call.
    if (!tw.active()) return {};
    // The callbacks hold this Ref and test it, so one that arrives after the component is gone
    // does nothing.
    Ref<TweenAnimation> me(this);
    // self, not the animated target, is the key by which the ById methods find this tween.
    tw.SetTarget(self)
        .SetId(id)
        .SetDelay(delay)
        .SetLoops(loops, loopType)
        .SetUpdate(isIndependentUpdate)
        .SetAutoKill(autoKill);
    if (useCurve)
        tw.SetEase(easeCurve);
    else
        tw.SetEase(easeType);
    if (isRelative) tw.SetRelative(true);
    tw.OnStart([me] {
          if (me) me->onStart.Invoke();
      }).OnComplete([me] {
        if (me) me->onComplete.Invoke();
    });
    if (isFrom) tw.From(isRelative);
    if (!autoPlay) tw.Pause();
    return tw;
}

void TweenAnimation::Ensure() {
    // Made again after a kill (or an auto-kill at the end), so the component can always replay.
    if (!tween_.active()) tween_ = Create();
}

// The table is built once and shared by all instances. Its strings are the names callers use to
// reach these methods, so changing one breaks such calls.
const MethodTable* TweenAnimation::GetMethodTable() const {
    using T = TweenAnimation;
    static const MethodTable table(nullptr, {
                                                MethodTable::Member("DOPlay", &T::DOPlay),
                                                MethodTable::Member("DOPause", &T::DOPause),
                                                MethodTable::Member("DOPlayForward", &T::DOPlayForward),
                                                MethodTable::Member("DOPlayBackwards", &T::DOPlayBackwards),
                                                MethodTable::Member("DORestart", &T::DORestart, true),
                                                MethodTable::Member("DORewind", &T::DORewind),
                                                MethodTable::Member("DOComplete", &T::DOComplete),
                                                MethodTable::Member("DOKill", &T::DOKill),
                                            });
    return &table;
}

Tween TweenAnimation::tween() {
    Ensure();
    return tween_;
}

void TweenAnimation::Awake() { Ensure(); }

// Uses tween_ directly, because tween() would first build a new tween if the old one had ended.
void TweenAnimation::OnDestroy() { tween_.Kill(); }

void TweenAnimation::DOPlay() { tween().Play(); }
void TweenAnimation::DOPause() { tween().Pause(); }
void TweenAnimation::DOPlayForward() { tween().PlayForward(); }
void TweenAnimation::DOPlayBackwards() { tween().PlayBackwards(); }
void TweenAnimation::DORestart(bool includeDelay) { tween().Restart(includeDelay); }
void TweenAnimation::DORewind() { tween().Rewind(); }
void TweenAnimation::DOComplete() { tween().Complete(); }
void TweenAnimation::DOKill() { tween().Kill(); }

// Ensure runs first so that this component's own tween exists when the lookup by object and id is
// made; the other ById methods do the same.
void TweenAnimation::DOPlayById(std::string_view i) {
    Ensure();
    Tweens::Play(gameObject(), i);
}
void TweenAnimation::DORestartById(std::string_view i) {
    Ensure();
    Tweens::Restart(gameObject(), i);
}
void TweenAnimation::DOPlayForwardById(std::string_view i) {
    Ensure();
    Tweens::PlayForward(gameObject(), i);
}
void TweenAnimation::DOPlayBackwardsById(std::string_view i) {
    Ensure();
    Tweens::PlayBackwards(gameObject(), i);
}
void TweenAnimation::DORewindById(std::string_view i) {
    Ensure();
    Tweens::Rewind(gameObject(), i);
}
void TweenAnimation::DOPauseById(std::string_view i) {
    Ensure();
    Tweens::Pause(gameObject(), i);
}
void TweenAnimation::DOCompleteById(std::string_view i) {
    Ensure();
    Tweens::Complete(gameObject(), i);
}

// DOPlay and DORestart build the tween if needed. So after the default Kill on disable, the
// default Play on enable starts a newly made tween from the current field values.
void TweenVisualManager::OnEnable() {
    for (TweenAnimation* t : gameObject()->GetComponents<TweenAnimation>()) {
        if (onEnableBehaviour == OnEnableBehaviour::Play) t->DOPlay();
        if (onEnableBehaviour == OnEnableBehaviour::Restart) t->DORestart();
    }
}

void TweenVisualManager::OnDisable() {
    for (TweenAnimation* t : gameObject()->GetComponents<TweenAnimation>()) {
        switch (onDisableBehaviour) {
            case OnDisableBehaviour::None:
                break;
            case OnDisableBehaviour::Pause:
                t->DOPause();
                break;
            case OnDisableBehaviour::Rewind:
                t->DORewind();
                break;
            case OnDisableBehaviour::Kill:
                t->DOKill();
                break;
            case OnDisableBehaviour::KillAndComplete:
                // Completing must come first: after DOKill, DOComplete would find no active tween
                // and build another just to complete it.
                t->DOComplete();
                t->DOKill();
                break;
            case OnDisableBehaviour::DestroyGameObject:
                Destroy(gameObject());
                break;
        }
    }
}

}  // namespace engine::ui
