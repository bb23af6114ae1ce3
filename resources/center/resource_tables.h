#pragma once
// The resource centre's counted tables: one per storage type that has a table, each mapping a resource name
// to the asset loaded under it and the number of its users in that storage. A name appears at most once per
// storage; the same name may sit in two storages with separate counts.
//
// The tables retain every asset they keep at the resource source, so the engine's sweep of unused assets
// leaves those alone; an entry that goes releases it. An asset is freed at once only on an instant release
// of its last entry, and never while another table or a delivery under way (Pin) still needs it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "framework/resource_item.h"

namespace Korvane {

// One loaded asset and the number of its users in one storage.
struct ResourceTableItem {
    ResourceItemPtr item;  // the request that loaded it
    engine::ObjectRef obj;
    int32_t refCount = 0;
};

// Hash of resource names that also takes views, so lookups build no string. Not noexcept on purpose: the
// standard library then keeps each entry's hash, so a lookup does not hash the names it walks past.
struct ResourceNameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
template <class T>
using ResourceNameMap = std::unordered_map<std::string, T, ResourceNameHash, std::equal_to<>>;

class ResourceTables {
public:
    // Storages that have a table, in bit order.
    static constexpr EStorageType kStorages[] = {
        EStorageType::STORAGE_SCENE,     EStorageType::STORAGE_PERMANENT, EStorageType::STORAGE_UI_PERMANENT,
        EStorageType::STORAGE_UI_WEAPON, EStorageType::STORAGE_PURE_DATA, EStorageType::STORAGE_SYSTEM_UI_PERMANENT};

    ResourceTables() = default;
    ResourceTables(const ResourceTables&) = delete;
    ResourceTables& operator=(const ResourceTables&) = delete;

    static bool HasTable(EStorageType storage) noexcept { return Index(storage) >= 0; }

    // The entry, or null (also for a storage without a table). Valid until that table changes.
    ResourceTableItem* Find(std::string_view name, EStorageType storage);
    const ResourceTableItem* Find(std::string_view name, EStorageType storage) const;
    size_t Size(EStorageType storage) const;

    // Adds {item, obj, 0}; an existing entry of the name in the item's storage is kept and the duplicate is
    // logged instead. Returns the entry of the name (null for a storage without a table).
    ResourceTableItem* Add(const ResourceItemPtr& item, engine::Object* obj);
    // One more user of the item's entry; logged when there is none.
    void AddRefCount(const ResourceItem& item);
    static void AddRefCount(ResourceTableItem& entry) noexcept {
        if (entry.refCount < INT32_MAX) ++entry.refCount;
    }
    // Forgets the entry without counting; the asset stays until the engine's sweep.
    void Remove(std::string_view name, EStorageType storage);

    // One user fewer of the item's entry; at 0 the entry goes, and with instantUnload a non-template asset
    // nothing else needs is freed at once. True only when the entry went.
    bool Release(const ResourceItem& item, bool instantUnload);
    // Empties a storage's table; with checkRefCount, entries still counted stay and are logged.
    void Clear(EStorageType storage, bool checkRefCount);
    // Every table emptied and every asset released (the centre going away).
    void ReleaseAll();

    // While pinned, an asset is not freed at once by an instant release (counted: pins nest).
    void Pin(engine::ObjectRef obj);
    void Unpin(engine::ObjectRef obj);

    // The storage's table through Debug: a grey header, then each name in the storage's colour.
    void DebugPrint(EStorageType storage) const;

private:
    static int Index(EStorageType storage) noexcept;
    bool Needed(const engine::Object& obj) const;

    ResourceNameMap<ResourceTableItem> tables_[std::size(kStorages)];
    std::vector<engine::ObjectRef> pinned_;
};

}  // namespace Korvane
