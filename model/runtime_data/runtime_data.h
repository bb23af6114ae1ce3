#pragma once
// The base of every runtime-data container: one item dictionary, keyed by text or by integer, and
// listeners told when an item is added or removed and when the container is cleared.
//
// The dictionary is made at the first typed access and keeps that key type for its life; an access with
// the other key type is a programming error, logged, and does nothing. Listeners are called by the
// framework's gate: nothing while the application quits, a listener whose target object has died is
// skipped. Clear runs the subclass's clean-up, tells the CLEAR listeners, drops the items and forgets
// every listener.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "framework/callback.h"
#include "model/runtime_data/runtime_data_dictionary.h"
#include "model/runtime_data/runtime_info_base.h"

namespace RuntimeDataSystem {

class RuntimeData {
public:
    enum class ModifiedType : int32_t { ADD = 0, REMOVE = 1, CLEAR = 2 };
    // Receives the item concerned; nothing for CLEAR.
    using ModifiedCallbackDelegate = Korvane::Callback<const RuntimeInfoPtr&>;

    // Holds the one dictionary of the container.
    class DataStorage {
    public:
        // The dictionary with key type K, made on first use; null (logged) when it holds another key type.
        template <class K>
        RuntimeDataDictionary<K, RuntimeInfoPtr>* Get();
        // The item under a text key, without making the dictionary.
        RuntimeInfoPtr Get(const std::string& key) const;
        void Clear() {
            dict_.reset();
            keyType_ = nullptr;
        }

    private:
        std::shared_ptr<void> dict_;
        const std::type_info* keyType_ = nullptr;
    };

    RuntimeData() = default;
    virtual ~RuntimeData() = default;
    RuntimeData(const RuntimeData&) = delete;
    RuntimeData& operator=(const RuntimeData&) = delete;

    // Fills the container; runs once, right after the registry has registered it.
    virtual void Create() = 0;
    // The subclass's clean-up before the items are dropped.
    virtual void OnClear() = 0;

    template <class T>
    std::shared_ptr<T> Get(const std::string& key) {
        return Get<std::string, T>(key, false);
    }
    template <class T>
    std::shared_ptr<T> Get(int32_t key) {
        return Get<int32_t, T>(key, false);
    }
    template <class KEY, class T>
    std::shared_ptr<T> Get(const std::type_identity_t<KEY>& key, bool partialEqual) {
        auto* dict = storage.Get<KEY>();
        RuntimeInfoPtr found;
        if (!dict || !dict->TryGetValue(key, found, partialEqual)) return nullptr;
        return std::dynamic_pointer_cast<T>(found);
    }

    // Stores (or replaces) and tells the ADD listeners; a null item does nothing. The key type is
    // always stated (Add<std::string>), so a literal never makes a dictionary of its own.
    template <class KEY>
    void Add(const std::type_identity_t<KEY>& key, RuntimeInfoPtr info) {
        if (!info) return;
        auto* dict = storage.Get<KEY>();
        if (!dict) return;
        dict->Set(key, info);
        Notify(ModifiedType::ADD, info);
    }
    void Add(const std::string& key, RuntimeInfoPtr info) { Add<std::string>(key, std::move(info)); }
    void Add(int32_t key, RuntimeInfoPtr info) { Add<int32_t>(key, std::move(info)); }

    // Removes and tells the REMOVE listeners; the removed item as T (nothing when absent or not a T).
    template <class KEY, class T>
    std::shared_ptr<T> Remove(const std::type_identity_t<KEY>& key) {
        auto* dict = storage.Get<KEY>();
        RuntimeInfoPtr removed;
        if (!dict || !dict->Remove(key, &removed)) return nullptr;
        Notify(ModifiedType::REMOVE, removed);
        return std::dynamic_pointer_cast<T>(removed);
    }
    void Remove(const std::string& key) { Remove<std::string, RuntimeInfoBase>(key); }
    void Remove(int32_t key) { Remove<int32_t, RuntimeInfoBase>(key); }
    template <class T>
    std::shared_ptr<T> Remove(const std::string& key) {
        return Remove<std::string, T>(key);
    }
    template <class T>
    std::shared_ptr<T> Remove(int32_t key) {
        return Remove<int32_t, T>(key);
    }

    void Clear();

    // A listener is held once per kind; registering it again moves it to the end of the call order.
    void RegisterModifiedCallback(ModifiedType type, const ModifiedCallbackDelegate& callback);
    void UnregisterModifiedCallback(ModifiedType type, const ModifiedCallbackDelegate& callback);
    void Notify(ModifiedType type, const RuntimeInfoPtr& info);

    DataStorage storage;

protected:
    std::map<ModifiedType, ModifiedCallbackDelegate> modifiedCallbackDict;
};

void LogKeyTypeMismatch(const std::type_info& held, const std::type_info& asked);

template <class K>
RuntimeDataDictionary<K, RuntimeInfoPtr>* RuntimeData::DataStorage::Get() {
    using Dict = RuntimeDataDictionary<K, RuntimeInfoPtr>;
    if (!dict_) {
        dict_ = std::make_shared<Dict>();
        keyType_ = &typeid(K);
    } else if (*keyType_ != typeid(K)) {
        LogKeyTypeMismatch(*keyType_, typeid(K));
        return nullptr;
    }
    return static_cast<Dict*>(dict_.get());
}

}  // namespace RuntimeDataSystem
