/*
 * Holds the callback sets behind World, a single persistent component, and a table of components
 * by world ID and type. World::Init creates a "_World" object; its Awake claims instance_, keeps
 * the object through scene loads and hooks GUI drawing, until OnDestroy unhooks it.
 * GameSystemManager looks entries up through Get, which stops answering once the application
 * quits.
 */
#include "framework/world_registry.h"

#include "engine/core/reset_registry.h"
#include "engine/core/scene.h"

namespace Korvane {

namespace {

struct WorldSets {
    SortedVoidDelegate update, lateUpdate, onGUI;
};

WorldSets& Sets() {
    static WorldSets sets;
    // Hooked once, on first access. The reset assigns empty sets to the same object, so references
    // handed out earlier stay valid.
    static const bool registered = engine::RegisterReset([] { sets = WorldSets{}; });
    (void)registered;
    return sets;
}

}  // namespace

SortedVoidDelegate& World::updateSet() { return Sets().update; }
SortedVoidDelegate& World::lateUpdateSet() { return Sets().lateUpdate; }
SortedVoidDelegate& World::onGUISet() { return Sets().onGUI; }

void World::RegisterUpdate(const VoidDelegate& cb, engine::DelegateTarget key, int order) {
    updateSet().Add(cb, key, order);
}
void World::RegisterLateUpdate(const VoidDelegate& cb, engine::DelegateTarget key, int order) {
    lateUpdateSet().Add(cb, key, order);
}
void World::RegisterOnGUI(const VoidDelegate& cb, engine::DelegateTarget key, int order) {
    onGUISet().Add(cb, key, order);
}
// Removal goes by callback and key; the order passed at registration is not needed.
void World::UnregisterUpdate(const VoidDelegate& cb, engine::DelegateTarget key, int) { updateSet().Remove(cb, key); }
void World::UnregisterLateUpdate(const VoidDelegate& cb, engine::DelegateTarget key, int) {
    lateUpdateSet().Remove(cb, key);
}
void World::UnregisterOnGUI(const VoidDelegate& cb, engine::DelegateTarget key, int) { onGUISet().Remove(cb, key); }
void World::InvokeUpdate() { updateSet().Invoke(); }
void World::InvokeLateUpdate() { lateUpdateSet().Invoke(); }
void World::InvokeOnGUI() { onGUISet().Invoke(); }

void World::Init() {
    // An instance awaiting destruction counts as gone, so a new one can be made at once; Awake
    // applies the same test before it claims instance_.
    if (WorldInstance* w = instance_.get(); w && !w->IsDestroyPending()) return;
    engine::SceneObject::Create("_World")->AddComponent<WorldInstance>();
}

void WorldInstance::Awake() {
    if (WorldInstance* existing = World::instance_.get();
        existing && existing != this && !existing->IsDestroyPending()) {
        // Leaves before instance_ is claimed and the GUI callback added, so the duplicate hooks
        // nothing.
        engine::Destroy(gameObject());
        return;
    }
    World::instance_ = this;
    engine::SceneManager::DontDestroyOnLoad(this);
    guiCallback_ = engine::gui::AddGuiCallback(this, [this] { OnGUI(); });
}

void WorldInstance::OnDestroy() {
    if (guiCallback_ != 0) engine::gui::RemoveGuiCallback(guiCallback_);
}

void GameSystemManager::OnApplicationQuit() {
    static const bool registered = engine::RegisterReset([] { applicationIsQuitting = false; });
    (void)registered;
    applicationIsQuitting = true;
}

engine::Component* GameSystemManager::Get(int worldID, std::type_index type) const {
    if (applicationIsQuitting) return nullptr;
    auto world = allWorldSystemDict_.find(worldID);
    if (world == allWorldSystemDict_.end()) return nullptr;
    auto entry = world->second.find(type);
    if (entry == world->second.end()) return nullptr;
    engine::Component* c = entry->second.get();
    // A destroyed component may still have an entry; Get hides it and DropDead erases it.
    return c && !c->IsDestroyPending() ? c : nullptr;
}

// Removing the last entry leaves the world in place with no systems, so GetWorldIDs still lists
// it.
void GameSystemManager::DropDead(int worldID, std::type_index type) {
    auto world = allWorldSystemDict_.find(worldID);
    if (world == allWorldSystemDict_.end()) return;
    auto entry = world->second.find(type);
    if (entry != world->second.end() && (!entry->second || entry->second->IsDestroyPending()))
        world->second.erase(entry);
}

std::vector<int> GameSystemManager::GetWorldIDs() const {
    std::vector<int> ids;
    for (const auto& [id, systems] : allWorldSystemDict_) ids.push_back(id);
    return ids;
}

// An unknown world gives nullopt, a known one without systems an empty vector. Dead references are
// not filtered out as they are in Get.
std::optional<std::vector<engine::Ref<engine::Component>>> GameSystemManager::GetSystems(int worldID) const {
    auto world = allWorldSystemDict_.find(worldID);
    if (world == allWorldSystemDict_.end()) return std::nullopt;
    std::vector<engine::Ref<engine::Component>> out;
    for (const auto& [type, c] : world->second) out.push_back(c);
    return out;
}

void GameSystemManager::RemoveAll() {
    for (auto& [id, systems] : allWorldSystemDict_) {
        for (auto& [type, c] : systems) engine::Destroy(c);
        systems.clear();
    }
    allWorldSystemDict_.clear();
}

void GameSystemManager::RemoveAll(int worldID) {
    auto world = allWorldSystemDict_.find(worldID);
    if (world == allWorldSystemDict_.end()) return;
    for (auto& [type, c] : world->second) engine::Destroy(c);
    allWorldSystemDict_.erase(world);
}

void GameSystemManager::OnDestroy() {
    // Drops the references without destroying the components, unlike RemoveAll.
    allWorldSystemDict_.clear();
    ExtendedOnDestroy();
}

}  // namespace Korvane
