#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/tables/rows_by_id.h"
#include "app/tables/table_parser.h"
#include "app/tables/translation_table.h"
#include "lib/battle/tables/table_item.h"

namespace ozu {

// Every item the bag, tips, shops and rewards show. The equipment attributes and running-total
// enchant values are the battle reader's (it parses each row first); this adds texts, kinds,
// prices, icons, the compose tree with its reverse index, pick-one boxes and per-level enchant
// maps. A repeated id or attribute values shorter than their ids stop the load.
class ItemTable : public battle::table_item {
public:
    using LevelMap = std::map<int, double>;  // attribute id -> value

    ItemTable(const TableParser& parser, const TranslationTable& translation);

    bool hasItem(int64_t id) const { return rows_.find(id) != nullptr; }
    const std::vector<int64_t>& ids() const { return rows_.ids(); }

    const std::string& name(int64_t id) const { return rows_.text(id, &Row::name); }
    const std::string& desc1(int64_t id) const { return rows_.text(id, &Row::desc1); }
    const std::string& desc2(int64_t id) const { return rows_.text(id, &Row::desc2); }
    std::optional<double> type(int64_t id) const { return rows_.maybe(id, &Row::type); }
    std::optional<double> subType(int64_t id) const { return rows_.maybe(id, &Row::subType); }
    std::optional<double> level(int64_t id) const { return rows_.maybe(id, &Row::level); }
    std::optional<double> level_visible(int64_t id) const { return rows_.maybe(id, &Row::levelVisible); }
    double useType(int64_t id) const { return rows_.number(id, &Row::useType, 1); }
    // Attribute id -> value of the worn item; an attr_ids of "0" maps attribute 0.
    const LevelMap& attrs(int64_t id) const;
    const std::vector<double>& fumo(int64_t id) const { return rows_.list(id, &Row::fumo); }
    // Per enchant level from 1 up to the first empty one, attribute id -> running-total value.
    // These need an item of the table; another id logs and gives nothing.
    const std::vector<LevelMap>& fumoValuesByKey(int64_t id) const;
    const std::vector<LevelMap>& fumoValuesByLevel(int64_t id) const { return fumoValuesByKey(id); }
    const LevelMap* fumoValuesByLevel(int64_t id, int level) const;
    const std::vector<double>& compose(int64_t id) const { return rows_.list(id, &Row::compose); }
    std::optional<double> compose(int64_t id, size_t index) const;
    const std::vector<double>& composeNum(int64_t id) const { return rows_.list(id, &Row::composeNum); }
    std::optional<double> composeNum(int64_t id, size_t index) const;
    std::optional<double> composeItem(int64_t id) const { return rows_.maybe(id, &Row::composeItem); }
    std::optional<double> itemNum(int64_t id) const { return rows_.maybe(id, &Row::itemNum); }
    std::optional<double> composeMana(int64_t id) const { return rows_.maybe(id, &Row::composeMana); }
    // The items whose recipe names this one, in file order.
    const std::vector<int64_t>& canCompose(int64_t id) const;
    std::optional<double> mana(int64_t id) const { return rows_.maybe(id, &Row::mana); }
    std::optional<double> priceMana(int64_t id) const { return rows_.maybe(id, &Row::priceMana); }
    std::optional<double> energy(int64_t id) const { return rows_.maybe(id, &Row::energy); }
    std::optional<double> moneng(int64_t id) const { return rows_.maybe(id, &Row::moneng); }
    std::optional<double> exp(int64_t id) const { return rows_.maybe(id, &Row::exp); }
    std::optional<double> stack(int64_t id) const { return rows_.maybe(id, &Row::stack); }
    double quality(int64_t id) const { return rows_.number(id, &Row::quality, 0); }
    double heroID(int64_t id) const { return rows_.number(id, &Row::heroId, 0); }
    double fumoMana(int64_t id) const;
    const std::vector<double>& map(int64_t id) const { return rows_.list(id, &Row::map); }
    const std::vector<double>& specialDrops(int64_t id) const { return rows_.list(id, &Row::specialDrops); }
    const std::string* icon(int64_t id) const { return path(id, &Row::icon); }
    const std::string* transparentIcon(int64_t id) const { return path(id, &Row::transparentIcon); }
    const std::string* smallIcon(int64_t id) const { return path(id, &Row::smallIcon); }
    // A pick-one box: choice n shows item chooseGift[n] and grants gift gifts[n].
    const std::vector<double>& gifts(int64_t id) const { return rows_.list(id, &Row::gifts); }
    const std::vector<double>& chooseGift(int64_t id) const { return rows_.list(id, &Row::chooseGift); }
    const std::vector<int64_t>& getItemsByTypes(int type) const;
    // Pet drinks, by fatigue and then by experience, each ascending.
    const std::vector<int64_t>& getPetUseItems() const { return petUseItems_; }

