// The item bag, the item requests and the smaller collections of the player.
#include <set>

#include "app/core/enums/scroll_id.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/item_table.h"
#include "engine/base/log.h"

namespace ozu {

namespace {

using Removal = std::vector<std::pair<long long, long long>>;

// {item_id, item_num} of a request; nothing when either is missing.
std::optional<std::pair<long long, long long>> itemAndNum(const nlohmann::json& r) {
    auto id = readWholeField(r, "item_id");
    auto num = readWholeField(r, "item_num");
    if (!id || !num) return std::nullopt;
    return std::pair{*id, *num};
}

Removal removalOf(const nlohmann::json& params) {
    Removal out;
    if (auto one = itemAndNum(params)) out.push_back(*one);
    if (params.is_object() && params.contains("items") && params["items"].is_array()) {
        for (const auto& r : params["items"]) {
            if (auto one = itemAndNum(r)) out.push_back(*one);
        }
    }
    return out;
}

// The experience items the server took: the answer's list when it names one (it takes no more
// than the hero's cap has room for), else what was sent.
Removal expItemsTaken(const nlohmann::json& answer, const Removal& sent) {
    if (!answer.is_object() || !answer.contains("items") || !answer["items"].is_array()) return sent;
    return removalOf(nlohmann::json{{"items", answer["items"]}});
}

// A map from numeric keys to numbers; other keys are skipped.
std::map<long long, long long> numberMap(const nlohmann::json& answer,
                                         const std::set<long long>& excluded = {}) {
    std::map<long long, long long> out;
    if (!answer.is_object()) return out;
    for (const auto& [key, value] : answer.items()) {
        auto id = wholeNumber(key);
        if (!id || excluded.count(*id)) continue;
        if (auto num = readWhole(value, "collection count")) out[*id] = *num;
    }
    return out;
}

}  // namespace

void SelfPlayer::onBackpackEvent_(Event& event) {
    const nlohmann::json& answer = event.params;
    if (!answer.is_object() || isRefusal(answer)) return;
    if (!backpack_) {
        backpack_ = std::make_unique<Backpack>(*context().tables().item, [this] { return now(); });
    }
    backpack_sort_type = readWholeField(answer, "sort_type").value_or(backpack_sort_type);
    backpack_->populate(answer);
}

void SelfPlayer::loadBackpack(ResultCallback callback) {
    if (backpackLoaded_) {
        if (callback) callback(error::OK);
        return;
    }
    request(mid::LOAD_BACKPACK, nlohmann::json::object(),
            [this, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (succeeded(err, answer)) backpackLoaded_ = true;
                if (callback) callback(err);
            });
}

void SelfPlayer::bagRequest(int mid, nlohmann::json params, Removal removed, std::function<void()> callback,
                            std::function<void()> failed) {
    request(mid, std::move(params),
            [this, removed = std::move(removed), callback, failed](error err, const nlohmann::json& answer,
                                                                   const nlohmann::json&) {
                if (!succeeded(err, answer)) {
                    if (failed) failed();
                    return;
                }
                if (backpack_) {
                    for (const auto& [id, num] : removed) backpack_->removeItem(id, num);
                }
                if (callback) callback();
            });
}

void SelfPlayer::sellItem(nlohmann::json params, std::function<void()> callback,
                          std::function<void()> failed) {
    Removal r = removalOf(params);
    bagRequest(mid::SELL_ITEM, std::move(params), std::move(r), std::move(callback), std::move(failed));
}

void SelfPlayer::sellItems(nlohmann::json params, std::function<void()> callback) {
    Removal r = removalOf(params);
    bagRequest(mid::SELL_ITEMS, std::move(params), std::move(r), std::move(callback));
}

void SelfPlayer::useMagicItems(nlohmann::json params, std::function<void()> callback) {
    Removal r = removalOf(params);
    bagRequest(mid::USE_MAGIC_ITEMS, std::move(params), std::move(r), std::move(callback));
}

void SelfPlayer::useEnergyItem(nlohmann::json params, std::function<void()> callback,
                               std::function<void()> failed) {
    Removal r = removalOf(params);
    bagRequest(mid::USE_ENERGY_ITEM, std::move(params), std::move(r), std::move(callback), std::move(failed));
}

void SelfPlayer::makeItem(nlohmann::json params, std::function<void()> callback,
                          std::function<void()> failed) {
    long long product = readWholeField(params, "item_id").value_or(0);
    long long made = 1;
    if (params.is_object() && params.contains("item_num")) made = wholeNumber(params["item_num"]).value_or(1);
    request(mid::COMPOSE_ITEM, std::move(params),
            [this, product, made, callback, failed](error err, const nlohmann::json& answer,
                                                    const nlohmann::json&) {
                if (!succeeded(err, answer)) {
                    if (failed) failed();
                    return;
                }
                if (backpack_) {
                    // The product first, then the materials.
                    backpack_->addItem(BagEntry::of(product, made));
                    const ItemTable& items = *context().tables().item;
                    const auto& mats = items.compose(product);
                    const auto& nums = items.composeNum(product);
                    for (std::size_t i = 0; i < mats.size() && i < nums.size(); ++i) {
                        if (mats[i] > 0)
                            backpack_->removeItem(static_cast<long long>(mats[i]),
                                                  static_cast<long long>(nums[i]) * made);
                    }
                }
                if (callback) callback();
            });
}

void SelfPlayer::addPartnerExp(nlohmann::json params, ExpCallback callback) {
    Removal r = removalOf(params);
    request(mid::USE_EXP_ITEM, params,
            [this, params, r, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (succeeded(err, answer) && backpack_) {
                    for (const auto& [id, num] : expItemsTaken(answer, r)) backpack_->removeItem(id, num);
                }
                if (callback) callback(err, params, answer);
            });
}

void SelfPlayer::addPartnerExps(nlohmann::json params, ExpCallback callback) {
    Removal r = removalOf(params);
    request(mid::USE_EXP_ITEMS, params,
            [this, params, r, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (succeeded(err, answer) && backpack_) {
                    for (const auto& [id, num] : expItemsTaken(answer, r)) backpack_->removeItem(id, num);
                }
                if (callback) callback(err, params, answer);
            });
}

void SelfPlayer::loadCollection(int mid, bool SelfPlayer::*loaded, std::function<bool()> present,
                                void (SelfPlayer::*apply)(const nlohmann::json&), ResultCallback callback) {
    if (this->*loaded) {
        if (callback) callback(error::OK);
        return;
    }
    request(mid, nlohmann::json::object(),
            [this, loaded, present, apply, callback](error err, const nlohmann::json& answer,
                                                     const nlohmann::json&) {
                if (succeeded(err, answer)) {
                    if (!present()) (this->*apply)(answer);
                    this->*loaded = true;
                }
                if (callback) callback(err);
            });
}

void SelfPlayer::loadScrolls(ResultCallback callback) {
    loadCollection(
        mid::LOAD_SCROLLS, &SelfPlayer::scrollsLoaded_, [this] { return scrolls_.has_value(); },
        &SelfPlayer::scrollsEvent_, std::move(callback));
}

void SelfPlayer::loadHeroPieces(ResultCallback callback) {
    loadCollection(
        mid::LOAD_HERO_PIECES, &SelfPlayer::heroPiecesLoaded_, [this] { return heroPieces_.has_value(); },
        &SelfPlayer::heroPiecesEvent_, std::move(callback));
}

void SelfPlayer::loadEssences(ResultCallback callback) {
    loadCollection(
        mid::LOAD_ESSENCES, &SelfPlayer::essencesLoaded_, [this] { return essences_.has_value(); },
        &SelfPlayer::essencesEvent_, std::move(callback));
}

void SelfPlayer::loadCollectedHeros(ResultCallback callback) {
    loadCollection(
        mid::LOAD_COLLECTED_HEROS, &SelfPlayer::collectedHerosLoaded_,
        [this] { return collectedHeros_.has_value(); }, &SelfPlayer::collectedHerosEvent_,
        std::move(callback));
}

void SelfPlayer::scrollsEvent_(const nlohmann::json& answer) {
    // These scroll kinds are spent where they are shown, never held in the count.
    scrolls_ = numberMap(
        answer, {static_cast<long long>(ScrollID::CRYSTAL), static_cast<long long>(ScrollID::SOCIAL),
                 static_cast<long long>(ScrollID::HERO_PIECE), static_cast<long long>(ScrollID::WISH),
                 static_cast<long long>(ScrollID::MARKET)});
}

void SelfPlayer::heroPiecesEvent_(const nlohmann::json& answer) {
    heroPieces_ = numberMap(answer);
}
void SelfPlayer::essencesEvent_(const nlohmann::json& answer) {
    essences_ = numberMap(answer);
}

void SelfPlayer::collectedHerosEvent_(const nlohmann::json& answer) {
    std::map<long long, bool> ids;
    if (answer.is_object() && answer.contains("list") && answer["list"].is_array()) {
        for (const auto& v : answer["list"]) {
            if (auto id = readWhole(v, "collected hero")) ids[*id] = true;
        }
    }
    collectedHeros_ = std::move(ids);
}

void SelfPlayer::loadCollectedPets(
    std::function<void(std::optional<error>, const nlohmann::json&)> callback) {
    if (petLoaded_) {
        if (callback) callback(std::nullopt, nlohmann::json());
        return;
    }
    // Taken out while the request runs; a failed load puts them back.
    auto earlier = std::make_shared<std::vector<std::shared_ptr<Pet>>>(std::move(collectedPets));
    collectedPets.clear();
    request(mid::PETS_GET, nlohmann::json::object(),
            [this, earlier, callback](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (succeeded(err, answer)) {
                    petLoaded_ = true;
                    fillPets(answer);
                } else if (collectedPets.empty()) {
                    collectedPets = std::move(*earlier);
                }
                if (callback) callback(err, answer);
            });
}

void SelfPlayer::fillPets(const nlohmann::json& answer) {
    const nlohmann::json& list = answer.is_array() ? answer : answer.value("pets", nlohmann::json::array());
    std::vector<std::shared_ptr<Pet>> pets;
    for (const auto& r : list) {
        auto pet = std::make_shared<Pet>(context());
        pet->populate(r);
        pet->setPlayerID(playerID.value_or(0));
        pets.push_back(std::move(pet));
    }
    collectedPets = std::move(pets);
}

std::shared_ptr<Pet> SelfPlayer::getPetByID(long long petID) const {
    for (const auto& pet : collectedPets) {
        if (pet->getPetID() == petID) return pet;
    }
    return nullptr;
}

}  // namespace ozu
