/*
 * Holds the shared state of the message bus and decides how long listeners live. Adding a listener
 * makes a persistent helper during play, the helper places a cleaner object at each scene load,
 * and a cleaner's destruction clears the bus. Global listeners are kept by message id, and those
 * of scene objects in one table per instance id. Ids marked as permanent survive the clearing, but
 * only in the global table.
 */
#include "framework/messenger.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/reset_registry.h"
#include "framework/debug.h"

namespace Korvane {
namespace {

struct MessengerState {
    detail::ListenerTable eventTable;
    std::map<int32_t, SceneObjectMessenger> objEventTable;
    std::vector<MessageNameEnum> permanentMessages;
    engine::Ref<MessengerHelper> helper;
};

MessengerState& State() {
    static MessengerState state;
    // The reset replaces the whole state, including the permanent ids and the reference to the
    // helper, so permanent ids must be marked again afterwards.
    static const bool registered = engine::RegisterReset([] { state = MessengerState{}; });
    (void)registered;
    return state;
}

std::string TypeText(const std::type_info* type) {
    if (!type) return "null";
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the raw type name is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type->name());
}

}  // namespace

namespace detail {

void Print(const ListenerTable& table) {
    if (!Debug::isDebugBuild()) return;
    Debug::Log("\t\t\t=== MESSENGER PrintEventTable ===");
    // Ids are printed as numbers: STAGE_READY appears as 1.
    for (const auto& [id, callback] : table) Debug::Log(fmt::format("\t\t\t{}\t\t{}", id, TypeText(callback.type())));
    Debug::Log("\n");
}

std::string SignatureText(MessageNameEnum id) {
    return fmt::format("Broadcasting message \"{}\" but listeners have a different signature than the broadcaster.",
                       engine::EnumToString(id));
}

}  // namespace detail

// Consults this table's own permanent list, which is separate from the Messenger's.
void SceneObjectMessenger::Cleanup() {
    std::erase_if(eventTable_, [this](const auto& entry) {
        return std::find(permanentMessages_.begin(), permanentMessages_.end(),
                         static_cast<MessageNameEnum>(entry.first)) == permanentMessages_.end();
    });
}

void MessengerHelper::Awake() {
    // The helper must outlive scene changes, or its load hook would end with the first scene.
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    listener_ = engine::SceneManager::AddSceneLoaded(
        [](engine::Scene&, engine::LoadSceneMode) {
            // The load mode is ignored, so an additive load gets a cleaner too.
            engine::SceneObject::Create("MessengerCleaner")->AddComponent<MessengerCleaner>();
        },
        engine::ObjectRef(this));
}

void MessengerHelper::OnDestroy() { engine::SceneManager::RemoveSceneLoaded(listener_); }

// Clears the whole bus, not just the listeners that belong to the scene being destroyed.
void MessengerCleaner::OnDestroy() { Messenger::Cleanup(); }

detail::ListenerTable& Messenger::EventTable() { return State().eventTable; }
std::map<int32_t, SceneObjectMessenger>& Messenger::ObjEventTable() { return State().objEventTable; }
MessengerHelper* Messenger::messengerHelper() { return State().helper.get(); }

// Returns a pointer into the map, valid only until that object's table is erased or the map is
// cleared; callers use it at once.
SceneObjectMessenger* Messenger::TableOf(const ObjectRef& go) {
    if (!go) return nullptr;
    auto it = State().objEventTable.find(go->GetInstanceID());
    return it == State().objEventTable.end() ? nullptr : &it->second;
}

void Messenger::EnsureHelper() {
    // At most one helper is made while the reference holds, and none outside play mode, where no
    // automatic cleaning is set up.
    if (State().helper || !engine::Application::isPlaying()) return;
    State().helper = engine::SceneObject::Create(std::string(MESSENGER_HELPER_NAME))->AddComponent<MessengerHelper>();
}

void Messenger::RemoveSceneObjectListener(const ObjectRef& go) {
    SceneObjectMessenger* table = TableOf(go);
    if (!table) return;
    table->Cleanup();
    // Erasing the table also drops entries that its Cleanup kept as permanent. An empty reference
    // has already returned above, so go can be used here.
    State().objEventTable.erase(go->GetInstanceID());
}

void Messenger::MarkAsPermanent(MessageNameEnum eventType) {
    auto& list = State().permanentMessages;
    // Marking an id twice has no further effect.
    if (std::find(list.begin(), list.end(), eventType) == list.end()) list.push_back(eventType);
}

void Messenger::Cleanup() {
    const auto& permanent = State().permanentMessages;
    // Permanence belongs to the id, not to a listener: if STAGE_READY is marked and
    // PLAYER_EXP_CHANGED is not, all listeners of the first stay and all of the second go.
    std::erase_if(State().eventTable, [&](const auto& entry) {
        return std::find(permanent.begin(), permanent.end(), static_cast<MessageNameEnum>(entry.first)) ==
               permanent.end();
    });
    State().objEventTable.clear();
}

void Messenger::PrintEventTable() { detail::Print(State().eventTable); }

}  // namespace Korvane
