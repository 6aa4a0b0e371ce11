// The requests an owned pet sends. Each changes the record and the bag only when the server did
// what was asked: an answer carrying an error code is a refusal, whatever the connection reports.
#include <string>

#include "app/core/enum_tables.h"
#include "app/core/enums/skill_index.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/model/backpack.h"
#include "app/model/equip_done_notice.h"
#include "app/model/global_timer.h"
#include "app/model/model_context.h"
#include "app/model/model_manager.h"
#include "app/model/pet.h"
#include "app/model/self_player.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/pet_table.h"

namespace ozu {

namespace {

// Puts "|" between the numbers, so {1, 3} becomes "1|3"; an empty list gives an empty string.
std::string petJoined(const std::vector<int>& list) {
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i) out += (i ? "|" : "") + std::to_string(list[i]);
    return out;
}

}  // namespace

// Hands the answer to the handler together with the pet, so handlers work on that reference and
// capture no this. When no request can go out, the handler runs at once, inside this call, with
// error::ERROR and a null answer.
void Pet::send(int mid, nlohmann::json params,
               std::function<void(Pet&, error, const nlohmann::json&)> onAnswer) {
    // Held weakly, so a pending request does not keep the pet alive.
    std::weak_ptr<Pet> weak = weak_from_this();
    // Only a record the client holds by a shared pointer can hear its answer.
    if (!context_ || weak.expired()) {
        onAnswer(*this, error::ERROR, nullptr);
        return;
    }
    context_->backend().request(
        mid, std::move(params),
        [weak, onAnswer](error err, const nlohmann::json& answer, const nlohmann::json&) {
            // A pet dropped with its account hears nothing more.
            if (auto self = weak.lock()) onAnswer(*self, err, answer);
        });
}

// Does nothing without a bag, for item id 0 or for a count of zero or less. Callers lean on this:
// they turn an unreadable field or a missing price into 0 and pass it on.
void Pet::removeFromBag(long long itemID, long long num) {
    Backpack* b = bag();
    if (b && itemID != 0 && num > 0) b->removeItem(itemID, num);
}

// Success sends a second request, setShow, for the same pet. The caller's callback gets the first
// answer; the outcome of setShow is dropped.
void Pet::clearCD(Callback callback) {
    send(mid::PET_CLEAN_CD, {{"pet_id", petID_}},
         [callback](Pet& pet, error err, const nlohmann::json& answer) {
             if (succeeded(err, answer)) {
                 pet.isShow_ = 1;
                 pet.setShow([](error, const nlohmann::json&) {}, pet.petID_);
             }
             if (callback) callback(err, answer);
         });
}

void Pet::setShow(Callback callback, long long petID) {
    send(mid::PET_SET_SHOW, {{"pet_id", petID}},
         [callback](Pet& pet, error err, const nlohmann::json& answer) {
             if (succeeded(err, answer)) pet.time_.reset();
             if (callback) callback(err, answer);
         });
}

void Pet::evolution(Callback callback) {
    send(mid::PET_EVOLVE, {{"pet_id", petID_}},
         [callback](Pet& pet, error err, const nlohmann::json& answer) {
             if (succeeded(err, answer)) {
                 // The price must be read before star_ rises: from star 2 it is
                 // starLevelSuipian(3), and after the increment it would be that of star 4.
                 pet.removeFromBag(pet.getSuiPianID(), starLevelSuipian(pet.star_ + 1).value_or(0));
                 ++pet.star_;
             }
             if (callback) callback(err, answer);
         });
}

void Pet::feed(const nlohmann::json& params,
               std::function<void(error, const nlohmann::json&, const nlohmann::json&)> callback) {
    // params is copied because the answer may come after feed has returned; the copy names what
    // leaves the bag and goes back to the caller between error and answer.
    send(mid::PET_FEED, params, [callback, params](Pet& pet, error err, const nlohmann::json& answer) {
        if (succeeded(err, answer))
            pet.removeFromBag(readWholeField(params, "item_id").value_or(0),
                              readWholeField(params, "item_num").value_or(0));
        if (callback) callback(err, params, answer);
    });
}

