#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "app/model/self_player.h"
#include "app/player/player_fixture.h"

namespace ozu::test {

// An amount of the player record by its field in the store.
inline long long playerAmount(const SelfPlayer& self, std::string_view field) {
    if (field == "crystal") return self.crystal;
    if (field == "mana") return self.mana;
    if (field == "vip") return self.vip;
    if (field == "charge") return self.charge;
    if (field == "buy_mana_times") return self.buyManaTimes;
    if (field == "arena_coin") return self.arena_coin;
    ADD_FAILURE() << "no amount " << field;
    return -1;
}

// The shop's windows on the client logged in as the seeded veteran, in its city.
class ShopWindowTest : public PlayerWindowTest {
protected:
    // The client's amounts are the store's.
    testing::AssertionResult inStep(std::initializer_list<std::string_view> fields) {
        for (std::string_view field : fields) {
            const long long client = playerAmount(self(), field);
            const long long store = stored(std::string(field));
            if (client != store)
                return testing::AssertionFailure() << field << ": client " << client << ", store " << store;
        }
        return testing::AssertionSuccess();
    }
};

}  // namespace ozu::test
