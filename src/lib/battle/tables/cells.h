#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace battle {

// A cell kept apart from its row: absent when the row is short or the column is
// missing, else its text exactly as stored.
using cell_text = std::optional<std::string>;

// A cell as a row hands it over: the same, but a view of the text the row was read
// from, so it is only good while the row is. Converts to a cell_text to keep it.
class cell_ref {
public:
    cell_ref() = default;
    // A present cell's text never lies at null, even an empty one: it is within the file or a string.
    explicit cell_ref(std::string_view text) : data_(text.data() ? text.data() : ""), size_(text.size()) {}
    // A kept cell read through the same forms; it must outlive the view.
    cell_ref(const cell_text& cell) : cell_ref(cell ? cell_ref(std::string_view(*cell)) : cell_ref()) {}

    bool has_value() const { return data_ != nullptr; }
    explicit operator bool() const { return has_value(); }
    // The text of a present cell.
    std::string_view operator*() const { return {data_, size_}; }
    operator cell_text() const { return has_value() ? cell_text(std::string(data_, size_)) : std::nullopt; }

private:
    const char* data_ = nullptr;  // null for an absent cell
    size_t size_ = 0;
};

// A piece of a list that reads as a number where it can and stays text otherwise.
using num_or_str = std::variant<double, std::string>;

// The whole text as one decimal number (sign, fraction, exponent; blanks around it
// allowed); nothing for anything else.
std::optional<double> to_number(std::string_view text);
std::optional<double> to_number(cell_ref cell);

// Cut at every literal occurrence of the delimiter; empty input or delimiter gives
// an empty list; empty pieces stay.
std::vector<std::string> split2str(std::string_view input, std::string_view delimiter);
// The same pieces as numbers; a piece that is not a number is dropped.
std::vector<double> split2num(std::string_view input, std::string_view delimiter);
// The same pieces, each a number where it reads as one, else its text.
std::vector<num_or_str> split2num_str(std::string_view input, std::string_view delimiter);

// Cell forms used by the readers; an absent cell reads as an empty one.
double cell_number(cell_ref cell, double fallback);
std::optional<double> cell_number(cell_ref cell);
std::string cell_string(cell_ref cell);
// A resource: no value for an empty cell.
std::optional<std::string> cell_resource(cell_ref cell);
std::vector<double> cell_numbers(cell_ref cell);
std::vector<std::string> cell_strings(cell_ref cell);
// A cell of numbers read as whole ids.
std::vector<int> int_list(cell_ref cell);

}  // namespace battle
