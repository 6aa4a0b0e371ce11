// Redeem codes: a small table of codes and their gifts, each code taken once per player.
#include "app/net/message_ids.h"
#include "devserver/dev_call.h"
#include "devserver/dev_items.h"
#include "devserver/dev_registry.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "devserver/dev_tables.h"

namespace ozu::dev {

namespace {

// The codes are the server's own: the shipped tables have none. Each gift is an award list.
const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS redeem_codes(code TEXT PRIMARY KEY, awards TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS redeemed_codes(player_id INTEGER NOT NULL, code TEXT NOT NULL,
    time INTEGER NOT NULL, PRIMARY KEY(player_id, code));
INSERT OR IGNORE INTO redeem_codes(code, awards) VALUES
    ('WELCOME2026', '[{"table_id": -1, "item_num": 100}, {"table_id": 40001011, "item_num": 2}]'),
    ('SURVIVOR', '[{"table_id": -2, "item_num": 5000}, {"table_id": 50001121, "item_num": 1}]'),
    ('倖存者禮包', '[{"table_id": 40001012, "item_num": 1}]');
)sql";

// The client cuts a code to this many characters.
constexpr std::size_t MOST_BYTES = 20 * 4;

nlohmann::json redeem(DevCall& call) {
    const std::string code = call.text("code");
    if (code.empty() || code.size() > MOST_BYTES) call.refuse(code::BAD_REQUEST);
    auto find = call.store().prepare("SELECT awards FROM redeem_codes WHERE code = ?");
    find.bind(1, code);
    if (!find.step()) throw DevRefusal(code::BAD_REQUEST, call.tables().translate("INVALID_CODE"));
    nlohmann::json awards = nlohmann::json::parse(find.text(0), nullptr, false);
    if (!awards.is_array()) call.refuse(code::UNKNOWN);

    auto used = call.store().prepare("SELECT 1 FROM redeemed_codes WHERE player_id = ? AND code = ?");
    used.bind(1, call.player().id()).bind(2, code);
    if (used.step()) call.refuse(code::ALREADY_CLAIMED);
    auto mark = call.store().prepare("INSERT INTO redeemed_codes(player_id, code, time) VALUES(?, ?, ?)");
    mark.bind(1, call.player().id()).bind(2, code).bind(3, call.now());
    mark.run();

    grantAwards(call, awards);
    // The client shows currencies by their own fields.
    for (auto& award : awards)
        if (award.value("table_id", 0LL) == -1) award["crystal"] = award["item_num"];
    return {{"awards", awards}};
}

}  // namespace

void registerRedeemHandlers(DevRegistry& r) {
    r.schema(SCHEMA);
    r.handle(mid::REDEEM_CODE, redeem);
}

}  // namespace ozu::dev
