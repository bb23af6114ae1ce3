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

bool TextTableData::Read(const nlohmann::ordered_json& json, std::string& error) {
    if (!json.is_object()) {
        error = "a text table must be a JSON object";
        return false;
    }
    auto type = json.find("$type");
    if (type == json.end() || !type->is_string() || type->get<std::string>() != kTypeName) {
        error = std::string("\"$type\" must be \"") + kTypeName + "\"";
        return false;
    }
    auto lang = json.find("language");
    language = lang != json.end() && lang->is_string() ? lang->get<std::string>() : std::string();
    auto entries = json.find("entries");
    if (entries == json.end() || !entries->is_array()) {
        error = "\"entries\" must be an array of [id, text] pairs";
        return false;
    }
    std::vector<std::string> keys, texts;
    for (size_t i = 0; i < entries->size(); ++i) {
        const auto& pair = (*entries)[i];
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            error = "entry " + std::to_string(i) + " must be an [id, text] pair of strings";
            return false;
        }
        keys.push_back(pair[0].get<std::string>());
        texts.push_back(pair[1].get<std::string>());
    }
    key = std::move(keys);
    text = std::move(texts);
    OnAfterDeserialize();
    return true;
}

nlohmann::ordered_json TextTableData::Write() {
    OnBeforeSerialize();
    nlohmann::ordered_json json;
    json["$type"] = kTypeName;
    json["language"] = language;
    auto entries = nlohmann::ordered_json::array();
    for (size_t i = 0; i < key.size(); ++i) entries.push_back({key[i], text[i]});
    json["entries"] = std::move(entries);
    return json;
}

}  // namespace Korvane
