#pragma once
// A state machine whose states are the values of an enumeration. Each state has enter and leave handlers
// and an update handler producing the routine that runs while it is current. The machine moves to the
// next value, switches to a given one, or is sent back to its default state; other code may listen to the
// leaving and the entering of a state.
//
// Transitions nest: the routine runner runs a routine's first step inside the start call, so a Next or
// Switch made inside a routine step runs the whole transition (leave handler, leave callbacks, enter
// handler, changed callbacks, the first step of the new state's routine) before it returns to that step.
// The machine keeps no routine handle: a state's routine ends its own work, typically with Next or Done.

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/enum_traits.h"
#include "framework/callback.h"
#include "framework/coroutine_machine.h"
#include "framework/delegate_extended.h"
#include "framework/logger.h"

namespace Korvane::StateMachine {

template <class T>
concept StateEnum = engine::Enumerated<T> && sizeof(T) == sizeof(int32_t);

template <StateEnum T>
struct SimpleState {
    T type{};
    Callback<> enter;
    StateDelegate update;
    Callback<> leave;
};

template <StateEnum T>
class SimpleStateMachine {
public:
    explicit SimpleStateMachine(T defaultStateType) : defaultStateType_(defaultStateType) {
        stateDict_[GetKey(defaultStateType)] =
            SimpleState<T>{defaultStateType, NoneEnter(), StateDelegate(&NoneUpdate), NoneLeave()};
        current_ = &stateDict_[GetKey(defaultStateType)];
        FillStateTypes();
    }
    SimpleStateMachine(const SimpleStateMachine&) = delete;
    SimpleStateMachine& operator=(const SimpleStateMachine&) = delete;

    // A missing handler becomes the do-nothing one. The first registration of a value stays.
    void AddState(T stateType, Callback<> enter, StateDelegate update, Callback<> leave) {
        if (stateDict_.contains(GetKey(stateType))) return;
        stateDict_[GetKey(stateType)] =
            SimpleState<T>{stateType, enter ? enter : NoneEnter(), update ? update : StateDelegate(&NoneUpdate),
                           leave ? leave : NoneLeave()};
        FillStateTypes();
    }
    // Registered as given (its handlers may be missing); nothing for a missing state.
    void AddState(const SimpleState<T>* state) {
        if (!state || stateDict_.contains(GetKey(state->type))) return;
        stateDict_[GetKey(state->type)] = *state;
        FillStateTypes();
    }

    const SimpleState<T>& CurrentState() const noexcept { return *current_; }
    T DefaultStateType() const noexcept { return defaultStateType_; }
    const std::vector<T>& stateTypes() const noexcept { return stateTypes_; }

    // Set and cleared by the owner; while set, Next and Switch do nothing.
    bool customLock = false;

    // Locked whenever the machine is not in its default state, or customLock is set.
    bool IsLock() const {
        if (Logger::IsEnabled()) {
            Logger::Log(Logger::LogType::Stage,
                        "chekc state machine lock status, current state is " + Name(current_->type));
        }
        return current_->type != defaultStateType_ || customLock;
    }
    void set_IsLock(bool locked) noexcept { customLock = locked; }

    // The value after the current one in stateTypes; after the last comes the first.
    T NextStateType() const {
        auto it = std::find(stateTypes_.begin(), stateTypes_.end(), current_->type);
        if (it == stateTypes_.end() || ++it == stateTypes_.end()) return stateTypes_.front();
        return *it;
    }

    void Next() {
        if (customLock) return;
        LeaveCurrent();
        Enter(NextStateType());  // taken after the leave handler ran
    }

    void Switch(T stateType) {
        if (customLock) return;
        LeaveCurrent();
        Enter(stateType);
    }

