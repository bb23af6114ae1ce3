/*
 * Declares two unrelated sets of constants: numeric ids that key the listener tables of the bus,
 * with a table that gives their names as text, and string keys for reading server data. The ids
 * serve inside the program, while the strings must match what the server sends.
 */
#pragma once
// Message ids of the message bus, and the key texts of the game server's JSON messages.

#include <cstdint>
#include <string_view>

#include "engine/core/enum_traits.h"

namespace Korvane {

// Listener tables are keyed by the number, so each id needs a value of its own; two ids with one
// number would share their listeners. Gaps in the numbering do no harm.
enum class MessageNameEnum : int32_t {
    NONE = 0,
    STAGE_READY = 1,
    POPUP_PROMPT = 4500,
    POPUP_BUFF_PROMPT = 4501,
    PLAYER_CASH_CHANGED = 10000,
    PLAYER_MONEY_CHANGED = 10001,
    PLAYER_ITEM_CHANGED = 10002,
    PLAYER_EXP_CHANGED = 10003,
    PLAYER_LV_CHANGED = 10004,
    PLAYER_CONTRIBUTION = 10005,
    PLAYER_GRADE_CHANGED = 10006,
    PLAYER_AP = 10007,
    PLAYER_BP = 10008,
    PLAYER_UPDATE_REPRESENTATIVE = 10009,
    PLAYER_REAL_CASH_CHANGED = 10010,
    PLAYER_GARRISONEXP_CHANGED = 10011,
    PLAYER_GARRISONLV_CHANGED = 10012,
    AVATAR_CHANGE = 10013,
    PLAYER_PEEK_CHANGED = 10014,
};
// This list is kept in step with the enum by hand. The messenger takes an id's name from it for
// the text of a signature mismatch.
ENGINE_ENUM(MessageNameEnum, "MessageNameEnum", NONE, STAGE_READY, POPUP_PROMPT, POPUP_BUFF_PROMPT, PLAYER_CASH_CHANGED,
            PLAYER_MONEY_CHANGED, PLAYER_ITEM_CHANGED, PLAYER_EXP_CHANGED, PLAYER_LV_CHANGED, PLAYER_CONTRIBUTION,
            PLAYER_GRADE_CHANGED, PLAYER_AP, PLAYER_BP, PLAYER_UPDATE_REPRESENTATIVE, PLAYER_REAL_CASH_CHANGED,
            PLAYER_GARRISONEXP_CHANGED, PLAYER_GARRISONLV_CHANGED, AVATAR_CHANGE, PLAYER_PEEK_CHANGED)

// Keys of the game server's JSON messages (not message ids).
struct MessageKey {
    static constexpr std::string_view DATA_PROFILE = "profile_data";
    static constexpr std::string_view DATA_DVP = "dvp_data";
    static constexpr std::string_view TYPE = "type";
    static constexpr std::string_view SN = "sn";
    // JSON keys are case-sensitive, so the mix of camel case, snake case and capitals is part of
    // the values.
    static constexpr std::string_view SN_ARRAY = "snArray";
    static constexpr std::string_view REWARD = "reward";
    static constexpr std::string_view TITLE = "title";
    static constexpr std::string_view CASH = "cash";
    static constexpr std::string_view MONEY = "money";
    static constexpr std::string_view PEEK = "peek";
    static constexpr std::string_view EXP = "exp";
    static constexpr std::string_view PLAYER_INFO = "playerInfo";
    static constexpr std::string_view MODIFY_RES = "modifyRes";
    static constexpr std::string_view NOTIFY_MAIL = "NOTIFY_MAIL";
    static constexpr std::string_view NOTIFY_FORUM = "NOTIFY_FORUM";
    static constexpr std::string_view NOTIFY_DEAL = "NOTIFY_DEAL";
    static constexpr std::string_view NOTIFY_OFFICIAL = "NOTIFY_OFFICIAL";
    // The text does not always follow the constant's name, as here and in the next line, so search
    // for both.
    static constexpr std::string_view NOTIFY_IS_NEW = "new_mail";
    static constexpr std::string_view NOTIFY_PARAM = "guide_prm";
    static constexpr std::string_view MODIFY_TIME = "modify_time";
    static constexpr std::string_view DATE_TIME = "dt";
    static constexpr std::string_view ID = "id";
    static constexpr std::string_view NAME = "name";
};

}  // namespace Korvane
