/*
 * Loads text-table files and resolves text ids against them, with all state in one State object
 * reached through S(). Init or ChangeLanguage requests two files per prefix; finished loads come
 * back through LoadTextTableDone, or through AddInBuildTable for built-in files, and are kept by
 * name. Lookups run through Resolve, which searches the sources in order, and ParseText, which
 * expands the markup and calls Resolve again for nested ids. GetText then adds line breaks, and
 * ReplaceText fills in arguments.
 */
#include "data/text/text_table.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "data/player_preference.h"
#include "data/settings/game_settings.h"
#include "data/typed_data_assets.h"
#include "engine/core/reset_registry.h"
#include "engine/io/assets.h"
#include "resources/center/resource_center.h"

namespace Korvane {
namespace {

struct NamedTable {
    std::string name;
    engine::Ref<TextTableData> table;
    engine::Ref<engine::Asset> retained;  // the file's asset, held so sweeps of unused assets keep it
};

// Gives back the reference taken by AddInBuildTable. Clearing the field afterwards keeps a second
// call from releasing the asset twice.
void Release(NamedTable& entry) {
    if (engine::Asset* asset = entry.retained.get()) engine::AssetStore::Shared().Release(asset);
    entry.retained.reset();
}

// Each entry has to be released before the list is cleared, because dropping an entry does not
// undo its explicit Retain.
void ReleaseAll(std::vector<NamedTable>& list) {
    for (auto& entry : list) Release(entry);
    list.clear();
}

struct State {
    std::unordered_map<std::string, std::string> overrideDictionary;
    std::vector<NamedTable> dictionary;  // in load-completion order
    std::vector<NamedTable> dictionaryInBuild;
    TextTable::DoneCallback callback;
    // Successful loads since Init; loading the same name again counts again.
    int count = 0;
    TextTable::FileLoader loader;
    std::vector<ResourceItemPtr> resourceItemList;
};

// An engine reset forgets everything, overrides included, and lets the built-in files' assets go; the file
// loader stays.
State& S() {
    static State state;
    static const bool registered = engine::RegisterReset([] {
        ReleaseAll(state.dictionaryInBuild);
        // The loader is moved out and back because assigning a fresh State would wipe it with the
        // rest.
        TextTable::FileLoader loader = std::move(state.loader);
        state = State{};
        state.loader = std::move(loader);
    });
    (void)registered;
    return state;
}

// The pointer leads into the vector, so it is good only until the list grows or is cleared.
NamedTable* FindNamed(std::vector<NamedTable>& list, const std::string& name) {
    for (auto& entry : list)
        if (entry.name == name) return &entry;
    return nullptr;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty `from` would match at every position.
    if (from.empty()) return;
    // The search resumes behind the inserted text, so a replacement that contains `from` is not
    // replaced again and the loop ends.
    for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

}  // namespace

void TextTable::Init(DoneCallback doneCallback) {
    // Callback and count are set before loading starts, since a loader may report its files before
    // it returns.
    S().callback = std::move(doneCallback);
    S().count = 0;
    ChangeLanguage(false);
}

void TextTable::ChangeLanguage(bool inBuild) {
    // Built-in entries hold retained assets and need releasing; entries of the other list do not,
    // so clearing is enough. Either list is emptied even if the settings turn out to be missing.
    if (inBuild)
        ReleaseAll(S().dictionaryInBuild);
    else
        S().dictionary.clear();
    const GameSettings* settings = GameSettings::Instance();
    if (!settings) return;
    for (const auto& prefix : settings->textTableSettings.InitLoading()) LoadTextTableData(prefix, inBuild);
}

void TextTable::InitTextTableInBuild() { ChangeLanguage(true); }

// The language comes from PlayerPreference, not from Localization: prefix "Story" with Japanese
// gives "TextTable/Story_Japanese".
std::string TextTable::LanguageFileName(const std::string& prefix) {
    return std::string(TextTablePath) + prefix + "_" + std::string(LanguageName(PlayerPreference::Language()));
}

std::string TextTable::GlobalFileName(const std::string& prefix) {
    return std::string(TextTablePath) + prefix + "_Global";
}

void TextTable::LoadTextTableData(const std::string& filePrefix, bool inBuild) {
    LoadTextTable(LanguageFileName(filePrefix), inBuild);
    LoadTextTable(GlobalFileName(filePrefix), inBuild);
}

void TextTable::SetFileLoader(FileLoader loader) { S().loader = std::move(loader); }

void TextTable::LoadTextTable(const std::string& name, bool inBuild) {
    // Skips files already registered. Built-in files are loaded again regardless, as
    // AddInBuildTable replaces an entry of the same name.
    if (!inBuild && FindNamed(S().dictionary, name)) return;
    if (S().loader)
        S().loader(name, inBuild);
    else
        LoadTextTableFromResources(name, inBuild);
}

void TextTable::LoadTextTableDone(engine::Object* obj, const std::string& name) {
    if (name.empty()) return;
    TextTableData* table = TextTableFromLoadedAsset(obj);
    if (!table) return;
    // A repeated name swaps the table in place, so the file keeps its position in the search
    // order.
    if (NamedTable* existing = FindNamed(S().dictionary, name))
        existing->table = table;
    else
        S().dictionary.push_back({name, table, {}});
    ++S().count;
    // The test is for equality, so files after the second do not trigger it. A load that yields no
    // table is not counted and brings readiness no closer.
    if (S().count == MAXvalue && S().callback) {
        // The callback is taken out of the state before it runs, so it may call Init and install a
        // new one without that being overwritten.
        DoneCallback callback = std::move(S().callback);
        S().callback = {};
        callback.Invoke();
    }
}

void TextTable::AddInBuildTable(const std::string& name, TextTableData* table, engine::Asset* asset) {
    // Retaining the new asset before releasing the old one keeps the count above zero when both
    // are the same asset.
    if (asset) engine::AssetStore::Shared().Retain(asset);
    if (NamedTable* existing = FindNamed(S().dictionaryInBuild, name)) {
        Release(*existing);
        existing->table = table;
        existing->retained = asset;
    } else {
        S().dictionaryInBuild.push_back({name, table, asset});
    }
}

// `active` is the chain of ids now being expanded, not all ids seen. With A = "x$A$", the inner A
// is refused and the result is "x$A", while a text naming B twice side by side expands both.
std::optional<std::string> TextTable::Resolve(const std::string& textID, std::vector<std::string>& active) {
    if (textID.empty()) return std::nullopt;
    // A text that refers back to itself, directly or through others, stays unresolved.
    if (std::find(active.begin(), active.end(), textID) != active.end()) return std::nullopt;

    const std::string* found = nullptr;
    auto over = S().overrideDictionary.find(textID);
    // An override with empty text still counts as found and hides the text of the files.
    if (over != S().overrideDictionary.end()) found = &over->second;
    for (auto* list : {&S().dictionary, &S().dictionaryInBuild}) {
        for (const auto& entry : *list) {
            // The first table holding the id wins; once something is found, an override included,
            // the remaining tables are passed over.
            if (found) break;
            if (const TextTableData* table = entry.table.get()) found = table->GetText(textID);
        }
    }
    if (!found) return std::nullopt;
    std::string raw = *found;  // the markup may load nothing, but copy: nested lookups never invalidate it
    active.push_back(textID);
    std::string parsed = ParseText(raw, active);
    active.pop_back();
    return parsed;
}

// Splits at each dollar sign, so pieces with an even index are plain text and odd ones are ids:
// "a$b$c" gives "a", id "b", "c". An empty odd piece, as in "$$", yields one dollar sign.
std::string TextTable::ParseText(const std::string& str, std::vector<std::string>& active) {
    std::string result;
    size_t start = 0;
    for (size_t index = 0;; ++index) {
        size_t end = str.find('$', start);
        std::string piece = str.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (index % 2 == 0) {
            result += piece;
        } else if (piece.empty()) {
            result += '$';
        } else if (auto nested = Resolve(piece, active)) {
            result += *nested;
        } else {
            // Puts the dollar sign back before a piece that is no known id, so a lone one
            // survives: "5$ each" comes out unchanged unless " each" is an id.
            result += '$';
            result += piece;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return result;
}

std::string TextTable::GetText(const std::string& textID) {
    std::vector<std::string> active;
    auto text = Resolve(textID, active);
    if (!text) return textID;
    // Done once on the finished text, so nested texts are covered too. An id that was not found is
    // returned above without this step.
    ReplaceAll(*text, "\\n", "\n");
    return *text;
}

std::string TextTable::GetText(const std::string& textID, const std::vector<std::string>& args) {
    return ReplaceText(GetText(textID), args);
}

std::string TextTable::ReplaceText(std::string text, const std::vector<std::string>& args) {
    return ReplaceText(std::move(text), 0, args);
}

std::string TextTable::ReplaceText(std::string text, int at, const std::vector<std::string>& args) {
    // One placeholder after the other, so an argument holding "{1}" is filled by the next argument.
    for (size_t i = 0; i < args.size(); ++i) {
        std::string placeholder = "{";
        // Numbering starts at `at`: with 1 and two arguments, "{1}" and "{2}" are filled. The sum
        // is made in long long so that it cannot overflow int, and the closing brace keeps "{1}"
        // from matching inside "{10}".
        placeholder += std::to_string(static_cast<long long>(at) + static_cast<long long>(i));
        placeholder += '}';
        ReplaceAll(text, placeholder, args[i]);
    }
    return text;
}

bool TextTable::TryGetText(const std::string& textID, std::string& output) {
    std::vector<std::string> active;
    auto text = Resolve(textID, active);
    // `output` is overwritten on failure as well, with the empty text.
    output = text ? *text : std::string();
    return text.has_value();
}

void TextTable::AddOverrideString(const std::string& textID, const std::string& text) {
    if (!textID.empty()) S().overrideDictionary[textID] = text;
}

void TextTable::RemoveOverrideString(const std::string& textID) {
    if (!textID.empty()) S().overrideDictionary.erase(textID);
}

void TextTable::LoadTextTableDone(engine::Object* obj, const std::string& name, const ResourceItemPtr& item,
                                  const ResourceArgs&) {
    if (name.empty()) return;
    if (item) S().resourceItemList.push_back(item);  // failed loads too: all of them are released
    LoadTextTableDone(obj, name);
}

const std::vector<ResourceItemPtr>& TextTable::ResourceItems() { return S().resourceItemList; }

void TextTable::ReleaseData() {
    // The requests are moved to a local list first, so the stored list is already empty while the
    // centre unloads them.
    auto items = std::move(S().resourceItemList);
    S().resourceItemList.clear();
    // The centre is asked for only when there is something to unload; without one, the requests
    // are simply dropped. The load count stays until the next Init.
    if (ResourceCenter* centre = items.empty() ? nullptr : ResourceCenter::Instance())
        for (const auto& item : items) centre->UnloadResource(*item, true);
    S().dictionary.clear();
}

std::vector<std::string> TextTable::LoadedFileNames() {
    std::vector<std::string> names;
    for (const auto& entry : S().dictionary) names.push_back(entry.name);
    return names;
}

int TextTable::LoadedCount() { return S().count; }

}  // namespace Korvane
