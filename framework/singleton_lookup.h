#pragma once
// The find-or-create step both singleton bases share: the quit gate, the per-type lock, adopting the one
// component found in the scenes, or creating one.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/core/scene_object.h"
#include "framework/logger.h"

namespace Korvane::singleton_detail {

// `prefix` is the base's log tag ("[Singleton]"). `create` makes the instance; `adoptOne` runs for a
// component found alone in the scenes. Returns the instance, or null once the type has seen the quit.
template <class T, class Create, class AdoptOne>
T* FindOrCreate(std::string_view prefix, bool quitting, engine::Ref<T>& instance, std::recursive_mutex& lock,
                Create&& create, AdoptOne&& adoptOne) {
    if (quitting) {
        if (Logger::IsEnabled()) {
            Logger::LogWarning(Logger::LogType::General,
                               fmt::format("{} Instance '{}' already destroyed on application quit. "
                                           "Won't create again - returning null.",
                                           prefix, T::kFullTypeName));
        }
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (instance.alive()) return instance.get();
    const std::vector<T*> found = engine::FindObjectsOfType<T>();
    if (found.empty()) {
        instance = create();
    } else {
        instance = found.front();
        if (found.size() > 1) {
            if (Logger::IsEnabled()) {
                Logger::LogError(Logger::LogType::General,
                                 fmt::format("{} Something went really wrong  - there should never be more than 1 "
                                             "singleton! Reopenning the scene might fix it.",
                                             prefix));
            }
        } else {
            if (Logger::IsEnabled()) {
                Logger::Log(Logger::LogType::General, fmt::format("{} Using instance already created: {}", prefix,
                                                                  found.front()->gameObject()->name()));
            }
            adoptOne(found.front());
        }
    }
    return instance.get();
}

}  // namespace Korvane::singleton_detail
