#pragma once
// The game's side of the quote platform's bridge. The game calls static methods of the SDK's bridge class
// (quotes, stock details, its own finance pages, the stock and self-selected groups); the SDK calls back
// methods of this service's scene object, "QuenmarFinance", with one text (mostly JSON), on the main
// thread. Without the SDK's class every call to it is skipped. A global service kept across resets.
//
// Quotes and details keep one pending callback each: a later request replaces an earlier one not yet
// answered, and an answer goes to the pending callback (while its target lives), which is then forgotten.
// A quote whose "code" is another stock than the one asked for is not handed over (the pending callback
// waits for its own answer). Replies that are no JSON, and requests of the SDK that make no sense, are
// logged and refused.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_traits.h"
#include "engine/native/native_bridge.h"
#include "engine/text/json.h"
#include "framework/callback.h"
#include "framework/singleton.h"
#include "protocol/http_json_request.h"

namespace Korvane {

class SelfSelectedSetRequest;

// The shared menu's pages, by the number both sides use.
enum class MenuButtonType : int32_t { HOME = 0, STOCK = 1, SELECT = 2, RANK = 3, FORUM = 4, SIMULATE = 5 };
ENGINE_ENUM(MenuButtonType, "MenuButtonType", HOME, STOCK, SELECT, RANK, FORUM, SIMULATE)

class QuenmarPlatform : public Singleton<QuenmarPlatform> {
public:
    static constexpr std::string_view kFullTypeName = "QuenmarPlatform";
    static constexpr std::string_view PREFAB_NAME = "QuenmarFinance";
    static constexpr std::string_view API_CLASS_NAME = "com.brenwick.tallyfox.QuenmarSDKInterface";
    static constexpr std::string_view MSG_INDEX = "MSG";

    // Receives the parsed answer; JSON null when the answer was no JSON.
    using JsonCallback = Callback<const engine::Json&>;

    QuenmarPlatform() {
        set_SingletonType(SingletonType::GlobalInstance);
        killWhenReset = false;
    }

    const engine::MethodTable* GetMethodTable() const override;

    // Names the object for the SDK, makes the bridge handle and, once it exists, counts as ready.
    void Init();
    bool IsInited() const noexcept { return isInited_; }
    bool HasSdk() const { return quenmarSDKInterface_ && static_cast<bool>(*quenmarSDKInterface_); }

    // One stock's quote and tick details. Static: the model asks without holding the service.
    static void GetSTKJson(const std::string& code, const JsonCallback& cb);
    static void GetSTKDetail(const std::string& code, const JsonCallback& cb);

    // The hand-overs to the platform's own pages (a MenuButtonType value; the finance list, where a text
    // result is expected and ignored, with null for no list; a stock's chart; the stock search). Static,
    // like the quote requests: screens call them without holding the service.
    static void ShowNativeUI(int32_t menuButtonType);
    static void OpenNativeSearch(const std::string& argumentNotUsedYet);
    static void ShowFinanceListUI(const std::vector<std::string>* stockIDList);
    static void ShowDiagramUIByStockCode(const std::string& code);
    void SendSelfSelectedAllGroupsToNative();
    void SendSelfSelectedGroupByGroupID(int32_t groupID);

    // The SDK's calls.
    void OnQuenmarLoginSuccess(const std::string& text);
    void OnQuenmarReceiveStockCode(const std::string& code);
    void OnQuenmarShowMessage(const std::string& json);
    void OnQuenmarGetSTKJson(const std::string& json);
    void OnQuenmarGetStockDetail(const std::string& json);
    void ShowEngineMenuPage(const std::string& json);
    void GetStockGroups();
    void GetStockCategorys(const std::string& group);
    void GetStocks(const std::string& category);
    void GetNextCategory(const std::string& json);
    void OnQuenmarRequestSelfSelectedGroup(const std::string& groupID);
    void OnQuenmarChangeSelfSelectedGroup(const std::string& json);

    void OnSelfSelectedSetResponse(HttpJsonResponsePtr, int64_t) {}
    void OnSelfSelectedSetFail(HttpJsonResponsePtr) {}

    // The self-selected set request a change message asks for, or null when it asks for nothing
    // (no object, no integer "group", an "add" without "stk", neither "add" nor "refresh", or a change the
    // request refuses).
    static std::shared_ptr<SelfSelectedSetRequest> BuildSelfSelectedChange(std::string_view json);
    // The group a page-through request names, wrapped into 1..amount (amount > 0); none for no integer.
    static std::optional<int32_t> WrapSelfSelectedGroup(std::string_view groupID, int32_t amount);

private:
    struct Pending {
        std::string code;
        JsonCallback cb;
    };

    void Ask(const char* method, const std::string& code, const JsonCallback& cb, Pending& slot);
    void Answer(const std::string& json, const char* what, Pending& slot, bool checkCode);
    // Calls the SDK when its class is there.
    std::optional<std::string> Call(std::string_view method, const std::vector<engine::native::NativeArg>& args);

    std::optional<engine::native::NativeClass> quenmarSDKInterface_;
    bool isInited_ = false;
    Pending quote_;
    Pending detail_;
};

}  // namespace Korvane
