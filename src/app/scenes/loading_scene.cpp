/*
 * Runs the login from scene entry to the hand-over. Entry loads the player model, starts the
 * music, opens the databases, draws the picture and opens the login window; a LOGIN event from
 * that window leads to the token request. The answer either records the player and replaces the
 * scene with MainScene, or ends in an alert that quits the program or offers a new login window.
 * Callbacks that can outlive the scene hold a weak pointer beside this and check it before they
 * touch a member.
 */
#include "app/scenes/loading_scene.h"

#include <cstdio>
#include <utility>

#include "app/app_context.h"
#include "app/core/enum_value.h"
#include "app/core/enums/story_ab_test.h"
#include "app/core/event.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/startup_trace.h"
#include "app/helpers/platform_bridge.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/model/stand_in_models.h"
#include "app/net/backend.h"
#include "app/net/crash_reports.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/scenes/login_window.h"
#include "app/scenes/main_scene.h"
#include "app/storage/database.h"
#include "app/tables/sound_table.h"
#include "app/ui/alert_window.h"
#include "app/ui/asset_loader.h"
#include "app/ui/window_manager.h"
#include "app/version.h"
#include "engine/audio/audio_engine.h"
#include "engine/io/file_utils.h"
#include "engine/io/user_default.h"
#include "engine/native/platform_info.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/scene/director.h"

