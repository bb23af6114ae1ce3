#pragma once
// The store of every player-visible text. Code holds text ids and resolves them at display time:
// overrides first, then the files loaded through the resource centre (in the order their loads completed),
// then the files loaded straight from the built-in resources. A found text has its markup expanded
// ("$id$" nests another text, "$$" is a dollar sign) and the two characters backslash-n turned into a line
// break; "{0}", "{1}", ... are filled from arguments in order. An engine reset forgets every file and
// override (the file loader stays).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "framework/callback.h"
#include "framework/loading_delegate.h"
#include "framework/resource_item.h"

namespace engine {
class Asset;
}  // namespace engine

namespace Korvane {

class TextTableData;

class TextTable {
public:
    using DoneCallback = Callback<>;

    static constexpr const char* TextTablePath = "TextTable/";
    static constexpr int MAXvalue = 2;  // loaded files at which Init reports ready

    // Clears the loaded files and loads, for every prefix of the game settings, the file of the current
    // language and then the Global file; `doneCallback` runs once, after the second file has loaded.
    static void Init(DoneCallback doneCallback);
    static void ChangeLanguage(bool inBuild);
    static void InitTextTableInBuild();
    static void LoadTextTableData(const std::string& filePrefix, bool inBuild);
    static void LoadTextTable(const std::string& name, bool inBuild);
    // The resource centre's report of one file: the request is kept for release, then the file registered.
    static void LoadTextTableDone(engine::Object* obj, const std::string& name, const ResourceItemPtr& item,
                                  const ResourceArgs& args);
    // A finished load: a text table is registered under `name` and counted; anything else is not.
    static void LoadTextTableDone(engine::Object* obj, const std::string& name);

    // The resolved text, or the id itself when no source holds it.
    static std::string GetText(const std::string& textID);
    static std::string GetText(const std::string& textID, const std::vector<std::string>& args);
    static std::string ReplaceText(std::string text, const std::vector<std::string>& args);
    static std::string ReplaceText(std::string text, int at, const std::vector<std::string>& args);
    // The resolved text without the line-break step.
    static bool TryGetText(const std::string& textID, std::string& output);

    static void AddOverrideString(const std::string& textID, const std::string& text);
    static void RemoveOverrideString(const std::string& textID);

    // Releases the loaded files; overrides and built-in files stay.
    static void ReleaseData();

    // File names for a prefix in the current language.
    static std::string LanguageFileName(const std::string& prefix);
    static std::string GlobalFileName(const std::string& prefix);

    // Every request the resource centre answered, loaded or not.
    static const std::vector<ResourceItemPtr>& ResourceItems();

    // Names of the loaded files in completion order, and the count since Init.
    static std::vector<std::string> LoadedFileNames();
    static int LoadedCount();

    // How one file is requested: through the resource centre (or, with inBuild, straight from the built-in
    // resources). Tests replace it to watch the request pattern; an empty loader restores the default.
    using FileLoader = std::function<void(const std::string& name, bool inBuild)>;
    static void SetFileLoader(FileLoader loader);

    // Registers a file loaded straight from the built-in resources (not counted). Its asset, when given,
    // is retained until the built-in files are loaded again (or an engine reset).
    static void AddInBuildTable(const std::string& name, TextTableData* table, engine::Asset* asset = nullptr);

private:
    static void LoadTextTableFromResources(const std::string& name, bool inBuild);
    static std::optional<std::string> Resolve(const std::string& textID, std::vector<std::string>& active);
    static std::string ParseText(const std::string& str, std::vector<std::string>& active);
};

}  // namespace Korvane