void Pet::equipItems(int slot, Callback callback) {
    Item* item = getEquipByIndex(slot);
    // Fails before anything is sent when the slot has no item, the pet has no valid id or
    // isHasItem denies the slot.
    if (!item || petID_ == INVALID_ID || !isHasItem(slot)) {
        if (callback) callback(error::ERROR, nullptr);
        return;
    }
    send(
        mid::PET_EQUIP, {{"pet_id", petID_}, {"equip_index", slot}},
        [callback, slot](Pet& pet, error err, const nlohmann::json& answer) {
            // A notice counts as success even when the answer is an error: the slot is filled, the
            // piece is taken and the caller is told error::OK.
            const bool notice = equipDoneNotice(*pet.context_, err, answer);
            if (succeeded(err, answer) || notice) {
                pet.equips_[static_cast<std::size_t>(slot - 1)] = 1;
                // Looked up again when the answer comes, as the pointer checked before sending is
                // not carried over. Without a piece the slot is still marked and the event still
                // goes out, but nothing leaves the bag.
                Item* piece = pet.getEquipByIndex(slot);
                if (piece) piece->setCollected();
                pet.context_->dispatcher().dispatchEvent(Event(event::HERO_EQUIP_CHANGED, {{"index", slot}}));
                if (piece) pet.removeFromBag(piece->getTableID(), 1);
            }
            if (callback) callback(notice ? error::OK : err, answer);
        });
}

void Pet::skilllevelUp(const std::vector<int>& colors, Callback callback, const std::vector<int>& counts) {
    if (colors.empty() || counts.empty()) {
        if (callback) callback(error::ERROR, nullptr);
        return;
    }
    send(mid::PET_UPGRADE_ALL_SKILL,
         {{"pet_id", petID_}, {"skill_colors", petJoined(colors)}, {"skill_counts", petJoined(counts)}},
         [callback, colors, counts](Pet& pet, error err, const nlohmann::json& answer) {
             if (succeeded(err, answer) && pet.pets()) {
                 // The stored levels stay as they are; the books are counted from them.
                 double books = 0;
                 // colors and counts pair up by position. Each raise is priced by a level below
                 // the stored one, counting down: at level 10 with a count of 3 the books are
                 // getBookNum(9) + getBookNum(8) + getBookNum(7).
                 for (std::size_t k = 0; k < colors.size() && k < counts.size(); ++k)
                     for (int i = 1; i <= counts[k]; ++i)
                         books += pet.pets()->getBookNum(pet.getSkillLevel(colors[k]) - i);
                 pet.removeFromBag(pet.pets()->skillBookItem(), static_cast<long long>(books));
                 pet.context_->dispatcher().dispatchEvent(Event(event::PET_UPDATE_SKILL_BOOK));
             }
             if (callback) callback(err, answer);
         });
}

void Pet::stoneSummonHero(Callback callback) {
    send(mid::PET_SUMMON, {{"table_id", tableID_}},
         [callback](Pet& pet, error err, const nlohmann::json& answer) {
             if (succeeded(err, answer) && answer.is_object() && answer.contains("table_id")) {
                 // The egg goes first: the fragments stay when one is held.
                 const long long egg = pet.getEgg();
                 Backpack* b = pet.bag();
                 // Settled before populate overwrites the record, so the choice of payment rests
                 // on the pet and bag as they were before the summon.
                 const bool hasEgg = egg != 0 && b && b->getItemNumByID(egg) > 0;
                 // Must precede the payment: the fragment total below is read for the star_ the
                 // record has after this call.
                 pet.populate(answer);
                 if (hasEgg)
                     pet.removeFromBag(egg, 1);
                 else
                     pet.removeFromBag(pet.getSuiPianID(), totalStarSuipian(pet.star_).value_or(0));
                 if (SelfPlayer* p = pet.player()) p->addPet(pet.shared_from_this());
                 ServerTime* clock = pet.context_->serverTime();
                 // time_ becomes what is left of the hatching: birthday_ 1000, a hatch time of 600
                 // and a server time of 1200 leave 400. Without a server time this step is
                 // skipped.
                 if (auto now = clock ? clock->getServerTime() : std::nullopt)
                     pet.time_ = pet.birthday_ + static_cast<long long>(pet.hatchTime()) - *now;
                 if (auto* timer = pet.context_->models().load<GlobalTimer>(ModelType::GLOBAL_TIMER))
                     timer->checkIsMakingChild();
             }
             if (callback) callback(err, answer);
         });
}

