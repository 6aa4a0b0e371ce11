/*
 * Sends the inscription requests and, once one has succeeded, mirrors some of them in the player's
 * bag. Most methods go through send, which runs an optional bag update before the caller's
 * callback. handleExchangeMaterials makes its own request because it also drives two windows. The
 * remaining methods answer lookups: material counts, icon paths and level names.
 */
#include "app/heroes/models/inscription.h"

#include <map>

#include "app/core/json_number.h"
#include "app/model/backpack.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/item_table.h"
#include "app/tables/misc_table.h"
#include "app/tables/translation_table.h"
#include "app/ui/backpack_host.h"
#include "app/ui/window_manager.h"

namespace ozu {

namespace {

SelfPlayer* inscriptionPlayer(const ModelContext& c) {
    // Only looks up an existing player model, so the result can be null and callers check it.
    return dynamic_cast<SelfPlayer*>(c.models().existing(ModelType::SELF_PLAYER));
}

Backpack* inscriptionBag(const ModelContext& c) {
    SelfPlayer* self = inscriptionPlayer(c);
    return self ? self->getBackpack() : nullptr;
}

}  // namespace

void Inscription::send(int mid, nlohmann::json params, LoadCallback callback,
                       std::function<void(const nlohmann::json&, const nlohmann::json&)> onDone) {
    // Params that are not an object, such as null, are sent as an empty object.
    if (!params.is_object()) params = nlohmann::json::object();
    // Copied before the params are moved into the request; the bag updates read the item ids from
    // this copy, not from the answer.
    nlohmann::json sent = params;
    request(mid, std::move(params),
            [this, sent, callback, onDone](error err, const nlohmann::json& answer, const nlohmann::json&) {
                // The bag is updated first, so the callback already sees the new counts. The
                // callback also runs after a failure, when the update is skipped.
                if (onDone && succeeded(err, answer)) onDone(sent, answer);
                if (callback) callback(err, answer);
            });
}

void Inscription::make(nlohmann::json params, LoadCallback callback) {
    // The empty last argument means no bag update on success; the next four methods work the same
    // way.
    send(mid::INSCRIPTION_MAKE, std::move(params), std::move(callback), {});
}
void Inscription::rebuild(nlohmann::json params, LoadCallback callback) {
    send(mid::INSCRIPTION_REBUILD, std::move(params), std::move(callback), {});
}
void Inscription::saveRedo(nlohmann::json params, LoadCallback callback) {
    send(mid::INSCRIPTION_SAVE_REBUILD, std::move(params), std::move(callback), {});
}
void Inscription::abandonRedo(nlohmann::json params, LoadCallback callback) {
    send(mid::INSCRIPTION_ABANDON_REBUILD, std::move(params), std::move(callback), {});
}
void Inscription::exchangeMaterials(nlohmann::json params, LoadCallback callback) {
    // Sends the same message as handleExchangeMaterials, but with the caller's params, and leaves
    // the bag and the windows alone.
    send(mid::EXCHANGE_MATERIALS, std::move(params), std::move(callback), {});
}

void Inscription::insert(nlohmann::json params, LoadCallback callback) {
    send(mid::INSCRIPTION_INSERT, std::move(params), std::move(callback),
         [this](const nlohmann::json& sent, const nlohmann::json&) {
             // Looked up when the answer arrives, not when the request is sent, since the player
             // model may have changed in between.
             Backpack* bag = inscriptionBag(context());
             if (!bag) return;
             if (auto id = readWholeField(sent, "item_id")) bag->removeItem(*id, 1);
             // Lowered where held; the bag drops an emptied stack, as it does everywhere.
             if (auto id = readWholeField(sent, "replace_item_id"); id && bag->getItemByID(*id)) {
                 const long long held = bag->getItemNumByID(*id);
                 // The check above keeps the count from going below 0; a count of 1 becomes 0.
                 if (held > 0) bag->setItemNumByID(*id, held - 1);
             }
         });
}

void Inscription::remove(nlohmann::json params, LoadCallback callback) {
    send(mid::INSCRIPTION_REMOVE, std::move(params), std::move(callback),
         [this](const nlohmann::json& sent, const nlohmann::json&) {
             Backpack* bag = inscriptionBag(context());
             // The removed inscription comes back to the bag as one piece.
             if (auto id = readWholeField(sent, "item_id"); bag && id) bag->addItemsByID(*id, 1);
         });
}

void Inscription::resolve(nlohmann::json params, LoadCallback callback) {
    send(mid::INSCRIPTION_RESOLVE, std::move(params), std::move(callback),
         [this](const nlohmann::json& sent, const nlohmann::json&) {
             Backpack* bag = inscriptionBag(context());
             auto id = readWholeField(sent, "item_id");
             auto num = readWholeField(sent, "resolve_num");
             // Takes away as many pieces as were sent for resolving; a missing, zero or negative
             // number changes nothing.
             if (bag && id && num && *num > 0) bag->removeItem(*id, *num);
         });
}

void Inscription::handleExchangeMaterials(LoadCallback callback) {
    Backpack* bag = inscriptionBag(context());
    const MiscTable* misc = context().tables().misc.get();
    const std::vector<double>* ids = misc ? misc->getNumbers(EXCHANGE_MATERIALS_KEY) : nullptr;
    std::map<long long, long long> held;
    // The loop condition also covers a missing bag or list: the map then stays empty and the
    // method returns below.
    for (std::size_t i = 0; bag && ids && i < ids->size(); ++i) {
        const long long id = static_cast<long long>((*ids)[i]);
        if (const long long n = bag->getItemNumByID(id); n > 0) held[id] = n;
    }
    // With nothing to exchange, no request goes out and the callback is not called.
    if (held.empty()) return;
    request(mid::EXCHANGE_MATERIALS, nlohmann::json::object(),
            [this, held, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                // A successful answer without currency_change leaves the bag and the windows
                // untouched.
                if (succeeded(err, answer) && answer.is_object() && answer.contains("currency_change")) {
                    // The bag is emptied before the windows are touched, so an open backpack
                    // refreshes against the new counts. The map supplies just the ids; the amount
                    // removed is what the bag holds at this moment.
                    if (Backpack* b = inscriptionBag(context()))
                        for (const auto& [id, num] : held) b->removeItem(id, b->getItemNumByID(id));
                    if (WindowManager* w = context().windows()) {
                        // The cast gives null when the window is not open or is not a
                        // BackpackHost, and the refresh is skipped.
                        if (auto* open = dynamic_cast<BackpackHost*>(w->getWindow("backpack").get()))
                            open->refreshDisplayOptionAfterSell();
                    }
                    if (WindowManager* w = context().windows())
                        w->openWindow("exchange_material", {{"currency_change", answer["currency_change"]}});
                }
                if (callback) callback(err, answer);
            });
}

long long Inscription::getMaterialNumByID(long long materialID) const {
    SelfPlayer* self = inscriptionPlayer(context());
    if (!self) return 0;
    // These three ids are counted in fields of the player, not in the bag, and any other id gives
    // 0. getMaterialIconPath singles out the same three, so a new one belongs in both switches.
    switch (materialID) {
        case 19:
            return self->degreeCer;
        case 20:
            return self->graduateCer;
        case 21:
            return self->patentCer;
        default:
            return 0;
    }
}

std::string Inscription::getMaterialIconPath(long long materialID) const {
    switch (materialID) {
        case 19:
            return "images/icon/eco/erudition_star.png";
        case 20:
            return "images/icon/eco/model_star.png";
        case 21:
            return "images/icon/eco/green_star.png";
        default: {
            // Other ids take their icon from the item table, or an empty path when the table or
            // the icon is missing.
            const ItemTable* items = context().tables().item.get();
            const std::string* icon = items ? items->icon(materialID) : nullptr;
            return icon ? *icon : std::string();
        }
    }
}

std::string Inscription::levelName(int level) const {
    const TranslationTable* tr = context().tables().translation.get();
    if (!tr || level < 1) return {};
    const std::string& all = tr->translation("INSCRIPTION_BUTTON_LEVEL_NAME");
    std::size_t start = 0;
    // Walks the comma-separated names, counting from 1. For "A,B,C", level 2 starts at position 2
    // and returns "B"; level 4 runs out of commas and returns an empty string.
    for (int n = 1;; ++n) {
        const std::size_t comma = all.find(',', start);
        // Tested before the end check, because the last name has no comma after it.
        if (n == level)
            return all.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (comma == std::string::npos) return {};
        start = comma + 1;
    }
}

}  // namespace ozu
