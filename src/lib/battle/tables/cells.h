#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace battle {

// A cell as the battle reader hands it over: absent when the row is short or the
// column is missing, else its text exactly as stored.
using cell_text = std::optional<std::string>;

// A piece of a list that reads as a number where it can and stays text otherwise.
using num_or_str = std::variant<double, std::string>;

// The whole text as one decimal number (sign, fraction, exponent; blanks around it
// allowed); nothing for anything else.
std::optional<double> to_number(std::string_view text);
std::optional<double> to_number(const cell_text& cell);

// Cut at every literal occurrence of the delimiter; empty input or delimiter gives
// an empty list; empty pieces stay.
std::vector<std::string> split2str(std::string_view input, std::string_view delimiter);
// The same pieces as numbers; a piece that is not a number is dropped.
std::vector<double> split2num(std::string_view input, std::string_view delimiter);
// The same pieces, each a number where it reads as one, else its text.
std::vector<num_or_str> split2num_str(std::string_view input, std::string_view delimiter);

// Cell forms used by the readers; an absent cell reads as an empty one.
double cell_number(const cell_text& cell, double fallback);
std::optional<double> cell_number(const cell_text& cell);
std::string cell_string(const cell_text& cell);
// A resource: no value for an empty cell.
std::optional<std::string> cell_resource(const cell_text& cell);
std::vector<double> cell_numbers(const cell_text& cell);
std::vector<std::string> cell_strings(const cell_text& cell);

}  // namespace battle
