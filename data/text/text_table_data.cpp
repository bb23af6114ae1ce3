/*
 * Keeps the serialized lists and the lookup dictionary of one text table in step, with a separate
 * order list because the hash map has none.
 */
#include "data/text/text_table_data.h"

namespace Korvane {

const std::string* TextTableData::GetText(const std::string& id) const {
    auto it = dictionary_.find(id);
    return it == dictionary_.end() ? nullptr : &it->second;
}

void TextTableData::OnAfterDeserialize() {
    dictionary_.clear();
    order_.clear();
    for (size_t i = 0; i < key.size(); ++i) {
        std::string k = key[i];
        while (dictionary_.count(k)) k += "_";
        // The new name goes back into the list too: keys "A", "A", "A_" become "A", "A_", "A__".
        key[i] = k;
        dictionary_.emplace(k, i < text.size() ? text[i] : std::string());
        order_.push_back(std::move(k));
    }
}

void TextTableData::OnBeforeSerialize() {
    key.clear();
    text.clear();
    for (const auto& k : order_) {
        key.push_back(k);
        text.push_back(dictionary_.at(k));
    }
}

}  // namespace Korvane
