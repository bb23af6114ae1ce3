#pragma once
// Runs one tutorial set at a time for the tutorial pop-up: decides whether a set starts (the set exists
// and the player has not completed it), steps through it, and on completion sets the set's bit and sends
// the completion string to the server. Screens start sets only through StartTutorial.

#include <cstdint>
#include <memory>
#include <string_view>

#include "data/excel/excel_rows.h"
#include "framework/callback.h"
#include "framework/singleton.h"
#include "model/tutorial/tutorial_runtime_data.h"

class TutorialSystem : public Korvane::Singleton<TutorialSystem> {
public:
    static constexpr std::string_view kFullTypeName = "TutorialSystem";
    using SetInfo = TutorialRuntimeData::TutorialSetRuntimeInfo;

    TutorialSystem() { set_SingletonType(Korvane::SingletonType::GlobalInstance); }

    std::shared_ptr<SetInfo> CurTutorialSet;  // nothing for a set without steps
    int32_t Step = -1;
    bool IsInTutorial = false;

    void Init();
    // Starts the set and shows the tutorial pop-up when the set exists and is not completed; keeps
    // `completeCallback` for its completion. Otherwise false, nothing kept. Either way an earlier set
    // stops being active.
    bool StartTutorial(int32_t set, const Korvane::Callback<>& completeCallback = {});
    // The next step's row (an empty row when there is none); with no active set, an empty row.
    Korvane::Excel::TutorialData NextTutorial();
    // True at the set's last step, and when no set is active.
    bool IsLastTutorial() const;
    // Sets and sends the active set's bit, ends the tutorial and runs the completion once.
    void CompleteTutorial();
    // The set's bit; false for a set that does not exist.
    bool CheckTutorialComplete(int32_t set) const;

private:
    static std::shared_ptr<TutorialRuntimeData> Data();

    Korvane::Callback<> completeCallback;
};
