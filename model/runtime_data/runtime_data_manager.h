#pragma once
// The registry of runtime-data containers: at most one per type, created by the stages and looked up by
// screens, the platform bridge and the other model classes. A container that Create<T>(true) or
// Clear<T>() replaced is no longer registered; whoever still holds it sees it empty.
//
// The registry is a global service that a reset destroys, so the next use starts with an empty one.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/singleton.h"
#include "model/runtime_data/runtime_data.h"

namespace RuntimeDataSystem {

class RuntimeDataManager : public Korvane::Singleton<RuntimeDataManager> {
public:
    static constexpr std::string_view kFullTypeName = "RuntimeDataSystem.RuntimeDataManager";

    RuntimeDataManager() { set_SingletonType(Korvane::SingletonType::GlobalInstance); }

    // The registered container of T; with createNewOne (or none registered) a new one, registered before
    // its Create runs. A replaced one is cleared first.
    template <class T>
    std::shared_ptr<T> Create(bool createNewOne);

    template <class T>
    std::shared_ptr<T> Get() const {
        const auto* entry = Find(typeid(T));
        return entry ? std::static_pointer_cast<T>(entry->second) : nullptr;
    }

    // Forwarders to the container of T; nothing when none is registered.
    template <class T, class KEY, class U>
    std::shared_ptr<U> Get(const std::type_identity_t<KEY>& key) const {
        auto data = Get<T>();
        return data ? data->template Get<KEY, U>(key, false) : nullptr;
    }
    template <class T, class KEY>
    void Add(const std::type_identity_t<KEY>& key, RuntimeInfoPtr info) {
        if (auto data = Get<T>()) data->template Add<KEY>(key, std::move(info));
    }
    template <class T>
    void Add(const std::string& key, RuntimeInfoPtr info) {
        Add<T, std::string>(key, std::move(info));
    }
    template <class T>
    void Add(int32_t key, RuntimeInfoPtr info) {
        Add<T, int32_t>(key, std::move(info));
    }
    template <class T, class KEY, class U>
    std::shared_ptr<U> Remove(const std::type_identity_t<KEY>& key) {
        auto data = Get<T>();
        return data ? data->template Remove<KEY, U>(key) : nullptr;
    }
    template <class T, class U>
    std::shared_ptr<U> Remove(const std::string& key) {
        return Remove<T, std::string, U>(key);
    }
    template <class T, class U>
    std::shared_ptr<U> Remove(int32_t key) {
        return Remove<T, int32_t, U>(key);
    }

    // Clears the container of T and takes it out of the registry.
    template <class T>
    void Clear() {
        Unregister(typeid(T), true);
    }
    // Clears every container in registration order, then empties the registry.
    void Clear();

    // One key for a set of text ids, whatever their order: 0 for none, else the hash of the ids sorted
    // in ordinal order and joined. The list form sorts the caller's list.
    static int32_t GenerateKey(const std::vector<std::string>& ids);
    static int32_t GenerateKey(std::vector<std::string>& content);

    size_t Count() const noexcept { return runtimeDataDict.size(); }

private:
    using Entry = std::pair<std::type_index, std::shared_ptr<RuntimeData>>;
    const Entry* Find(const std::type_info& type) const;
    void Unregister(const std::type_info& type, bool clear);

    std::vector<Entry> runtimeDataDict;  // in registration order
};

template <class T>
std::shared_ptr<T> RuntimeDataManager::Create(bool createNewOne) {
    static_assert(std::is_base_of_v<RuntimeData, T>, "a container derives from RuntimeData");
    if (const auto* entry = Find(typeid(T))) {
        if (!createNewOne) return std::static_pointer_cast<T>(entry->second);
        Unregister(typeid(T), true);
    }
    auto data = std::make_shared<T>();
    runtimeDataDict.emplace_back(std::type_index(typeid(T)), data);
    data->Create();
    return data;
}

}  // namespace RuntimeDataSystem
