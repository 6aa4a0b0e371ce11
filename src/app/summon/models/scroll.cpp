/*
 * Builds a scroll from a JSON record and looks its table row up anew on each question. Where the
 * id has no row, whatever comes from the row falls back to empty text, zero or UNKNOWN. The row
 * source is held by pointer, so it must outlive the scroll.
 */
#include "app/summon/models/scroll.h"

#include "app/core/json_number.h"

namespace ozu {

Scroll::Scroll(const nlohmann::json& record, const ScrollRows& rows)
    : rows_(&rows),
      scrollID_(readWholeField(record, "scroll_id").value_or(0)),
      num_(readWholeField(record, "num")),
      heroID_(readWholeField(record, "hero_id")) {}

std::string Scroll::getName() const {
    return row() ? row()->name : std::string();
}
std::string Scroll::getDesc() const {
    return row() ? row()->desc : std::string();
}

std::string Scroll::getIcon() const {
    if (heroID_) return "images/avatars/" + std::to_string(*heroID_) + ".png";
    return row() ? row()->icon : std::string();
}

int Scroll::getIconStar() const {
    if (!heroID_ || !row()) return 0;
    const auto it = row()->initStar.find(*heroID_);
    return it == row()->initStar.end() ? 0 : it->second;
}

int Scroll::getMinStar() const {
    return row() ? row()->minStar : 0;
}
int Scroll::getMaxStar() const {
    return row() ? row()->maxStar : 0;
}
int Scroll::getPerfectStar() const {
    return row() ? row()->perfectStar : 0;
}

ScrollCostType Scroll::getCostType() const {
    const ScrollRow* r = row();
    if (!r) return ScrollCostType::UNKNOWN;
    if (r->social > 0) return ScrollCostType::SOCIAL;
    if (r->crystal > 0) return ScrollCostType::CRYSTAL;
    // Zero counts as a price here, unlike the two checks above: social 0, crystal 0 and mana 0
    // give MANA at cost 0, while a mana of -1 falls through to UNKNOWN.
    if (r->mana >= 0) return ScrollCostType::MANA;
    return ScrollCostType::UNKNOWN;
}

long long Scroll::getCost() const {
    const ScrollRow* r = row();
    // A missing row makes the type UNKNOWN, so the three cases that read r have a row.
    switch (getCostType()) {
        case ScrollCostType::SOCIAL:
            return r->social;
        case ScrollCostType::CRYSTAL:
            return r->crystal;
        case ScrollCostType::MANA:
            return r->mana;
        case ScrollCostType::UNKNOWN:
            return 0;
    }
    return 0;
}

int64_t Scroll::getHeroPiece() const {
    if (!heroID_ || !row()) return 0;
    const auto it = row()->heroPiece.find(*heroID_);
    return it == row()->heroPiece.end() ? 0 : it->second;
}

}  // namespace ozu
