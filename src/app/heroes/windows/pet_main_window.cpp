/*
 * Pages through a list of pets handed over as JSON, showing one at a time. willOpen keeps the
 * usable entries in pets_ and wires the two buttons; from then on each page change goes through
 * show(), which clamps the position and redraws everything. current_ counts from 1, and 0 means
 * there are no pets.
 */
#include "app/heroes/windows/pet_main_window.h"

#include <algorithm>

#include "app/app_context.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/helpers/installed_pictures.h"
#include "app/model/json_fields.h"
#include "app/pictures/borders.h"
#include "app/tables/app_tables.h"
#include "app/tables/hero_table.h"
#include "app/tables/pet_table.h"
#include "app/translate.h"
#include "app/ui/widgets/font_type_text.h"
#include "engine/nodes/label.h"

namespace ozu {

// Looks in the pet table first, then in the hero table, and falls back to the window's title. An
// empty name counts as missing.
std::string PetMainWindow::petName(long long tableId) {
    const int id = static_cast<int>(tableId);
    if (hasApp()) {
        const AppTables& t = app().tables();
        if (t.pet && t.pet->hasID(id) && !t.pet->name(id).empty()) return t.pet->name(id);
        if (t.hero && !t.hero->name(id).empty()) return t.hero->name(id);
    }
    return tr("TITLE_PET_MAIN");
}

void PetMainWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    const nlohmann::json& list = jsonField(params, "heros");
    // Anything but an array is treated as an empty list. Entries that are not objects are dropped,
    // so positions count only the kept ones.
    for (const nlohmann::json& pet : list.is_array() ? list : nlohmann::json::array())
        if (pet.is_object()) pets_.push_back(pet);
    setStringByType(*require<engine::Label>("title"), tr("TITLE_PET_MAIN"), wire(fontType::YELLOW_LIGHT));
    onRelease(require("prev_btn"), [this] { show(current_ - 1); });
    onRelease(require("next_btn"), [this] { show(current_ + 1); });
    const long long first = readWholeField(params, "current").value_or(0);
    // The range is checked before narrowing to int; a missing or outside position opens the first
    // pet.
    show(first >= 1 && first <= static_cast<long long>(pets_.size()) ? static_cast<int>(first) : 1);
}

// Callers may pass a position past either end: with three pets, 0 becomes 1 and 4 becomes 3.
void PetMainWindow::show(int position) {
    const int count = static_cast<int>(pets_.size());
    current_ = count == 0 ? 0 : std::clamp(position, 1, count);
    // Each button hides at its end of the list, and both hide when it is empty.
    require("prev_btn")->setVisible(current_ > 1);
    require("next_btn")->setVisible(current_ < count);
    engine::NodePtr avatar = require("pet_avatar");
    avatar->removeAllChildren();
    auto label = [this](const char* node, const std::string& text, fontType font) {
        setStringByType(*require<engine::Label>(node), text, wire(font));
    };
    // Without pets the texts are blanked, and the return keeps the index below from going under
    // zero.
    if (current_ == 0) {
        for (const char* node : {"pet_name", "pet_level", "pet_exp", "pet_index"})
            label(node, "", fontType::TEXT);
        return;
    }
    const nlohmann::json& pet = pets_[static_cast<std::size_t>(current_ - 1)];
    const long long tableId = readWholeField(pet, "table_id").value_or(0);
    AvatarBorderParams card;
    card.container = avatar;
    card.hero = static_cast<int>(tableId);
    // Missing fields get defaults: color 1, star 0, level 1 and, further down, exp 0.
    card.color = static_cast<double>(readWholeField(pet, "color").value_or(1));
    card.star = static_cast<int>(readWholeField(pet, "star").value_or(0));
    card.level = static_cast<int>(readWholeField(pet, "lev").value_or(1));
    setAvatarBorder(card, installedPictureSources());
    label("pet_name", petName(tableId), fontType::YELLOW_LIGHT);
    label("pet_level", tr("LV") + std::to_string(readWholeField(pet, "lev").value_or(1)), fontType::TEXT);
    label("pet_exp", tr("EXP", true) + std::to_string(readWholeField(pet, "exp").value_or(0)),
          fontType::TEXT);
    label("pet_index", std::to_string(current_) + "/" + std::to_string(count), fontType::TEXT);
}

}  // namespace ozu
