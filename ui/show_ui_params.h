#pragma once
// What a screen is opened with. A parameter object is shared: its creator owns it, and the UI manager
// keeps the latest one per screen type until the next one replaces it. Each screen reads only its own
// parameter class and ignores any other.

#include <memory>
#include <string>
#include <vector>

#include "framework/callback.h"
#include "framework/resource_item.h"
#include "ui/ui_type.h"

namespace Korvane {

class ShowUIParamsBase {
public:
    virtual ~ShowUIParamsBase() = default;
    // Run with the screen's type right after its parameterised show, when its target is alive.
    Callback<UIType> completeCallback;
};
using ShowUIParamsPtr = std::shared_ptr<ShowUIParamsBase>;

// A screen and the parameters it was opened with.
struct SourceUIParamInfo {
    SourceUIParamInfo(UIType type, ShowUIParamsPtr param) : sourceType(type), sourceParam(std::move(param)) {}
    UIType sourceType = UIType::UI_NONE;
    ShowUIParamsPtr sourceParam;
};

// The background a screen declares; carried, not read.
struct UIBackgroundInfo {
    UIBackgroundMode uiBgMode = UIBackgroundMode::NONE;
    EResourceType bgResType = EResourceType::RES_SPRITE;
    std::string bgName;
    bool enableBlur = true;
};

// The web-page screen's parameters: the address, the title shown as is, and callbacks run when the
// screen opens and when it hides.
class ShowWebViewParam : public ShowUIParamsBase {
public:
    std::string url;
    std::string title;
    Callback<> openCB;
    Callback<> closeCB;
};

}  // namespace Korvane
