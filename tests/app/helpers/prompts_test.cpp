// Shortfall prompts, error texts and awards added to the player, on the running client.
#include "app/helpers/prompts.h"

#include "app/core/enum_value.h"
#include "app/core/enums/activities.h"
#include "app/core/enums/function_id.h"
#include "app/core/text_format.h"
#include "app/model/hero.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/tables/hero_table.h"
#include "app/tables/item_table.h"
#include "app/tables/message_table.h"
#include "app/tables/refresh_cost_table.h"
#include "app/tables/vip_table.h"
#include "engine/input/touch_dispatcher.h"
#include "engine/scene/director.h"
#include "shared_fixture.h"

namespace ozu::test {
namespace {

// Calls the prompt, award and navigation helpers on a running client and reads the outcome back
// from alert and toast texts, from the parameters windows were opened with, and from stub models
// that record what they were handed. The fixture starts a fresh client for each test and clears
// the stubs afterwards, so state is shared only inside one test. Two steps must come before the
// helper under test: standIn, which registers a plain class for a window the helper opens, and
// setModelAccess, which puts a stub in a model's place. The stubs answer inside the call itself,
// so no network wait is needed for them.
class PromptsTest : public SharedTest {};

TEST_F(PromptsTest, TheEnergyChainNamesTheVipLevelThatAllowsMore) {
    standIn({"VipWindow", "BuyPowerWindow"});
    const VipTable& vip = *context().tables().vip;
    SelfPlayer& p = self();
    p.vip = 3;
    p.crystal = 1000000;
    // Puts the player exactly at the purchase limit of VIP level 3, so no purchase is left while
    // the crystals are plentiful.
    p.buyEnergyTimes = static_cast<long long>(vip.numEnergy(p.vip));
    std::optional<long long> next = nextVipForEnergy(p.vip, p.buyEnergyTimes);
    ASSERT_TRUE(next);
    // The two checks pin the lowest level that helps: it allows more than was bought, the level
    // below does not. If levels 3, 4 and 5 allowed 4, 4 and 6 purchases, the answer after 4
    // purchases would be 5.
    EXPECT_GT(vip.numEnergy(*next), p.buyEnergyTimes);
    EXPECT_LE(vip.numEnergy(*next - 1), p.buyEnergyTimes);

    // Purchases used up: the VIP prompt, however many crystals the player holds.
    showNotEnoughEnergy();
    ASSERT_TRUE(client->frames(20));
    EXPECT_EQ(alertText(), tr("NOT_ENOUGH_ENERGY"));
    // Yes on the first alert leads straight to the second. answerAlert runs 30 frames after the
    // tap, so the new text can be read at once.
    ASSERT_TRUE(answerAlert(true));
    EXPECT_EQ(alertText(), formatText(tr("BUY_POWER_VIP_TIP"), *next));
    ASSERT_TRUE(answerAlert(true));
    EXPECT_TRUE(windows().isWindowOpen("vip"));
    // Must be closed here, because a later check expects that refusing the crystal prompt leaves
    // this window shut.
    windows().closeWindow("vip", {}, {.skipAnimation = true});

    // One purchase left but too few crystals: the crystal prompt; enough: the purchase window.
    p.buyEnergyTimes -= 1;
    // The cost is looked up by the number of the coming purchase, one more than those already
    // made. Taking 1 off leaves the player a single crystal short.
    p.crystal =
        static_cast<long long>(context().tables().refreshCost->buyEnergyCost(p.buyEnergyTimes + 1)) - 1;
    showNotEnoughEnergy();
    ASSERT_TRUE(client->frames(20));
    ASSERT_TRUE(answerAlert(true));
    EXPECT_EQ(alertText(), tr("ZUANSHI_ABSENCE"));
    ASSERT_TRUE(answerAlert(false));
    EXPECT_FALSE(windows().isWindowOpen("vip"));
    // Now the crystals equal the cost exactly, which is enough.
    p.crystal += 1;
    showNotEnoughEnergy();
    ASSERT_TRUE(client->frames(20));
    ASSERT_TRUE(answerAlert(true));
    EXPECT_TRUE(windows().isWindowOpen("buy_power"));

    // At the top level nothing allows more.
    EXPECT_FALSE(nextVipForEnergy(SelfPlayer::MAX_VIP, 1000));
}

// Covers which text an error answer yields, and when crystalCheck lets its callback run.
TEST_F(PromptsTest, ErrorTextsAndTheCrystalCheck) {
    const MessageTable& messages = *context().tables().message;
    std::optional<std::int64_t> known;
    // Takes the first id that has a text from the loaded table, so the test depends on no
    // particular message. The empty ones are passed over because they could not show that a known
    // code was found.
    for (std::int64_t id : messages.ids()) {
        if (!messages.getContent(id).empty()) {
            known = id;
            break;
        }
    }
    ASSERT_TRUE(known);
    struct Case {
        nlohmann::json answer;
        std::optional<std::string> fallback;
        std::string shown;
    };
    // The order of choice: a known code gives its own message even when a fallback is passed, an
    // unknown code gives the fallback, and without a fallback or an answer the network text
    // remains. A code sent as a string of digits is looked up like the number.
    const Case cases[] = {
        {nullptr, std::nullopt, tr("NETWORK_DELAY")},
        {{{"error_code", 987654321}}, std::nullopt, tr("NETWORK_DELAY")},
        {{{"error_code", 987654321}}, "the default", "the default"},
        {{{"error_code", *known}}, "the default", messages.getContent(*known)},
        {{{"error_code", std::to_string(*known)}}, std::nullopt, messages.getContent(*known)},
    };
    // The answer is printed on failure, since all cases share this one line.
    for (const Case& c : cases) EXPECT_EQ(errorAlertText(c.answer, c.fallback), c.shown) << c.answer.dump();

    int called = 0;
    self().crystal = 10;
    // The player holds 10, so a price of 10 runs the callback. A price of 11 and an absent price
    // do not, which keeps the count at 1.
    crystalCheck(10, [&] { ++called; });
    EXPECT_EQ(called, 1);
    crystalCheck(11, [&] { ++called; });
    crystalCheck(std::nullopt, [&] { ++called; });
    EXPECT_EQ(called, 1);
    ASSERT_TRUE(client->frames(20));
    // A refused check does more than skip the callback: it also leaves the crystal prompt open.
    EXPECT_EQ(alertText(), tr("ZUANSHI_ABSENCE"));
}

// Stands in for the player's stock and keeps what addItems passes on. Heroes are noted by table
// id, not by their own id, and items as the whole record, so key names can be compared too.
struct Stock : PlayerStockAccess {
    void addHero(std::shared_ptr<Hero> hero) override { heroes.push_back(hero->getTableID()); }
    void addItem(const nlohmann::json& item) override { items.push_back(item); }
    std::vector<long long> heroes;
    std::vector<nlohmann::json> items;
};

// No stub here: the award goes through the player model that the client itself loaded.
TEST_F(PromptsTest, AwardedItemsReachTheBagOfThePlayerModel) {
    Backpack* bag = self().getBackpack();
    ASSERT_TRUE(bag);
    // The player may already own this item, so only the difference is checked.
    const long long before = bag->getItemNumByID(20001001);
    // The id arrives as a string and still has to match the numeric item id. The second entry,
    // with table id -1, must not keep the first from being added.
    addItems({{"awards", nlohmann::json::array({{{"table_id", "20001001"}, {"item_num", 3}},
                                                {{"table_id", -1}, {"crystal", 5}, {"item_num", 5}}})}});
    EXPECT_EQ(bag->getItemNumByID(20001001), before + 3);
}

TEST_F(PromptsTest, AwardsReachTheRosterAndTheBagButNotTheCurrencies) {
    auto stock = std::make_shared<Stock>();
    // From here on the awards land in the stub instead of the player's own stock.
    setModelAccess(ModelType::SELF_PLAYER, stock);
    // Three inputs that must add nothing: a null answer, a list under another key than "awards",
    // and entries whose table id is -1 or 0.
    addItems(nullptr);
    addItems({{"rewards", nlohmann::json::array({{{"table_id", 5}, {"item_num", 1}}})}});
    addItems({{"awards", nlohmann::json::array({{{"table_id", -1}, {"crystal", 5}, {"item_num", 5}},
                                                {{"table_id", 0}, {"item_num", 5}}})}});
    EXPECT_TRUE(stock->items.empty());
    EXPECT_TRUE(stock->heroes.empty());
    // Three awards, two destinations: the entry marked is_partner goes to the heroes, the other
    // two to the items in the order they came.
    addItems({{"awards", nlohmann::json::array({{{"table_id", "30001"}, {"item_num", 3}},
                                                {{"is_partner", true}, {"table_id", 10001}, {"hero_id", 7}},
                                                {{"table_id", 30002}, {"item_num", 1}}})}});
    ASSERT_EQ(stock->items.size(), 2u);
    // The keys change on the way: table_id "30001" becomes the number 30001 under itemID, and
    // item_num becomes itemNum.
    EXPECT_EQ(stock->items[0], (nlohmann::json{{"itemID", 30001}, {"itemNum", 3}}));
    EXPECT_EQ(stock->items[1]["itemID"], 30002);
    // The hero is known by table id 10001; its hero_id of 7 does not appear in this list.
    EXPECT_EQ(stock->heroes, (std::vector<long long>{10001}));
}

TEST_F(PromptsTest, AGetWayThatIsNotOpenSaysSo) {
    standIn({"ShopWindow"});
    // Notes the parameters of each request and answers at once with success and an empty object,
    // so an empty list proves that the helper stopped before asking.
    struct Shops : ShopAccess {
        void loadShopInfo(const nlohmann::json& params, LoadCallback callback) override {
            asked.push_back(params);
            callback(error::OK, nlohmann::json::object());
        }
        std::vector<nlohmann::json> asked;
    };
    auto shops = std::make_shared<Shops>();
    setModelAccess(ModelType::SHOP, shops);
    navigateToHeroGetWay(ItemSpecialDropWay::GoldChargeActivity);
    ASSERT_TRUE(client->frames(2));
    EXPECT_EQ(toastText(), tr("FUNCTION_NOT_OPEN"));

    // With function 4 as the only one marked open, the arena shop is let through while the peak
    // arena shop is held back before any request.
    self().openFuncMap = std::map<long long, bool>{{4, true}};
    navigateToHeroGetWay(ItemSpecialDropWay::PeakArenaShop);
    EXPECT_TRUE(shops->asked.empty());
    navigateToHeroGetWay(ItemSpecialDropWay::ArenaShop);
    ASSERT_EQ(shops->asked.size(), 1u);
    // The same shop number travels twice under different keys: shop_type in the request, shopType
    // in the window's parameters.
    EXPECT_EQ(shops->asked[0]["shop_type"], 2);
    ASSERT_TRUE(client->frames(2));
    ASSERT_TRUE(windows().isWindowOpen("shop_window"));
    EXPECT_EQ(windows().getWindow("shop_window")->openParams()["shopType"], 2);
}

TEST_F(PromptsTest, TheMarchAndTheScavengerCampGetWays) {
    standIn({"MarchWindow", "TrasherWindow"});
    // Counts the requests and hands over its data even when the answer is an error, so a window
    // that stays shut shows that the error code was looked at, not just the data.
    struct Camp : TreasureAccess {
        void loadTreasureInfo(LoadCallback callback) override {
            ++asked;
            callback(answer, {{"camp", 7}});
        }
        int asked = 0;
        error answer = error::OK;
    };
    // Reports the map information as present both times, leaving the open-function map to decide
    // whether the march window opens.
    struct March : MarchMapAccess {
        bool hasMapInfo() const override { return true; }
    };
    auto camp = std::make_shared<Camp>();
    setModelAccess(ModelType::TREASURE, camp);
    setModelAccess(ModelType::MARCH, std::make_shared<March>());
    // Replaces the whole map: the treasure function is open and the march has no entry, which
    // counts as closed.
    self().openFuncMap = std::map<long long, bool>{{wire(FunctionID::ID_TREASURE), true}};
    navigateToHeroGetWay(ItemSpecialDropWay::MarchBox);
    ASSERT_TRUE(client->frames(2));
    EXPECT_FALSE(windows().isWindowOpen("march"));
    EXPECT_EQ(toastText(), tr("FUNCTION_NOT_OPEN"));

    camp->answer = error::ERROR;
    navigateToHeroGetWay(ItemSpecialDropWay::Treasure);
    // The request did go out; it is the failed answer that keeps the window shut.
    EXPECT_EQ(camp->asked, 1);
    EXPECT_FALSE(windows().isWindowOpen("trasher"));
    camp->answer = error::OK;
    navigateToHeroGetWay(ItemSpecialDropWay::Treasure);
    ASSERT_TRUE(windows().isWindowOpen("trasher"));
    // The fields of the answer become the window's parameters.
    EXPECT_EQ(windows().getWindow("trasher")->openParams()["camp"], 7);

    (*self().openFuncMap)[wire(FunctionID::ID_MARCH)] = true;
    navigateToHeroGetWay(ItemSpecialDropWay::MarchBox);
    EXPECT_TRUE(windows().isWindowOpen("march"));
}

// Checks that addTips chooses the hero tip by the item's type, and that the tip lives only as long
// as the press.
TEST_F(PromptsTest, ALongPressOnAHeroItemShowsTheHeroTip) {
    standIn({"HeroTipsWindow"});
    const std::int64_t hero = 10001001;
    // A precondition on the table data: the item table must give this hero's id the type -1, or
    // the press would test another path.
    ASSERT_EQ(context().tables().item->type(hero), std::optional<double>(-1));
    auto node = engine::Node::create();
    node->setContentSize({80, 80});
    node->setPosition(300, 300);
    engine::Director::getInstance().getRunningScene()->addChild(node, 30000);
    addTips(node, {{"id", hero}});
    auto& touches = engine::Director::getInstance().getTouchDispatcher();
    // The node starts at 300 and is 80 wide and high, so 340 is its middle. The tip is expected
    // within this call, before another frame runs.
    touches.touchBegan(1, {340, 340});
    WindowPtr tip = windows().getWindow("hero_tips");
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->openParams()["name"], context().tables().hero->name(static_cast<int>(hero)));
    EXPECT_EQ(tip->openParams()["desc"], context().tables().hero->heroDes(static_cast<int>(hero)));
    EXPECT_FALSE(windows().isWindowOpen("item_tips"));
    touches.touchEnded(1, {340, 340});
    // Closing takes time, so the window is checked only after 20 frames.
    ASSERT_TRUE(client->frames(20));
    EXPECT_FALSE(windows().isWindowOpen("hero_tips"));
}

TEST_F(PromptsTest, ATipOpensOnceAndNeverForACurrency) {
    standIn({"ItemTipsWindow"});
    auto node = engine::Node::create();
    node->setContentSize({100, 80});
    node->setPosition(300, 200);
    // The anchor in the centre matters for the expected place: (300, 200) is now the middle of the
    // node, not its corner.
    node->setAnchorPoint({0.5f, 0.5f});
    windows().getLayer_(1)->addChild(node);
    // An id of -1 opens nothing, and so leaves the way free for the next call.
    showTip(node, -1);
    EXPECT_FALSE(windows().isWindowOpen("item_tips"));
    showTip(node, 30001);
    WindowPtr first = windows().getWindow("item_tips");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->openParams(), (nlohmann::json{{"is_partner", false}, {"table_id", 30001}}));
    // The middle of the node's top edge.
    EXPECT_FLOAT_EQ(first->getPosition().x, 300);
    // Centre at 200 plus half the height of 80 gives 240.
    EXPECT_FLOAT_EQ(first->getPosition().y, 240);
    showTip(node, 30002);
    // Comparing the pointers shows that the window already open was kept, not replaced by one for
    // item 30002.
    EXPECT_EQ(windows().getWindow("item_tips"), first);
}

