// One engine reset starts every process-wide resources state afresh; the injected source stays.
#include <gtest/gtest.h>

#include "framework/coroutine_machine.h"
#include "../resource_test_fixture.h"
#include "resources/center/assets_collector.h"
#include "resources/version/server_xml_info.h"
#include "resources/version/xml_downloader.h"
#include "support/reset_cases.h"

using namespace Korvane;
using resources_test::Recorder;
using resources_test::Req;

namespace {

using Version = XmlDownloader<XML::ServerXmlInfo>;

using EngineReset = resources_test::ResourceTest;

TEST_F(EngineReset, StartsEveryResourcesStateAfresh) {
    const testsupport::ResetCase cases[] = {
        // A stored callback would answer a load of that name made after the reset.
        {"class callback tables", [this] { ResourceCenter::RegisterEvent("K", rec.Finish(1), {}, {}); },
         [this] {
             rec = Recorder{};
             ResourceCenter::Instance()->Init();
             ResourceCenter::Instance()->LoadSingleResource(Req("K"), {});
             ResourceCenter::UnregisterEvent("K");
             return rec.order.empty();
         }},
        // Refused at once (not https); the address stays for a retry.
        {"version file download", [] { Version::DownloadXml("http://files.example.tw/servers.xml", {}, {}); },
         [] { return Version::currentUrl().empty() && Version::retryCount() == 0; }},
        {"unused-asset sweep",
         [] {
             (void)CoroutineMachine::Instance();
             ResourcesExtended::UnloadUnuesdAssets();
         },
         [] { return !ResourcesExtended::SweepPending(); }},
    };
    source->Add("K");
    testsupport::ExpectResetStartsAfresh(cases);
}

}  // namespace
