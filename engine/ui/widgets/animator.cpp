/*
 * Plays named states by time, layer by layer. Update passes the frame time to Advance, which for
 * each layer steps the current state, steps the next one too during a cross-fade, fires the events
 * passed on the way, and lastly calls Evaluate to choose a transition. Play and CrossFade write
 * the same current and next records directly. Those records hold indexes into the layer's states,
 * with -1 for none, and a name resolves to the first state that has it.
 */
#include "engine/ui/widgets/animator.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/send_message.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine::ui {

// Bytes are taken as unsigned so that characters above 127 hash alike whether or not char is
// signed. The multiply wraps at 32 bits and the result may be negative: "a" gives 0xE40C292C,
// returned as -468965076.
int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int h = Animator::StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}

int Animator::AddLayer(std::string name, float weight) {
    Layer l;
    l.name = std::move(name);
    l.weight = weight;
    layers_.push_back(std::move(l));
    return static_cast<int>(layers_.size()) - 1;
}

// Copies only the definition. Each new layer has no current state and no fade, so the next Awake
// or Advance enters its default state; this animator's parameters stay as they were.
void Animator::CopyControllerFrom(const Animator& other) {
    layers_.clear();
    for (const Layer& l : other.layers_) {
        Layer copy;
        copy.name = l.name;
        copy.weight = l.weight;
        copy.states = l.states;
        copy.transitions = l.transitions;
        copy.events = l.events;
        copy.defaultState = l.defaultState;
        layers_.push_back(std::move(copy));
    }
}

const MethodTable* Animator::GetMethodTable() const {
    using T = Animator;
    static const MethodTable table(nullptr, {
                                                MethodTable::Member("SetTrigger", &T::SetTriggerByName),
                                                MethodTable::Member("ResetTrigger", &T::ResetTriggerByName),
                                                MethodTable::Member("Play", &T::PlayByName),
                                            });
    return &table;
}

void Animator::AddState(int layer, State state) {
    if (layer < 0 || layer >= layerCount()) return;
    Layer& l = layers_[static_cast<size_t>(layer)];
    // Info, Evaluate and Advance divide by the length, so it must stay above zero.
    if (state.length <= 0) state.length = 1;
    l.states.push_back(std::move(state));
    if (l.defaultState.empty()) l.defaultState = l.states.back().name;
}

// The name is not checked here. It is looked up when the layer starts, and if no state has it the
// layer stays idle.
void Animator::SetDefaultState(int layer, std::string_view name) {
    if (layer >= 0 && layer < layerCount()) layers_[static_cast<size_t>(layer)].defaultState = std::string(name);
}

void Animator::AddTransition(int layer, Transition t) {
    if (layer >= 0 && layer < layerCount()) layers_[static_cast<size_t>(layer)].transitions.push_back(std::move(t));
}

void Animator::AddEvent(int layer, Event e) {
    if (layer >= 0 && layer < layerCount()) layers_[static_cast<size_t>(layer)].events.push_back(std::move(e));
}

std::string Animator::GetLayerName(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[static_cast<size_t>(layer)].name : std::string();
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[static_cast<size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < layerCount()) layers_[static_cast<size_t>(layer)].weight = weight;
}

