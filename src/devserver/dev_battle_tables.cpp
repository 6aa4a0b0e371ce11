/*
 * Loads a folder's battle tables on first request and keeps them for later callers; the lock is
 * held while loading, so simultaneous requests share one load.
 */
#include "devserver/dev_battle_tables.h"

#include <map>
#include <mutex>

namespace ozu::dev {

battle::tables_ptr battleTables(const std::filesystem::path& dir) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, battle::tables_ptr> loaded;
    std::lock_guard lock(mutex);
    battle::tables_ptr& tables = loaded[dir];
    if (!tables) tables = battle::load_battle_tables(dir);
    return tables;
}

}  // namespace ozu::dev
