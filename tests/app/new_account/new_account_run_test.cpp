// A brand-new account played the way a player plays it (scripts/steps/*_new.json): the forced
// opening up to the name, the guide left with its own skip, then the city as a level-1 player
// finds it. After each step that changes the player, the client's models must equal the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "app/core/event_names.h"
#include "app/core/text_format.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/tables/app_tables.h"
#include "app/tables/mission_table.h"
#include "app/tables/new_guide_table.h"
#include "app/team/team_driver.h"
#include "app/ui/window_manager.h"
#include "devserver/dev_player.h"
#include "devserver/dev_server.h"
#include "devserver/dev_store.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "support/dev_client.h"
#include "support/driver.h"
#include "support/shipped_steps.h"

namespace ozu {
namespace {

constexpr const char* NEW_ACCOUNT = "first_day";
constexpr long long FIRST_HERO = 10001018;

long long newAccountPlayer(test::DevServerHost& server) {
    auto st = server.server().store().prepare("SELECT player_id FROM accounts WHERE sid = ?");
    st.bind(1, std::string(NEW_ACCOUNT));
    return st.step() ? st.integer(0) : 0;
}

long long storedHeroCount(test::DevServerHost& server, long long player, long long table) {
    auto st =
        server.server().store().prepare("SELECT COUNT(*) FROM heroes WHERE player_id = ? AND table_id = ?");
    st.bind(1, player).bind(2, table);
    return st.step() ? st.integer(0) : -1;
}

std::unique_ptr<test::ClientDriver> newAccountClient(test::DevServerHost& server) {
    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = NEW_ACCOUNT;
    auto driver = std::make_unique<test::ClientDriver>(options);
    EXPECT_TRUE(driver->start());
    return driver;
}

SelfPlayer& selfOf(test::ClientDriver& driver) {
    return *driver.context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
}

void expectPictures(const std::vector<std::filesystem::path>& pictures) {
    ASSERT_FALSE(pictures.empty());
    for (const auto& picture : pictures) EXPECT_TRUE(engine::Texture::load(picture.string())) << picture;
}

// The opening as the account plays it: the crawl, the prologue, the free name, the first hero,
// and the guide's skip at the hand on the summon building.
void playOpening(test::DevServerHost& server) {
    auto driver = newAccountClient(server);
    expectPictures(team_test::runScript(*driver, "guide_skip_new.json"));
    ASSERT_TRUE(driver->waitForNetwork(300));

    const long long player = newAccountPlayer(server);
    ASSERT_GT(player, 0);
    SelfPlayer& self = selfOf(*driver);
    auto stored = dev::DevPlayer::load(server.server().store(), player);
    ASSERT_TRUE(stored);
    const std::optional<long long> last = driver->context().tables().newGuide->getLastID();
    ASSERT_TRUE(last);
    // The skip ends the guide on both sides.
    EXPECT_EQ(self.storyData().getGuideID(), *last);
    EXPECT_EQ(stored->get("guide_id"), *last);
    // The rolled name was taken: the client shows the name the store keeps.
    EXPECT_FALSE(self.playerName.empty());
    EXPECT_EQ(stored->text("player_name"), self.playerName);
    // The guide's first hero is the player's on the server too.
    EXPECT_EQ(storedHeroCount(server, player, FIRST_HERO), 1);
    EXPECT_EQ(stored->get("crystal"), self.crystal);
    EXPECT_EQ(stored->get("mana"), self.mana);
}

TEST(NewAccountRun, TheOpeningIsPlayedAndTheGuideSkipped) {
    test::DevServerHost server;
    playOpening(server);
}

TEST(NewAccountRun, TheCityShowsALevelOnePlayerWhatIsOpenAndWhatIsLocked) {
    test::DevServerHost server;
    playOpening(server);
    if (HasFatalFailure()) return;

    auto driver = newAccountClient(server);
    testing::internal::CaptureStdout();
    const auto pictures = team_test::runScript(*driver, "city_locked_new.json");
    const std::string log = testing::internal::GetCapturedStdout();
    expectPictures(pictures);
    // Every screen on the way finds its pictures and its fonts.
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.find("missing image "), std::string::npos) << line;
        EXPECT_EQ(line.find("missing bitmap font "), std::string::npos) << line;
    }
}

