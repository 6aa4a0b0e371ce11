/*
 * Works out which game functions are open to a player. The constructor splits each level cell into
 * a kind and a value and stores the value in the matching requirement field. The getters supply
 * defaults for fields left unset, and is_open compares the player's numbers with what those
 * getters return. The two list methods read the stored fields directly, so defaults do not reach
 * them. Names and descriptions are translated during loading, so the translation table has to be
 * ready before this one is built.
 */
#include "app/tables/function_open_table.h"

#include "app/core/cell_functions.h"

namespace ozu {

FunctionOpenTable::FunctionOpenTable(const TableParser& parser, const TranslationTable& translation) {
    parser.parse("function", [&](const TableRow& row) {
        Row& r = rows_.replace(row.key("id"));
        r.name = translation.translation(row.text("name"));
        r.desc = translation.translation(row.text("desc"));
        r.image = row.text("images");
        // The first number selects the kind of requirement and the second is its value: "2|30"
        // stores stage 30 and leaves level unset, which then reads as 1.
        std::vector<double> req = splitToNumber(row.text("level"), "|");
        if (req.size() >= 2) {
            // Numbers after the value are not read.
            const double kind = req[0], value = req[1];
            // Three kinds share the level field. A kind that no branch handles stores nothing, so
            // just the default level of 1 applies.
            if (kind == 1 || kind == 6 || kind == 7) {
                r.level = value;
            } else if (kind == 2) {
                r.stage = value;
            } else if (kind == 3) {
                r.vip = value;
            }
        } else {
            // Also reached by a cell with a single number; that number is dropped.
            r.energy = DEFAULT_ENERGY;
        }
        r.condition = row.number("condition").value_or(0);
        r.icon = row.number("icon").value_or(0);
        r.isOnLevelupWnd = row.number("is_on_levelup_wnd").value_or(0);
    });
}

const std::string* FunctionOpenTable::name(int64_t id) const {
    return rows_.ptr(id, &Row::name);
}
const std::string* FunctionOpenTable::desc(int64_t id) const {
    return rows_.ptr(id, &Row::desc);
}
const std::string* FunctionOpenTable::image(int64_t id) const {
    return rows_.ptr(id, &Row::image);
}

double FunctionOpenTable::level(int64_t id) const {
    return rows_.number(id, &Row::level, 1);
}
double FunctionOpenTable::stage(int64_t id) const {
    return rows_.number(id, &Row::stage, 0);
}
double FunctionOpenTable::vip(int64_t id) const {
    return rows_.number(id, &Row::vip, 0);
}
double FunctionOpenTable::energy(int64_t id) const {
    return rows_.number(id, &Row::energy, 0);
}

double FunctionOpenTable::condition(int64_t id) const {
    return rows_.value(id, &Row::condition, 0);
}
double FunctionOpenTable::icon(int64_t id) const {
    return rows_.value(id, &Row::icon, 0);
}
double FunctionOpenTable::isOnLevelupWnd(int64_t id) const {
    return rows_.value(id, &Row::isOnLevelupWnd, 0);
}

bool FunctionOpenTable::is_open(int64_t id, double level, double stage, double vip, double energy) const {
    // A requirement of 0 or less counts as met whatever the player has, which is how unset stage,
    // vip and energy drop out. With "2|30" the player needs stage 30 and the default level 1;
    // stage 29 answers false.
    auto unmet = [](double required, double have) { return required > 0 && have < required; };
    return !(unmet(this->level(id), level) || unmet(this->stage(id), stage) || unmet(this->vip(id), vip) ||
             unmet(this->energy(id), energy));
}

bool FunctionOpenTable::show_tip(int64_t id, double level) const {
    const Row* row = rows_.find(id);
    if (!row) {
        logMissingRow("function", "show_tip", id);
        return false;
    }
    // A condition of 0, also stored for a cell without a number, means the tip never shows. A
    // condition of 10 answers false at level 9 and true from level 10 on.
    return row->condition > 0 && row->condition <= level;
}

bool FunctionOpenTable::show_icon(int64_t id, double level) const {
    const Row* row = rows_.find(id);
    if (!row) {
        logMissingRow("function", "show_icon", id);
        return false;
    }
    return row->icon > 0 && row->icon <= level;
}

std::vector<int64_t> FunctionOpenTable::getAllOpenIDByStageID(double stageID) const {
    std::vector<int64_t> out;
    // Goes over distinct ids so that a repeated id is listed once.
    for (int64_t id : rows_.distinctIds()) {
        const Row& r = *rows_.find(id);
        if (r.stage && *r.stage > 0 && *r.stage <= stageID) out.push_back(id);
    }
    return out;
}

std::vector<int64_t> FunctionOpenTable::getAllOpenIDByLevel(double level) const {
    std::vector<int64_t> out;
    for (int64_t id : rows_.distinctIds()) {
        const Row& r = *rows_.find(id);
        // The field is tested before it is read because functions with another kind of requirement
        // have no level stored.
        if (r.level && *r.level > 0 && *r.level <= level) out.push_back(id);
    }
    return out;
}

}  // namespace ozu
