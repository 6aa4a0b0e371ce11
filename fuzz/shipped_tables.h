#pragma once

#include "lib/battle/tables/battle_tables.h"

namespace fuzz {

// The checkout's battle tables, loaded and checked once per process.
const battle::tables_ptr& shipped_tables();

// Stops the run so the fuzzer keeps the input: a refusal must be a battle_error naming the
// field, and anything else that escapes is a fault.
[[noreturn]] void fault(const char* what);

}  // namespace fuzz