    // Back to the default state, whatever the lock. Runs the left state's leave handler with the default
    // state already current, and no enter handler, changed callback or routine.
    void Done() {
        const SimpleState<T>* left = current_;
        LogStage("Leave from " + Name(left->type));
        current_ = &stateDict_[DefaultKey()];
        LogStage("Done , change state to " + Name(current_->type));
        if (left->leave) {
            left->leave.Invoke();
            InvokeRegistered(stateLeaveCallbackDict_, GetKey(left->type));
        }
    }

    // A callback is held at most once per state.
    void RegisterStateLeaveCallback(T type, const Action<>& callback) {
        Register(stateLeaveCallbackDict_, type, callback);
    }
    void RegisterStateChangedCallback(T type, const Action<>& callback) {
        Register(stateChangeCallbackDict_, type, callback);
    }
    void UnregisterStateLeaveCallback(T type, const Action<>& callback) {
        Unregister(stateLeaveCallbackDict_, type, callback);
    }
    void UnregisterStateChangedCallback(T type, const Action<>& callback) {
        Unregister(stateChangeCallbackDict_, type, callback);
    }

    static int32_t GetKey(T value) noexcept { return static_cast<int32_t>(value); }
    int32_t DefaultKey() const noexcept { return GetKey(defaultStateType_); }

    static Callback<> NoneEnter() { return Callback<>::Static(&DoNothing); }
    static Callback<> NoneLeave() { return Callback<>::Static(&DoNothing); }
    static engine::Routine NoneUpdate() { co_return; }

private:
    using CallbackDict = std::map<int32_t, Action<>>;

    static void DoNothing() {}
    static std::string Name(T value) { return engine::EnumToString(value); }
    static void LogStage(const std::string& text) {
        if (Logger::IsEnabled()) Logger::Log(Logger::LogType::Stage, text);
    }

    void FillStateTypes() {
        const auto values = engine::EnumValues<T>();
        stateTypes_.assign(values.begin(), values.end());
        std::stable_sort(stateTypes_.begin(), stateTypes_.end(),
                         [](T a, T b) { return static_cast<uint32_t>(GetKey(a)) < static_cast<uint32_t>(GetKey(b)); });
    }

    void LeaveCurrent() {
        const SimpleState<T>* state = current_;
        LogStage("Leave from " + Name(state->type));
        if (state->leave) {
            state->leave.Invoke();
            InvokeRegistered(stateLeaveCallbackDict_, GetKey(state->type));
        }
    }

    // An unknown target keeps the current state, whose update handler then starts a second routine.
    void Enter(T target) {
        LogStage("Enter to " + Name(target));
        auto it = stateDict_.find(GetKey(target));
        if (it != stateDict_.end()) {
            current_ = &it->second;
            if (current_->enter) {
                current_->enter.Invoke();
                InvokeRegistered(stateChangeCallbackDict_, GetKey(target));
            }
        }
        if (const StateDelegate update = current_->update) {
            std::vector<engine::Routine> routines;
            routines.push_back(update());
            (void)CoroutineMachine::StartCoroutines(std::move(routines));
        }
    }

    static void InvokeRegistered(const CallbackDict& dict, int32_t key) {
        auto it = dict.find(key);
        if (it == dict.end()) return;
        const Action<> callback = it->second;  // a callback may change the table
        DelegateExtended::SmartInvoke(callback);
    }

    static void Register(CallbackDict& dict, T type, const Action<>& callback) {
        auto [it, added] = dict.try_emplace(GetKey(type), callback);
        if (!added) it->second = RemoveThenAdd(it->second, callback);
    }
    static void Unregister(CallbackDict& dict, T type, const Action<>& callback) {
        auto it = dict.find(GetKey(type));
        if (it != dict.end()) it->second -= callback;
    }

    T defaultStateType_;
    std::map<int32_t, SimpleState<T>> stateDict_;
    const SimpleState<T>* current_ = nullptr;
    std::vector<T> stateTypes_;
    CallbackDict stateLeaveCallbackDict_;
    CallbackDict stateChangeCallbackDict_;
};

}  // namespace Korvane::StateMachine
