#include "model/runtime_data/runtime_data_manager.h"

#include <algorithm>

namespace RuntimeDataSystem {
namespace {

// FNV-1a over the UTF-8 bytes: stable across runs, unlike the standard library's hash.
int32_t TextHash(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

}  // namespace

const RuntimeDataManager::Entry* RuntimeDataManager::Find(const std::type_info& type) const {
    for (const Entry& e : runtimeDataDict)
        if (e.first == std::type_index(type)) return &e;
    return nullptr;
}

void RuntimeDataManager::Unregister(const std::type_info& type, bool clear) {
    auto it = std::find_if(runtimeDataDict.begin(), runtimeDataDict.end(),
                           [&](const Entry& e) { return e.first == std::type_index(type); });
    if (it == runtimeDataDict.end()) return;
    std::shared_ptr<RuntimeData> data = it->second;
    runtimeDataDict.erase(it);
    if (clear) data->Clear();
}

void RuntimeDataManager::Clear() {
    // Taken out first: a container's clean-up may look at the registry.
    std::vector<Entry> all = std::move(runtimeDataDict);
    runtimeDataDict.clear();
    for (Entry& e : all) e.second->Clear();
}

int32_t RuntimeDataManager::GenerateKey(const std::vector<std::string>& ids) {
    std::vector<std::string> sorted = ids;
    return GenerateKey(sorted);
}

int32_t RuntimeDataManager::GenerateKey(std::vector<std::string>& content) {
    if (content.empty()) return 0;
    if (content.size() == 1) return TextHash(content.front());
    std::sort(content.begin(), content.end());
    std::string joined;
    for (const std::string& id : content) joined += id;
    return TextHash(joined);
}

}  // namespace RuntimeDataSystem
