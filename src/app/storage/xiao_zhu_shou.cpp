/*
 * The constructor reads one row from the database into public fields, and persist() writes them
 * all back, so callers change a field first and save afterwards. When the database does not open,
 * the defaults stand and persist() does nothing.
 */
#include "app/storage/xiao_zhu_shou.h"

namespace ozu {

XiaoZhuShou::XiaoZhuShou(DbFile& file) : file_(file) {
    xiaoZhuShouID = 0;
    if (SqliteDb* db = file_.open()) {
        Statement select = db->prepare(
            "SELECT xiaoZhuShouID, noShowEvent, banners, latestEventTime, noEventTime FROM xiaoZhuShou LIMIT "
            "1");
        if (select.step()) {
            xiaoZhuShouID = select.columnInt(0);
            noShowEvent = select.columnInt(1);
            banners = select.columnText(2);
            latestEventTime = select.columnInt(3);
            noEventTime = select.columnInt(4);
        }
    }
    // Covers an absent row as well as a stored 0, since the 0 set above survives both.
    if (xiaoZhuShouID == 0) xiaoZhuShouID = DEFAULT_ID;
    loaded_ = true;
}

void XiaoZhuShou::persist() {
    if (!loaded_) return;
    SqliteDb* db = file_.open();
    if (!db) return;
    db->exec(
        "INSERT OR REPLACE INTO xiaoZhuShou (id, xiaoZhuShouID, noShowEvent, banners, latestEventTime, "
        "noEventTime) "
        "VALUES (0, ?, ?, ?, ?, ?)",
        xiaoZhuShouID, noShowEvent, banners, latestEventTime, noEventTime);
}

}  // namespace ozu