long long storedItem(test::DevServerHost& server, long long player, long long item) {
    auto st = server.server().store().prepare("SELECT num FROM items WHERE player_id = ? AND item_id = ?");
    st.bind(1, player).bind(2, item);
    return st.step() ? st.integer(0) : 0;
}

long long storedHeroTotal(test::DevServerHost& server, long long player) {
    auto st = server.server().store().prepare("SELECT COUNT(*) FROM heroes WHERE player_id = ?");
    st.bind(1, player);
    return st.step() ? st.integer(0) : -1;
}

// The first hour's rewards: the online reward the horn offers and the radar station's free pull.
TEST(NewAccountRun, TheFirstRewardsReachTheStoreAsTheClientShowsThem) {
    test::DevServerHost server;
    playOpening(server);
    if (HasFatalFailure()) return;
    const long long player = newAccountPlayer(server);
    {
        // The first reward's minute online has passed.
        auto p = dev::DevPlayer::load(server.server().store(), player);
        p->set("_online_gift_start", server.clock().now() - 120);
        p->save(server.server().store());
    }
    const long long potion = 40001001;
    ASSERT_EQ(storedItem(server, player, potion), 0);
    auto driver = newAccountClient(server);
    expectPictures(team_test::runScript(*driver, "first_rewards_new.json"));
    ASSERT_TRUE(driver->waitForNetwork(300));

    SelfPlayer& self = selfOf(*driver);
    auto stored = dev::DevPlayer::load(server.server().store(), player);
    EXPECT_EQ(stored->get("_online_gift_count"), 1);
    EXPECT_EQ(storedItem(server, player, potion), 2);
    ASSERT_TRUE(self.getBackpack());
    EXPECT_EQ(self.getBackpack()->getItemNumByID(potion), 2);
    EXPECT_EQ(stored->get("mana"), self.mana);
    EXPECT_EQ(stored->get("crystal"), self.crystal);
    ASSERT_TRUE(self.getHeros());
    EXPECT_EQ(storedHeroTotal(server, player), static_cast<long long>(self.getHeros()->size()));
}

// True when `top` is drawn after `below`: compared under their nearest common ancestor by z, then
// by arrival, as the renderer orders siblings.
bool drawnOver(const engine::Node* top, const engine::Node* below) {
    std::vector<const engine::Node*> upTop, upBelow;
    for (const engine::Node* n = top; n; n = n->getParent()) upTop.push_back(n);
    for (const engine::Node* n = below; n; n = n->getParent()) upBelow.push_back(n);
    while (upTop.size() > 1 && upBelow.size() > 1 && upTop[upTop.size() - 2] == upBelow[upBelow.size() - 2]) {
        upTop.pop_back();
        upBelow.pop_back();
    }
    if (upTop.size() < 2 || upBelow.size() < 2 || upTop.back() != upBelow.back()) return false;
    const engine::Node* a = upTop[upTop.size() - 2];
    const engine::Node* b = upBelow[upBelow.size() - 2];
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() > b->getLocalZOrder();
    return a->getOrderOfArrival() > b->getOrderOfArrival();
}