// The trigger stays set until a transition takes it or ResetTrigger clears it. The log gains an
// entry at every call, and a reset does not remove it.
void Animator::SetTrigger(std::string_view name) {
    triggers_[std::string(name)] = true;
    triggerLog_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    if (it != triggers_.end()) it->second = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

int Animator::GetInteger(std::string_view name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

int Animator::FindState(const Layer& l, std::string_view name) {
    for (size_t i = 0; i < l.states.size(); ++i)
        if (l.states[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animator::LayerOf(std::string_view state) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (FindState(layers_[i], state) >= 0) return static_cast<int>(i);
    return -1;
}

void Animator::Awake() {
    for (Layer& l : layers_)
        if (l.current.state < 0) l.current = {FindState(l, l.defaultState), 0};
}

void Animator::Play(std::string_view name, int layer, float normalizedTime) {
    if (layer < 0) layer = LayerOf(name);
    const int index = layer >= 0 && layer < layerCount() ? FindState(layers_[static_cast<size_t>(layer)], name) : -1;
    if (index < 0) {
        Log::Warning("Animator.Play: state '" + std::string(name) + "' could not be found", this);
        return;
    }
    Layer& l = layers_[static_cast<size_t>(layer)];
    const float length = l.states[static_cast<size_t>(index)].length;
    // A negative time keeps the position only if this state is already current; otherwise it
    // counts as 0. For a state 2 seconds long, 0.25 starts at 0.5 seconds.
    const float time =
        normalizedTime < 0 && l.current.state == index ? l.current.time : std::max(normalizedTime, 0.0f) * length;
    l.current = {index, time};
    // Drops a cross-fade under way, which would otherwise replace the state just set when it
    // ended.
    l.next = {};
    l.fading = false;
}

void Animator::CrossFade(std::string_view name, float seconds, int layer) {
    if (seconds <= 0) {
        Play(name, layer, 0);
        return;
    }
    if (layer < 0) layer = LayerOf(name);
    const int index = layer >= 0 && layer < layerCount() ? FindState(layers_[static_cast<size_t>(layer)], name) : -1;
    if (index < 0) {
        Log::Warning("Animator.CrossFade: state '" + std::string(name) + "' could not be found", this);
        return;
    }
    Layer& l = layers_[static_cast<size_t>(layer)];
    // The current state stays current until Advance finishes the fade. A fade already running is
    // replaced and its next state dropped.
    l.next = {index, 0};
    l.fade = seconds;
    l.fadeElapsed = 0;
    l.fading = true;
}

AnimatorStateInfo Animator::Info(const Layer& l, const Playing& p) const {
    AnimatorStateInfo info;
    if (p.state < 0) return info;
    const State& s = l.states[static_cast<size_t>(p.state)];
    info.shortNameHash = StringToHash(s.name);
    info.fullPathHash = StringToHash(l.name + "." + s.name);
    info.length = s.length;
    info.loop = s.loop;
    info.speed = s.speed;
    info.normalizedTime = p.time / s.length;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const Layer& l = layers_[static_cast<size_t>(layer)];
    return Info(l, l.current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const Layer& l = layers_[static_cast<size_t>(layer)];
    return l.fading ? Info(l, l.next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].fading;
}

// Takes at most one transition, the first in list order whose conditions all hold, and none during
// a cross-fade. Normalised time keeps growing, so with exitTime 1 and a 2 second state the exit
// test passes from 2 seconds on.
void Animator::Evaluate(Layer& l) {
    if (l.fading || l.current.state < 0) return;
    const State& cur = l.states[static_cast<size_t>(l.current.state)];
    const float normalized = l.current.time / cur.length;
    for (const Transition& t : l.transitions) {
        if (!t.from.empty() && t.from != cur.name) continue;
        // A transition from any state must not re-enter the state already playing; one that names
        // its source may.
        if (t.from.empty() && t.to == cur.name) continue;
        if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) continue;
        if (!t.boolParam.empty() && GetBool(t.boolParam) != t.boolValue) continue;
        if (t.hasExitTime && normalized < t.exitTime) continue;
        if (t.trigger.empty() && t.boolParam.empty() && !t.hasExitTime) continue;
        const int to = FindState(l, t.to);
        if (to < 0) continue;
        // Consumed only now, with the destination known to exist, so a skipped transition leaves
        // the trigger for another.
        if (!t.trigger.empty()) ResetTrigger(t.trigger);
        if (t.duration > 0) {
            l.next = {to, 0};
            l.fade = t.duration;
            l.fadeElapsed = 0;
            l.fading = true;
        } else {
            l.current = {to, 0};
        }
        return;
    }
}

// before and after are the normalised times around one step. An event at exactly before is left
// out and one at exactly after counts, so an event on the border of two steps is not called twice.
void Animator::FireEvents(const Layer& l, const Playing& p, float before, float after) {
    if (p.state < 0 || l.events.empty()) return;
    const State& s = l.states[static_cast<size_t>(p.state)];
    for (const Event& e : l.events) {
        if (e.state != s.name) continue;
        // A loop passes the event's time once per cycle.
        bool passed = false;
        if (s.loop) {
            // The earliest occurrence later than before. With an event at 0.25 and a step from 0.9
            // to 1.3, floor(0.65) + 1 + 0.25 gives 1.25, which is passed; a step ending at 1.2
            // would not reach it.
            const float first = std::floor(before - e.normalizedTime) + 1 + e.normalizedTime;
            passed = first <= after && after > before;
        } else {
            passed = before < e.normalizedTime && e.normalizedTime <= after;
        }
        if (!passed) continue;
        Ref<Animator> self(this);
        for (const Ref<Component>& ref : ComponentRefs(*gameObject())) {
            Component* c = ref.get();
            if (!c) continue;
            CallMethod(*c, e.function, e.stringParameter.empty() ? nullptr : &e.stringParameter);
        }
        // A called method may destroy this animator, after which its events must not be read.
        if (!self) return;
    }
}

void Animator::Advance(float seconds) {
    Ref<Animator> self(this);
    for (size_t i = 0; i < layers_.size() && self; ++i) {
        Layer& l = layers_[i];
        if (l.current.state < 0) l.current = {FindState(l, l.defaultState), 0};
        if (l.current.state < 0) continue;
        auto step = [&](Playing& p) {
            const State& s = l.states[static_cast<size_t>(p.state)];
            const float before = p.time / s.length;
            p.time += seconds * speed * s.speed;
            FireEvents(l, p, before, p.time / s.length);
        };
        step(l.current);
        if (!self) return;
        // Tested after the first step, since an event fired there may have called Play and ended
        // the fade.
        if (l.fading && l.next.state >= 0) {
            step(l.next);
            if (!self) return;
            // The fade runs on plain seconds, unaffected by either speed. With a fade of 0.5 and
            // steps of 0.2 it ends on the third step, and the new current state keeps the time it
            // has already played.
            l.fadeElapsed += seconds;
            if (l.fadeElapsed >= l.fade) {
                l.current = l.next;
                l.next = {};
                l.fading = false;
            }
        }
        // Runs last, so a state entered here gets its first time step in the next Advance.
        Evaluate(l);
    }
}

void Animator::Update() {
    Advance(updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine::ui
