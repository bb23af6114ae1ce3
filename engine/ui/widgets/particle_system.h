#pragma once
// Renderers and particle systems as records. A particle system plays for its duration (again and again
// when it loops), emitting while it plays; its particles live startLifetime seconds, so it is alive until
// the last one emitted has died. Stop ends the emission (the particles live out their time), or clears
// them too. Nothing is drawn here.

#include "engine/core/component.h"
#include "engine/core/enum_traits.h"

namespace engine::ui {

// Something drawn; the component's enabled flag says whether it is.
class Renderer : public Component {};
class ParticleSystemRenderer : public Renderer {};

class ParticleSystem : public Component {
public:
    enum class StopBehavior { StopEmittingAndClear, StopEmitting };

    float duration = 5;
    bool loop = true;
    float startLifetime = 5;  // the start-lifetime multiplier of a constant lifetime
    bool playOnAwake = true;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;

    bool isPlaying() const noexcept { return playing_; }
    bool isPaused() const noexcept { return paused_; }
    bool isStopped() const noexcept { return !playing_ && !paused_; }
    bool isEmitting() const noexcept { return playing_ && emitting_; }
    // Seconds into the current cycle.
    float time() const noexcept { return time_; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    bool IsAlive(bool withChildren = true) const;
    // Advances by `seconds` (Update does it with the frame's time).
    void Simulate(float seconds);

    void Awake() override;
    void Update() override;

private:
    bool SelfAlive() const;
    bool playing_ = false, paused_ = false, emitting_ = false;
    float time_ = 0;
    float sinceEmission_ = 0;  // seconds since the emission ended
    bool hasParticles_ = false;
};
ENGINE_ENUM(ParticleSystem::StopBehavior, "ParticleSystemStopBehavior", StopEmittingAndClear, StopEmitting)

}  // namespace engine::ui
