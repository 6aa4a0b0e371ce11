#include "lib/battle/entity/battle_cli.h"

int main(int argc, char** argv) {
    return battle::battle_main(argc, argv);
}
