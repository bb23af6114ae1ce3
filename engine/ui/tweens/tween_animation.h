#pragma once
// Tween components: a tween described in an asset (what it animates, to what, how long, which ease,
// loops, delay, id) on a scene object, made when first needed (at wake, or by the first call) and kept
// for replaying. Its tweens are filed under the component's object with the id, so "restart the tweens
// with id X on this object" reaches every tween component of the object that has that id.
// TweenVisualManager plays the object's tweens while the object is enabled.

#include <string>

#include "engine/core/component.h"
#include "engine/core/enum_traits.h"
#include "engine/core/method_table.h"
#include "engine/ui/widgets/color.h"
#include "engine/ui/tweens/tween.h"
#include "engine/ui/events/ui_event.h"

namespace engine::ui {

class TweenAnimation : public Component {
public:
    enum class AnimationType {
        None,
        Move,
        LocalMove,
        Rotate,
        LocalRotate,
        Scale,
        Color,
        Fade,
        AnchorPos,
        SizeDelta,
        FillAmount,
        AnchorMin,
        AnchorMax,
        OffsetMin,
        OffsetMax
    };

    std::string id;
    AnimationType animationType = AnimationType::Fade;
    // What is animated: a component, or an object whose fitting component is taken; null: this object.
    ObjectRef target;
    float duration = 1;
    float delay = 0;
    Ease easeType = Ease::OutQuad;
    bool useCurve = false;
    AnimationCurve easeCurve;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool isFrom = false;
    bool isRelative = false;
    bool isIndependentUpdate = false;
    bool autoPlay = true;
    bool autoKill = false;
    float endValueFloat = 0;
    Vector3 endValueV3;
    Color endValueColor = Color::white();
    UIEvent<> onStart;
    UIEvent<> onComplete;

    // The tween, made on first use; inactive when the target cannot be found.
    Tween tween();

    void DOPlay();
    void DOPause();
    void DOPlayForward();
    void DOPlayBackwards();
    void DORestart(bool includeDelay = true);
    void DORewind();
    void DOComplete();
    void DOKill();
    // The tweens with that id on this component's object.
    void DOPlayById(std::string_view id);
    void DORestartById(std::string_view id);
    void DOPlayForwardById(std::string_view id);
    void DOPlayBackwardsById(std::string_view id);
    void DORewindById(std::string_view id);
    void DOPauseById(std::string_view id);
    void DOCompleteById(std::string_view id);

    void Awake() override;
    void OnDestroy() override;
    const MethodTable* GetMethodTable() const override;

private:
    void Ensure();
    Tween Create();
    Tween tween_;
};
ENGINE_ENUM(TweenAnimation::AnimationType, "TweenAnimation.AnimationType", None, Move, LocalMove, Rotate, LocalRotate,
            Scale, Color, Fade, AnchorPos, SizeDelta, FillAmount, AnchorMin, AnchorMax, OffsetMin, OffsetMax)

class TweenVisualManager : public Component {
public:
    enum class OnEnableBehaviour { None, Play, Restart };
    enum class OnDisableBehaviour { None, Pause, Rewind, Kill, KillAndComplete, DestroyGameObject };

    OnEnableBehaviour onEnableBehaviour = OnEnableBehaviour::Play;
    OnDisableBehaviour onDisableBehaviour = OnDisableBehaviour::Kill;

    void OnEnable() override;
    void OnDisable() override;
};
ENGINE_ENUM(TweenVisualManager::OnEnableBehaviour, "TweenVisualManager.OnEnableBehaviour", None, Play, Restart)
ENGINE_ENUM(TweenVisualManager::OnDisableBehaviour, "TweenVisualManager.OnDisableBehaviour", None, Pause, Rewind, Kill,
            KillAndComplete, DestroyGameObject)

}  // namespace engine::ui
