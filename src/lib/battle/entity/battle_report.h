#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "lib/battle/entity/command_record.h"
#include "lib/battle/entity/text_buffer.h"
#include "lib/battle/entity/view_command.h"

namespace battle {

// The record of a battle simulated headless and replayed on the client.
struct battle_report {
    std::string model = "[]";  // JSON text: one entry per pawn id, from 1
    const command_record* command = nullptr;
    double hp_cure_rate = 1;
    std::array<int, 3> mp_protect_team{0, 1, 1};  // by team 1..2
    int win_team = 2;
};

// A number as the report writes it: shortest text that reads back the same; -0 as 0.
void append_number(std::string& out, double v);
void append_number(text_buffer& out, double v);
// The report as JSON text, keys in a fixed order so equal battles give equal bytes.
std::string to_json_text(const battle_report& r);
// The same text added to the end of `out`, which keeps what it holds.
void append_json_text(text_buffer& out, const battle_report& r);
// The report's text is report_head, the commands' text, then what append_report_tail
// adds: a writer that has the commands in place already adds only the rest.
inline constexpr std::string_view report_head = "{\"command\":{";
void append_report_tail(text_buffer& out, const battle_report& r);
// A recorded command read back; texts are kept by the given store. A list that is no
// command is refused with a message naming it as `what`.
view_command command_from_json(const nlohmann::json& list, const std::string& what,
                               const std::function<std::string_view(std::string_view)>& keep);

}  // namespace battle
