#include "model/runtime_data/runtime_data.h"

#include <string>

#include "framework/debug.h"
#include "framework/delegate_extended.h"

namespace RuntimeDataSystem {

void LogKeyTypeMismatch(const std::type_info& held, const std::type_info& asked) {
    Korvane::Debug::LogError(std::string("[RuntimeData] the item dictionary is keyed by ") + held.name() + ", not by " +
                             asked.name());
}

RuntimeInfoPtr RuntimeData::DataStorage::Get(const std::string& key) const {
    if (!dict_ || *keyType_ != typeid(std::string)) return nullptr;
    const RuntimeInfoPtr* found =
        static_cast<const RuntimeDataDictionary<std::string, RuntimeInfoPtr>*>(dict_.get())->Find(key);
    return found ? *found : nullptr;
}

void RuntimeData::Clear() {
    OnClear();
    Notify(ModifiedType::CLEAR, nullptr);
    storage.Clear();
    modifiedCallbackDict.clear();
}

void RuntimeData::RegisterModifiedCallback(ModifiedType type, const ModifiedCallbackDelegate& callback) {
    if (callback.empty()) return;
    auto it = modifiedCallbackDict.find(type);
    if (it == modifiedCallbackDict.end()) {
        modifiedCallbackDict.emplace(type, callback);
    } else {
        it->second = RemoveThenAdd(it->second, callback);
    }
}

void RuntimeData::UnregisterModifiedCallback(ModifiedType type, const ModifiedCallbackDelegate& callback) {
    auto it = modifiedCallbackDict.find(type);
    if (it == modifiedCallbackDict.end()) return;
    it->second -= callback;
    if (it->second.empty()) modifiedCallbackDict.erase(it);
}

void RuntimeData::Notify(ModifiedType type, const RuntimeInfoPtr& info) {
    auto it = modifiedCallbackDict.find(type);
    if (it == modifiedCallbackDict.end()) return;
    // A copy: a listener may change the registrations while it runs.
    const ModifiedCallbackDelegate callback = it->second;
    Korvane::DelegateExtended::SmartInvoke(callback, info);
}

}  // namespace RuntimeDataSystem
