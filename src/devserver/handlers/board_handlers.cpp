// The notice board of the activities window: the operator's notices (POST /notice), newest first.
#include <string>

#include "app/net/message_ids.h"
#include "devserver/dev_board.h"
#include "devserver/dev_call.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_store.h"

namespace ozu::dev {

namespace {

const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS notices(notice_id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT NOT NULL,
    start_date TEXT NOT NULL, content TEXT NOT NULL);
)sql";

// The most notices one board answer lists.
constexpr long long MOST_NOTICES = 50;

nlohmann::json boardInfo(DevCall& call) {
    (void)call.player();
    auto st = call.store().prepare(
        "SELECT notice_id, title, start_date, content FROM notices ORDER BY notice_id DESC LIMIT ?");
    st.bind(1, MOST_NOTICES);
    nlohmann::json list = nlohmann::json::array();
    while (st.step()) {
        list.push_back({{"notice_id", st.integer(0)},
                        {"table_id", st.integer(0)},
                        {"title", st.text(1)},
                        {"start_date", st.text(2)},
                        {"content", st.text(3)}});
    }
    // An answer is a record: the entries come as its list.
    return {{"list", list}};
}

bool validNoticeText(const std::string& text, std::size_t most) {
    if (text.size() > most) return false;
    try {
        (void)nlohmann::json(text).dump();
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    return true;
}

}  // namespace

long long postNotice(DevStore& store, const std::string& title, const std::string& text,
                     const std::string& imageUrl, const std::string& startDate) {
    if (title.empty() || text.empty() || !validNoticeText(title, MAX_NOTICE_TITLE_BYTES) ||
        !validNoticeText(text, MAX_NOTICE_BYTES) || !validNoticeText(imageUrl, MAX_NOTICE_TITLE_BYTES) ||
        !validNoticeText(startDate, MAX_NOTICE_TITLE_BYTES))
        throw DevRefusal(code::BAD_REQUEST);
    // With a picture the content is the JSON of the text and the picture's address.
    const std::string content =
        imageUrl.empty() ? text : nlohmann::json{{"content", text}, {"img_url", imageUrl}}.dump();
    auto st = store.prepare("INSERT INTO notices(title, start_date, content) VALUES(?, ?, ?)");
    st.bind(1, title).bind(2, startDate).bind(3, content);
    st.run();
    auto last = store.prepare("SELECT MAX(notice_id) FROM notices");
    return last.step() ? last.integer(0) : 0;
}

void registerBoardHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::GET_BOARD_INFO, boardInfo);
}

}  // namespace ozu::dev
