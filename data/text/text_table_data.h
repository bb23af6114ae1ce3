#pragma once
// One text-table file: ids and texts in file order. Stored as {"$type": "Korvane.TextTableData",
// "language": ..., "entries": [[id, text], ...]}; pairs rather than parallel lists, so that one shifted
// index cannot mislabel every later text. Reading and writing that form is in text_table_json.h.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

namespace Korvane {

class TextTableData : public engine::Object {
public:
    static constexpr const char* kTypeName = "Korvane.TextTableData";

    std::vector<std::string> key;
    std::vector<std::string> text;
    std::string language;  // stored, not read at run time

    // The text of `id`, or nullptr.
    const std::string* GetText(const std::string& id) const;

    // Builds the dictionary from the lists. A later duplicate of an id is renamed with "_" appended until
    // it is free ("A", "A_", "A__"); a key without a text maps to the empty text.
    void OnAfterDeserialize();
    // Refills the lists from the dictionary, in its order.
    void OnBeforeSerialize();

    const std::vector<std::string>& Order() const noexcept { return order_; }

private:
    std::unordered_map<std::string, std::string> dictionary_;
    std::vector<std::string> order_;  // dictionary keys in insertion order
};

}  // namespace Korvane
