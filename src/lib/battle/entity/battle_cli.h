#pragma once

namespace battle {

// The ozu-battle program: fight requests in, results out. See --help.
int battle_main(int argc, char** argv);

}  // namespace battle
