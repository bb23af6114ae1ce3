/*
 * Gives a screen's registration the settings that all screens share, so that each type adds only
 * its own fields. Most are plain members, while the unload settings are read from JSON by a
 * separate function and then applied to each instance.
 */
#pragma once
// The fields of UIBase that every screen's template may set, for registering a screen type:
// ScreenFields(ComponentRegistry::Register<MyUI>("MyUI")).Field(...).

#include <memory>
#include <optional>

#include "engine/ui/templates/component_registry.h"
#include "resources/center/assets_collector.h"
#include "ui/ui_base.h"

namespace Korvane {

// {"specificPackingTags": [...], "unloadAllNonPacked": bool}
std::optional<std::shared_ptr<UnloadAssetsSettings>> ReadUnloadSettings(const engine::Json& j,
                                                                        engine::ui::CompileContext& ctx);

// T must derive from UIBase, as the fields are named through UIBase members. The type is returned
// so that the caller can chain its own fields.
template <class T>
engine::ui::ComponentType<T> ScreenFields(engine::ui::ComponentType<T> t) {
    t.Field("shareMenu", &UIBase::shareMenu)
        .Field("isLockEscMode", &UIBase::isLockEscMode)
        .Field("autoRewindEjectionUI", &UIBase::autoRewindEjectionUI)
        .Field("expandToFullScreen", &UIBase::expandToFullScreen)
        .Field("hideGroup", &UIBase::hideGroup)
        .Field("TitleID", &UIBase::TitleID)
        .Custom(
            "unloadAssetsSettings",
            [](const engine::Json& j, engine::ui::CompileContext& ctx)
                -> std::optional<std::function<void(T&, engine::ui::InstanceContext&)>> {
                auto settings = ReadUnloadSettings(j, ctx);
                // Settings that could not be read yield no setter, so the component keeps what it
                // had.
                if (!settings) return std::nullopt;
                // The JSON is read once, and each instance then gets its own copy, so changing one
                // screen's settings leaves the others alone.
                return [s = *settings](T& c, engine::ui::InstanceContext&) {
                    c.unloadAssetsSettings = std::make_shared<UnloadAssetsSettings>(*s);
                };
            },
            [](const T& from, T& to, const engine::ui::Remap&) {
                to.unloadAssetsSettings = from.unloadAssetsSettings;
            });
    return t;
}

}  // namespace Korvane
