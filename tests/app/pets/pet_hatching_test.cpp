// A pet still hatching when the player logs in counts down from the login and is announced over the
// city once its time is up, with no summon in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/app_context.h"
#include "app/heroes/windows/pet_main_window.h"
#include "app/model/global_timer.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/tables/app_tables.h"
#include "app/tables/translation_table.h"
#include "app/team/team_driver.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "engine/nodes/label.h"
#include "support/dev_client.h"
#include "support/driver.h"

namespace ozu {
namespace {

constexpr long long START = 1767225600;

void plantPet(test::DevServerHost& server, long long player, long long petID, long long birthday, int shown) {
    auto st = server.server().store().prepare(
        "INSERT INTO pets(player_id, pet_id, table_id, birthday, is_show) VALUES(?, ?, 10010001, ?, ?)");
    st.bind(1, player).bind(2, petID).bind(3, birthday).bind(4, shown);
    st.run();
}

long long storedShow(test::DevServerHost& server, long long player, long long petID) {
    auto st = server.server().store().prepare("SELECT is_show FROM pets WHERE player_id = ? AND pet_id = ?");
    st.bind(1, player).bind(2, petID);
    return st.step() ? st.integer(0) : -1;
}

TEST(PetHatching, APetHatchingAtLoginIsAnnouncedWhenItsTimeIsUp) {
    test::DevServerHost server(START);
    const long long dev = team_test::playerOf(server, "dev");
    // No pet table ships, so a pet hatches no longer than from its birthday: this one at START + 8.
    plantPet(server, dev, 7, START + 8, 0);
    plantPet(server, dev, 8, START - 100, 1);

    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = "dev";
    auto first = std::make_unique<test::ClientDriver>(options);
    test::ClientDriver& driver = *first;
    ASSERT_TRUE(driver.startInCity());

    auto* self = dynamic_cast<SelfPlayer*>(driver.context().models().existing(ModelType::SELF_PLAYER));
    ASSERT_TRUE(self);
    ASSERT_EQ(self->collectedPets.size(), 2u);
    std::shared_ptr<Pet> hatching = self->getPetByID(7);
    ASSERT_TRUE(hatching);
    auto* timer = dynamic_cast<GlobalTimer*>(driver.context().models().existing(ModelType::GLOBAL_TIMER));
    ASSERT_TRUE(timer) << "the start-up data starts the timer; no summon did";
    EXPECT_TRUE(timer->isRunning());

    // The count-down follows the server time: a few seconds left, and not shown yet.
    ASSERT_TRUE(driver.frames(90));
    ASSERT_TRUE(hatching->hatchLeft().has_value());
    EXPECT_GT(*hatching->hatchLeft(), 0);
    EXPECT_LT(*hatching->hatchLeft(), 8);
    EXPECT_EQ(hatching->isShowFlag(), 0);
    EXPECT_EQ(storedShow(server, dev, 7), 0);

    // The server's clock moves on; the client's follows it with the next answer.
    server.clock().advance(30);
    driver.context().backend().request(mid::SEND_OPERATION_LOG, {{"operation_id", 1}});
    ASSERT_TRUE(driver.waitForWindow("alert", 900))
        << "left " << hatching->hatchLeft().value_or(-99) << " running " << timer->isRunning() << " shown "
        << hatching->isShowFlag() << " now " << driver.context().serverTime().getServerTime().value_or(0);
    EXPECT_EQ(hatching->isShowFlag(), 1);
    EXPECT_EQ(self->getPetByID(8)->isShowFlag(), 1);
    ASSERT_TRUE(driver.waitForNetwork());
    EXPECT_EQ(storedShow(server, dev, 7), 1) << "the show request went out and the server kept it";

    // Yes shows the pet page on the pet that hatched, the first of that kind among the pets, and its
    // arrow steps to the next one.
    ASSERT_TRUE(driver.tap("alert/yes"));
    ASSERT_TRUE(driver.waitForWindow("pet_main", 120));
    ASSERT_TRUE(driver.frames(20));
    auto* page = dynamic_cast<PetMainWindow*>(driver.context().windowManager().getWindow("pet_main").get());
    ASSERT_TRUE(page);
    ASSERT_EQ(page->pets().size(), 2u);
    EXPECT_EQ(page->current(), 1);
    EXPECT_EQ(page->pets()[0].value("pet_id", 0), 7);
    auto text = [&](const char* node) {
        auto label =
            std::dynamic_pointer_cast<engine::Label>(driver.findNode(std::string("pet_main/") + node));
        return label ? label->getString() : std::string("(none)");
    };
    const TranslationTable& tr = *driver.context().tables().translation;
    EXPECT_EQ(text("pet_index"), "1/2");
    EXPECT_EQ(text("pet_level"), tr.translation("LV") + "1");
    EXPECT_EQ(text("pet_name"), PetMainWindow::petName(10010001));
    EXPECT_FALSE(driver.findNode("pet_main/prev_btn")->isVisible());
    ASSERT_TRUE(driver.screenshot("pet_main"));
    ASSERT_TRUE(driver.tap("pet_main/next_btn"));
    ASSERT_TRUE(driver.frames(5));
    EXPECT_EQ(page->current(), 2);
    EXPECT_EQ(text("pet_index"), "2/2");
    EXPECT_FALSE(driver.findNode("pet_main/next_btn")->isVisible());
    ASSERT_TRUE(driver.tap("pet_main/close"));
    ASSERT_TRUE(driver.frames(30));
    EXPECT_FALSE(driver.context().windowManager().isWindowOpen("pet_main"));
    // With nothing left to hatch the timer stops.
    ASSERT_TRUE(driver.frames(120));
    EXPECT_FALSE(timer->isRunning());
    first.reset();

    // The server kept the show: the next login announces nothing.
    test::ClientDriver again(options);
    ASSERT_TRUE(again.startInCity());
    auto* later = dynamic_cast<SelfPlayer*>(again.context().models().existing(ModelType::SELF_PLAYER));
    ASSERT_TRUE(later && later->getPetByID(7));
    EXPECT_EQ(later->getPetByID(7)->isShowFlag(), 1);
    ASSERT_TRUE(again.frames(120));
    EXPECT_FALSE(again.context().windowManager().isWindowOpen("alert"));
}

}  // namespace
}  // namespace ozu
