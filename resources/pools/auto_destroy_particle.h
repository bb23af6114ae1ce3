#pragma once
// A pooled particle effect that hands its object back to its pool when the effect has run its course:
// the particle system's duration plus its particles' lifetime, or a custom lifetime. An effect placed in a
// scene without a pool never counts down to a despawn (alreadyDespawn starts true).

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/widgets/particle_system.h"
#include "resources/pools/spawn_pool.h"

namespace Korvane {

class AutoDestroyParticle : public engine::Component, public IPoolListener {
public:
    engine::Ref<engine::ui::ParticleSystem> refParticleSystem;
    float currentLifeTime = 0;
    bool alreadyDespawn = true;
    bool ignoreLoopCheck = false;
    float customLifeTime = 0;
    std::string specificPool = "DEFAULT";

    float CustomLifeTime() const noexcept { return customLifeTime; }
    // Sets both the custom lifetime and the time left.
    void SetCustomLifeTime(float seconds);
    // Stops the effect; the object goes back in the next frame.
    void Stop();
    const std::vector<engine::Ref<engine::ui::Renderer>>& enabledRenderers() const noexcept { return renderers_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnSpawned(SpawnPool& pool) override;
    void OnDespawned(SpawnPool& pool) override;

private:
    // The system's duration plus its start lifetime, a custom lifetime above 0 instead.
    float LifeTime() const;
    std::vector<engine::Ref<engine::ui::Renderer>> renderers_;
};

}  // namespace Korvane
