#pragma once
// Design tables: read-only data exported from the designers' workbooks, one data asset per table.
//
// BaseExcel<> is the base of every table; BaseExcel<TKey, TValue> is a keyed table whose stored form is two
// parallel lists (keys and rows, in export order) and whose run-time form is the `contents` dictionary,
// rebuilt from the lists after the asset is read. Enumeration follows row order, never key order.

#include <cstddef>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace Korvane::Excel {

template <class TKey = void, class TValue = void>
class BaseExcel;

// The base of every design table.
template <>
class BaseExcel<void, void> : public engine::Object {
public:
    // Where the table's workbook lives in the authoring project; the game never reads it.
    std::string excelFilePath;

    // The table's class name, which is also its registry and resource name.
    virtual const char* TableName() const = 0;

    // The data asset the table was read from, if it was read from one. The table is gone with that
    // asset, whenever the asset is freed, so nobody reads rows that were unloaded.
    engine::ObjectRef sourceAsset;
    bool IsLoaded() const noexcept { return sourceAsset.empty_handle() || sourceAsset.alive(); }
};

// Read side of a keyed table.
template <class TKey, class TValue>
class IExcelContentGetter {
public:
    virtual ~IExcelContentGetter() = default;
    virtual bool TryGetValue(const TKey& key, TValue& value) const = 0;
    virtual bool ContainsKey(const TKey& key) const = 0;
    virtual const std::vector<TKey>& Keys() const = 0;
    virtual const std::vector<TValue>& Values() const = 0;
};

// Rows by key in insertion order. Rows are only added (never removed) between rebuilds, so two parallel
// vectors and a key index are all it takes.
template <class TKey, class TValue>
class ExcelContents {
public:
    bool Add(const TKey& key, const TValue& value) {
        if (!index_.emplace(key, keys_.size()).second) return false;
        keys_.push_back(key);
        values_.push_back(value);
        return true;
    }
    void Clear() {
        index_.clear();
        keys_.clear();
        values_.clear();
    }
    const TValue* Find(const TKey& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &values_[it->second];
    }
    bool Contains(const TKey& key) const { return index_.count(key) != 0; }
    size_t size() const noexcept { return keys_.size(); }
    bool empty() const noexcept { return keys_.empty(); }
    const std::vector<TKey>& Keys() const noexcept { return keys_; }
    const std::vector<TValue>& Values() const noexcept { return values_; }

    struct Entry {
        const TKey& key;
        const TValue& value;
    };
    class Iterator {
    public:
        Iterator(const ExcelContents* c, size_t i) : c_(c), i_(i) {}
        Entry operator*() const { return {c_->keys_[i_], c_->values_[i_]}; }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const Iterator& o) const { return i_ == o.i_; }
        bool operator!=(const Iterator& o) const { return i_ != o.i_; }

    private:
        const ExcelContents* c_;
        size_t i_;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, keys_.size()}; }

private:
    std::vector<TKey> keys_;
    std::vector<TValue> values_;
    std::unordered_map<TKey, size_t> index_;
};

template <class TKey, class TValue>
class BaseExcel : public BaseExcel<>, public IExcelContentGetter<TKey, TValue> {
public:
    using Key = TKey;
    using Value = TValue;

    // The rows by key, in row order. Readers may use it directly.
    ExcelContents<TKey, TValue> contents;

    bool TryGetValue(const TKey& key, TValue& value) const override {
        value = TValue{};
        if (const TValue* found = contents.Find(key)) {
            value = *found;
            return true;
        }
        return false;
    }
    bool ContainsKey(const TKey& key) const override { return contents.Contains(key); }
    const std::vector<TKey>& Keys() const override { return contents.Keys(); }
    const std::vector<TValue>& Values() const override { return contents.Values(); }
    auto begin() const { return contents.begin(); }
    auto end() const { return contents.end(); }

    // Refills the stored lists from `contents`, before the table is written.
    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (auto entry : contents) {
            keys.push_back(entry.key);
            values.push_back(entry.value);
        }
    }

    // Rebuilds `contents` from the stored lists, once they have been read. A key held twice skips only its
    // later row; a key without a row ends the rebuild (the rows before it stay).
    void OnAfterDeserialize() {
        contents.Clear();
        for (size_t i = 0; i < keys.size(); ++i) {
            if (i >= values.size()) {
                engine::Log::Error(std::string(TableName()) + ": key at index " + std::to_string(i) +
                                   " has no row; the rows from it on are missing");
                return;
            }
            if (!contents.Add(keys[i], values[i]))
                engine::Log::Error(std::string(TableName()) + ": key " + KeyText(keys[i]) +
                                   " is held twice; its later row is skipped");
        }
    }

    // The stored lists, in row order: filled by the asset reader (then OnAfterDeserialize) or by
    // OnBeforeSerialize (then written).
    const std::vector<TKey>& StoredKeys() const noexcept { return keys; }
    const std::vector<TValue>& StoredValues() const noexcept { return values; }
    void SetStoredLists(std::vector<TKey> storedKeys, std::vector<TValue> storedValues) {
        keys = std::move(storedKeys);
        values = std::move(storedValues);
    }

protected:
    std::vector<TKey> keys;
    std::vector<TValue> values;

    // Export side: adds a row under its key; a key already present keeps the first row.
    bool AddRow(const TKey& key, const TValue& row) {
        if (contents.Add(key, row)) return true;
        engine::Log::Error(std::string(TableName()) + ": key " + KeyText(key) + " is already present");
        return false;
    }

private:
    static std::string KeyText(const TKey& key) {
        if constexpr (std::is_same_v<TKey, std::string>)
            return "\"" + key + "\"";
        else
            return std::to_string(key);
    }
};

}  // namespace Korvane::Excel
