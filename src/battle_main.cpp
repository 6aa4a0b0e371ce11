#include "lib/battle/entity/battle_cli.h"
#include "lib/battle/tables/battle_tables.h"

int main(int argc, char** argv) {
    // The process ends with the answers, so its tables are left to the exit: freeing them
    // node by node took about 1 ms after the last answer. The owner is never destroyed, so
    // the tables stay reachable and a leak check does not report them.
    static auto* const tables_until_exit = new battle::tables_ptr;
    return battle::battle_main(argc, argv, tables_until_exit);
}
