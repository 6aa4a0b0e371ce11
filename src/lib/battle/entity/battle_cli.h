#pragma once

#include <memory>

namespace battle {

class battle_tables;

// The ozu-battle program: fight requests in, results out. See --help.
// When `keep_tables` is given, the loaded tables are also held there, so that a caller about
// to exit can leave them to the process's end instead of freeing them.
int battle_main(int argc, char** argv, std::shared_ptr<const battle_tables>* keep_tables = nullptr);

}  // namespace battle