    // 1 for an awakening piece, which no one-key wear puts on; 0 where the cell is missing.
    double isAwakenItem(int64_t id) const { return rows_.number(id, &Row::isAwakenItem, 0); }
    // Columns the table does not carry: every item answers the default.
    double crystal(int64_t) const { return 0; }
    double inscriptId(int64_t) const { return 0; }
    double inscriptSuitId(int64_t) const { return 0; }
    double isAwakenPiece(int64_t) const { return 0; }
    double isDeleteAwakePiece(int64_t) const { return 0; }
    double awakePiece(int64_t) const { return 0; }
    double awakeCompose(int64_t) const { return 0; }
    double isAwakeTwiceItem(int64_t) const { return 0; }
    double petID(int64_t) const { return 0; }
    double skinModel(int64_t) const { return 0; }
    double skinPartner(int64_t) const { return 0; }
    double stylePet(int64_t) const { return 0; }
    // The recycle columns; the shipped table has none of them.
    std::optional<double> resolveEnergy(int64_t id) const { return rows_.maybe(id, &Row::resolveEnergy); }
    std::optional<double> makeTime(int64_t) const { return std::nullopt; }
    std::optional<double> priceCrystal(int64_t) const { return std::nullopt; }
    std::optional<double> magicEnergy(int64_t) const { return std::nullopt; }
    std::optional<double> magicDust(int64_t) const { return std::nullopt; }
    std::optional<double> magicLiquid(int64_t) const { return std::nullopt; }
    std::optional<double> fatigue(int64_t) const { return std::nullopt; }
    const std::vector<double>& resolveResType(int64_t id) const {
        return rows_.list(id, &Row::resolveResType);
    }
    const std::vector<double>& resolveResNum(int64_t id) const { return rows_.list(id, &Row::resolveResNum); }
    const std::vector<double>& makeResType(int64_t) const { return NONE; }
    const std::vector<double>& makeResNum(int64_t) const { return NONE; }
    const std::vector<double>& gainType(int64_t) const { return NONE; }
    const std::vector<double>& hero(int64_t) const { return NONE; }
    const std::vector<double>& canExchangeItem(int64_t) const { return NONE; }
    const std::vector<double>& exchangeNeedItem(int64_t) const { return NONE; }
    const std::vector<double>& exchangeNeedItemNum(int64_t) const { return NONE; }
    bool isScreen(int64_t) const { return false; }

private:
    static const std::vector<double> NONE;

    struct Row {
        std::string name, desc1, desc2, fumoMana, icon, transparentIcon, smallIcon;
        std::optional<double> type, subType, level, levelVisible, useType, composeItem, itemNum, composeMana,
            mana, priceMana, energy, moneng, exp, stack, quality, heroId, resolveEnergy, isAwakenItem;
        std::vector<double> resolveResType, resolveResNum;
        std::vector<double> compose, composeNum, map, specialDrops, fumo, gifts, chooseGift;
        LevelMap attrs;
        std::vector<LevelMap> levels;
    };
    void parse(const TableRow& row, const TranslationTable& translation);
    const std::string* path(int64_t id, std::string Row::*field) const;

    RowsById<Row> rows_;
    std::map<int64_t, std::vector<int64_t>> canComposes_;
    std::map<int, std::vector<int64_t>> typeItems_;
    std::vector<int64_t> petUseItems_;
};

}  // namespace ozu
