#include "flow/quenmar_platform.h"

#include "engine/core/reset_registry.h"
#include "engine/native/native_bridge.h"
#include "framework/debug.h"
#include "framework/delegate_extended.h"

namespace Korvane {
namespace {

struct Pending {
    QuenmarPlatform::JsonCallback quote;
    QuenmarPlatform::JsonCallback detail;
};

Pending& PendingCallbacks() {
    static Pending pending;
    static const bool registered = engine::RegisterReset([] { pending = Pending{}; });
    (void)registered;
    return pending;
}

void Ask(const char* method, const std::string& code, const QuenmarPlatform::JsonCallback& cb,
         QuenmarPlatform::JsonCallback& slot) {
    engine::native::NativeClass sdk(QuenmarPlatform::SDK_CLASS);
    if (!sdk) return;
    slot = cb;
    sdk.CallStatic(method, code);
}

void Answer(std::string_view json, const char* what, QuenmarPlatform::JsonCallback& slot) {
    // Taken first: the callback may ask again.
    const QuenmarPlatform::JsonCallback cb = std::move(slot);
    slot = {};
    auto tree = engine::json::Parse(json);
    if (!tree) Debug::LogError(std::string("[Quenmar] the ") + what + " answer is no JSON");
    if (DelegateExtended::CheckAllValidity(cb)) cb.Invoke(tree ? *tree : engine::Json());
}

}  // namespace

void QuenmarPlatform::GetSTKJson(const std::string& code, const JsonCallback& cb) {
    Ask("GetSTKJSON", code, cb, PendingCallbacks().quote);
}

void QuenmarPlatform::GetSTKDetail(const std::string& code, const JsonCallback& cb) {
    Ask("GetSTKDetail", code, cb, PendingCallbacks().detail);
}

void QuenmarPlatform::ShowNativeUI(int menuButtonType) {
    engine::native::NativeClass sdk(SDK_CLASS);
    if (sdk) sdk.CallStatic("showUINative", menuButtonType);
}

void QuenmarPlatform::ShowFinanceListUI(const std::vector<std::string>* stockIDList) {
    engine::native::NativeClass sdk(SDK_CLASS);
    if (!sdk) return;
    if (stockIDList && !stockIDList->empty()) {
        sdk.CallStatic("showFinanceListUI", *stockIDList);
    } else {
        sdk.CallStatic("showFinanceListUI");
    }
}

void QuenmarPlatform::ShowDiagramUIByStockCode(const std::string& code) {
    engine::native::NativeClass sdk(SDK_CLASS);
    if (sdk) sdk.CallStatic("showStockDiagramUIByCode", code);
}

void QuenmarPlatform::OnQuenmarGetSTKJson(std::string_view json) { Answer(json, "quote", PendingCallbacks().quote); }

void QuenmarPlatform::OnQuenmarGetSTKDetail(std::string_view json) {
    Answer(json, "tick-detail", PendingCallbacks().detail);
}

}  // namespace Korvane
