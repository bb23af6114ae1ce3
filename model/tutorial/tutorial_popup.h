#pragma once
// What the tutorial needs of the UI, which lives in the layer above: opening the tutorial pop-up (the
// UI manager's screen UI_TUTORIAL). The UI defines it.

namespace TutorialPopup {

void Show();

}  // namespace TutorialPopup