// The chat bar is one of the city's bars: a page or a dialog opened over the city covers it.
TEST(NewAccountRun, TheChatBarLiesUnderTheWindowsOpenedOverTheCity) {
    test::DevServerHost server;
    playOpening(server);
    if (HasFatalFailure()) return;
    auto driver = newAccountClient(server);
    ASSERT_TRUE(driver->waitForWindow("main_bottom_main", 1800));
    ASSERT_TRUE(driver->waitForNetwork(600));
    ASSERT_TRUE(driver->frames(45));
    WindowManager& windows = driver->context().windowManager();
    const struct {
        const char* button;
        const char* window;
    } openers[] = {
        {"main_building_main/first_btn", "first_charge"},
        {"main_top_left/vip_bg", "vip"},
        {"main_bottom_main/hero_btn", "hero_collect"},
    };
    for (const auto& o : openers) {
        SCOPED_TRACE(o.window);
        ASSERT_TRUE(driver->tap(o.button));
        ASSERT_TRUE(driver->waitForWindow(o.window, 150));
        ASSERT_TRUE(driver->waitForNetwork(300));
        WindowPtr chat = windows.getWindow("chat_out_window");
        ASSERT_TRUE(chat);
        EXPECT_TRUE(drawnOver(windows.getWindow(o.window).get(), chat.get()));
        windows.closeWindow(o.window);
        ASSERT_TRUE(driver->waitFor(!Condition::window(o.window), 90));
        ASSERT_TRUE(driver->frames(20));
    }
    // Still shown over the city itself.
    EXPECT_TRUE(driver->expect(Condition::visible("chat_out_window/chat_lines_touch")));
    EXPECT_TRUE(
        drawnOver(windows.getWindow("chat_out_window").get(), windows.getWindow("main_building_main").get()));
}

// After the guide the new player's city carries the chat strip on the cross-server channel, and an
// operator's broadcast reaches his banner.
TEST(NewAccountRun, TheStripAndTheBannerAfterTheGuide) {
    test::DevServerHost server;
    playOpening(server);
    if (HasFatalFailure()) return;
    test::ClientDriver::Options options;
    options.serverUrl = server.url();
    options.loginAccount = NEW_ACCOUNT;
    auto driver = std::make_unique<test::ClientDriver>(options);
    int reached = 0;
    test::ShippedStepHooks hooks;
    hooks.before = [&](std::size_t, const nlohmann::json& step) {
        if (step.value("note", "") == "an operator broadcasts")
            reached = server.server().broadcast(std::string("新來的倖存者，歡迎！"));
    };
    ASSERT_TRUE(test::runShippedSteps(*driver, "chat_strip_new.json", hooks));
    EXPECT_EQ(reached, 1);
}