TEST_F(PromptsTest, AHeldIconShowsItsTipAndACurrencyIconNone) {
    standIn({"ItemTipsWindow"});
    auto& touches = engine::Director::getInstance().getTouchDispatcher();
    // Builds a 90 by 90 container at height 300, in front of the scene's lower children, and lets
    // the helper fill it and attach the press.
    auto icon = [&](std::int64_t id, float x) {
        auto container = engine::Node::create();
        container->setContentSize({90, 90});
        container->setPosition(x, 300);
        engine::Director::getInstance().getRunningScene()->addChild(container, 30000);
        setItemAndAddTips(container, id, false, 4.0);
        return container;
    };
    auto item = icon(20001001, 200);
    auto crystal = icon(-1, 600);
    // Both icons are drawn; the currency differs only in having no tip.
    EXPECT_FALSE(item->getChildren().empty());
    EXPECT_FALSE(crystal->getChildren().empty());

    // The middle of the first icon: 200 + 45 and 300 + 45.
    touches.touchBegan(1, {245, 345});
    ASSERT_TRUE(windows().isWindowOpen("item_tips"));
    EXPECT_EQ(windows().getWindow("item_tips")->openParams(),
              (nlohmann::json{{"is_partner", false}, {"table_id", 20001001}}));
    touches.touchEnded(1, {245, 345});
    ASSERT_TRUE(client->frames(20));
    EXPECT_FALSE(windows().isWindowOpen("item_tips"));

    // A new touch id on the middle of the currency icon, 600 + 45. It is ended below so that the
    // dispatcher is not left with a touch held down.
    touches.touchBegan(2, {645, 345});
    EXPECT_FALSE(windows().isWindowOpen("item_tips"));
    touches.touchEnded(2, {645, 345});
}

