/*
 * Combines the scales stored per flag into one engine time scale and advances the real and battle
 * clocks once per Update. Awake sets the clock baseline and creates the flag table, which
 * SetTimeScale needs before it does anything. Pausing, unpausing and speed changes go through
 * SetTimeScale, while battle time has its own list of holders.
 */
#include "framework/time_manager.h"

#include <algorithm>

#include "engine/core/time.h"

namespace Korvane {

PauseElement* TimeManager::Find(std::string_view flag) {
    if (!pauseInfo_) return nullptr;
    // Names are unique because both places that insert call Find first. The returned pointer lasts
    // only until the next insertion, which may move the elements.
    for (auto& [name, element] : *pauseInfo_)
        if (name == flag) return &element;
    return nullptr;
}

const PauseElement* TimeManager::Find(std::string_view flag) const {
    return const_cast<TimeManager*>(this)->Find(flag);
}

void TimeManager::SetTimeScale(std::string_view flag, float timeScale) {
    if (!pauseInfo_) return;
    PauseElement* element = Find(flag);
    if (!element) {
        if (!isAnyFlag) return;
        element = &pauseInfo_->emplace_back(std::string(flag), PauseElement{}).second;
    }
    element->timeScale = timeScale;

    float largest = 1.0f, smallest = 1.0f;
    for (const auto& [name, e] : *pauseInfo_) {
        largest = std::max(largest, e.timeScale);
        smallest = std::min(smallest, e.timeScale);
    }
    // A flag above 1 outranks even a pause: scales 0 and 2 give 2, while 0.5 and 0.2 give 0.2,
    // which a game speed of 2 turns into 0.4 for the engine.
    currTimeScale_ = largest > 1.0f ? largest : std::max(0.0f, smallest);
    engine::Time::set_timeScale(currTimeScale_ * gameSpeed_);
}

void TimeManager::SetGameSpeed(float speed) {
    gameSpeed_ = speed;
    // Writing the neutral 1 makes SetTimeScale recompute with the new speed and leaves other
    // flags' scales alone. Before the table exists only gameSpeed_ changes, and Awake's own
    // SetTimeScale call applies it.
    SetTimeScale(TimeManagerFlags::GAME_SPEED_SETTINGS, 1.0f);
}

void TimeManager::UnpauseAll() {
    if (pauseInfo_)
        for (auto& entry : *pauseInfo_) entry.second.timeScale = 1.0f;
    engine::Time::set_timeScale(gameSpeed_);
}

bool TimeManager::IsPausedBy(std::string_view flag) const {
    const PauseElement* e = Find(flag);
    return e && e->timeScale == 0.0f;
}

float TimeManager::GetPauseElementTimeScale(std::string_view flag) const {
    const PauseElement* e = Find(flag);
    return e ? e->timeScale : 1.0f;
}

std::optional<std::vector<std::string>> TimeManager::PauseFlags() const {
    if (!pauseInfo_) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& entry : *pauseInfo_) out.push_back(entry.first);
    return out;
}

std::optional<std::vector<PauseElement>> TimeManager::PauseElements() const {
    if (!pauseInfo_) return std::nullopt;
    std::vector<PauseElement> out;
    for (const auto& entry : *pauseInfo_) out.push_back(entry.second);
    return out;
}

float TimeManager::ScaledDeltaTime() const { return engine::Time::deltaTime(); }

float TimeManager::AdaptedDeltaTime() const { return std::clamp(realDelta_, 0.016666668f, 0.33333334f); }

void TimeManager::PauseBattleTime(int instanceID) {
    // An id is held once however often it pauses, so a single ResumeBattleTime releases it.
    if (std::find(pauseBattleTimeInstanceIDs_.begin(), pauseBattleTimeInstanceIDs_.end(), instanceID) ==
        pauseBattleTimeInstanceIDs_.end())
        pauseBattleTimeInstanceIDs_.push_back(instanceID);
}

void TimeManager::ResumeBattleTime(int instanceID) {
    auto it = std::find(pauseBattleTimeInstanceIDs_.begin(), pauseBattleTimeInstanceIDs_.end(), instanceID);
    if (it != pauseBattleTimeInstanceIDs_.end()) pauseBattleTimeInstanceIDs_.erase(it);
}

void TimeManager::AddPauseInfo(std::span<const std::string> flags) {
    if (!pauseInfo_) pauseInfo_.emplace();
    for (const std::string& f : flags)
        if (!Find(f)) pauseInfo_->emplace_back(f, PauseElement{});
}

void TimeManager::Awake() {
    realTime_ = engine::Time::realtimeSinceStartup();
    AddPauseInfo(customPauseFlags);
    const std::string own(TimeManagerFlags::TIME_MANAGER);
    // Registered explicitly so that the SetTimeScale call below finds the flag even when isAnyFlag
    // is false.
    AddPauseInfo(std::span<const std::string>(&own, 1));
    SetTimeScale(TimeManagerFlags::TIME_MANAGER, 1.0f);
}

void TimeManager::Update() {
    const float now = engine::Time::realtimeSinceStartup();
    realDelta_ = now - realTime_;
    realTime_ = now;
    // Uses the real step, so time scale flags do not slow this clock; only held ids stop it.
    if (!IsPauseBattleTime()) battleTime_ += realDelta_;
}

}  // namespace Korvane
