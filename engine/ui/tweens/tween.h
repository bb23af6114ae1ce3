#pragma once
// Tweens: a value driven from where it is to where it should be over a time, with a delay, an ease curve
// and loops (restart, yoyo, incremental), on scaled game time or real time. A tween reads its start value
// when it starts (after its delay); From() turns it round at once (the value jumps to the given one and
// tweens back). Tweens run once a frame after the update-phase routines; a tween made during that pass
// first moves in the next one. A tween whose target or animated object has been freed stops silently.
//
//     Tweens::Fade(group, 0.0f, 0.3f).SetDelay(0.1f).SetEase(Ease::OutQuad).SetId("EjectUI").OnComplete(done);
//     Tweens::Restart(gameObject, "UIFadeIn");
//
// Tween is a handle: copies refer to the same tween, and a handle to a killed tween does nothing. Tweens
// are killed when they complete unless SetAutoKill(false) keeps them for replaying.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_traits.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/widgets/color.h"

namespace engine {
class Transform;
}

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};
ENGINE_ENUM(Ease, "Ease", Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
            InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic)

enum class LoopType { Restart, Yoyo, Incremental };
ENGINE_ENUM(LoopType, "LoopType", Restart, Yoyo, Incremental)

// The eased fraction for a time fraction t in 0..1 (ends at 0 and 1; back and elastic overshoot between).
float EaseValue(Ease ease, float t);

struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

// A curve through keyframes with Hermite tangents, held flat outside its keys.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    float Evaluate(float t) const;
    const std::vector<Keyframe>& keys() const noexcept { return keys_; }
    bool empty() const noexcept { return keys_.empty(); }

private:
    std::vector<Keyframe> keys_;
};

class Tween {
public:
    Tween() = default;
    // The handle of the tween with that number (the runner's own).
    explicit Tween(uint64_t h) : handle_(h) {}

    bool active() const;  // exists, not killed
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsBackwards() const;
    float Duration(bool includeLoops = true) const;  // infinite loops: the duration of one loop
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;
    const std::string& id() const;
    uint64_t handle() const noexcept { return handle_; }

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    Tween& SetEase(AnimationCurve curve);
    // loops < 0: forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetId(std::string id);
    // The object the tween is filed under (for Kill/Restart by target) and whose death stops it.
    Tween& SetTarget(const Object* target);
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetAutoKill(bool autoKill);
    // The end value is taken as a change from the start value.
    Tween& SetRelative(bool relative = true);
    // Tweens from the given end value back to the current one (jumping there at once).
    Tween& From(bool relative = false);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    void Play();
    void Pause();
    void PlayForward();
    void PlayBackwards();
    void Restart(bool includeDelay = true);
    void Rewind(bool includeDelay = true);
    // To the end at once (no effect on a tween that loops forever).
    void Complete(bool withCallbacks = true);
    void Kill(bool complete = false);
    // To a time (loops included) and paused there, or playing on.
    void Goto(float time, bool andPlay = false);

private:
    uint64_t handle_ = 0;
};

class Tweens {
public:
    static Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
    static Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
    static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);

    // Shortcuts; each stops when the object it animates is freed, and is filed under it as its target.
    static Tween Fade(CanvasGroup* group, float alpha, float duration);
    static Tween Fade(Graphic* graphic, float alpha, float duration);
    static Tween ColorTo(Graphic* graphic, Color color, float duration);
    static Tween Move(Transform* t, Vector3 position, float duration);
    static Tween LocalMove(Transform* t, Vector3 position, float duration);
    static Tween Scale(Transform* t, Vector3 scale, float duration);
    static Tween Scale(Transform* t, float scale, float duration);
    static Tween Rotate(Transform* t, Vector3 euler, float duration);
    static Tween LocalRotate(Transform* t, Vector3 euler, float duration);
    static Tween AnchorPos(RectTransform* r, Vector2 position, float duration);
    static Tween SizeDelta(RectTransform* r, Vector2 size, float duration);
    static Tween AnchorMin(RectTransform* r, Vector2 anchor, float duration);
    static Tween AnchorMax(RectTransform* r, Vector2 anchor, float duration);
    static Tween OffsetMin(RectTransform* r, Vector2 offset, float duration);
    static Tween OffsetMax(RectTransform* r, Vector2 offset, float duration);
    static Tween FillAmount(Image* image, float amount, float duration);

    // By id, by target, or by both; each returns how many tweens it acted on.
    static int Play(std::string_view id);
    static int Pause(std::string_view id);
    static int PlayForward(std::string_view id);
    static int PlayBackwards(std::string_view id);
    static int Restart(std::string_view id, bool includeDelay = true);
    static int Rewind(std::string_view id, bool includeDelay = true);
    static int Complete(std::string_view id, bool withCallbacks = true);
    static int Kill(std::string_view id, bool complete = false);
    static int Play(const Object* target, std::string_view id = {});
    static int Pause(const Object* target, std::string_view id = {});
    static int PlayForward(const Object* target, std::string_view id = {});
    static int PlayBackwards(const Object* target, std::string_view id = {});
    static int Restart(const Object* target, std::string_view id = {}, bool includeDelay = true);
    static int Rewind(const Object* target, std::string_view id = {}, bool includeDelay = true);
    static int Complete(const Object* target, std::string_view id = {}, bool withCallbacks = true);
    static int Kill(const Object* target, std::string_view id = {}, bool complete = false);
    static int CompleteAll(bool withCallbacks = true);
    static int KillAll(bool complete = false);

    static std::vector<Tween> TweensById(std::string_view id);
    static std::vector<Tween> TweensByTarget(const Object* target);
    static bool IsTweening(const Object* target, bool alsoCheckIfPlaying = false);
    static int TotalActiveTweens();
    static int TotalPlayingTweens();

    // Advances every tween one frame (the frame's tween pass calls it).
    static void Step(float scaledDelta, float unscaledDelta);
};

}  // namespace engine::ui