namespace ozu {

std::shared_ptr<LoadingScene> LoadingScene::create(bool changeAccount) {
    auto scene = std::make_shared<LoadingScene>(app().windowManager(), changeAccount);
    scene->init();
    return scene;
}

void LoadingScene::onEnterTransitionDidFinish() {
    BaseScene::onEnterTransitionDidFinish();
    AppContext& context = app();
    // The player model listens before any request goes out, so it hears the token answer.
    setupModels_();
    setupMusic();
    traceStartup("login scene: models and music");
    Database& db = context.db();
    // A database that fails is only named on the console; entry carries on to the login window all
    // the same.
    if (!db.init(engine::FileUtils::getInstance().getDocumentPath())) {
        for (const std::string& file : db.failedFiles())
            std::printf("ozu: local database %s is unusable\n", file.c_str());
    }
    databasesOpened_ = true;
    traceStartup("login scene: local records");
    // Now the error log can keep them.
    postUnreportedCrashes(context.postedCrashDumps());
    showBackground_();
    traceStartup("login scene: background");
    std::printf("ozu: login scene%s\n", changeAccount_ ? " (account switch)" : "");
    // The desktop build logs in through the login window.
    showLoginWindow_();
    traceStartup("login scene");
}

void LoadingScene::onExit() {
    BaseScene::onExit();
    // Ends the looping music started on entry, so it doesn't play on into the next scene.
    engine::audio().stopAll();
}

void LoadingScene::setupModels_() {
    app().models().loadModel(ModelType::SELF_PLAYER);
}

void LoadingScene::setupMusic() {
    engine::AudioEngine& audio = engine::audio();
    audio.stopAll();
    const std::string& music = app().tables().sound->getSound("loding_music");
    // An empty name from the sound table leaves the scene silent, since whatever played before has
    // just been stopped.
    if (!music.empty()) audio.playMusic(music, true);
}

void LoadingScene::showBackground_() {
    // With a picture already in place a further call adds neither a second picture nor a second
    // version label.
    if (background_) return;
    const engine::Size stage = getContentSize();
    background_ = manager().assets().loadSprite(std::string(STARTUP_PICTURE));
    if (background_) {
        // A missing picture draws its placeholder over the whole stage.
        if (background_->getContentSize().width <= 0) background_->setContentSize(stage);
        background_->setPosition(stage.width / 2, stage.height / 2);
        addChild(background_, -1);
    }
    std::string version = resourceVersion();
    std::printf("ozu: resource version %s\n", version.c_str());
    std::printf("ozu: channel %lld\n", getChannel());
    LabelOptions versionText;
    versionText.text = "v" + version;
    versionText.size = 18;
    versionLabel_ = manager().assets().loadLabel(versionText);
    // Anchored at its bottom right corner, the text grows to the left: on a stage 1000 wide it
    // ends at 990, however long the version is.
    versionLabel_->setAnchorPoint({1, 0});
    versionLabel_->setPosition(stage.width - 10, 10);
    addChild(versionLabel_, 1);
}

// The label and its three dots are created by the first call and reused by later ones. Each call
// first stops the running animation and hides the dots, so a message without the indicator shows
// none left over from the one before.
void LoadingScene::setMessage_(const std::string& message, bool showLoadingIndicator) {
    const engine::Size stage = getContentSize();
    if (!messageLabel_) {
        LabelOptions messageText;
        messageText.size = 32;
        messageLabel_ = manager().assets().loadLabel(messageText);
        messageLabel_->enableOutline({0, 0, 0, 255}, 2);
        messageLabel_->setPosition(stage.width / 2, 120);
        addChild(messageLabel_, 2);
        for (int i = 0; i < 3; ++i) {
            auto dot = manager().assets().loadSprite(std::string(LOADING_DOT));
            if (!dot) dot = engine::Sprite::create();
            addChild(dot, 2);
            dots_.push_back(dot);
        }
    }
    unschedule("loading_dots");
    for (auto& dot : dots_) dot->setVisible(false);
    messageLabel_->setString(message);
    if (!showLoadingIndicator) return;
    // The row of dots starts 12 past the right edge of the centred text, so it has to be placed
    // after the new string is set. With the centre at 480 and a text 200 wide the first dot sits
    // at 592; a dot 16 wide puts the next at 613.
    float x = messageLabel_->getPositionX() + messageLabel_->getContentSize().width / 2 + 12;
    for (auto& dot : dots_) {
        dot->setPosition(x, messageLabel_->getPositionY());
        x += dot->getContentSize().width + 5;
    }
    // Shared with the callback, which outlives this call; each message gets its own start time, so
    // its dots begin from none.
    auto started = std::make_shared<double>(engine::Director::getInstance().getTotalTime());
    std::weak_ptr<engine::Node> self = shared_from_this();
    schedule(
        [this, self, started](float) {
            if (self.expired()) return;
            // Whole seconds since the start, modulo 4, give the number of visible dots: 2.3
            // seconds show two, 3.5 show all three, and 4.1 wrap round to none.
            int shown = static_cast<int>(engine::Director::getInstance().getTotalTime() - *started) % 4;
            for (int i = 0; i < static_cast<int>(dots_.size()); ++i)
                dots_[static_cast<std::size_t>(i)]->setVisible(i < shown);
        },
        1.0f, "loading_dots");
}

void LoadingScene::showLoginWindow_() {
    std::weak_ptr<engine::Node> self = shared_from_this();
    manager().openWindow("login", {{"isSDKLogin", false}}, [this, self](const WindowPtr& window) {
        // A null window or a vanished scene ends it here: no listener is bound and no automatic
        // login is watched for.
        if (!window || self.expired()) return;
        // The window's own dispatcher goes with the window, and so does this listener.
        window->events().addEventListener(event::LOGIN, [this, self](Event& e) {
            if (!self.expired()) login_(e);
        });
        watchAutoLogin();
    });
}

void LoadingScene::showLoginSdkWindow(bool isChange) {
    // The old window is closed first because both go by the name "login", and getWindow() has to
    // find the new one.
    if (isChange) manager().closeWindow("login");
    showLoginWindow_();
}

// --login ACCOUNT: once the login window knows a region, the account goes into its box and start
// is pressed, once.
void LoadingScene::watchAutoLogin() {
    if (app().startup().loginAccount.empty() || autoLoginSent_) return;
    std::weak_ptr<engine::Node> self = shared_from_this();
    // The region may only become known with a network answer, so the callback keeps looking until
    // the window has one. It fetches the window by name each time and thus also copes with one
    // that was closed or replaced meanwhile.
    schedule(
        [this, self](float) {
            if (self.expired() || autoLoginSent_) return;
            auto window = std::dynamic_pointer_cast<LoginWindow>(manager().getWindow("login"));
            if (!window || !window->regionKnown()) return;
            autoLoginSent_ = true;
            unschedule("auto_login");
            // Once per run: a later login scene (an account switch, a failed login) waits for the player.
            std::string account = std::exchange(app().startup().loginAccount, std::string());
            // The account has to be in place first: pressStart() reads it back from the window,
            // and with an empty one it prints a hint and sends no event.
            window->setAccount(account);
            window->pressStart();
        },
        0, "auto_login");
}

void LoadingScene::login_(const Event& event) {
    // The overlay blocks the window while a login runs; a start that gets through anyway sends
    // nothing more.
    if (loginInFlight_) return;
    const nlohmann::json& params = event.params;
    std::string sid = params.value("sid", "");
    nlohmann::json region = params.value("region", nlohmann::json::object());
    AppContext& context = app();
    // The account id never reaches a log.
    if (!sid.empty()) context.errorHandler().addSecretSource([sid] { return std::vector<std::string>{sid}; });
    // A region without an id goes out as null, and is_test is added only if the event carried it.
    nlohmann::json fields = {
        {"sid", sid}, {"login_token", ""}, {"region", region.value("region_id", nlohmann::json())}};
    if (params.contains("is_test")) fields["is_test"] = params["is_test"];
    // Raised before the request goes out, so an answer delivered within the call itself would
    // still find it set and clear it.
    loginInFlight_ = true;
    std::weak_ptr<engine::Node> self = shared_from_this();
    // The callback takes its own copies of sid and region, as the event they were read from need
    // not exist any more when the answer comes.
    context.backend().request(
        mid::RETRIEVE_TOKEN, fields,
        [this, self, sid, region](error err, const nlohmann::json& answer, const nlohmann::json&) {
            // Handled only while the scene still exists.
            if (self.expired()) return;
            loginInFlight_ = false;
            onLoginAnswer(sid, region, succeeded(err, answer), answer);
        });
}

// Takes one of two ways: a refusal goes to loginFailed() and leaves the scene up for another try,
// an accepted login stores the player and swaps the scene.
void LoadingScene::onLoginAnswer(const std::string& sid, const nlohmann::json& region, bool ok,
                                 const nlohmann::json& answer) {
    // A 200 answer that carries an error code is a refusal too: it stays here with the error shown.
    if (!ok) {
        loginFailed(answer);
        return;
    }
    AppContext& context = app();
    ModelManager& models = context.models();
    auto* self = models.load<SelfPlayer>(ModelType::SELF_PLAYER);
    // The token handler of the player model has spread the start-up data by now.
    if (self) {
        // An answer with no usable story_type falls back to the Battle value.
        auto storyType = readWholeField(answer, "story_type");
        self->storyABTest_ = storyType.value_or(wire(storyABTest::Battle));
    }
    // Has to follow the token handler, because it takes the player's id and name from the player
    // model and not from the answer.
    updateMeta_(sid, region);
    models.loadModel(ModelType::MESSAGE_MANAGER);

    // The picture and the windows go before the sprite frame cleanup, so that frames only they
    // used can be released by it.
    if (background_) {
        background_->removeFromParent();
        background_.reset();
    }
    manager().closeAllWindows();
    engine::SpriteFrameCache::instance().removeUnusedSpriteFrames();
    engine::Director::getInstance().replaceScene(MainScene::create());
}

// What the alert does depends on the answer: with a text from the server, confirming it exits the
// program; without one, a general message is shown and confirming it opens a fresh login window.
// An error_msg that is no string counts as absent.
void LoadingScene::loginFailed(const nlohmann::json& answer) {
    std::printf("login fail\n");
    std::string message = answer.is_object() && answer.value("error_msg", nlohmann::json()).is_string()
                              ? answer["error_msg"].get<std::string>()
                              : std::string();
    AppContext& context = app();
    // The connection's own line says what happened: a status, an answer that is no JSON, a code.
    const std::string& failure = context.backend().lastFailure();
    // The first reason available wins: the server's text, then the connection's line, then the
    // bare code. With the first two empty, an answer of {"error_code": 7} gives "refused with code
    // 7".
    std::string why = !message.empty()   ? message
                      : !failure.empty() ? failure
                      : answer.is_object() && answer.contains("error_code")
                          ? "refused with code " + answer["error_code"].dump()
                          : std::string("no answer");
    std::printf("ozu: login failed: %s\n", why.c_str());
    context.startup().loginFailure = why;
    if (!message.empty()) {
        AlertWindow::open(manager(), AlertType::CONFIRM, {message},
                          [](std::optional<bool>) { engine::exitProgram(); });
        return;
    }
    std::weak_ptr<engine::Node> self = shared_from_this();
    AlertWindow::open(manager(), AlertType::CONFIRM, {context.translate("LOGIN_FAIL", false)},
                      [this, self](std::optional<bool>) {
                          if (self.expired()) return;
                          manager().closeWindow("login");
                          showLoginWindow_();
                      });
}

// Makes the local record match the player who just logged in. Without a record or a player model
// nothing is written.
void LoadingScene::updateMeta_(const std::string& sid, const nlohmann::json& region) {
    Database& db = app().db();
    Meta* meta = db.meta();
    auto* self = app().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    if (!meta || !self) return;
    long long playerID = self->playerID.value_or(0);
    // The same player again leaves the record as it is.
    if (meta->playerID == playerID) return;
    // Local game data belongs to one player, so it is cleared when another takes over: a record of
    // 42 followed by player 77 clears it, while a first login, with 0 recorded, has nothing to
    // clear.
    if (meta->playerID > 0) db.clearGameData();
    meta->sid = sid;
    // An id that can't be read is stored as 0, which the login window takes as no region
    // remembered.
    meta->regionID =
        region.is_object() ? wholeNumber(region.value("region_id", nlohmann::json())).value_or(0) : 0;
    meta->regionName = region.is_object() && region.value("name", nlohmann::json()).is_string()
                           ? region["name"].get<std::string>()
                           : std::string();
    meta->playerID = playerID;
    meta->playerName = self->playerName;
    meta->persist();
}

}  // namespace ozu
