// The player's questions to the game master and the game master's answers, which an operator
// gives (POST /gm_answer) and which reach the player as a game-master talk notice.
//
// Tables:
//   gm_questions  one row per item of a player's conversation, in the order written: who wrote
//                 it (`talker_id`, the game master's 10000 or the player's id) under which name,
//                 when, and the text.
#include <string>

#include "app/core/enums/notice_type.h"
#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_chat.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_store.h"
#include "devserver/dev_text.h"

namespace ozu::dev {

namespace {

const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS gm_questions(seq INTEGER PRIMARY KEY AUTOINCREMENT, player_id INTEGER NOT NULL,
    talker_id INTEGER NOT NULL, talker_name TEXT NOT NULL, created_time INTEGER NOT NULL, msg TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS gm_questions_by_player ON gm_questions(player_id, seq);
)sql";

constexpr long long GM_TALKER_ID = 10000;
constexpr const char* GM_TALKER_NAME = "GM";
// As long as a chat line may be.
constexpr std::size_t MAX_QUESTION_BYTES = 511;

std::string checkedQuestion(DevCall& call, const std::string& msg) {
    if (msg.empty() || msg.size() > MAX_QUESTION_BYTES) call.refuse(code::BAD_REQUEST);
    if (!isSentText(msg, false)) call.refuse(code::TEXT_INVALID);
    return msg;
}

nlohmann::json addGmItem(DevCall& call, long long talker, const std::string& name, const std::string& msg) {
    auto add = call.store().prepare(
        "INSERT INTO gm_questions(player_id, talker_id, talker_name, created_time, msg) VALUES(?, ?, ?, ?, "
        "?)");
    add.bind(1, call.player().id()).bind(2, talker).bind(3, name).bind(4, call.now()).bind(5, msg);
    add.run();
    return {{"talker_id", talker},
            {"player_id", call.player().id()},
            {"talker_name", name},
            {"created_time", call.now()},
            {"msg", msg}};
}

nlohmann::json loadGmQuestions(DevCall& call) {
    auto st = call.store().prepare(
        "SELECT talker_id, talker_name, created_time, msg FROM gm_questions WHERE player_id = ? ORDER BY "
        "seq");
    st.bind(1, call.player().id());
    nlohmann::json list = nlohmann::json::array();
    while (st.step())
        list.push_back({{"talker_id", st.integer(0)},
                        {"player_id", call.player().id()},
                        {"talker_name", st.text(1)},
                        {"created_time", st.integer(2)},
                        {"msg", st.text(3)}});
    return {{"list", std::move(list)}};
}

nlohmann::json askGmQuestion(DevCall& call) {
    const std::string msg = checkedQuestion(call, call.text("msg"));
    return addGmItem(call, call.player().id(), call.player().text("player_name"), msg);
}

}  // namespace

void addGmAnswer(DevCall& call, const std::string& msg) {
    addGmItem(call, GM_TALKER_ID, GM_TALKER_NAME, checkedQuestion(call, msg));
    call.push(call.player().id(), mid::PLAYER_NOTICE,
              {{"notice_type", static_cast<int>(NoticeType::GM_TALK)}, {"params", nlohmann::json::object()}});
}

void registerGmHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::LOAD_GM_QUESTIONS, loadGmQuestions);
    r.handle(mid::ASK_GM_QUESTION, askGmQuestion);
}

}  // namespace ozu::dev
