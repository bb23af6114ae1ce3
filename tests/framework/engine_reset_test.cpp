// One engine reset starts every process-wide framework state afresh; the fixtures rely on nothing else.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "framework/application_status_sensor.h"
#include "framework/debug.h"
#include "framework/messenger.h"
#include "framework/per_scene_singleton.h"
#include "framework/reset_kill_list.h"
#include "framework/singleton.h"
#include "framework/world_registry.h"
#include "support/engine_fixture.h"
#include "support/reset_cases.h"

using namespace Korvane;

namespace {

// Serves two rows of the table. The one for the quit flag also asks for an instance after the
// reset, so the singleton must be usable again and not only have its flag cleared.
struct KilledService : Singleton<KilledService> {
    static constexpr std::string_view kFullTypeName = "Korvane.UIManager";
};
struct ScenePool : PerSceneSingleton<ScenePool> {
    static constexpr std::string_view kFullTypeName = "GamePoolManager";
};

// Counts how often the registered callback ran, which shows whether a registration survived the
// reset.
int worldCalls = 0;
// Only its address matters: it is the key under which the callback is registered.
int worldKey = 0;
void CountWorldCall() { ++worldCalls; }

using EngineReset = testing_support::EngineTest;

TEST_F(EngineReset, StartsEveryFrameworkStateAfresh) {
    // Each row names a state, changes it in the first lambda and returns true from the second if
    // the state is fresh again. A new process-wide state needs a row here, as the fixtures depend
    // on the reset to clear it.
    const testsupport::ResetCase cases[] = {
        {"status sensor",
         [] {
             auto* sensor = engine::SceneObject::Create("sensor")->AddComponent<ApplicationStatusSensor>();
             // Both flags are raised through the sensor's handlers, so nothing is really paused or
             // quit.
             sensor->OnApplicationPause(true);
             sensor->OnApplicationQuit();
         },
         [] { return !ApplicationStatusSensor::IsQuitting() && !ApplicationStatusSensor::IsPause(); }},
        {"global listeners",
         [] { Messenger::AddGlobalListener(MessageNameEnum::AVATAR_CHANGE, Callback<>::Static(&CountWorldCall)); },
         [] { return Messenger::eventTable().empty() && Messenger::messengerHelper() == nullptr; }},
        {"reset kill list", [] { (void)KilledService::Instance(); }, [] { return killWhenResetList().empty(); }},
        {"singleton quit flag", [] { KilledService::set_ApplicationIsQuitting(true); },
         [] { return !KilledService::ApplicationIsQuitting() && KilledService::Instance() != nullptr; }},
        {"per-scene singleton quit flag", [] { ScenePool::set_ApplicationIsQuitting(true); },
         [] { return !ScenePool::ApplicationIsQuitting(); }},
        {"world callbacks", [] { World::RegisterUpdate(VoidDelegate::Static(&CountWorldCall), &worldKey, 0); },
         [] {
             // Set to zero first, so that only calls made by the InvokeUpdate() below are counted.
             worldCalls = 0;
             World::InvokeUpdate();
             return worldCalls == 0;
         }},
        {"developer console", [] { Debug::set_developerConsoleVisible(true); },
         [] { return !Debug::developerConsoleVisible(); }},
        {"game system registry quit flag",
         [] { engine::SceneObject::Create("systems")->AddComponent<GameSystemManager>()->OnApplicationQuit(); },
         [] { return !GameSystemManager::applicationIsQuitting; }},
    };
    testsupport::ExpectResetStartsAfresh(cases);
}

}  // namespace