// The local half of a color step, run once the server has agreed: it resets the slots, raises
// color_ and may open the skill that belongs to the new color.
void Pet::advanceColor() {
    // Awaken items and empty slots keep their state in the awakening period or once awakened.
    const bool keepAwake = isInAwakingPeriod() || isAwaken();
    for (int slot = 1; slot <= EQUIP_NUM; ++slot) {
        const std::size_t i = static_cast<std::size_t>(slot - 1);
        if (keepAwake) {
            Item* item = getEquipByIndex(slot);
            // Skipping the slot keeps both its equips_ and fumo_ values. Without the pet table no
            // item counts as awaken, so a slot with an item is reset.
            if (!item || (pets() && pets()->isAwakenItem(item->getTableID()))) continue;
        }
        equips_[i] = 0;
        fumo_[i] = 0;
    }
    ++color_;
    for (int slot = 1; slot <= EQUIP_NUM; ++slot)
        if (isEquipped(slot))
            if (Item* item = getEquipByIndex(slot)) item->setCollected();
    if (auto opened = color2Quality(color_)) {
        const int s = static_cast<int>(*opened);
        // A skill already learned keeps its level. One at 0 starts at 1 plus its extra: an extra
        // of 2 gives level 3, none gives 1.
        if (getSkillLevel(s) == 0 && s >= static_cast<int>(SKILL_INDEX::Green) &&
            s <= static_cast<int>(SKILL_INDEX::Purple))
            skillLev_[static_cast<std::size_t>(s - 1)] = 1 + skillExtra(*opened).value_or(0);
    }
}

void Pet::oneKeyPowerUp(Callback callback) {
    send(mid::PET_ONE_KEY_UP, {{"pet_id", petID_}},
         [callback](Pet& pet, error err, const nlohmann::json& answer) {
             if (succeeded(err, answer)) {
                 const double cap = pet.pets() ? pet.pets()->maxPetColor() : MAX_HERO_COLOR;
                 // Below the cap this is the same step as powerUp. At the cap color_ stays and the
                 // slots are filled instead.
                 if (pet.color_ < cap) {
                     pet.advanceColor();
                 } else {
                     const std::vector<int>* list =
                         pet.pets() ? pet.pets()->equipList(pet.table(), pet.color_) : nullptr;
                     // A null list skips the loop, and the length check keeps a list shorter than
                     // EQUIP_NUM from being read past its end.
                     for (int slot = 1; list && slot <= EQUIP_NUM && slot <= static_cast<int>(list->size());
                          ++slot) {
                         const int id = (*list)[static_cast<std::size_t>(slot - 1)];
                         if (id <= 0 || pet.pets()->isAwakenItem(id)) continue;
                         pet.equips_[static_cast<std::size_t>(slot - 1)] = 1;
                         if (Item* item = pet.getEquipByIndex(slot)) item->setCollected();
                     }
                 }
             }
             if (callback) callback(err, answer);
         });
}

// The request carries just the pet id; slots tells which ones to mark when the server agrees.
// Unlike equipItems, this takes nothing from the bag.
void Pet::oneKeyEquip(const std::vector<int>& slots, Callback callback) {
    send(mid::PET_ONE_KEY_EQUIP, {{"pet_id", petID_}},
         [callback, slots](Pet& pet, error err, const nlohmann::json& answer) {
             if (succeeded(err, answer)) {
                 for (int slot : slots) {
                     // equips_ is indexed by slot - 1, so slot 0 would wrap around to a huge
                     // index.
                     if (slot < 1 || slot > EQUIP_NUM) continue;
                     pet.equips_[static_cast<std::size_t>(slot - 1)] = 1;
                     if (Item* item = pet.getEquipByIndex(slot)) item->setCollected();
                     pet.context_->dispatcher().dispatchEvent(
                         Event(event::HERO_EQUIP_CHANGED, {{"index", slot}}));
                 }
             }
             if (callback) callback(err, answer);
         });
}

// The list sent is also the bill, taken from the bag entry by entry on success. An entry without a
// readable id or number costs nothing.
void Pet::selfDrink(const nlohmann::json& items, Callback callback) {
    send(mid::PET_USE_EXP_ITEMS, {{"items", items}, {"pet_id", petID_}},
         [callback, items](Pet& pet, error err, const nlohmann::json& answer) {
             if (succeeded(err, answer) && items.is_array()) {
                 for (const auto& entry : items)
                     pet.removeFromBag(readWholeField(entry, "item_id").value_or(0),
                                       readWholeField(entry, "item_num").value_or(0));
             }
             if (callback) callback(err, answer);
         });
}

void Pet::powerUp(Callback callback) {
    // At the top color nothing is sent and the callback is not run.
    if (color_ >= MAX_HERO_COLOR) return;
    send(mid::PET_ADVANCE, {{"pet_id", petID_}},
         [callback](Pet& pet, error err, const nlohmann::json& answer) {
             if (succeeded(err, answer)) pet.advanceColor();
             if (callback) callback(err, answer);
         });
}

}  // namespace ozu