// The level-1 player's chat: the cross-server channel wants level 8 and keeps the typed text, the
// game master takes the question, and the store holds the question and no line of his.
TEST(NewAccountRun, TheChatWantsLevelEightForTheWorldAndTakesAGameMasterQuestion) {
    test::DevServerHost server;
    playOpening(server);
    if (HasFatalFailure()) return;
    auto driver = newAccountClient(server);
    std::string toast;
    driver->context().dispatcher().addEventListener(event::WINDOW_DID_OPEN, [&](Event& e) {
        if (e.windowName != "toast") return;
        if (WindowPtr w = driver->context().windowManager().getWindow("toast"))
            toast = w->openParams().value("message", "");
    });
    expectPictures(team_test::runScript(*driver, "chat_new.json"));
    ASSERT_TRUE(driver->waitForNetwork(300));
    EXPECT_EQ(toast, formatText(driver->context().windowManager().hooks().translate("CHAT_NEED_LEV"), 8));
    const long long player = newAccountPlayer(server);
    auto count = [&](const char* sql) {
        auto st = server.server().store().prepare(sql);
        st.bind(1, player);
        return st.step() ? st.integer(0) : -1;
    };
    EXPECT_EQ(count("SELECT COUNT(*) FROM chat_lines WHERE player_id = ?"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM gm_questions WHERE player_id = ?"), 1);
}

// The lucky ring and the one-charge bag offered to the level-1 player: the ring's draw with the first
// day's crystals books what the store books.
TEST(NewAccountRun, TheGiftOffersOpenAndTheRingsDrawIsBooked) {
    test::DevServerHost server;
    playOpening(server);
    if (HasFatalFailure()) return;
    const long long player = newAccountPlayer(server);
    const long long now = server.clock().now();
    for (long long activity : {1014, 1051}) {
        auto st = server.server().store().prepare("INSERT OR REPLACE INTO activity_opens VALUES(?, 1, ?, ?)");
        st.bind(1, activity).bind(2, now - 100).bind(3, now + 3 * 86400);
        st.run();
    }
    auto driver = newAccountClient(server);
    SelfPlayer& self = selfOf(*driver);
    const auto pictures = team_test::runScript(*driver, "gifts_new.json");
    expectPictures(pictures);
    ASSERT_TRUE(driver->waitForNetwork(300));

    auto stored = dev::DevPlayer::load(server.server().store(), player);
    EXPECT_EQ(stored->get("crystal"), 0) << "the draw took the new player's 100 crystals";
    EXPECT_EQ(stored->get("crystal"), self.crystal);
    EXPECT_EQ(stored->get("mana"), self.mana);
    ASSERT_TRUE(self.getBackpack());
    auto st = server.server().store().prepare("SELECT item_id, num FROM items WHERE player_id = ?");
    st.bind(1, player);
    while (st.step())
        EXPECT_EQ(self.getBackpack()->getItemNumByID(st.integer(0)), st.integer(1))
            << "item " << st.integer(0);
    // The ring's prize may be a hero as well as an item.
    ASSERT_TRUE(self.getHeros());
    EXPECT_EQ(storedHeroTotal(server, player), static_cast<long long>(self.getHeros()->size()));
}

// The one-charge bag's caption stands once: the span under it is only the two days.
TEST(NewAccountRun, TheOneChargeBagNamesItsDaysUnderOneCaption) {
    test::DevServerHost server;
    playOpening(server);
    if (HasFatalFailure()) return;
    const long long now = server.clock().now();
    auto st = server.server().store().prepare("INSERT OR REPLACE INTO activity_opens VALUES(1051, 1, ?, ?)");
    st.bind(1, now - 100).bind(2, now + 3 * 86400);
    st.run();
    auto driver = newAccountClient(server);
    ASSERT_TRUE(driver->waitForWindow("main_bottom_main", 1800));
    ASSERT_TRUE(driver->waitForNetwork(600));
    ASSERT_TRUE(driver->frames(45));
    ASSERT_TRUE(driver->tap("main_building_main/one_charge_btn"));
    ASSERT_TRUE(driver->waitForWindow("one_charge", 150));
    ASSERT_TRUE(driver->waitForNetwork(300));
    const std::string caption = driver->labelText("one_charge/time_title").value_or("");
    const std::string span = driver->labelText("one_charge/time_text").value_or("");
    EXPECT_EQ(caption, "活動時間：");
    EXPECT_FALSE(span.empty());
    EXPECT_EQ(span.find("活動時間"), std::string::npos) << span;
}

// The picture names drawn under a node, by their textures.
void collectPictures(const engine::NodePtr& node, std::vector<std::string>& out) {
    if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(node))
        if (sprite->getTexture()) out.push_back(sprite->getTexture()->key());
    for (const auto& child : node->getChildren()) collectPictures(child, out);
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Each mission cell of both tabs shows the mission's own picture from its table row.
TEST(NewAccountRun, TheMissionBookShowsEveryMissionsPicture) {
    test::DevServerHost server;
    playOpening(server);
    if (HasFatalFailure()) return;
    auto driver = newAccountClient(server);
    ASSERT_TRUE(driver->waitForWindow("main_bottom_main", 1800));
    ASSERT_TRUE(driver->waitForNetwork(600));
    ASSERT_TRUE(driver->frames(45));
    ASSERT_TRUE(driver->tap("main_bottom_main/task_btn"));
    ASSERT_TRUE(driver->waitForWindow("mission_window", 150));
    ASSERT_TRUE(driver->waitForNetwork(300));
    ASSERT_TRUE(driver->frames(15));
    const MissionTable& table = *driver->context().tables().mission;
    auto check = [&](const char* prefix) {
        int cells = 0;
        std::vector<engine::NodePtr> stack{driver->context().windowManager().getWindow("mission_window")};
        while (!stack.empty()) {
            engine::NodePtr node = stack.back();
            stack.pop_back();
            for (const auto& child : node->getChildren()) stack.push_back(child);
            const std::string& name = node->getName();
            if (name.rfind(prefix, 0) != 0) continue;
            ++cells;
            const long long id = std::stoll(name.substr(std::string(prefix).size()));
            SCOPED_TRACE(name);
            ASSERT_FALSE(table.icon(id).empty());
            std::vector<std::string> pictures;
            collectPictures(engine::findNodeByName(node, "icon"), pictures);
            EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(),
                                    [&](const std::string& p) { return endsWith(p, table.icon(id)); }));
        }
        EXPECT_GT(cells, 0) << prefix;
    };
    check("main_cell_");
    // The day's points read beside their caption, clear of the chests along the bar.
    EXPECT_EQ(driver->labelText("mission_window/active_num_label").value_or(""), "0");
    auto box = [&](const std::string& path) {
        engine::NodePtr n = driver->findNode(path);
        EXPECT_TRUE(n) << path;
        if (!n) return std::pair<engine::Vec2, engine::Vec2>{};
        const engine::Size size = n->getContentSize();
        return std::pair{n->convertToWorldSpace({0, 0}), n->convertToWorldSpace({size.width, size.height})};
    };
    const auto [numberLow, numberHigh] = box("mission_window/active_num_label");
    for (const char* other : {"box_close_1", "box_close_2", "active_text", "progress_bg"}) {
        const auto [low, high] = box(std::string("mission_window/") + other);
        const bool apart =
            numberHigh.x <= low.x || high.x <= numberLow.x || numberHigh.y <= low.y || high.y <= numberLow.y;
        EXPECT_TRUE(apart) << other;
    }
    ASSERT_TRUE(driver->tap("mission_window/daily_btn"));
    ASSERT_TRUE(driver->frames(10));
    check("daily_cell_");
}

