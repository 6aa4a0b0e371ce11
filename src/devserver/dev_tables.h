#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ozu::dev {

// One shipped data table: its keys and its rows by the first column, cells kept as text.
class DevTable {
public:
    DevTable() = default;
    // An absent file gives an empty table.
    static DevTable load(const std::filesystem::path& file);

    bool empty() const { return rows_.empty(); }
    bool has(std::string_view id) const { return rows_.count(std::string(id)) > 0; }
    bool has(long long id) const { return has(std::to_string(id)); }
    // The cell of a row's column; nothing for a missing row or column.
    std::optional<std::string> text(std::string_view id, std::string_view column) const;
    std::optional<double> number(std::string_view id, std::string_view column) const;
    std::optional<double> number(long long id, std::string_view column) const {
        return number(std::to_string(id), column);
    }
    // Row ids in file order.
    const std::vector<std::string>& ids() const { return order_; }

private:
    std::map<std::string, int, std::less<>> columns_;
    std::map<std::string, std::vector<std::string>, std::less<>> rows_;
    std::vector<std::string> order_;
};

// The whole numbers of a cell joined by "|" ("21|22|23"); empty pieces are skipped.
std::vector<long long> splitNumbers(std::string_view text);
// The other way: "21|22|23".
std::string joinNumbers(const std::vector<long long>& numbers);

// The tables the development server's rules read, from a folder of shipped tables.
class DevTables {
public:
    explicit DevTables(std::filesystem::path dir);

    // A table by name, loaded on first use; empty when it does not ship.
    const DevTable& table(std::string_view name) const;

    // The misc table's number under a key.
    std::optional<double> misc(std::string_view key) const;
    // The text the client shows for a message code (its translation), empty when none.
    std::string messageText(long long code) const;
    std::string translate(std::string_view key) const;

    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    mutable std::mutex mutex_;
    mutable std::map<std::string, DevTable, std::less<>> tables_;
};

// The price of the day's n-th use of a thing the refresh_cost table prices (its column); past the
// table's last row, the last price.
std::optional<long long> usePrice(const DevTables& tables, std::string_view column, long long use);

}  // namespace ozu::dev
