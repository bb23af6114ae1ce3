/*
 * Keeps the loaded assets in one hash table per storage and counts their users. Add creates an
 * entry with no users and retains its asset once. AddRefCount and Release then move the count, and
 * the entry goes when Release brings it to zero. Remove, Clear and ReleaseAll drop entries without
 * counting down, and give back the same single retain. Pins are kept apart from the tables and
 * matter only when an instant release decides whether to free an asset.
 */
#include "resources/center/resource_tables.h"

#include <algorithm>
#include <limits>

#include "resources/center/resource_log.h"
#include "resources/center/resource_source.h"

namespace Korvane {

// The results 0 to 5 are positions in tables_, which has one table per element of kStorages, so a
// new storage needs a change in both places. Callers must test for -1 before indexing.
int ResourceTables::Index(EStorageType storage) noexcept {
    switch (storage) {
        case EStorageType::STORAGE_SCENE:
            return 0;
        case EStorageType::STORAGE_PERMANENT:
            return 1;
        case EStorageType::STORAGE_UI_PERMANENT:
            return 2;
        case EStorageType::STORAGE_UI_WEAPON:
            return 3;
        case EStorageType::STORAGE_PURE_DATA:
            return 4;
        case EStorageType::STORAGE_SYSTEM_UI_PERMANENT:
            return 5;
        default:
            return -1;
    }
}

ResourceTableItem* ResourceTables::Find(std::string_view name, EStorageType storage) {
    const int i = Index(storage);
    if (i < 0) return nullptr;
    auto it = tables_[i].find(name);
    return it == tables_[i].end() ? nullptr : &it->second;
}

const ResourceTableItem* ResourceTables::Find(std::string_view name, EStorageType storage) const {
    // The cast is sound because the other overload only looks up and changes nothing.
    return const_cast<ResourceTables*>(this)->Find(name, storage);
}

size_t ResourceTables::Size(EStorageType storage) const {
    const int i = Index(storage);
    return i < 0 ? 0 : tables_[i].size();
}

ResourceTableItem* ResourceTables::Add(const ResourceItemPtr& item, engine::Object* obj) {
    if (!item) return nullptr;
    const int i = Index(item->storageType);
    if (i < 0) {
        resource_log::DebugError("Resource storage has no table : " + item->resourceName);
        return nullptr;
    }
    // try_emplace leaves an existing entry as it was, so on a duplicate the new object is neither
    // stored nor retained, and the returned entry may hold a different asset.
    auto [it, added] = tables_[i].try_emplace(item->resourceName);
    if (!added) {
        resource_log::DebugError("Duplicate resource : " + item->resourceName);
        return &it->second;
    }
    it->second.item = item;
    it->second.obj = obj;
    // The entry starts without users, so whoever takes the asset must call AddRefCount before the
    // matching Release.
    it->second.refCount = 0;
    // The retain belongs to the entry and not to its users: an entry with three users still holds
    // one retain, given back when the entry goes.
    if (obj) CurrentResourceSource().Retain(*obj);
    return &it->second;
}

void ResourceTables::AddRefCount(const ResourceItem& item) {
    ResourceTableItem* entry = Find(item.resourceName, item.storageType);
    if (!entry) {
        resource_log::DebugError("ResourceCenter AddRefCount() error : AddRefCount to a not exist item : " +
                                 item.resourceName);
        return;
    }
    AddRefCount(*entry);
}

void ResourceTables::Remove(std::string_view name, EStorageType storage) {
    const int i = Index(storage);
    if (i < 0) return;
    auto it = tables_[i].find(name);
    if (it == tables_[i].end()) return;
    if (auto* obj = it->second.obj.get()) CurrentResourceSource().Release(*obj);
    tables_[i].erase(it);
}

bool ResourceTables::Release(const ResourceItem& item, bool instantUnload) {
    const int i = Index(item.storageType);
    auto it = i < 0 ? decltype(tables_[0].end()){} : tables_[i].find(item.resourceName);
    if (i < 0 || it == tables_[i].end()) {
        resource_log::DebugError("Korvane.ResourceCenter UnloadResource error : " + item.resourceName +
                                 " is not in resourceTable " + StorageTypeName(item.storageType));
        return false;
    }
    int32_t& count = it->second.refCount;
    // Stopping at the lowest value avoids signed overflow, as the cap in AddRefCount does at the
    // top.
    if (count > std::numeric_limits<int32_t>::min()) --count;
    // Only an exact zero removes the entry. A count of 2 becomes 1 and stays, 1 becomes 0 and goes
    // on, and 0 becomes -1 and stays.
    if (count != 0) return false;
    // The reference is copied out because the erase destroys the entry. The item argument may
    // belong to that entry too, so it is not read after the erase.
    const engine::ObjectRef asset = it->second.obj;
    tables_[i].erase(it);
    engine::Object* obj = asset.get();
    if (!obj) return true;
    ResourceSource& source = CurrentResourceSource();
    source.Release(*obj);
    // Needed must run after the erase, or it would find the entry being released. If the same
    // asset is also listed under STORAGE_PERMANENT, releasing its STORAGE_SCENE entry leaves it
    // loaded.
    if (instantUnload && !source.IsTemplate(*obj) && !Needed(*obj)) source.UnloadNow(*obj);
    return true;
}

// Compares objects and not names, since one asset can sit under several names or storages. It
// walks the tables in full when nothing matches, a cost paid only on instant releases of a last
// user.
bool ResourceTables::Needed(const engine::Object& obj) const {
    const engine::ObjectRef ref(&obj);
    if (std::find(pinned_.begin(), pinned_.end(), ref) != pinned_.end()) return true;
    for (const auto& table : tables_)
        for (const auto& [name, entry] : table)
            if (entry.obj == ref) return true;
    return false;
}

void ResourceTables::Clear(EStorageType storage, bool checkRefCount) {
    const int i = Index(storage);
    if (i < 0) return;
    ResourceSource& source = CurrentResourceSource();
    auto& table = tables_[i];
    for (auto it = table.begin(); it != table.end();) {
        if (checkRefCount && it->second.refCount != 0) {
            resource_log::DebugError("RefCount of obj in STORAGE_SCENE should be zero when Change Stage : " +
                                     it->first + " -> RefCount = " + std::to_string(it->second.refCount));
            ++it;
            continue;
        }
        if (auto* obj = it->second.obj.get()) source.Release(*obj);
        // erase returns the next entry, so only the branch that keeps an entry advances the
        // iterator itself.
        it = table.erase(it);
    }
}

// Counts are ignored here, and the list of pins is left as it is.
void ResourceTables::ReleaseAll() {
    ResourceSource& source = CurrentResourceSource();
    for (auto& table : tables_) {
        for (auto& [name, entry] : table)
            if (auto* obj = entry.obj.get()) source.Release(*obj);
        table.clear();
    }
}

void ResourceTables::Pin(engine::ObjectRef obj) { pinned_.push_back(obj); }

void ResourceTables::Unpin(engine::ObjectRef obj) {
    // Removes a single occurrence, so an asset pinned twice stays pinned until the second Unpin.
    // Unpinning an asset that is not in the list does nothing.
    auto it = std::find(pinned_.begin(), pinned_.end(), obj);
    if (it != pinned_.end()) pinned_.erase(it);
}

void ResourceTables::DebugPrint(EStorageType storage) const {
    const int i = Index(storage);
    if (i < 0 || tables_[i].empty()) return;
    std::string_view color = "cyan";
    if (storage == EStorageType::STORAGE_PERMANENT) color = "red";
    if (storage == EStorageType::STORAGE_UI_PERMANENT) color = "yellow";
    if (storage == EStorageType::STORAGE_UI_WEAPON) color = "magenta";
    resource_log::DebugInfo(
        resource_log::Colorful("grey", std::string("===== Start Print: ") + StorageTypeName(storage) + " ====="));
    for (const auto& [name, entry] : tables_[i]) resource_log::DebugInfo(resource_log::Colorful(color, name));
}

}  // namespace Korvane
