// The rank screen with 1,000 rows and the mail screen with 500 letters, each paged from the first row to
// the last through its recycling list, beside filling the same rows on one row object alone (the
// baseline: what the rows cost without the screen and the list). Goal: within 1.5 times the baseline.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/io/assets.h"
#include "engine/native/device.h"
#include "engine/text/datetime.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/templates/component_registry.h"
#include "engine/ui/templates/template.h"
#include "engine/ui/widgets/font_asset.h"
#include "model/rank/rank_data_system.h"
#include "protocol/messages/mail_messages.h"
#include "resources/center/resource_source.h"
#include "screens/mail/mail_ui.h"
#include "screens/rank/rank_ui.h"
#include "screens/social/social_screen_types.h"
#include "source_dir.h"
#include "ui/ui_manager.h"
#include "ui/ui_scene_setup.h"

namespace {

using Korvane::UIType;

constexpr int kRankRows = 1000;
constexpr int kMails = 500;

struct Scene {
    Scene() : store((std::filesystem::path(STOCKGAME_SOURCE_DIR) / "assets" / "Resources").string()) {
        engine::Log::SetConsoleEcho(false);
        engine::Engine::Reset();
        engine::DeviceInfo d = engine::Device();
        d.screenWidth = 1080;
        d.screenHeight = 1920;
        d.safeArea = {0, 0, 1080, 1920};
        engine::SetDevice(d);
        Korvane::SetResourceSource(Korvane::MakeAssetStoreSource(store));
        engine::ui::SetTemplateSource(std::make_shared<engine::ui::AssetTemplateSource>(store));
        Korvane::RegisterSocialScreenTypes();
        Korvane::UISceneSetup::CreatePersistentObjects();
        engine::ui::Canvas::ForceUpdateCanvases();
        // A player's label font has its CJK fallback from the first Chinese text on (the load takes a few
        // frames). Here no frame runs while the rows are filled, so each such label would queue another
        // request without end, on both sides; it is attached before anything is timed.
        auto* font = engine::ui::FontAsset::Load("Fonts/LabelFont", store);
        auto* cjk = engine::ui::FontAsset::Load("Fonts/FallbackFonts/NotoSansCJK-Regular_Part1", store);
        if (font && cjk && font->fallbackFontAssetTable.empty()) font->fallbackFontAssetTable.emplace_back(cjk);
    }
    ~Scene() {
        engine::Engine::Reset();
        Korvane::SetResourceSource(nullptr);
        engine::ui::SetTemplateSource(nullptr);
    }
    engine::AssetStore store;
};

// Pages the list from its first row to its last, a screenful at a time.
void PageThrough(engine::ui::RecyclingList& list) {
    const int step = std::max(1, list.visibleCount());
    for (int start = 0; start < list.totalCount(); start += step) list.RefillCells(start);
}

void FillRankPage() {
    auto* ranks = RankDataSystem::Instance();
    ranks->Init();
    auto& page = ranks->AllRankingDic[{0, 0}];
    page->RankUpdateDTF = engine::DateTime::MaxValue();
    page->GetDataEnd = true;
    page->RankingList.clear();
    for (int i = 0; i < kRankRows; ++i) {
        // Appended, not "literal" + text: g++ 12 warns falsely about the latter in release builds.
        std::string id = "p", name = "玩家";
        id += std::to_string(i);
        name += std::to_string(i);
        page->RankingList.push_back({id, name, i + 1, 20.0f - 0.04f * static_cast<float>(i), 0});
    }
    ranks->set_CanChangePage(true);
}

void BM_RankScreen1000RowsPaged(benchmark::State& state) {
    Scene scene;
    FillRankPage();
    Korvane::UIManager::Instance()->ShowUI(UIType::UI_RANK);
    engine::Engine::RunFrames(30);
    auto* rank = dynamic_cast<Korvane::RankUI*>(Korvane::UIManager::Instance()->FindUI(UIType::UI_RANK));
    if (!rank || !rank->scrollRect.get()) {
        state.SkipWithError("no rank screen");
        return;
    }
    for (auto _ : state) {
        rank->OnGetProfitRankInfoCB(true);
        engine::Engine::RunFrames(1);  // the list is filled one frame later
        PageThrough(*rank->scrollRect);
    }
    if (rank->scrollRect->totalCount() != kRankRows - 3) state.SkipWithError("the list is not the page");
    state.SetItemsProcessed(state.iterations() * kRankRows);
}
BENCHMARK(BM_RankScreen1000RowsPaged)->Unit(benchmark::kMillisecond);

// The baseline: the same rows on one row object, with one frame as the screen's wait has.
void BM_RankRows1000Alone(benchmark::State& state) {
    Scene scene;
    FillRankPage();
    engine::SceneObject* row =
        engine::ui::InstantiateTemplate("Prefabs/UI/RankUI", Korvane::UIManager::Instance()->UIRoot());
    auto* screen = row ? row->GetComponent<Korvane::RankUI>() : nullptr;
    engine::SceneObject* cell = screen && screen->scrollRect.get() ? screen->scrollRect->cellTemplate() : nullptr;
    auto* item = cell ? cell->GetComponent<Korvane::RankInfoItem>() : nullptr;
    if (!item) {
        state.SkipWithError("no row");
        return;
    }
    cell->SetActive(true);
    const auto& rows = RankDataSystem::Instance()->AllRankingDic[{0, 0}]->RankingList;
    for (auto _ : state) {
        engine::Engine::RunFrames(1);
        for (int i = 0; i < kRankRows; ++i) item->UpdateRankItemInfo(i, rows[static_cast<size_t>(i)], true, {});
    }
    state.SetItemsProcessed(state.iterations() * kRankRows);
}
BENCHMARK(BM_RankRows1000Alone)->Unit(benchmark::kMillisecond);

std::shared_ptr<Korvane::MailGetAllResponse> MailAnswer() {
    engine::Json rows = engine::Json::array();
    for (int i = 0; i < kMails; ++i)
        rows.push_back(engine::Json{{"sn", std::to_string(i + 1)},
                                    {"title", "每日登入獎勵 " + std::to_string(i + 1)},
                                    {"reward", engine::Json{{"money", 1000 + i}, {"peek", 1}}},
                                    {"expiration_days", i % 3 == 0 ? -1 : 7},
                                    {"modify_time", "2025-01-06 10:00:00+08:00"}});
    const engine::Json body{{"status", "success"}, {"code", 0}, {"message", ""}, {"data", {{"NOTIFY_MAIL", rows}}}};
    auto answer = std::make_shared<Korvane::MailGetAllResponse>();
    answer->Decode(engine::json::Write(body));
    return answer;
}

void BM_MailScreen500LettersPaged(benchmark::State& state) {
    Scene scene;
    const auto answer = MailAnswer();
    Korvane::UIManager::Instance()->ShowUI(UIType::UI_MALL);
    engine::Engine::RunFrames(30);
    auto* mail = dynamic_cast<Korvane::MailUI*>(Korvane::UIManager::Instance()->FindUI(UIType::UI_MALL));
    if (!mail || !mail->scrollRect.get()) {
        state.SkipWithError("no mail screen");
        return;
    }
    for (auto _ : state) {
        mail->OnReceiveGetAllMaill(answer, 0);
        PageThrough(*mail->scrollRect);
    }
    if (mail->dataList().size() != kMails) state.SkipWithError("the list is not the answer's");
    state.SetItemsProcessed(state.iterations() * kMails);
}
BENCHMARK(BM_MailScreen500LettersPaged)->Unit(benchmark::kMillisecond);

void BM_MailRows500Alone(benchmark::State& state) {
    Scene scene;
    const auto answer = MailAnswer();
    engine::SceneObject* root =
        engine::ui::InstantiateTemplate("Prefabs/UI/MailUI", Korvane::UIManager::Instance()->UIRoot());
    auto* screen = root ? root->GetComponent<Korvane::MailUI>() : nullptr;
    engine::SceneObject* cell = screen && screen->scrollRect.get() ? screen->scrollRect->cellTemplate() : nullptr;
    auto* item = cell ? cell->GetComponent<Korvane::MailItem>() : nullptr;
    if (!item) {
        state.SkipWithError("no row");
        return;
    }
    cell->SetActive(true);
    for (auto _ : state) {
        std::vector<MailInfoData> copy = answer->DataList();
        for (int i = 0; i < kMails; ++i) item->UpdateItem(i, &copy[static_cast<size_t>(i)], {});
    }
    state.SetItemsProcessed(state.iterations() * kMails);
}
BENCHMARK(BM_MailRows500Alone)->Unit(benchmark::kMillisecond);

}  // namespace
