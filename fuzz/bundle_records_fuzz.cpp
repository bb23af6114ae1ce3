// The bundle-set description ("Vodra.data": bundle records, states and addresses) and the address
// templates of the "Urls" resource, which both arrive with downloaded bundles.
#include "engine/text/json.h"
#include "fuzz_support.h"
#include "resources/bundles/bundle_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::World::Prepare();
    const std::string_view text = fuzz_support::Text(data, size);
    if (auto json = engine::json::Parse(text)) {
        Korvane::BundleInfo info;
        std::string error;
        if (Korvane::BundleInfo::FromJson(*json, info, error)) {
            // What is written back reads back.
            Korvane::BundleInfo again;
            if (!Korvane::BundleInfo::FromJson(info.ToJson(), again, error)) __builtin_trap();
        }
    }
    const Korvane::VodraUrls urls = Korvane::VodraUrls::FromText(text);
    const Korvane::UrlFolders folders{"/data", "/persistent", "/streaming"};
    for (const auto& [platform, address] : urls.downloadUrls)
        (void)Korvane::ExpandUrlTemplate(address, folders, Korvane::BuildPlatform::Standalones);
    return 0;
}
