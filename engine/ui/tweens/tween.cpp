/*
 * Animates values over time through one shared runner. Make wraps a getter, setter and end value
 * in a TweenData that the runner's list owns, and hands out only its number; a Tween method looks
 * that number up, while the group calls on Tweens collect matching numbers and act on each. Once a
 * frame RunTweens calls Step, which takes each playing tween through its delay, start capture,
 * Advance, Evaluate and callbacks. A killed tween can no longer be found from that moment, but its
 * data is freed only when no pass is running.
 */
#include "engine/ui/tweens/tween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "engine/core/application.h"
#include "engine/core/reset_registry.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/widgets/graphic.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/layout/rect_transform.h"

namespace engine::ui {

// ---- ease curves ------------------------------------------------------------------------------------

float EaseValue(Ease ease, float t) {
    constexpr float kPi = 3.14159265358979323846f;
    constexpr float s = 1.70158f;
    // Clamping first gives exact ends, which the back and elastic formulas would miss by rounding.
    // It also absorbs a position that Advance leaves a hair below zero.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InBack:
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack:
            // Passes 1 before settling: t = 0.5 gives 1 - 0.338 + 0.425, about 1.088. InBack
            // mirrors it and dips to about -0.088 there.
            return 1 + (s + 1) * std::pow(t - 1, 3.0f) + s * std::pow(t - 1, 2.0f);
        case Ease::InOutBack: {
            // Both halves give 0.5 at t = 0.5 whatever s2 is, so changing it alters the overshoot
            // without making a jump in the middle.
            const float s2 = s * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((s2 + 1) * 2 * t - s2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((s2 + 1) * (t * 2 - 2) + s2) + 2) / 2;
        }
        case Ease::InElastic: {
            // The sine repeats every 3 units of t * 10, so one swing takes 0.3 of the tween.
            const float c4 = (2 * kPi) / 3;
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        }
        case Ease::OutElastic: {
            const float c4 = (2 * kPi) / 3;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        }
        case Ease::InOutElastic: {
            // At t = 0.5 the sine's argument is -1.125 * c5, a quarter turn back, so the sine is
            // -1 and both halves give 0.5. Changing 4.5 or 11.125 alone would open a gap there.
            const float c5 = (2 * kPi) / 4.5f;
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                            : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
        }
    }
    // Reached only by a value outside the enumerators, which then eases linearly.
    return t;
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Evaluate's search needs the keys in time order. A stable sort keeps keys of equal time in
    // the order given, so two keys at one time make a step from the first value to the second.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // With both inner tangents equal to the slope, the Hermite form reduces to a straight line:
    // from (0, 0) to (2, 4) the slope is 2 and time 1 gives 2. Equal times get slope 0 instead of
    // a division by zero.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

float AnimationCurve::Evaluate(float t) const {
    // An empty curve gives 0, so a tween that uses one stays at its start value.
    if (keys_.empty()) return 0;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // Finds the first key at or after t. The two tests above put t strictly between the first and
    // last key, so the search stops inside the list. Exactly on a step the earlier key's value is
    // used.
    size_t i = 1;
    while (keys_[i].time < t) ++i;
    const Keyframe& a = keys_[i - 1];
    const Keyframe& b = keys_[i];
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    const float u = (t - a.time) / dt, u2 = u * u, u3 = u2 * u;
    // Tangents are value per unit of time while u runs 0..1 across the segment, so each is scaled
    // by dt.
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * a.outTangent * dt + (-2 * u3 + 3 * u2) * b.value +
           (u3 - u2) * b.inTangent * dt;
}

// ---- the runner -------------------------------------------------------------------------------------

namespace {

template <class T>
T Add(T a, T b) {
    return a + b;
}
template <>
Color Add(Color a, Color b) {
    // Channels are summed without a clamp, so a relative colour change can leave 0..1.
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
template <class T>
T LerpUnclamped(T a, T b, float t) {
    // The fraction must be free to leave 0..1: overshooting eases and incremental loops depend on
    // it. From 10 to 20, a fraction of 2.5 gives 35.
    return a + (b - a) * t;
}
template <>
Color LerpUnclamped(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Hides the value type from the runner, so that one list can hold float, vector and colour tweens.
struct Core {
    virtual ~Core() = default;
    virtual void Capture() = 0;
    virtual void Apply(float fraction) = 0;
    virtual void MakeFrom(bool relative) = 0;
    // True once start and end are fixed. Until then they are only defaults, and Evaluate writes
    // nothing.
    bool captured = false;
    // Read by Capture only; MakeFrom goes by its own argument.
    bool relative = false;
};

template <class T>
struct TypedCore final : Core {
    std::function<T()> get;
    std::function<void(T)> set;
    // input is the value given by the caller; start and end are worked out from it in Capture or
    // MakeFrom.
    T start{}, end{}, input{};

    void Capture() override {
        // The first capture stands, so Step, Restart, Complete and Goto can all call this, and a
        // replay runs between the same two values as the first run.
        if (captured) return;
        start = get();
        // Starting at 100 with an input of 30, a relative tween ends at 130 and a plain one at 30.
        end = relative ? Add(start, input) : input;
        captured = true;
    }
    void Apply(float f) override { set(LerpUnclamped(start, end, f)); }
    void MakeFrom(bool rel) override {
        // The current value becomes the end. At 100 with an input of 30, a relative call runs from
        // 130 to 100 and a plain one from 30 to 100.
        end = get();
        start = rel ? Add(end, input) : input;
        // Keeps the later Capture from replacing these ends with the value just jumped to.
        captured = true;
        set(start);
    }
};

struct TweenData {
    uint64_t handle = 0;
    std::string id;
    // target is what the tween is filed under and can be changed by SetTarget; bound is the object
    // a shortcut animates and stays. The flags below tell a reference that was never set from one
    // whose object has gone.
    ObjectRef target, bound;
    bool hasTarget = false, hasBound = false;
    std::unique_ptr<Core> core;
    // position is the time inside the current loop, not the total, and does not include the delay.
    float duration = 0, delay = 0, delayElapsed = 0, position = 0;
    // loops is -1 for endless and otherwise at least 1. While a tween runs, completedLoops is also
    // the index of the current loop; on completion it equals loops.
    int loops = 1, completedLoops = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    AnimationCurve curve;
    bool useCurve = false, ignoreTimeScale = false, autoKill = true;
    // started is never cleared, so onStart fires at most once, however often the tween is
    // replayed.
    bool playing = true, backwards = false, complete = false, killed = false, started = false;
    std::function<void()> onStart, onUpdate, onComplete, onKill;
};

struct RunnerState {
    // Owns the tweens. Each sits behind its own pointer, so the references held by Step and the
    // map stay good when the vector grows.
    std::vector<std::unique_ptr<TweenData>> list;
    // Holds only tweens that are not killed; Drop removes the entry while the data may still wait
    // in the list.
    std::unordered_map<uint64_t, TweenData*> byHandle;
    uint64_t next = 0;
    // Number of Step passes now running; above zero, Compact must not shift the list under them.
    int depth = 0;
    // A pass over tweens that are all paused or complete changes nothing but drops those whose target
    // went. So the frame's pass is skipped until a tween is made or reached through its handle (every
    // change goes that way) or an object is freed.
    bool stirred = true;
    uint64_t freedSeen = ~uint64_t{0};
};

RunnerState& State() {
    static RunnerState s;
    // Registered once, on first use. The reset destroys the tweens without calling onKill and
    // leaves next alone, so a handle kept from before cannot match a tween made afterwards.
    static const bool registered = RegisterReset([] {
        s.list.clear();
        s.byHandle.clear();
        s.depth = 0;
        s.stirred = true;
    });
    (void)registered;
    return s;
}

// The frame's tween pass: a frame hook rather than a routine, so that killing every routine (a stage
// change does) cannot stop the tweens.
void RunTweens() {
    const RunnerState& s = State();
    if (s.list.empty() || (!s.stirred && s.freedSeen == Object::FreedCount())) return;
    Tweens::Step(Time::deltaTime(), Time::unscaledDeltaTime());
}

void EnsureRunning() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::SetUpdatePass(&RunTweens);
}

TweenData* Find(uint64_t h) {
    // Set for questions as well as changes, so asking a handle IsPlaying every frame also keeps
    // the pass running.
    State().stirred = true;
    auto& m = State().byHandle;
    auto it = m.find(h);
    // Handle 0, held by a default Tween, is never found, because Make counts up before it assigns.
    // The pointer is good only until the tween is killed and compacted, so look it up again after
    // running callbacks.
    return it == m.end() ? nullptr : it->second;
}

// Either object's death is enough to stop the tween; one with neither set counts as alive.
bool Alive(const TweenData& d) { return (!d.hasTarget || d.target.alive()) && (!d.hasBound || d.bound.alive()); }

void Fire(const std::function<void()>& fn) {
    if (!fn) return;
    auto copy = fn;  // the callback may replace itself
    SafeHook(nullptr, copy);
}

void Compact() {
    RunnerState& s = State();
    // Step walks the list by index, so erasing during a pass would skip or overrun entries. Step
    // compacts when it ends.
    if (s.depth > 0) return;
    std::erase_if(s.list, [](const std::unique_ptr<TweenData>& d) { return d->killed; });
}

void Drop(TweenData& d) {
    d.killed = true;
    State().byHandle.erase(d.handle);
}

void KillData(TweenData& d, bool fire) {
    if (d.killed) return;
    // Unregistered before onKill runs, so inside that callback the handle is already inactive and
    // killing it again does nothing.
    Drop(d);
    if (fire) Fire(d.onKill);
    Compact();
}

void Evaluate(TweenData& d) {
    if (!d.core->captured) return;
    // A zero duration counts as being at the end, which also avoids dividing by zero.
    float t = d.duration > 0 ? d.position / d.duration : 1.0f;
    int loop = d.completedLoops;
    // After completion completedLoops is one past the last loop, but the value shown belongs to
    // the last one. A two-loop yoyo uses loop 1 at t = 1, turned to 0, and so rests at its start
    // value.
    if (d.complete && d.loops > 0) loop = d.loops - 1;
    // Odd loops turn the time round, not the eased result, so the way back retraces the way out.
    if (d.loopType == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
    const float e = d.useCurve ? d.curve.Evaluate(t) : EaseValue(d.ease, t);
    // Each finished loop adds one whole start-to-end distance. From 0 to 10 over three loops the
    // last loop has base 2, ending at 3 and so at 30.
    const float base = d.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    d.core->Apply(base + e);
}

// Frame steps in float do not add up exactly (sixty 1/60 s steps fall short of a second): times within a
// tenth of a millisecond of an end count as reaching it.
constexpr float kTimeEpsilon = 1e-4f;

void Advance(TweenData& d, float dt) {
    if (d.duration <= 0) {
        d.position = 0;
        // A finite tween of no length completes on its first step; an endless one never does and
        // writes its end value each frame.
        if (d.loops >= 0 && !d.backwards) {
            d.completedLoops = d.loops;
            d.complete = true;
        }
        return;
    }
    if (!d.backwards) {
        d.position += dt;
        // Loops, since one long frame can cross several ends, and carries the remainder over. With
        // duration 1, position 0.9 and a step of 0.35, the next loop starts at 0.25.
        while (d.position >= d.duration - kTimeEpsilon) {
            if (d.loops >= 0 && d.completedLoops + 1 >= d.loops) {
                d.completedLoops = d.loops;
                d.position = d.duration;
                d.complete = true;
                break;
            }
            ++d.completedLoops;
            d.position -= d.duration;
        }
    } else {
        d.position -= dt;
        while (d.position < 0) {
            // Back at the very beginning the tween pauses and is not marked complete, so no
            // onComplete fires and auto-kill does not remove it.
            if (d.completedLoops == 0) {
                d.position = 0;
                d.playing = false;
                break;
            }
            // Borrows from the loop before: duration 1, loop 2, position 0.1 and a step of 0.3
            // lead to loop 1 at 0.8.
            --d.completedLoops;
            d.position += d.duration;
        }
    }
}

void Finish(TweenData& d, bool callbacks) {
    // onComplete comes before onKill, and the tween can still be reached through its handle while
    // it runs.
    if (callbacks) Fire(d.onComplete);
    if (d.autoKill && !d.killed) KillData(d, true);
}

void CompleteData(TweenData& d, bool callbacks) {
    // An endless tween has no last loop to jump to. One that is already complete but kept passes
    // this test and fires onComplete again.
    if (d.killed || d.loops < 0) return;
    d.core->Capture();
    // Completing a tween that never ran skips its onStart for good.
    d.started = true;
    d.position = d.duration;
    d.completedLoops = d.loops;
    d.complete = true;
    d.backwards = false;
    Evaluate(d);
    Finish(d, callbacks);
}

void RestartData(TweenData& d, bool includeDelay) {
    // Without this, Evaluate would write nothing for a tween that has not run yet. Such a tween
    // fixes its start value here, before any delay.
    d.core->Capture();
    d.position = 0;
    d.completedLoops = 0;
    d.complete = false;
    d.backwards = false;
    d.playing = true;
    // Setting the elapsed delay to the full delay skips it. If the delay is kept, the value still
    // returns to the start at once and waits there.
    d.delayElapsed = includeDelay ? 0 : d.delay;
    Evaluate(d);
}

void RewindData(TweenData& d, bool includeDelay) {
    // Nothing is captured here: a tween that never ran keeps its object's value untouched and
    // reads its start later.
    d.position = 0;
    d.completedLoops = 0;
    d.complete = false;
    d.backwards = false;
    d.playing = false;
    d.delayElapsed = includeDelay ? 0 : d.delay;
    Evaluate(d);
}

void PlayBackwardsData(TweenData& d) {
    if (d.complete) {
        d.complete = false;
        // Steps back into the last loop, at its end, so that the whole run is retraced: three
        // loops of 2 s take 6 s back.
        d.completedLoops = std::max(d.loops - 1, 0);
        d.position = d.duration;
    }
    d.backwards = true;
    d.playing = true;
}

template <class T>
Tween Make(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    RunnerState& s = State();
    auto core = std::make_unique<TypedCore<T>>();
    core->get = std::move(get);
    core->set = std::move(set);
    core->input = end;
    auto d = std::make_unique<TweenData>();
    d->handle = ++s.next;
    d->core = std::move(core);
    // A negative duration becomes zero, which Advance and Evaluate handle as an instant tween.
    d->duration = std::max(duration, 0.0f);
    // Taken before the unique_ptr moves into the list; the move does not change the address.
    s.byHandle[d->handle] = d.get();
    s.stirred = true;
    const uint64_t h = d->handle;
    s.list.push_back(std::move(d));
    EnsureRunning();
    return Tween(h);
}

Tween Bound(Tween t, const Object* o) {
    if (TweenData* d = Find(t.handle())) {
        // Filed under the object and bound to it. A later SetTarget refiles the tween, but the
        // death of the animated object still stops it.
        d->bound = o;
        d->hasBound = true;
        d->target = o;
        d->hasTarget = true;
    }
    return t;
}

template <class F>
int ForMatching(F&& f, auto&& match) {
    RunnerState& s = State();
    // Matching is finished before anything is acted on, because callbacks may make or kill tweens
    // and so change the list.
    std::vector<uint64_t> handles;
    for (const auto& d : s.list)
        if (!d->killed && match(*d)) handles.push_back(d->handle);
    int n = 0;
    for (uint64_t h : handles)
        if (TweenData* d = Find(h)) {
            f(*d);
            ++n;
        }
    return n;
}

auto ById(std::string_view id) {
    return [id](const TweenData& d) { return d.id == id; };
}

auto ByTarget(const Object* target, std::string_view id) {
    return [target, id](const TweenData& d) {
        // A null target matches nothing, and an omitted id accepts every tween of the target.
        return target && d.hasTarget && d.target.get() == target && (id.empty() || d.id == id);
    };
}

}  // namespace

// ---- Tween ------------------------------------------------------------------------------------------

bool Tween::active() const { return Find(handle_) != nullptr; }
bool Tween::IsPlaying() const {
    const TweenData* d = Find(handle_);
    // A tween waiting out its delay counts as playing.
    return d && d->playing && !d->complete;
}
bool Tween::IsComplete() const {
    const TweenData* d = Find(handle_);
    return d && d->complete;
}
bool Tween::IsBackwards() const {
    const TweenData* d = Find(handle_);
    return d && d->backwards;
}
float Tween::Duration(bool includeLoops) const {
    const TweenData* d = Find(handle_);
    if (!d) return 0;
    return includeLoops && d->loops > 0 ? d->duration * static_cast<float>(d->loops) : d->duration;
}
float Tween::Elapsed(bool includeLoops) const {
    const TweenData* d = Find(handle_);
    if (!d) return 0;
    if (!includeLoops) return d->position;
    // A complete tween has position at the full duration and completedLoops at loops, which would
    // count the last loop twice. Three loops of 2 s give 2 + 2 * 2 = 6, not 8.
    const int loopsDone = d->complete ? d->loops - 1 : d->completedLoops;
    return d->position + d->duration * static_cast<float>(loopsDone);
}
int Tween::CompletedLoops() const {
    const TweenData* d = Find(handle_);
    return d ? d->completedLoops : 0;
}
const std::string& Tween::id() const {
    // Gives an unknown handle something lasting to refer to. Otherwise the reference points into
    // the tween's data, so copy it if the tween may be killed.
    static const std::string kNone;
    const TweenData* d = Find(handle_);
    return d ? d->id : kNone;
}

Tween& Tween::SetDelay(float s) {
    // Step compares the delay on every forward frame, so lengthening it on a running tween holds
    // the tween for the difference.
    if (TweenData* d = Find(handle_)) d->delay = std::max(s, 0.0f);
    return *this;
}
Tween& Tween::SetEase(Ease e) {
    if (TweenData* d = Find(handle_)) {
        d->ease = e;
        d->useCurve = false;
    }
    return *this;
}
Tween& Tween::SetEase(AnimationCurve curve) {
    if (TweenData* d = Find(handle_)) {
        d->curve = std::move(curve);
        d->useCurve = true;
    }
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenData* d = Find(handle_)) {
        // Keeps loops at -1 or at least 1, which the last-loop arithmetic elsewhere relies on; 0
        // becomes 1.
        d->loops = loops < 0 ? -1 : std::max(loops, 1);
        d->loopType = type;
    }
    return *this;
}
Tween& Tween::SetId(std::string id) {
    if (TweenData* d = Find(handle_)) d->id = std::move(id);
    return *this;
}
Tween& Tween::SetTarget(const Object* target) {
    if (TweenData* d = Find(handle_)) {
        d->target = target;
        // Null clears only the filing; a shortcut's tween still stops when its animated object
        // goes.
        d->hasTarget = target != nullptr;
    }
    return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (TweenData* d = Find(handle_)) d->ignoreTimeScale = ignoreTimeScale;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenData* d = Find(handle_)) d->autoKill = autoKill;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    // Once captured, the end is already worked out and the flag would come too late. That includes
    // after From, which takes its own relative argument.
    if (TweenData* d = Find(handle_); d && !d->core->captured) d->core->relative = relative;
    return *this;
}
Tween& Tween::From(bool relative) {
    if (TweenData* d = Find(handle_); d && !d->started) SafeHook(nullptr, [&] { d->core->MakeFrom(relative); });
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    if (TweenData* d = Find(handle_)) d->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (TweenData* d = Find(handle_)) d->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (TweenData* d = Find(handle_)) d->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (TweenData* d = Find(handle_)) d->onKill = std::move(fn);
    return *this;
}

void Tween::Play() {
    // Does not revive a complete tween: Step skips it until Restart, Rewind, Goto or PlayBackwards
    // clears that flag.
    if (TweenData* d = Find(handle_)) d->playing = true;
}
void Tween::Pause() {
    if (TweenData* d = Find(handle_)) d->playing = false;
}
void Tween::PlayForward() {
    if (TweenData* d = Find(handle_)) {
        d->backwards = false;
        d->playing = true;
    }
}
void Tween::PlayBackwards() {
    if (TweenData* d = Find(handle_)) PlayBackwardsData(*d);
}
void Tween::Restart(bool includeDelay) {
    if (TweenData* d = Find(handle_); d && Alive(*d)) RestartData(*d, includeDelay);
}
void Tween::Rewind(bool includeDelay) {
    if (TweenData* d = Find(handle_); d && Alive(*d)) RewindData(*d, includeDelay);
}
void Tween::Complete(bool withCallbacks) {
    if (TweenData* d = Find(handle_); d && Alive(*d)) CompleteData(*d, withCallbacks);
}
void Tween::Kill(bool complete) {
    TweenData* d = Find(handle_);
    if (!d) return;
    if (complete && Alive(*d)) CompleteData(*d, true);
    // Completing may already have killed and freed the tween, hence the second lookup. onKill is
    // left out when the target has gone.
    if (TweenData* still = Find(handle_)) KillData(*still, Alive(*still));
}
void Tween::Goto(float time, bool andPlay) {
    TweenData* d = Find(handle_);
    if (!d || !Alive(*d)) return;
    d->core->Capture();
    // Jumping fires no callbacks, and a tween not yet started loses its onStart.
    d->started = true;
    d->backwards = false;
    time = std::max(time, 0.0f);
    if (d->duration <= 0) {
        d->position = 0;
        d->complete = d->loops >= 0;
    } else if (d->loops >= 0 && time >= d->duration * static_cast<float>(d->loops)) {
        d->completedLoops = d->loops;
        d->position = d->duration;
        // Landing on the end does not kill the tween, and Step then skips it, so onComplete does
        // not follow.
        d->complete = true;
    } else {
        // With a duration of 2 and three loops, time 5 lands in loop 2 at position 1.
        d->completedLoops = static_cast<int>(time / d->duration);
        d->position = time - d->duration * static_cast<float>(d->completedLoops);
        d->complete = false;
    }
    // The given time does not include the delay, so the delay counts as served.
    d->delayElapsed = d->delay;
    d->playing = andPlay;
    Evaluate(*d);
}

// ---- Tweens -----------------------------------------------------------------------------------------

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return Make<float>(std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration) {
    return Make<Vector2>(std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration) {
    return Make<Vector3>(std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return Make<Color>(std::move(get), std::move(set), end, duration);
}

namespace {

// The shortcuts reach their objects through handles, so a freed object is never touched.
template <class T, class V, class G, class S>
Tween Shortcut(T* object, V value, float duration, G get, S set) {
    // Returns the empty handle, on which chained setters do nothing.
    if (!object) return {};
    Ref<T> ref(object);
    std::function<V()> getter = [ref, get] {
        T* o = ref.get();
        return o ? get(*o) : V{};
    };
    std::function<void(V)> setter = [ref, set](V v) {
        if (T* o = ref.get()) set(*o, v);
    };
    return Bound(Tweens::To(std::move(getter), std::move(setter), value, duration), object);
}

}  // namespace

Tween Tweens::Fade(CanvasGroup* g, float alpha, float duration) {
    return Shortcut(
        g, alpha, duration, [](CanvasGroup& o) { return o.alpha(); }, [](CanvasGroup& o, float v) { o.set_alpha(v); });
}
Tween Tweens::Fade(Graphic* g, float alpha, float duration) {
    return Shortcut(
        g, alpha, duration, [](Graphic& o) { return o.color().a; },
        [](Graphic& o, float v) {
            // The colour is read again at each write so that only alpha changes, leaving another
            // tween free to move the other channels. ColorTo writes alpha too, so the two compete
            // on one graphic.
            Color c = o.color();
            c.a = v;
            o.set_color(c);
        });
}
Tween Tweens::ColorTo(Graphic* g, Color color, float duration) {
    return Shortcut(
        g, color, duration, [](Graphic& o) { return o.color(); }, [](Graphic& o, Color v) { o.set_color(v); });
}
Tween Tweens::Move(Transform* t, Vector3 p, float duration) {
    // Making a tween does not stop an earlier one on the same property. Both run, and the later
    // made writes last in each pass; kill the old one first where that matters.
    return Shortcut(
        t, p, duration, [](Transform& o) { return o.position(); }, [](Transform& o, Vector3 v) { o.set_position(v); });
}
Tween Tweens::LocalMove(Transform* t, Vector3 p, float duration) {
    return Shortcut(
        t, p, duration, [](Transform& o) { return o.localPosition(); },
        [](Transform& o, Vector3 v) { o.set_localPosition(v); });
}
Tween Tweens::Scale(Transform* t, Vector3 s, float duration) {
    return Shortcut(
        t, s, duration, [](Transform& o) { return o.localScale(); },
        [](Transform& o, Vector3 v) { o.set_localScale(v); });
}
Tween Tweens::Scale(Transform* t, float s, float duration) { return Scale(t, Vector3{s, s, s}, duration); }
Tween Tweens::Rotate(Transform* t, Vector3 e, float duration) {
    // Angles are blended one by one as plain numbers, with no search for the shorter way: from 350
    // to 10 turns back through 180.
    return Shortcut(
        t, e, duration, [](Transform& o) { return o.eulerAngles(); },
        [](Transform& o, Vector3 v) { o.set_eulerAngles(v); });
}
Tween Tweens::LocalRotate(Transform* t, Vector3 e, float duration) {
    return Shortcut(
        t, e, duration, [](Transform& o) { return o.localEulerAngles(); },
        [](Transform& o, Vector3 v) { o.set_localEulerAngles(v); });
}
Tween Tweens::AnchorPos(RectTransform* r, Vector2 p, float duration) {
    return Shortcut(
        r, p, duration, [](RectTransform& o) { return o.anchoredPosition(); },
        [](RectTransform& o, Vector2 v) { o.set_anchoredPosition(v); });
}
Tween Tweens::SizeDelta(RectTransform* r, Vector2 s, float duration) {
    return Shortcut(
        r, s, duration, [](RectTransform& o) { return o.sizeDelta(); },
        [](RectTransform& o, Vector2 v) { o.set_sizeDelta(v); });
}
Tween Tweens::AnchorMin(RectTransform* r, Vector2 a, float duration) {
    return Shortcut(
        r, a, duration, [](RectTransform& o) { return o.anchorMin(); },
        [](RectTransform& o, Vector2 v) { o.set_anchorMin(v); });
}
Tween Tweens::AnchorMax(RectTransform* r, Vector2 a, float duration) {
    return Shortcut(
        r, a, duration, [](RectTransform& o) { return o.anchorMax(); },
        [](RectTransform& o, Vector2 v) { o.set_anchorMax(v); });
}
Tween Tweens::OffsetMin(RectTransform* r, Vector2 a, float duration) {
    return Shortcut(
        r, a, duration, [](RectTransform& o) { return o.offsetMin(); },
        [](RectTransform& o, Vector2 v) { o.set_offsetMin(v); });
}
Tween Tweens::OffsetMax(RectTransform* r, Vector2 a, float duration) {
    return Shortcut(
        r, a, duration, [](RectTransform& o) { return o.offsetMax(); },
        [](RectTransform& o, Vector2 v) { o.set_offsetMax(v); });
}
Tween Tweens::FillAmount(Image* image, float amount, float duration) {
    return Shortcut(
        image, amount, duration, [](Image& o) { return o.fillAmount(); },
        [](Image& o, float v) { o.set_fillAmount(v); });
}

int Tweens::Play(std::string_view id) {
    // The count covers each tween matched, even one already playing, or complete and so unmoved.
    return ForMatching([](TweenData& d) { d.playing = true; }, ById(id));
}
int Tweens::Pause(std::string_view id) {
    return ForMatching([](TweenData& d) { d.playing = false; }, ById(id));
}
int Tweens::PlayForward(std::string_view id) {
    return ForMatching(
        [](TweenData& d) {
            d.backwards = false;
            d.playing = true;
        },
        ById(id));
}
int Tweens::PlayBackwards(std::string_view id) { return ForMatching(PlayBackwardsData, ById(id)); }
int Tweens::Restart(std::string_view id, bool includeDelay) {
    return ForMatching([includeDelay](TweenData& d) { RestartData(d, includeDelay); }, ById(id));
}
int Tweens::Rewind(std::string_view id, bool includeDelay) {
    return ForMatching([includeDelay](TweenData& d) { RewindData(d, includeDelay); }, ById(id));
}
int Tweens::Complete(std::string_view id, bool withCallbacks) {
    return ForMatching([withCallbacks](TweenData& d) { CompleteData(d, withCallbacks); }, ById(id));
}
int Tweens::Kill(std::string_view id, bool complete) {
    return ForMatching(
        [complete](TweenData& d) {
            if (complete) CompleteData(d, true);
            KillData(d, true);
        },
        ById(id));
}
int Tweens::Play(const Object* target, std::string_view id) {
    return ForMatching([](TweenData& d) { d.playing = true; }, ByTarget(target, id));
}
int Tweens::Pause(const Object* target, std::string_view id) {
    return ForMatching([](TweenData& d) { d.playing = false; }, ByTarget(target, id));
}
int Tweens::PlayForward(const Object* target, std::string_view id) {
    return ForMatching(
        [](TweenData& d) {
            d.backwards = false;
            d.playing = true;
        },
        ByTarget(target, id));
}
int Tweens::PlayBackwards(const Object* target, std::string_view id) {
    return ForMatching(PlayBackwardsData, ByTarget(target, id));
}
int Tweens::Restart(const Object* target, std::string_view id, bool includeDelay) {
    return ForMatching([includeDelay](TweenData& d) { RestartData(d, includeDelay); }, ByTarget(target, id));
}
int Tweens::Rewind(const Object* target, std::string_view id, bool includeDelay) {
    return ForMatching([includeDelay](TweenData& d) { RewindData(d, includeDelay); }, ByTarget(target, id));
}
int Tweens::Complete(const Object* target, std::string_view id, bool withCallbacks) {
    return ForMatching([withCallbacks](TweenData& d) { CompleteData(d, withCallbacks); }, ByTarget(target, id));
}
int Tweens::Kill(const Object* target, std::string_view id, bool complete) {
    return ForMatching(
        [complete](TweenData& d) {
            if (complete) CompleteData(d, true);
            KillData(d, true);
        },
        ByTarget(target, id));
}
int Tweens::CompleteAll(bool withCallbacks) {
    // Leaves out tweens already complete, whose onComplete would fire again, and endless ones,
    // which cannot complete.
    return ForMatching([withCallbacks](TweenData& d) { CompleteData(d, withCallbacks); },
                       [](const TweenData& d) { return !d.complete && d.loops >= 0; });
}
int Tweens::KillAll(bool complete) {
    return ForMatching(
        [complete](TweenData& d) {
            if (complete) CompleteData(d, true);
            KillData(d, true);
        },
        [](const TweenData&) { return true; });
}

std::vector<Tween> Tweens::TweensById(std::string_view id) {
    std::vector<Tween> out;
    // Reads the list directly, so unlike Find it does not wake the frame's pass.
    for (const auto& d : State().list)
        if (!d->killed && d->id == id) out.push_back(Tween(d->handle));
    return out;
}

std::vector<Tween> Tweens::TweensByTarget(const Object* target) {
    std::vector<Tween> out;
    auto match = ByTarget(target, {});
    for (const auto& d : State().list)
        if (!d->killed && match(*d)) out.push_back(Tween(d->handle));
    return out;
}

bool Tweens::IsTweening(const Object* target, bool alsoCheckIfPlaying) {
    auto match = ByTarget(target, {});
    for (const auto& d : State().list)
        if (!d->killed && match(*d) && (!alsoCheckIfPlaying || (d->playing && !d->complete))) return true;
    return false;
}

int Tweens::TotalActiveTweens() {
    int n = 0;
    // During a pass the list still holds killed tweens, so its size would be too high.
    for (const auto& d : State().list) n += d->killed ? 0 : 1;
    return n;
}

int Tweens::TotalPlayingTweens() {
    int n = 0;
    for (const auto& d : State().list) n += !d->killed && d->playing && !d->complete ? 1 : 0;
    return n;
}

void Tweens::Step(float scaledDelta, float unscaledDelta) {
    RunnerState& s = State();
    // Holds off Compact, so a callback may kill any tween, this one included, without freeing data
    // in use here.
    ++s.depth;
    const size_t n = s.list.size();  // tweens made during the pass wait for the next one
    for (size_t i = 0; i < n; ++i) {
        TweenData& d = *s.list[i];
        if (d.killed) continue;
        if (!Alive(d)) {
            Drop(d);  // stops silently
            continue;
        }
        // Comes after the check for freed objects, so that paused and complete tweens are dropped
        // as well when their object goes.
        if (!d.playing || d.complete) continue;
        float dt = d.ignoreTimeScale ? unscaledDelta : scaledDelta;
        // Backward play ignores the delay.
        if (!d.backwards && d.delayElapsed < d.delay) {
            d.delayElapsed += dt;
            if (d.delayElapsed < d.delay - kTimeEpsilon) continue;
            // Time beyond the delay goes into the first move: delay 0.1, elapsed 0.08 and a frame
            // of 0.05 leave 0.03. The floor matters when the epsilon ends the wait slightly early.
            dt = std::max(d.delayElapsed - d.delay, 0.0f);
            d.delayElapsed = d.delay;
        }
        if (!d.started) {
            d.started = true;
            // The start value is read only now, after the delay, so changes made meanwhile are
            // taken into account.
            SafeHook(nullptr, [&] { d.core->Capture(); });
            Fire(d.onStart);
            // onStart may have killed the tween or freed its object.
            if (d.killed || !Alive(d)) continue;
        }
        Advance(d, dt);
        // Written before the callbacks, so onUpdate and onComplete see the new value.
        SafeHook(nullptr, [&] { Evaluate(d); });
        Fire(d.onUpdate);
        if (d.complete && !d.killed) Finish(d, true);
    }
    --s.depth;
    Compact();
    // Judged from the tweens' final state, because lookups during the pass have set the flag
    // anyway. Tweens made in the pass are in the list and keep it true.
    s.stirred = std::any_of(s.list.begin(), s.list.end(),
                            [](const auto& d) { return !d->killed && d->playing && !d->complete; });
    s.freedSeen = Object::FreedCount();
}

}  // namespace engine::ui
