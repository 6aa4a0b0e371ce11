#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/tables/table_parser.h"

namespace ozu {

// One story script, the table "story" followed by its id, read once when made: lookups by line id.
// A script that does not exist or cannot be read has no lines.
class StoryDataTable {
public:
    StoryDataTable(const TableParser& parser, int64_t storyID);

    // The table's name; built from the integer id alone.
    static std::string tableName(int64_t storyID);

    // The smallest line id; 0 for a script without rows.
    int64_t startIndex() const { return startIndex_; }
    // Rows read, a repeated id counted each time.
    int getDialogNum() const { return rows_; }
    bool hasStoryID(int64_t id) const { return lines_.count(id) != 0; }

    const std::string* name(int64_t id) const;
    const std::string* icon(int64_t id) const;
    std::optional<double> position(int64_t id) const;
    const std::string* text(int64_t id) const;
    const std::string* face(int64_t id) const;
    // The `sound` cell; no shipped script has the column, so none.
    const std::string* sound(int64_t id) const;
    // 0 when empty or absent.
    double trends(int64_t id) const;
    // -1 when empty or absent.
    double time(int64_t id) const;
    // 0 when empty or absent.
    double functions(int64_t id) const;
    // Every backslash followed by "n" as a line break.
    static std::string decodeString(const std::string& text);

private:
    struct Line {
        std::string name, img, dialog, expression;
        std::optional<std::string> sound;
        std::optional<double> position, trends, time, functions;
    };
    const Line* line(int64_t id) const;

    std::map<int64_t, Line> lines_;
    int rows_ = 0;
    int64_t startIndex_ = 0;
};

}  // namespace ozu
