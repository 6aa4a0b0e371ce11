/*
 * Carries out developer commands typed into the chat. gmOperation turns a text into backend
 * requests and then brings the local player up to date, from the answer or by a delayed reload;
 * exportOperation runs local test hooks, which write the attribute export or start a test battle.
 * Text that does not parse is ignored by both. The player model is looked up again inside each
 * callback, since answers and timers arrive later.
 */
#include "app/chat/windows/chat_dev_console.h"

#include "app/app_context.h"
#include "app/battle/world_admin.h"
#include "app/chat/models/dev_commands.h"
#include "app/chat/models/message_manager.h"
#include "app/core/json_number.h"
#include "app/model/attr_model.h"
#include "app/model/backpack.h"
#include "app/model/hero.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/backend.h"
#include "app/ui/base_window.h"
#include "app/ui/window_manager.h"
#include "engine/base/log.h"
#include "engine/io/file_utils.h"
#include "engine/scene/director.h"
#include "lib/battle/tables/battle_tables.h"

namespace ozu {

namespace {

// A fixed wait, not tied to the answer: the reload runs this long after the command whether or not
// the server has replied.
constexpr float RELOAD_DELAY = 2;
constexpr int TEST_BATTLE = 30004;
constexpr int SETUP_BATTLE = 30003;
// Both setups run SETUP_BATTLE and differ only in this last argument to WorldAdmin::create;
// TEST_BATTLE is started without one.
constexpr int SELF_TEST_SETUP = 0;
constexpr int TEST_DUEL_SETUP = -2;

// The data tables as the battle tables were read: each from the first script root holding it.
battle::table_source battleTableSource() {
    std::vector<std::filesystem::path> dirs;
    for (const std::filesystem::path& root : app().scriptRoots()) dirs.push_back(root / "data" / "tables");
    return battle::table_source(std::move(dirs));
}

// Can be null, so callers check it before use.
SelfPlayer* consolePlayer() {
    return app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
}

// After 2 seconds, while the chat window is still open.
void later(BaseWindow& chatWindow, std::function<void(SelfPlayer&)> reload) {
    // Held weakly, so a pending reload does not keep a closed window in memory.
    std::weak_ptr<engine::Node> alive = chatWindow.shared_from_this();
    WindowManager* windows = &chatWindow.manager();
    engine::Director::getInstance().getScheduler().scheduleGlobalOnce(
        [alive, windows, reload = std::move(reload)](float) {
            // The window object is tested first, so the bare manager pointer is not touched once
            // it is gone. The second test covers a window that is closed but still held somewhere.
            if (alive.expired() || !windows->isWindowOpen("chat_window")) return;
            if (SelfPlayer* self = consolePlayer()) reload(*self);
        },
        RELOAD_DELAY);
}

// Adds the awards to the local backpack and shows them. An award without a positive table_id is
// not added but still appears in the award window, which gets the whole array; an empty array
// opens no window. A missing item_num counts as 0.
void addGiftAwards(WindowManager& windows, const nlohmann::json& answer) {
    const nlohmann::json& awards = jsonField(answer, "awards");
    if (!awards.is_array()) return;
    SelfPlayer* self = consolePlayer();
    for (const nlohmann::json& award : awards) {
        const long long id = readWholeField(award, "table_id").value_or(0);
        if (id > 0 && self && self->getBackpack())
            self->getBackpack()->addItemsByID(id, readWholeField(award, "item_num").value_or(0));
    }
    if (!awards.empty()) windows.openWindow("award", {{"reward", awards}});
}

}  // namespace

// Cases that break go on to the common send below the switch; cases that return have sent their
// own requests.
void gmOperation(BaseWindow& chatWindow, const MessageManager& chat, const std::string& op) {
    const std::optional<GmCommand> command = parseGmCommand(op, chat.selfPlayerID());
    if (!command) return;
    Backend& backend = app().backend();
    SelfPlayer* self = consolePlayer();
    switch (command->followUp) {
        case GmCommand::FollowUp::EVERY_MISSING_HERO:
            // Sends one request for each partner in the range, both ends included, that the player
            // lacks. With no player model nothing is skipped and the whole range is requested.
            for (long long id = FIRST_PARTNER; id <= LAST_PARTNER; ++id) {
                if (self && self->getHeroByTableID(id)) {
                    engine::log("chat: partner " + std::to_string(id) + " is already there");
                    continue;
                }
                backend.request(command->mid, {{"player_id", chat.selfPlayerID()}, {"table_id", id}},
                                [](error err, const nlohmann::json& answer, const nlohmann::json&) {
                                    SelfPlayer* p = consolePlayer();
                                    // A failed or malformed answer costs only its own hero; the
                                    // other requests are independent of it.
                                    if (err != error::OK || !answer.is_object() || !p) return;
                                    auto hero = std::make_shared<Hero>();
                                    hero->populate(answer);
                                    p->addHero(hero);
                                });
            }
            return;
        case GmCommand::FollowUp::WORLD_MAP:
            // Set up before the command is sent below; the delay is what puts the reload after it.
            later(chatWindow, [](SelfPlayer& p) {
                p.worldMapLoaded_ = false;
                p.loadWorldMap();
            });
            break;
        case GmCommand::FollowUp::GIFT: {
            WindowManager* windows = &chatWindow.manager();
            // This request needs the answer for its awards, so it is sent here with a callback.
            // The case must return: a break would reach the common send and ask for the gift
            // twice.
            backend.request(command->mid, command->fields,
                            [windows](error err, const nlohmann::json& answer, const nlohmann::json&) {
                                if (err == error::OK) addGiftAwards(*windows, answer);
                            });
            later(chatWindow, [](SelfPlayer& p) {
                p.worldMapLoaded_ = false;
                p.loadWorldMap();
            });
            return;
        }
        // BACKPACK also lands here, as its follow-up comes after the send.
        default:
            break;
    }
    // Sent without a callback, so a refusal by the server is not noticed here.
    backend.request(command->mid, command->fields);
    if (command->followUp != GmCommand::FollowUp::BACKPACK) return;
    // Shown at once; the reload brings the bag to what the server holds.
    if (self && self->getBackpack())
        self->getBackpack()->addItemsByID(command->fields.value("table_id", 0LL),
                                          command->fields.value("num", 0LL));
    later(chatWindow, [](SelfPlayer& p) {
        p.backpackLoaded_ = false;
        p.loadBackpack();
    });
}

// Exceptions thrown while a hook runs are caught and logged, so a battle that cannot start does
// not disturb the chat.
void exportOperation(const std::string& op) {
    const std::optional<TestHook> hook = parseTestHook(op);
    if (!hook) return;
    try {
        switch (hook->kind) {
            case TestHook::Kind::ATTRIBUTE_EXPORT: {
                const battle::battle_tables& tables = app().battleTables();
                // Combines a fresh reading of the data tables with the partner and item tables the
                // app has already loaded.
                const attr_model model(battleTableSource(), tables.partner, tables.item);
                const std::string path =
                    engine::FileUtils::getInstance().getWritablePath() + attr_model::FILE_NAME;
                // A failed write is reported by the return value, not by an exception, so it is
                // logged here.
                if (!model.write(path))
                    engine::log("chat: the attribute export could not be written to " + path);
                return;
            }
            case TestHook::Kind::BATTLE:
                WorldAdmin::create(TEST_BATTLE, nlohmann::json::array())->startRun();
                return;
            case TestHook::Kind::BATTLE_SELF_TEST:
                WorldAdmin::create(SETUP_BATTLE, nlohmann::json::array(), nlohmann::json::array(),
                                   SELF_TEST_SETUP)
                    ->startRun();
                return;
            case TestHook::Kind::BATTLE_TEST_DUEL:
                WorldAdmin::create(SETUP_BATTLE, nlohmann::json::array(), nlohmann::json::array(),
                                   TEST_DUEL_SETUP)
                    ->startRun();
                return;
        }
    } catch (const std::exception& e) {
        // Another battle running, or a battle the tables lack: nothing starts.
        engine::log(std::string("chat: test battle not started: ") + e.what());
    }
}

}  // namespace ozu
