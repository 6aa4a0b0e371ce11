#include "app/storage/guild_war_red_point.h"

namespace ozu {

int GuildWarRedPoint::getGuildWarRedPointData() {
    if (step_ != DEFAULT_STEP) return step_;
    SqliteDb* db = file_.open();
    if (!db) return step_;
    Statement select =
        db->prepare("SELECT step FROM guildWarRedPoint WHERE id = 1 ORDER BY rowid DESC LIMIT 1");
    if (select.step()) step_ = static_cast<int>(select.columnInt(0));
    return step_;
}

void GuildWarRedPoint::setGuildWarRedPointData(int data) {
    step_ = data;
    SqliteDb* db = file_.open();
    if (!db) return;
    // The table has no key, so a plain replace would append; the one row is swapped as a whole instead.
    Transaction transaction(*db);
    if (db->exec("DELETE FROM guildWarRedPoint") &&
        db->exec("INSERT INTO guildWarRedPoint (id, step) VALUES (1, ?)", data))
        transaction.commit();
}

}  // namespace ozu