// Takes the place of the player model with two switches: allowed decides whether the question may
// be asked, answer what the request returns. The counter tells a request that failed from one
// never made.
struct CommentPrompt : CommentPromptAccess {
    bool canShowComment() const override { return allowed; }
    void showCommentTips(LoadCallback callback) override {
        ++sent;
        callback(answer, nlohmann::json::object());
    }
    bool allowed = false;
    error answer = error::OK;
    int sent = 0;
};

TEST_F(PromptsTest, TheRatingIsAskedOnlyWhenThePlayerQualifies) {
    standIn({"EvaluateWindow"});
    auto prompt = std::make_shared<CommentPrompt>();
    setModelAccess(ModelType::SELF_PLAYER, prompt);
    ASSERT_TRUE(context().backend().GMURL().empty());
    // Not allowed yet, so no request is made at all.
    checkCommentTips();
    EXPECT_EQ(prompt->sent, 0);
    prompt->allowed = true;
    prompt->answer = error::ERROR;
    // Allowed, but the request fails: it is counted and no window follows.
    checkCommentTips();
    EXPECT_EQ(prompt->sent, 1);
    EXPECT_FALSE(windows().isWindowOpen("evaluate"));
    prompt->answer = error::OK;
    checkCommentTips();
    EXPECT_EQ(prompt->sent, 2);
    EXPECT_TRUE(windows().isWindowOpen("evaluate"));
}

