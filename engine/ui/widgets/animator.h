#pragma once
// The animator as a state record: parameters (floats, ints, bools, triggers), layers with a weight and a
// current state (and, during a cross-fade, a next one), states with a length that play by time, and
// transitions between them on a trigger, a bool or an exit time. Nothing is animated: what a state would
// animate is the game's business; the record answers what the game asks (which state, how far through,
// in transition or not) and calls animation events (methods by name on the object's components) when a
// state's time passes them. Hashes are StringToHash of the state name, full paths "<layer>.<state>".

#include <any>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/method_table.h"

namespace engine::ui {

struct AnimatorStateInfo {
    int fullPathHash = 0;
    int shortNameHash = 0;
    float normalizedTime = 0;  // keeps growing past 1; a loop's whole part counts its cycles
    float length = 0;
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view name) const;
};

class Animator : public Component {
public:
    struct State {
        std::string name;
        float length = 1;  // seconds
        bool loop = false;
        float speed = 1;
    };
    struct Transition {
        std::string from;  // empty: from any state
        std::string to;
        std::string trigger;    // when set, the trigger must be set (it is consumed)
        std::string boolParam;  // when set, the bool must equal boolValue
        bool boolValue = true;
        bool hasExitTime = false;
        float exitTime = 1;  // normalised time of the source state
        float duration = 0;  // cross-fade seconds
    };
    struct Event {
        std::string state;
        float normalizedTime = 0;
        std::string function;
        std::string stringParameter;  // passed when the method takes one text
    };
    enum class UpdateMode { Normal, UnscaledTime };

    static int StringToHash(std::string_view name);

    // Building the controller (templates and code).
    int AddLayer(std::string name, float weight = 1);
    // Takes another animator's layers, states, transitions and events (a copied object's animator).
    void CopyControllerFrom(const Animator& other);
    void AddState(int layer, State state);
    void SetDefaultState(int layer, std::string_view name);
    void AddTransition(int layer, Transition t);
    void AddEvent(int layer, Event e);
    int layerCount() const noexcept { return static_cast<int>(layers_.size()); }
    std::string GetLayerName(int layer) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Parameters.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool v) { bools_[std::string(name)] = v; }
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int v) { ints_[std::string(name)] = v; }
    int GetInteger(std::string_view name) const;
    // Every trigger set, in order (for tests and debugging).
    const std::vector<std::string>& triggerLog() const noexcept { return triggerLog_; }

    // Playback. layer -1: the first layer holding the state. A negative normalised time keeps the time.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    void CrossFade(std::string_view stateName, float seconds, int layer = -1);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    float speed = 1;
    UpdateMode updateMode = UpdateMode::Normal;

    // Advances every layer by `seconds` (Update does it with the frame's time).
    void Advance(float seconds);
    void Update() override;
    void Awake() override;
    const MethodTable* GetMethodTable() const override;

private:
    struct Playing {
        int state = -1;  // index into the layer's states
        float time = 0;
    };
    struct Layer {
        std::string name;
        float weight = 1;
        std::vector<State> states;
        std::vector<Transition> transitions;
        std::vector<Event> events;
        std::string defaultState;
        Playing current, next;
        float fade = 0, fadeElapsed = 0;
        bool fading = false;
    };
    static int FindState(const Layer& l, std::string_view name);
    int LayerOf(std::string_view state) const;
    AnimatorStateInfo Info(const Layer& l, const Playing& p) const;
    void Evaluate(Layer& l);
    void SetTriggerByName(const std::string& n) { SetTrigger(n); }
    void ResetTriggerByName(const std::string& n) { ResetTrigger(n); }
    void PlayByName(const std::string& n) { Play(n); }
    void FireEvents(const Layer& l, const Playing& p, float before, float after);

    std::vector<Layer> layers_;
    std::map<std::string, bool, std::less<>> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> ints_;
    std::vector<std::string> triggerLog_;
};

}  // namespace engine::ui
