#pragma once
// The red points: the last known state of the server's four flags of unseen news (mail, forum activity,
// deal notices, official notices), for the screens that draw red dots. The flags follow the server's
// notify-state answers only; telling the server a kind of news was seen changes nothing here until the
// next such answer.

#include <string>
#include <string_view>

#include "engine/text/json.h"
#include "framework/singleton.h"
#include "protocol/http_json_request.h"

class NotifyRedPointSystem : public Korvane::Singleton<NotifyRedPointSystem> {
public:
    static constexpr std::string_view kFullTypeName = "NotifyRedPointSystem";
    // The flag ids.
    static constexpr std::string_view NEW_MAIL = "1";
    static constexpr std::string_view NEW_FORUM = "2";
    static constexpr std::string_view NEW_DEAL = "3";
    static constexpr std::string_view NEW_OFFICIAL = "4";

    NotifyRedPointSystem() { set_SingletonType(Korvane::SingletonType::GlobalInstance); }

    // Creating the service is all it takes.
    void Init() {}

    bool HasNewMail = false;
    bool HasNewForum = false;
    bool HasNewDeal = false;
    bool HasNewOfficial = false;

    // For each of "1" to "4" present as an integer (or a text holding one): on when it is 1, off for any
    // other integer. Other values and absent keys leave the flag; no object does nothing.
    void UpdateDataByServer(const engine::Json* data);
    // The flag of an id; false for any other text.
    bool GetRedPointStateIsOn(std::string_view typeStr) const;

    // Tells the server a kind of news was seen (isOn false), only while its flag is on; the flag itself
    // follows the next notify-state answer. A failure shows the answer's message.
    void SetRedPointState(std::string_view typeStr, bool isOn);

private:
    bool* Flag(std::string_view typeStr);
    void OnSetFailed(Korvane::HttpJsonResponsePtr response);
};
