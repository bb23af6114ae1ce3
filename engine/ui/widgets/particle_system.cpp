/*
 * Keeps three state flags and two clocks per particle system, and answers from them whether it
 * still counts as alive. While playing, Simulate advances the cycle clock; once emission has
 * ended, it advances the time since then, which SelfAlive compares with the particle lifetime. A
 * paused system advances neither clock. The control calls reach child systems through Each,
 * inactive ones included.
 */
#include "engine/ui/widgets/particle_system.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace engine::ui {
namespace {

template <class F>
void Each(ParticleSystem& root, bool withChildren, F&& f) {
    if (!withChildren) {
        f(root);
        return;
    }
    for (ParticleSystem* p : root.gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

}  // namespace

void ParticleSystem::Awake() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    Each(*this, withChildren, [](ParticleSystem& p) {
        // Resuming from a pause keeps both clocks; otherwise the cycle starts at 0.
        if (!p.paused_) {
            p.time_ = 0;
            p.sinceEmission_ = 0;
        }
        p.playing_ = true;
        p.paused_ = false;
        p.emitting_ = true;
        p.hasParticles_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    Each(*this, withChildren, [behavior](ParticleSystem& p) {
        // Resets the countdown only when emission ends here, so a second Stop does not prolong the
        // particles' life.
        if (p.emitting_) p.sinceEmission_ = 0;
        p.playing_ = false;
        p.paused_ = false;
        p.emitting_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear) p.hasParticles_ = false;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    Each(*this, withChildren, [](ParticleSystem& p) {
        // emitting_ stays set, which keeps a paused system alive in SelfAlive.
        if (p.playing_) p.paused_ = true;
        p.playing_ = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    Each(*this, withChildren, [](ParticleSystem& p) { p.hasParticles_ = p.emitting_; });
}

bool ParticleSystem::SelfAlive() const {
    if (emitting_ && (playing_ || paused_)) return true;
    return hasParticles_ && sinceEmission_ < startLifetime;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!withChildren) return SelfAlive();
    for (const ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (p->SelfAlive()) return true;
    return false;
}

void ParticleSystem::Simulate(float seconds) {
    seconds *= simulationSpeed;
    if (playing_) {
        time_ += seconds;
        if (time_ >= duration) {
            if (loop && duration > 0) {
                // With duration 5, time 4.8 plus a step of 0.4 wraps to 0.2. A loop of zero
                // duration takes the other branch and ends.
                time_ = std::fmod(time_, duration);
            } else {
                // The last cycle is over: emission ends, the particles live on.
                sinceEmission_ = time_ - duration;
                time_ = duration;
                playing_ = false;
                emitting_ = false;
            }
        }
    } else if (!paused_) {
        sinceEmission_ += seconds;
    }
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

}  // namespace engine::ui
