/*
 * Loads one story script into a map of lines and answers queries by line id. The constructor does
 * all the reading and also tracks the row count and the smallest id. Nothing changes after it, so
 * pointers from the getters stay good as long as the table lives. The cell getters go through
 * `line`, which gives null for an unknown id, and each turns that into its own default.
 */
#include "app/tables/story_data_table.h"

#include <algorithm>

#include "app/core/script_error.h"
#include "app/tables/table_row.h"
#include "engine/base/log.h"

namespace ozu {

std::string StoryDataTable::tableName(int64_t storyID) {
    return "story" + std::to_string(storyID);
}

StoryDataTable::StoryDataTable(const TableParser& parser, int64_t storyID) {
    try {
        parser.parse(tableName(storyID), [this](const TableRow& row) {
            const int64_t id = row.key("id");
            Line& l = lines_[id];
            // Clears what an earlier row with this id left: `sound` is set only when the cell
            // exists, so an old one would otherwise stay.
            l = Line{};
            l.name = row.text("name");
            l.img = row.text("img");
            l.dialog = row.text("dialog");
            l.expression = row.text("expression");
            if (const std::string* cell = row.has("sound") ? row.find("sound") : nullptr) l.sound = *cell;
            l.position = row.number("position");
            l.trends = row.number("trends");
            l.time = row.number("time");
            l.functions = row.number("functions");
            ++rows_;
            // 0 stands for no row yet; ids 5, 3, 8 give 5, then 3, then 3.
            startIndex_ = startIndex_ == 0 ? id : std::min(startIndex_, id);
        });
    } catch (const ScriptError& e) {
        // A missing or broken script plays as one without lines: it ends at once.
        engine::log(std::string("story ") + std::to_string(storyID) + ": " + e.what());
        // Rows read before the error are already stored, so all three members are reset together;
        // otherwise half a script would remain.
        lines_.clear();
        rows_ = 0;
        startIndex_ = 0;
    }
}

const StoryDataTable::Line* StoryDataTable::line(int64_t id) const {
    auto it = lines_.find(id);
    return it == lines_.end() ? nullptr : &it->second;
}

const std::string* StoryDataTable::name(int64_t id) const {
    const Line* l = line(id);
    return l ? &l->name : nullptr;
}

const std::string* StoryDataTable::icon(int64_t id) const {
    const Line* l = line(id);
    return l ? &l->img : nullptr;
}

std::optional<double> StoryDataTable::position(int64_t id) const {
    const Line* l = line(id);
    return l ? l->position : std::nullopt;
}

const std::string* StoryDataTable::text(int64_t id) const {
    const Line* l = line(id);
    return l ? &l->dialog : nullptr;
}

const std::string* StoryDataTable::face(int64_t id) const {
    const Line* l = line(id);
    return l ? &l->expression : nullptr;
}

const std::string* StoryDataTable::sound(int64_t id) const {
    const Line* l = line(id);
    return l && l->sound ? &*l->sound : nullptr;
}

double StoryDataTable::trends(int64_t id) const {
    const Line* l = line(id);
    return l && l->trends ? *l->trends : 0;
}

double StoryDataTable::time(int64_t id) const {
    const Line* l = line(id);
    return l && l->time ? *l->time : -1;
}

double StoryDataTable::functions(int64_t id) const {
    const Line* l = line(id);
    return l && l->functions ? *l->functions : 0;
}

// Scans left to right and skips the `n` after a match: the four characters a, backslash, n, b come
// out as a, line break, b. A backslash before anything else, or at the end, is copied as it is.
std::string StoryDataTable::decodeString(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace ozu
