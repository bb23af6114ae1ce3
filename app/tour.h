#pragma once
// The scripted tour (`stockgame --tour DIR`): a player made of steps drives the real game through the
// pointer and the keyboard, against the local server and the simulated hosts. A step is a few inputs (one
// a frame) and the screen they must reach within a bound in frames; once there and settled, the frame is
// saved as DIR/<nn>_<screen>_<step>.png (and, for the gallery's screens, at half size in DIR/gallery/).
// A step fails when it does not reach its screen, when a warning or error line it does not expect is
// logged meanwhile, or when its picture shows nothing; the first failure ends the tour. Steps for screens
// not in this build are skipped with a note, and so are steps inside a screen whose control or state is
// not there (with the reason). Some steps turn on one of the server's fault switches for the reply family
// the screen uses, and the next clears it: the player sees the message box and the game goes on. The
// last line is a one-line summary.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/tour_steps.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/text/json.h"
#include "ui/ui_type.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class InputField;
}
namespace server {
class FaultSwitches;
class GameServer;
}
namespace Korvane {
class UILabelManager;
}

namespace stockgame {

class Tour {
public:
    // `server`: the local server (its fault switches, and the player's notices and forum as the player's
    // phone and the page's script would read them); null when the game talks to another server (no fault
    // steps).
    // `faultCell` ("<switch>:<screen>", e.g. "drop:mail"): instead of the whole tour, the new player's
    // start and one switch turned on while that screen asks the server, then cleared: the player sees the
    // message box or the screen's fallback, the game keeps working, and the preferences and the account
    // are still there.
    // `soakMinutes` > 0: after the tour, laps of the hub's screens (opened and left) for that long, with
    // the resident memory, objects alive, open files, textures and the frame time's 99th percentile
    // logged each minute and judged at the end (exit status 3 when not flat or not smooth).
    Tour(std::filesystem::path folder, server::GameServer* server, std::string faultCell = {},
         double soakMinutes = 0);
    // The switches and the screens of the fault cells, as "<switch>:<screen>" takes them.
    static std::vector<std::string> FaultSwitchNames();
    static std::vector<std::string> FaultScreenNames();
    ~Tour();
    Tour(const Tour&) = delete;
    Tour& operator=(const Tour&) = delete;

    // After each frame is drawn: reads what the frame shows, and gives the next input.
    void AfterFrame();
    // The time the frame's own work took (without the wait for the next one), for the soak.
    void FrameTook(double seconds);
    bool done() const noexcept { return done_; }
    // Logs the summary; the exit status (0 when nothing failed).
    int Finish();

private:
    struct Step {
        std::string screen;
        std::string name;
        std::vector<std::function<bool()>> inputs;  // one a frame; false: the input could not be given
        std::function<bool()> reached;
        int bound = 600;
        std::vector<std::string> expected;  // fragments of the warning lines this step causes
        std::function<std::string()> skipWhy;
        std::string gallery;  // the gallery picture's name, empty for none
    };

    void AddStartSteps(bool faultRounds);
    bool AddFaultCell(const std::string& cell);
    // For a fault cell's screen without a hub button: the steps up to the point where the trigger's tap
    // sends the request (`skip` for the first of them), and that tap.
    void AddFaultLeadIn(const std::string& screen, const std::string& suffix, std::function<std::string()> skip);
    std::function<bool()> FaultTrigger(const std::string& screen);
    // Closes the pop-ups that come over a screen by themselves (terms, announcement, tutorial) with their
    // own buttons, a tap every so often; true when none is up.
    bool ClearPopUps();
    // Whether a repeated tap or key of a waiting step is due (every 40 frames, none under way).
    bool Now() const;
    void AddFaultRound(const std::string& kind);
    void AddAnnouncementAtEntry();
    void AddHubExits(bool lap = false);
    void Sample();
    void Start();
    void Pass();
    void Fail(const std::string& why);
    bool Shoot(const std::string& fileName, const std::string& gallery, bool* showsNothing);
    void AddInside(const std::string& exitName, Korvane::UIType type);
    void Inside(Korvane::UIType type, const std::string& name, std::vector<std::function<bool()>> inputs,
                std::function<bool()> reached, const std::string& gallery = {},
                std::function<std::string()> skip = {}, bool overBox = false);
    void AddTab(Korvane::UIType type, const std::string& name, std::function<Korvane::UILabelManager*()> bar,
                int index, std::function<bool()> shown, const std::string& gallery);
    void AddTutorialThrough(Korvane::UIType type);
    void AddOrderChanges();
    std::function<bool()> TapOn(std::function<engine::SceneObject*()> target);
    // Taps the field; the text is typed the frame after the tap's release (and Return pressed on `submit`).
    std::function<bool()> TypeInto(std::function<engine::ui::InputField*()> field, std::string text, bool submit);
    bool Tap(engine::SceneObject* target);
    bool Key(int key);

    // One of the server's routes asked with the game's session, as the page's script or the player's phone
    // asks it: the reply's "data", or null.
    std::optional<engine::Json> AskServer(const std::string& route, const std::string& body) const;
    // The six digits of the newest official notice with a code (the phone binding's text message).
    std::string TextedCode() const;
    void AddForumPages();
    void AddNoticeRoutes();

    std::filesystem::path folder_;
    server::GameServer* server_;
    server::FaultSwitches* faults_;
    std::vector<Step> steps_;
    // Steps that fail today for a fault of the game, by name: logged and counted as skipped, not failed.
    std::map<std::string, std::string> knownFaults_;
    TourLedger ledger_;
    engine::LogSubscription logSubscription_ = 0;
    std::vector<std::string> unexpected_;
    size_t index_ = 0;
    size_t input_ = 0;
    bool started_ = false;
    int frames_ = 0;
    int settled_ = 0;
    float settledFor_ = 0;
    int shots_ = 0;
    bool pointerDown_ = false;
    engine::Vector2 downAt_{};
    int keyDown_ = 0;
    float lastEscape_ = -1000;
    std::string pendingText_;
    // A log line a step waits for (a page's answer in a window run), and whether it came.
    std::string awaitedLine_;
    bool awaitedSeen_ = false;
    bool submitText_ = false;
    bool done_ = false;
    bool failedToStart_ = false;
    // What the fault cell found before its switch: the preference keys, the player's name and avatar.
    std::set<std::string> keptKeys_;
    std::string keptName_;
    int keptAvatar_ = -1;
    int pickedRole_ = -1;  // the role a role change's cell picked
    int takenBefore_ = 0;
    // The soak.
    double soakMinutes_ = 0;
    double soakStart_ = -1;
    double nextSample_ = 0;
    bool lapping_ = false;
    int laps_ = 0;
    std::vector<double> frameTimes_;  // ms, this minute's
    std::vector<SoakSample> soakSamples_;
};

}  // namespace stockgame
