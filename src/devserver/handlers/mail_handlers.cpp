// Each player's mailbox: text mails, system mails of the mail table and award mails with
// attachments, as the operator posts them and as other features send them.
//
// Tables:
//   mails       one row per mail: its owner, kind (1 message, 2 award), `sub_mail_type`
//               (1 text mail, 2 system mail), title, content and sender of a text mail,
//               `display_id` and `params` (JSON) of a system mail, `attach` (JSON list of
//               {item, num}), when it was sent, `is_show` (read) and `received` (attachments
//               booked). A taken message mail is deleted; a taken award mail stays, received.
//   mail_flags  the players whose next answer carries `new_mail_flag_`.
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/enum_tables.h"
#include "app/core/enums/notice_type.h"
#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_items.h"
#include "devserver/dev_mail.h"
#include "devserver/dev_player.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"
#include "devserver/dev_text.h"

namespace ozu::dev {

namespace {

// `kind` has no default, so an insert must name it, while `is_show` and `received` start at 0 for
// every new row. AUTOINCREMENT keeps the id of a deleted message mail from being given to a later
// one. `mail_flags` is keyed by the player, so ten new mails still make one flag.
const char* MAIL_SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS mails(mail_id INTEGER PRIMARY KEY AUTOINCREMENT, player_id INTEGER NOT NULL,
    kind INTEGER NOT NULL, sub_mail_type INTEGER NOT NULL DEFAULT 1, title TEXT NOT NULL DEFAULT '',
    content TEXT NOT NULL DEFAULT '', sender TEXT NOT NULL DEFAULT '', display_id INTEGER NOT NULL DEFAULT 0,
    params TEXT NOT NULL DEFAULT '[]', attach TEXT NOT NULL DEFAULT '[]', create_time INTEGER NOT NULL,
    is_show INTEGER NOT NULL DEFAULT 0, received INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS mails_by_player ON mails(player_id);
CREATE TABLE IF NOT EXISTS mail_flags(player_id INTEGER PRIMARY KEY);
)sql";

constexpr long long MAIL_TEXT = 1;
constexpr long long MAIL_SYSTEM = 2;
// What one mail may hold: texts in bytes, placeholders, attachments.
constexpr std::size_t MAIL_MOST_TEXT = 4096;
// Counts placeholders only; a placeholder that is text is also held to MAIL_MOST_TEXT by mailText.
constexpr std::size_t MAIL_MOST_PARAMS = 16;
// The id list of a request is bounded by this number too: requestedMailIds passes ten times as
// much, 200.
constexpr std::size_t MAIL_MOST_ATTACH = 20;
// The amounts an attachment may name, and what the bag books them as.
const std::map<std::string, long long> MAIL_AMOUNTS = {{"crystal", -1}, {"mana", -2}, {"energy", -7}};

// One row in memory. The defaults describe an unread text message with no sender and no
// attachments, so a caller sets only what differs. `id`, `read` and `received` carry meaning only
// after readMailRow; insertMail does not write them.
struct StoredMail {
    long long id = 0;
    long long owner = 0;
    long long kind = MAIL_MESSAGE;
    long long subType = MAIL_TEXT;
    std::string title, content, sender;
    long long displayId = 0;
    // Set to an array here because a default json value is null, and insertMail would then store
    // "null" where the table expects a list.
    nlohmann::json params = nlohmann::json::array();
    nlohmann::json attach = nlohmann::json::array();
    long long createTime = 0;
    bool read = false;
    bool received = false;
};

// readMailRow takes these columns by position, 0 to 12. A column added or moved here must be added
// or moved there in the same place.
const char* MAIL_COLUMNS =
    "mail_id, player_id, kind, sub_mail_type, title, content, sender, display_id, params, attach, "
    "create_time, is_show, received";

// Expects a statement that stands on a row and that selected MAIL_COLUMNS.
StoredMail readMailRow(DevStatement& st) {
    StoredMail m;
    m.id = st.integer(0);
    m.owner = st.integer(1);
    m.kind = st.integer(2);
    m.subType = st.integer(3);
    m.title = st.text(4);
    m.content = st.text(5);
    m.sender = st.text(6);
    m.displayId = st.integer(7);
    // Exceptions are switched off, so unreadable JSON gives a discarded value. That is no array,
    // and the checks below turn it into an empty list instead of failing the whole mailbox.
    m.params = nlohmann::json::parse(st.text(8), nullptr, false);
    m.attach = nlohmann::json::parse(st.text(9), nullptr, false);
    if (!m.params.is_array()) m.params = nlohmann::json::array();
    if (!m.attach.is_array()) m.attach = nlohmann::json::array();
    m.createTime = st.integer(10);
    m.read = st.integer(11) != 0;
    m.received = st.integer(12) != 0;
    return m;
}

// A mail whose age equals MAIL_LIFETIME is already gone, since the comparison is strict. The row
// itself is not touched: a mail past its time is passed over by mailsOf and refused by ownMail.
bool mailAlive(const StoredMail& m, long long now) {
    return now - m.createTime < MAIL_LIFETIME;
}

// The caller's living mails, newest first; of two mails sent at the same time the higher id comes
// first. The lists, the unread count and the take of all mails build on this order. The result is
// a copy, so a caller may update rows while it walks through it.
std::vector<StoredMail> mailsOf(DevCall& call) {
    auto st = call.store().prepare(std::string("SELECT ") + MAIL_COLUMNS +
                                   " FROM mails WHERE player_id = ? ORDER BY create_time DESC, mail_id DESC");
    st.bind(1, call.player().id());
    std::vector<StoredMail> out;
    while (st.step()) {
        StoredMail m = readMailRow(st);
        if (mailAlive(m, call.now())) out.push_back(std::move(m));
    }
    return out;
}

// The listed mail of the caller; refused when it is unknown, another player's or past its time.
StoredMail ownMail(DevCall& call, long long id) {
    auto st = call.store().prepare(std::string("SELECT ") + MAIL_COLUMNS + " FROM mails WHERE mail_id = ?");
    st.bind(1, id);
    // The lines below read the row, so they depend on `refuse` leaving the function.
    if (!st.step()) call.refuse(code::BAD_REQUEST);
    StoredMail m = readMailRow(st);
    // Same code as for an unknown id, so the answer does not tell whether another player has a
    // mail with that id.
    if (m.owner != call.player().id() || !mailAlive(m, call.now())) call.refuse(code::BAD_REQUEST);
    return m;
}

// The client's form of a mail. The sub type decides between `display_id` with `params` and the
// mail's own texts. `from`, `attach` and `received` are left out when they do not apply, so a
// missing `received` means the attachments still wait.
nlohmann::json mailRecord(const StoredMail& m) {
    nlohmann::json r = {{"id", m.id},
                        {"mail_type", m.kind},
                        {"sub_mail_type", m.subType},
                        {"create_time", m.createTime},
                        {"is_show", m.read ? 1 : 0}};
    if (m.subType == MAIL_SYSTEM) {
        r["display_id"] = m.displayId;
        r["params"] = m.params;
    } else {
        r["title"] = m.title;
        r["content"] = m.content;
        if (!m.sender.empty()) r["from"] = m.sender;
    }
    if (m.kind == MAIL_AWARD) r["attach"] = m.attach;
    if (m.received) r["received"] = 1;
    return r;
}

// The lists of the mail list answer, the newest `most` of each kind.
nlohmann::json mailLists(DevCall& call, std::optional<long long> most, const std::set<long long>& kinds) {
    nlohmann::json lists = nlohmann::json::object();
    // Each kind asked for gets its list up front, so a kind without mails answers [] rather than
    // lacking its key.
    for (long long kind : kinds) lists[std::to_string(kind)] = nlohmann::json::array();
    for (const StoredMail& m : mailsOf(call)) {
        if (!kinds.count(m.kind)) continue;
        nlohmann::json& list = lists[std::to_string(m.kind)];
        // The mails come newest first, so the first ones kept are the newest: with `most` 2 and
        // award mails 9, 7 and 4, the list holds 9 and 7. The loop goes on because the other kind
        // may still have room.
        if (most && static_cast<long long>(list.size()) >= *most) continue;
        list.push_back(mailRecord(m));
    }
    return lists;
}

// Counts both kinds over the whole mailbox, whatever `load_num` or `mail_types` a request names.
// It reads the store anew, so a handler that changes mails must call it after its updates.
long long unreadMails(DevCall& call) {
    const std::vector<StoredMail> all = mailsOf(call);
    return std::count_if(all.begin(), all.end(), [](const StoredMail& m) { return !m.read; });
}

// The ids of a request's `ids`: a list of mail ids, each once.
std::vector<long long> requestedMailIds(DevCall& call) {
    const nlohmann::json& list = call.list("ids", MAIL_MOST_ATTACH * 10);
    std::vector<long long> ids;
    for (const nlohmann::json& v : list) {
        const long long id = call.wholeOf(v, range::ID);
        // A repeated id is refused, not dropped. setMailRead checks all mails before it marks one,
        // so an award mail named twice would pass the `received` check twice and be booked twice.
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) call.refuse(code::BAD_REQUEST);
        ids.push_back(id);
    }
    if (ids.empty()) call.refuse(code::BAD_REQUEST);
    return ids;
}

nlohmann::json loadMailList(DevCall& call) {
    // Without `load_num` the value stays empty and mailLists cuts nothing.
    const std::optional<long long> most = call.optionalWhole("load_num", range::COUNT);
    std::set<long long> kinds = {MAIL_MESSAGE, MAIL_AWARD};
    if (call.params().contains("mail_types")) {
        kinds.clear();
        // The accepted values 1 and 2 are the mail kinds themselves; the set swallows a kind named
        // twice.
        for (const nlohmann::json& v : call.list("mail_types", 2)) kinds.insert(call.wholeOf(v, {1, 2}));
    }
    // The tags are checked for their range only and do not narrow the lists.
    if (call.params().contains("tags"))
        for (const nlohmann::json& v : call.list("tags", 2)) call.wholeOf(v, range::INDEX);
    return {{"mail_list", mailLists(call, most, kinds)}, {"new_mail_total", unreadMails(call)}};
}

// Marks mails as read. For a message mail this has to come before setMailRead, which refuses an
// unread one.
nlohmann::json readMail(DevCall& call) {
    const std::vector<long long> ids = requestedMailIds(call);
    // ownMail is called for its refusal alone. Checking all ids before the first update means that
    // one bad id leaves every mail as it was.
    for (long long id : ids) ownMail(call, id);
    for (long long id : ids) {
        auto st = call.store().prepare("UPDATE mails SET is_show = 1 WHERE mail_id = ?");
        st.bind(1, id);
        st.run();
    }
    return nlohmann::json::object();
}

// The award mails whose attachments still wait, as a take's answer leaves them.
nlohmann::json waitingAwardMails(DevCall& call) {
    // Built from the store, so it must run after the taken mails are marked; before that they
    // would still be listed as waiting.
    nlohmann::json left = nlohmann::json::array();
    for (const StoredMail& m : mailsOf(call))
        if (m.kind == MAIL_AWARD && !m.received) left.push_back(mailRecord(m));
    return left;
}

// One text key for both forms of an attachment: "mana" stays "mana", and the number 50001013
// becomes "50001013". An attachment without `item`, or with one that is neither text nor a number,
// throws; postMail stores neither.
std::string attachmentKey(const nlohmann::json& attachment) {
    const nlohmann::json& item = attachment.at("item");
    return item.is_string() ? item.get<std::string>() : std::to_string(item.get<long long>());
}

// A mail's attachments as an award list of the bag and the amounts.
nlohmann::json attachmentGrants(const StoredMail& m) {
    nlohmann::json grants = nlohmann::json::array();
    for (const nlohmann::json& a : m.attach) {
        const std::string key = attachmentKey(a);
        const auto amount = MAIL_AMOUNTS.find(key);
        // A named amount becomes its negative id, any other key goes back to the item id: {mana,
        // 5000} gives table id -2 with 5000, and item 50001013 keeps its own id.
        grants.push_back({{"table_id", amount != MAIL_AMOUNTS.end() ? amount->second : std::stoll(key)},
                          {"item_num", a.value("num", 0LL)}});
    }
    return grants;
}

// The attachments of the mails, summed by what they book, into the bag and the amounts.
nlohmann::json bookAttachments(DevCall& call, const std::vector<StoredMail>& mails) {
    // The sums serve the answer, the grants serve the booking. Two mails with 50 and 100 crystal
    // give two grants of id -1, but one answer entry, crystal 150.
    std::map<std::string, long long> sums;
    nlohmann::json grants = nlohmann::json::array();
    for (const StoredMail& m : mails) {
        for (const nlohmann::json& a : m.attach)
            sums[attachmentKey(a)] = call.plus(sums[attachmentKey(a)], a.value("num", 0LL));
        for (nlohmann::json& g : attachmentGrants(m)) grants.push_back(std::move(g));
    }
    // All mails are booked in one call. With message mails only, the list is empty and the awards
    // answer is an empty object.
    grantAwards(call, grants);
    nlohmann::json awards = nlohmann::json::object();
    for (const auto& [key, num] : sums) awards[key] = num;
    return awards;
}

// Takes the named mails, in three steps: check them all, book the attachments of the award mails
// together, then mark those received and delete the message mails. No row changes before the last
// id has passed its checks.
nlohmann::json setMailRead(DevCall& call) {
    const std::vector<long long> ids = requestedMailIds(call);
    std::vector<StoredMail> awards;
    std::vector<long long> messages;
    for (long long id : ids) {
        StoredMail m = ownMail(call, id);
        if (m.kind == MAIL_AWARD) {
            // Taken award mails keep their row, so this flag is what stops a second booking.
            if (m.received) call.refuse(code::ALREADY_CLAIMED);
            awards.push_back(std::move(m));
        } else {
            // A message mail is taken only once read: taking it deletes it.
            if (!m.read) call.refuse(code::BAD_REQUEST);
            messages.push_back(id);
        }
    }
    // Booked before the rows are marked: if the booking is refused, the mails still wait with
    // their attachments.
    const nlohmann::json booked = bookAttachments(call, awards);
    for (const StoredMail& m : awards) {
        // Taking an award mail also reads it, so it drops out of the unread count without a
        // separate read request.
        auto st = call.store().prepare("UPDATE mails SET received = 1, is_show = 1 WHERE mail_id = ?");
        st.bind(1, m.id);
        st.run();
    }
    for (long long id : messages) {
        auto st = call.store().prepare("DELETE FROM mails WHERE mail_id = ?");
        st.bind(1, id);
        st.run();
    }
    // The answer carries the award mails only: deleted messages need a fresh list.
    // The award mails left: a taken one has left the box.
    return {{"awards", booked},
            {"changed", !messages.empty()},
            {"mail_list", {{"mail_list", {{std::to_string(MAIL_AWARD), waitingAwardMails(call)}}}}}};
}

// Takes every waiting award mail that fits and leaves message mails alone. Mails are handled one
// at a time, newest first, so when the bag is short of room the newer mails get it.
nlohmann::json mailOnekey(DevCall& call) {
    std::map<std::string, long long> sums;
    for (const StoredMail& m : mailsOf(call)) {
        if (m.kind != MAIL_AWARD || m.received) continue;
        // A mail the bag cannot hold waits, as a single take of it would be refused.
        if (!grantsFit(call, attachmentGrants(m))) continue;
        // Booked before the next mail is tried, so that grantsFit sees the bag with this mail's
        // items already in it.
        const nlohmann::json booked = bookAttachments(call, {m});
        for (const auto& [key, num] : booked.items()) sums[key] = call.plus(sums[key], num.get<long long>());
        auto st = call.store().prepare("UPDATE mails SET received = 1, is_show = 1 WHERE mail_id = ?");
        st.bind(1, m.id);
        st.run();
    }
    // A list here, where setMailRead answers an object. If both seeded award mails are taken, the
    // sums are 50001013: 2, crystal: 150 and mana: 5000, which gives three entries.
    nlohmann::json awards = nlohmann::json::array();
    for (const auto& [key, num] : sums) {
        // An amount's entry has a field named after the amount, as in {table_id: -1, item_num:
        // 5000, mana: 5000}; that field tells which amount it is. An item is told by its table id.
        if (MAIL_AMOUNTS.count(key))
            awards.push_back({{"table_id", -1}, {"item_num", num}, {key, num}});
        else
            awards.push_back({{"table_id", std::stoll(key)}, {"item_num", num}});
    }
    // Holds the mails skipped for lack of room. The list is flat, not keyed by mail kind as in the
    // answer of setMailRead.
    const nlohmann::json left = waitingAwardMails(call);
    return {
        {"awards", awards},
        {"mail_list", {{"mail_list", left}, {"total", left.size()}, {"new_mail_total", unreadMails(call)}}}};
}

// A text of a mail: UTF-8, at most MAIL_MOST_TEXT bytes; line breaks only where `lines`.
std::string mailText(DevCall& call, const nlohmann::json& mail, const char* key, bool lines) {
    // A missing key reads as an empty text, so optional texts need no check by the caller. Both
    // branches yield a temporary, which the const reference keeps alive to the end of the
    // function.
    const nlohmann::json& v = mail.contains(key) ? mail.at(key) : nlohmann::json("");
    if (!v.is_string() || v.get_ref<const std::string&>().size() > MAIL_MOST_TEXT)
        call.refuse(code::BAD_REQUEST);
    const std::string text = v.get<std::string>();
    // Wrong type or size is a bad request; a text of the right shape with forbidden content gets
    // its own code.
    if (!isSentText(text, lines)) call.refuse(code::TEXT_INVALID);
    return text;
}

// Checks nothing, so callers must pass sound values; `params` and `attach` need valid UTF-8,
// because `dump` throws on anything else. `is_show` and `received` are left to the table's
// defaults.
void insertMail(DevCall& call, const StoredMail& m) {
    auto st = call.store().prepare(
        "INSERT INTO mails(player_id, kind, sub_mail_type, title, content, sender, display_id, params, "
        "attach, "
        "create_time) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    st.bind(1, m.owner)
        .bind(2, m.kind)
        .bind(3, m.subType)
        .bind(4, m.title)
        .bind(5, m.content)
        .bind(6, m.sender)
        .bind(7, m.displayId)
        .bind(8, m.params.dump())
        .bind(9, m.attach.dump())
        .bind(10, m.createTime);
    st.run();
}

}  // namespace

// Stores one mail for `owner`, or for the caller when none is given, and returns its id.
// Everything in `mail` is checked before the insert. Lies outside the unnamed namespace because
// other features send mails through it.
long long postMail(DevCall& call, const nlohmann::json& mail, std::optional<long long> owner) {
    if (!mail.is_object()) call.refuse(code::BAD_REQUEST);
    StoredMail m;
    m.owner = owner.value_or(call.player().id());
    m.createTime = call.now();
    // `display_id` alone decides the sub type. Where it is present, a title, content or sender in
    // the same request is ignored.
    if (mail.contains("display_id")) {
        m.subType = MAIL_SYSTEM;
        m.displayId = call.wholeOf(mail.at("display_id"), range::ID);
        if (!call.tables().table("mail").has(m.displayId)) call.refuse(code::BAD_REQUEST);
        const nlohmann::json params = mail.value("params", nlohmann::json::array());
        if (!params.is_array() || params.size() > MAIL_MOST_PARAMS) call.refuse(code::BAD_REQUEST);
        for (const nlohmann::json& v : params) {
            // Whole numbers are kept as numbers. Anything else has to be a text, so 1.5, true or a
            // nested list is refused by mailText.
            if (v.is_number_integer()) {
                m.params.push_back(v);
                continue;
            }
            // mailText looks its value up by key, so the bare placeholder is wrapped in an object
            // to pass the same checks.
            nlohmann::json holder = {{"v", v}};
            m.params.push_back(mailText(call, holder, "v", false));
        }
    } else {
        m.title = mailText(call, mail, "title", false);
        m.content = mailText(call, mail, "content", true);
        m.sender = mailText(call, mail, "from", false);
        // Of the three texts only the title must be filled; content and sender may be left out.
        if (m.title.empty()) call.refuse(code::BAD_REQUEST);
    }
    if (mail.contains("attach")) {
        const nlohmann::json& attach = mail.at("attach");
        // An empty list is refused: a mail without attachments leaves `attach` out and stays a
        // message mail.
        if (!attach.is_array() || attach.empty() || attach.size() > MAIL_MOST_ATTACH)
            call.refuse(code::BAD_REQUEST);
        m.kind = MAIL_AWARD;
        for (const nlohmann::json& a : attach) {
            if (!a.is_object() || !a.contains("item") || !a.contains("num")) call.refuse(code::BAD_REQUEST);
            const long long num = call.wholeOf(a.at("num"), range::COUNT);
            const nlohmann::json& item = a.at("item");
            if (item.is_string() && MAIL_AMOUNTS.count(item.get<std::string>())) {
                // Only `item` and `num` are copied, so other fields of the request never reach the
                // store.
                m.attach.push_back({{"item", item}, {"num", num}});
                continue;
            }
            const long long id = call.wholeOf(item, range::ID);
            if (!call.tables().table("item").has(id)) call.refuse(code::BAD_REQUEST);
            m.attach.push_back({{"item", id}, {"num", num}});
        }
    }
    insertMail(call, m);
    // Must be read before the flag is inserted: that insert has a row id of its own, the player's
    // id, which would replace the mail's.
    const long long id = call.store().lastInsertId();
    // A player already flagged stays flagged once; raiseMailFlag removes the row when it reports
    // it.
    auto flag = call.store().prepare("INSERT OR IGNORE INTO mail_flags(player_id) VALUES(?)");
    flag.bind(1, m.owner);
    flag.run();
    call.push(m.owner, mid::PLAYER_NOTICE,
              {{"notice_type", static_cast<int>(NoticeType::MAIL)}, {"params", nlohmann::json::object()}});
    return id;
}

namespace {

// The seeded veteran's mailbox: a text mail with a link, an arena mail and two award mails.
void seedMails(DevCall& call, bool veteran) {
    // The seeds go through insertMail, not postMail, so they raise no flag and push no notice.
    if (!veteran) return;
    const long long now = call.now();
    StoredMail text;
    text.owner = call.player().id();
    text.title = call.tables().translate("MAIL_SEED_NOTICE_TITLE");
    text.content = call.tables().translate("MAIL_SEED_NOTICE_TEXT_1") + "\n" +
                   call.tables().translate("MAIL_SEED_NOTICE_TEXT_2");
    text.sender = call.tables().translate("MAIL_SEED_NOTICE_SENDER");
    text.createTime = now - 3600;
    insertMail(call, text);
    StoredMail arena;
    arena.owner = text.owner;
    arena.subType = MAIL_SYSTEM;
    arena.displayId = 2001;
    // The brace list makes a JSON array, here [18], which is the form `params` must have.
    arena.params = {18};
    arena.createTime = now - 2 * 86400;
    insertMail(call, arena);
    StoredMail gift;
    gift.owner = text.owner;
    gift.kind = MAIL_AWARD;
    gift.title = call.tables().translate("MAIL_SEED_GIFT_TITLE");
    gift.content = call.tables().translate("MAIL_SEED_GIFT_TEXT");
    gift.attach = {{{"item", "mana"}, {"num", 5000}}, {{"item", "crystal"}, {"num", 50}}};
    gift.createTime = now - 7200;
    insertMail(call, gift);
    // Starts as a copy of the arena mail, so it shares its owner, sub type and display id; the
    // lines below replace the rest that differs.
    StoredMail rank = arena;
    rank.kind = MAIL_AWARD;
    rank.params = {25};
    rank.attach = {{{"item", "crystal"}, {"num", 100}}, {{"item", 50001013}, {"num", 2}}};
    rank.createTime = now - 86400;
    insertMail(call, rank);
}

// The operator's mails since the player's last answer light the city's mail point.
void raiseMailFlag(DevCall& call) {
    // Deleting the flag is also the test for it, so each flag is reported in one answer and then
    // gone.
    auto st = call.store().prepare("DELETE FROM mail_flags WHERE player_id = ?");
    st.bind(1, call.player().id());
    st.run();
    // `changes()` tells how many rows the latest insert, update or delete of this connection
    // touched. No other write may come between the delete and this query, or its count would be
    // read instead.
    auto changed = call.store().prepare("SELECT changes()");
    changed.step();
    if (changed.integer(0) > 0) call.addSideBlock("new_mail_flag_", 1);
}

}  // namespace

// Ties the functions above to their message ids. A new mail request needs its line here to be
// reached.
void registerMailHandlers(DevRegistry& r) {
    r.schema(MAIL_SCHEMA);
    r.seed(seedMails);
    r.handle(mid::LOAD_MAIL_LIST, loadMailList);
    r.startUp(mid::LOAD_MAIL_LIST);
    r.handle(mid::READ_MAIL, readMail);
    r.handle(mid::SET_MAIL_READ, setMailRead);
    r.handle(mid::MAIL_ONEKEY, mailOnekey);
    r.afterRequest(raiseMailFlag);
}

}  // namespace ozu::dev
