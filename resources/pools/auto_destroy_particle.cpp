/*
 * Counts a pooled particle effect down and returns its object to the pool when the time is up.
 * OnSpawned arms the countdown, Update runs it and looks the pool up by specificPool, and the pool
 * calls OnDespawned, which readies the component for its next use. alreadyDespawn ties these
 * together: it blocks a second return and tells OnDespawned who began this one.
 */
#include "resources/pools/auto_destroy_particle.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/templates/component_registry.h"
#include "framework/logger.h"

namespace Korvane {
namespace {

void Warn(const std::string& text) {
    if (Logger::IsEnabled()) Logger::LogWarning(Logger::LogType::General, text);
}

// Templates set it up and pools copy it with these.
const bool registered = [] {
    engine::ui::ComponentRegistry::Register<AutoDestroyParticle>("AutoDestroyParticle")
        .Field("refParticleSystem", &AutoDestroyParticle::refParticleSystem)
        .Field("ignoreLoopCheck", &AutoDestroyParticle::ignoreLoopCheck)
        .Field("customLifeTime", &AutoDestroyParticle::customLifeTime)
        .Field("specificPool", &AutoDestroyParticle::specificPool);
    return true;
}();

}  // namespace

void AutoDestroyParticle::Awake() {
    for (engine::ui::Renderer* r : gameObject()->GetComponentsInChildren<engine::ui::Renderer>(true))
        if (r->enabled()) renderers_.emplace_back(r);
}

float AutoDestroyParticle::LifeTime() const {
    // A duration of 2 and a start lifetime of 1.5 give 3.5 seconds; a customLifeTime of 1 gives 1
    // instead.
    float life = 0;
    if (const engine::ui::ParticleSystem* ps = refParticleSystem.get()) life = ps->duration + ps->startLifetime;
    return customLifeTime > 0 ? customLifeTime : life;
}

void AutoDestroyParticle::Start() {
    if (!refParticleSystem) refParticleSystem = GetComponent<engine::ui::ParticleSystem>();
    if (refParticleSystem) currentLifeTime = LifeTime();
    if (ignoreLoopCheck) return;
    for (engine::ui::ParticleSystem* ps : gameObject()->GetComponentsInChildren<engine::ui::ParticleSystem>(true)) {
        if (!ps->loop) continue;
        ps->loop = false;
        Warn("'" + gameObject()->name() + "' has loop particle, named '" + ps->gameObject()->name() +
             "'. The loop option is auto turn off by AutoDestroyParticle.");
    }
}

void AutoDestroyParticle::Update() {
    if (currentLifeTime > 0) currentLifeTime -= engine::Time::deltaTime();
    // Without a particle system the object is not sent back from here, even at zero.
    if (currentLifeTime > 0 || alreadyDespawn || !refParticleSystem) return;
    // Must be set before Despawn, which calls OnDespawned in the same call.
    alreadyDespawn = true;
    engine::SceneObject* go = gameObject();
    go->SetParent(nullptr);
    SpawnPool* pool = PoolManager::TryGetValue(specificPool);
    if (pool && pool->IsSpawned(go)) {
        pool->Despawn(go);
    } else {
        Warn("[AutoDestroyParticle] '" + go->name() + "' is not spawn by pool, but try to despawn.");
    }
}

void AutoDestroyParticle::OnSpawned(SpawnPool&) {
    alreadyDespawn = false;
    if (!refParticleSystem) refParticleSystem = GetComponent<engine::ui::ParticleSystem>();
    currentLifeTime = LifeTime();
}

void AutoDestroyParticle::OnDespawned(SpawnPool&) {
    for (const auto& r : renderers_)
        if (engine::ui::Renderer* renderer = r.get()) renderer->set_enabled(true);
    // Sent back for another reason than its own countdown: it leaves whatever it was under.
    if (!alreadyDespawn) gameObject()->SetParent(nullptr);
    // A custom lifetime lasts for one use; the next spawn falls back to the particle system's own
    // time.
    customLifeTime = 0;
}

void AutoDestroyParticle::SetCustomLifeTime(float seconds) {
    customLifeTime = seconds;
    currentLifeTime = seconds;
}

void AutoDestroyParticle::Stop() {
    if (engine::ui::ParticleSystem* ps = refParticleSystem.get()) ps->Stop();
    // Zero lets the next Update do the return.
    currentLifeTime = 0;
}

void AutoDestroyParticle::OnDestroy() {
    renderers_.clear();
    customLifeTime = 0;
}

}  // namespace Korvane