// The activities model answering each activity id with its own record (or a failure).
struct FirstChargeActivities : ActivityAccess {
    void loadSingleActivity(const nlohmann::json& params, LoadCallback callback) override {
        const int id = params.value("activity_id", 0);
        // Noted before the lookup, so requests that fail appear in the list as well.
        asked.push_back(id);
        auto it = answers.find(id);
        // An id without a record fails; the test makes a request fail by erasing its record.
        if (it == answers.end()) return callback(error::ERROR, nlohmann::json::object());
        callback(error::OK, it->second);
    }
    std::map<int, nlohmann::json> answers;
    std::vector<int> asked;
};

TEST_F(PromptsTest, TheFirstChargeOfferTakesBothAnswersOrOpensNothing) {
    standIn({"FirstChargeWindow", "VipWindow"});
    WindowPtr city = windows().getWindow("main_building_main");
    ASSERT_TRUE(city);
    auto button = engine::Node::create();
    // The helper finds this button by name. Its visibility decides the last case, where hiding it
    // stops the requests.
    button->setName("first_btn");
    city->addChild(button);
    auto activities = std::make_shared<FirstChargeActivities>();
    setModelAccess(ModelType::ACTIVITIES, activities);
    const int store = wire(Activities::FirstStoreAward);
    const int charge = wire(Activities::FirstCharge);
    // Runs one case from a clean start: the list of requests is emptied and windows left by the
    // previous case are closed without animation, so each check sees only its own outcome.
    auto go = [&] {
        activities->asked.clear();
        for (const char* name : {"first_charge", "vip", "toast"})
            windows().closeWindow(name, {}, {.skipAnimation = true});
        navigateToHeroGetWay(ItemSpecialDropWay::FirstCharge);
        EXPECT_TRUE(client->frames(2));
    };

    // Open and not taken: the second answer's fields ride on the first.
    activities->answers[store] = {{"is_open", 1}, {"details", {{"is_awarded", 0}}}, {"mark", "first"}};
    activities->answers[charge] = {{"details", {{"is_awarded", 1}, {"can_award", 0}}}, {"table_id", 90001}};
    go();
    // The order counts too: the store award is asked first, the charge second.
    EXPECT_EQ(activities->asked, (std::vector<int>{store, charge}));
    ASSERT_TRUE(windows().isWindowOpen("first_charge"));
    const nlohmann::json params = windows().getWindow("first_charge")->openParams();
    EXPECT_EQ(params["mark"], "first");
    // These values come from the second answer: is_awarded is 1 there and 0 in the first, so a
    // mix-up would show.
    EXPECT_EQ(params["firstIsAward"], 1);
    EXPECT_EQ(params["firstCanAward"], 0);
    EXPECT_EQ(params["firstTableId"], 90001);

    // The second request failed: its answer is not used, nothing opens.
    activities->answers.erase(charge);
    go();
    // Both requests were made again, so it is the second failure that stops the window.
    EXPECT_EQ(activities->asked, (std::vector<int>{store, charge}));
    EXPECT_FALSE(windows().isWindowOpen("first_charge"));
    EXPECT_FALSE(windows().isWindowOpen("vip"));

    // Taken already, or closed: the VIP window. Without details: nothing.
    activities->answers[store] = {{"is_open", 1}, {"details", {{"is_awarded", 1}}}};
    go();
    EXPECT_TRUE(windows().isWindowOpen("vip"));
    activities->answers[store] = {{"is_open", 0}, {"details", {{"is_awarded", 0}}}};
    go();
    EXPECT_TRUE(windows().isWindowOpen("vip"));
    // A closed offer is settled by the first answer alone; the second request is not sent.
    EXPECT_EQ(activities->asked, (std::vector<int>{store}));
    activities->answers[store] = {{"is_open", 1}};
    go();
    EXPECT_FALSE(windows().isWindowOpen("vip"));
    EXPECT_FALSE(windows().isWindowOpen("first_charge"));

    // The button hidden: the offer was taken; nothing is asked.
    button->setVisible(false);
    go();
    EXPECT_TRUE(activities->asked.empty());
    EXPECT_EQ(toastText(), tr("ALREADY_GET_FIRST_CHARGE"));
}

TEST_F(PromptsTest, ACallbackOfAViewThatWentDoesNotRun) {
    int ran = 0;
    auto view = engine::Node::create();
    // The wrapper must not own the view. If it did, dropping the reference below would not end the
    // view and the second call would still run.
    auto guarded = backendCallbackWrapper<int>(view, std::function<void(int)>([&](int n) { ran += n; }));
    guarded(2);
    view.reset();
    guarded(5);
    // Only the first call counted; with both the sum would be 7.
    EXPECT_EQ(ran, 2);
}

}  // namespace
}  // namespace ozu::test
