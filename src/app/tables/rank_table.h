#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"
#include "app/tables/translation_table.h"

namespace ozu {

// The kinds of rank list: row n (in file order) is rank list n, grouped by `type` in the window.
class RankTable {
public:
    struct Info {
        int64_t id;
        std::string name;
        double type;
        bool isRealtime;
    };

    RankTable(const TableParser& parser, const TranslationTable& translation);

    const std::vector<int64_t>& getIds() const { return rows_.ids(); }
    const std::string* name(int64_t id) const;
    // Asked from the server every time it is shown; an empty cell counts as 0.
    bool isRealtime(int64_t id) const { return rows_.number(id, &Row::isRealtime, 0) == 1; }
    // The group; an empty cell counts as 1, nothing without a row.
    std::optional<double> rankType(int64_t id) const;
    // Offered in its group; an empty cell counts as 1.
    bool isShow(int64_t id) const;
    // One record per row in file order, built on the first call.
    const std::vector<Info>& getInfos() const;
    // The n-th record from 1; nothing past the end.
    const Info* getInfoByIndex(size_t n) const;

private:
    struct Row {
        std::string name;
        std::optional<double> isRealtime, type, isShow;
    };
    RowsById<Row> rows_;
    mutable std::vector<Info> infos_;
};

// The special ways of obtaining an item (shops, march, camp, first charge), shown with an icon.
class HeroGetWayTable {
public:
    HeroGetWayTable(const TableParser& parser, const TranslationTable& translation);

    const std::string& getIcon(int64_t id) const { return rows_.text(id, &Row::icon); }
    const std::string& getTranslation(int64_t id) const { return rows_.text(id, &Row::text); }
    size_t getTotalWay() const { return rows_.ids().size(); }
    const std::vector<int64_t>& ids() const { return rows_.ids(); }

private:
    struct Row {
        std::string icon, text;
    };
    RowsById<Row> rows_;
};

}  // namespace ozu