// What a level-1 player meets at each locked entry: the toast names the function and the level
// the table opens it at; a building still in ruins takes no tap.
TEST(NewAccountRun, LockedEntriesNameTheirOpeningLevel) {
    test::DevServerHost server;
    playOpening(server);
    if (HasFatalFailure()) return;
    auto driver = newAccountClient(server);
    ASSERT_TRUE(driver->waitForScene("MainScene", 1800));
    ASSERT_TRUE(driver->waitForWindow("main_bottom_main", 300));
    ASSERT_TRUE(driver->waitForNetwork(600));
    ASSERT_TRUE(driver->frames(45));
    ASSERT_FALSE(driver->expect(Condition::window("guide")));
    // The quarantine room's bubble on the chat bar covers the activities building where the map
    // starts: the map brings it out.
    ASSERT_TRUE(driver->drag(engine::Vec2{640, 360}, {300, 150}));
    ASSERT_TRUE(driver->frames(5));

    struct Case {
        const char* target;
        const char* toast;
    };
    const Case cases[] = {
        {"my_map/build_10", "活動中心14開放"},
        {"my_map/build_22", "競技場10開放"},
        {"my_map/build_11", "領事館55開放"},
        {"main_bottom_main/guild_btn", "公會32開放"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        ASSERT_TRUE(driver->tap(c.target));
        ASSERT_TRUE(driver->waitForWindow("toast_color", 60));
        std::string texts;
        team_test::collectTexts(driver->context().windowManager().getWindow("toast_color"), texts);
        std::string joined;
        for (char ch : texts)
            if (ch != '\n') joined += ch;
        EXPECT_EQ(joined, c.toast);
        ASSERT_TRUE(driver->waitFor(!Condition::window("toast_color"), 300));
    }
    // The enchanting workshop (level 20) stands in ruins outside this player's walls, east of the
    // map's start.
    ASSERT_TRUE(driver->drag(engine::Vec2{640, 360}, {-300, -150}));
    ASSERT_TRUE(driver->frames(5));
    ASSERT_TRUE(driver->tap("my_map/build_16"));
    ASSERT_TRUE(driver->frames(30));
    EXPECT_FALSE(driver->expect(Condition::window("toast_color")));
    EXPECT_FALSE(driver->expect(Condition::window("fumo")));
}

}  // namespace
}  // namespace ozu
