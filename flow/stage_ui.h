#pragma once
// What the game flow and the quote platform's bridge ask of the UI, which lives in the layer above: the
// loading screen, the screens the stages open, the screens the quote platform's menu opens and the page
// history it hands back from. The UI's side defines these (app/flow_links.cpp).

#include <cstdint>

#include "engine/text/json.h"
#include "framework/callback.h"

namespace Korvane::StageUI {

void ShowLoading();
void HideLoading();
void ShowHub();
void ShowAnnouncement();
void ShowCreateRole();
// The terms screen; its confirm button runs confirmCB (while alive) and then hides the screen.
void ShowEULA(const Callback<>& confirmCB);
void ShowRank();
void ShowForum();
// The trading screen; with a "param" object its open parameters are built from it.
void ShowSimulate(const engine::Json* param);
// The top menu's selected button.
void SaveLastMenuPageIndex(int32_t index);
// Every loaded screen released but the loading screen and the message box.
void CleanAllUI();
// Pops the page on top of the history; unless it is the hub, that screen goes back to the hub, and the
// forum is also released when asked. Nothing with an empty history.
void ReturnTopPageToHub(bool releaseForum);

}  // namespace Korvane::StageUI
