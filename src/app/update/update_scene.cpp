/*
 * Drives the start-up screen as a chain of callbacks: update() polls the transfers and the
 * installer, and their answers pick the next step. The centre's answer leads either straight to
 * startGame_() or through checkUpdate_() to decide(), which starts, prompts, installs a staged
 * version or downloads a list. Both kinds of install meet in startInstall(), which works on plan_
 * and ends in complete() or in another decide(). A failed request, list or install opens an alert
 * whose button repeats the step, so these steps must bear being run again. Asynchronous callbacks
 * watch alive_ and return once the scene is gone.
 */
#include "app/update/update_scene.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/update/back_update.h"
#include "app/update/install_rollback.h"
#include "app/update/update_keys.h"
#include "app/update/version_text.h"
#include "app/update/web_assets_setup.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/io/file_utils.h"
#include "engine/io/json_helpers.h"
#include "engine/io/user_default.h"
#include "engine/native/platform_info.h"
#include "engine/native/url_opener.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

namespace fs = std::filesystem;

constexpr const char* FONT = "fonts/main_font.ttf";
constexpr float BAR_WIDTH = 780;
constexpr float BAR_HEIGHT = 30;
// Joined to updatePath by plain concatenation, as DOWNLOAD_VERSION_FILE is, so updatePath has to
// end with a slash for the files to land inside that folder.
constexpr const char* TMP_FOLDER = "__tmp__res__/";
// Where the bar begins for a staged install; the installer's own fraction fills the rest. Half
// done gives 0.4 + 0.6 * 0.5 = 0.7.
constexpr double TMP_INSTALL_START = 0.4;

// A plain pointer that owns nothing: the constructor sets it and the destructor clears it. It is
// null until a scene has been built.
UpdateScene*& activeScene() {
    static UpdateScene* scene = nullptr;
    return scene;
}

engine::LabelPtr outlinedLabel(float size) {
    auto label = engine::Label::createWithTTF("", FONT, size);
    label->enableOutline(engine::Color4B{0, 0, 0, 255}, 2);
    return label;
}

AlertOptions yesButton(std::string text) {
    AlertOptions o;
    o.yesText = std::move(text);
    return o;
}

// Besides choosing the version check after the centre's answer, this decides in startGame_()
// whether the rollback copy is dealt with.
bool isPhone(const Platform& p) {
    return p.id == PlatformId::ANDROID || p.id == PlatformId::IPHONE || p.id == PlatformId::IPAD;
}

std::optional<std::string> readUpdateFile(const std::string& path) {
    return engine::FileUtils::getInstance().readFile(path);
}

}  // namespace

UpdateSwitches& updateSwitches() {
    static UpdateSwitches switches;
    return switches;
}

std::optional<std::string>& updateStartFailure() {
    static std::optional<std::string> failure;
    return failure;
}

// The sleep lasts the full time even when a transfer ends sooner. Its result is seen at the next
// update(), which does the polling.
bool waitForUpdateActivity(int ms) {
    UpdateScene* scene = activeScene();
    if (!scene || !scene->busy()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return true;
}

std::shared_ptr<UpdateScene> UpdateScene::create(UpdateSceneSetup setup) {
    return std::make_shared<UpdateScene>(std::move(setup));
}

UpdateScene::UpdateScene(UpdateSceneSetup setup) : setup_(std::move(setup)) {
    setName("UpdateScene");
    backDomain_ = std::string(BUILT_IN_CENTER_URL);
    centerUrl_ = backDomain_;
    defaultVersionCheckUrl_ = backDomain_;
    VersionRecords::Options ro;
    ro.updatePath = setup_.updatePath;
    ro.packagedListPath = setup_.packagedListPath;
    ro.packageVersion = setup_.packageVersion;
    // The records come before the installer, which is handed a reference to them.
    records_ = std::make_unique<VersionRecords>(defaults(), ro);
    UpdateInstaller::Options io;
    io.updatePath = setup_.updatePath;
    // The key is read here once for the installer, while installTmp() and listFetched() ask for it
    // again. In a debug build the key file switch therefore has to be set before the scene is
    // created, or the two could differ.
    io.publicKey = publicKey();
    installer_ = std::make_unique<UpdateInstaller>(*records_, io);
    activeScene() = this;
}

UpdateScene::~UpdateScene() {
    *alive_ = false;
    // Cleared only when it still points here, so that destroying an older scene does not
    // unregister a newer one.
    if (activeScene() == this) activeScene() = nullptr;
}

engine::UserDefault& UpdateScene::defaults() const {
    return engine::UserDefault::getInstance();
}

std::string UpdateScene::publicKey() const {
    return listPublicKey();
}

std::string listPublicKey() {
#ifdef OZU_DEBUG
    const std::string& file = updateSwitches().updateKeyFile;
    if (!file.empty()) {
        // A key file that was named but cannot be read yields an empty key, not the built-in one,
        // so a mistyped path does not quietly switch to another key.
        if (auto key = readKeyFile(file, false)) return *key;
        engine::log("not a public key file: " + file);
        return "";
    }
#endif
    return configuredUpdateKey();
}

// ---- the screen ----

void UpdateScene::setupScreen_() {
    engine::Director& director = engine::Director::getInstance();
    director.setAnimationInterval(1.0 / 60);
    // Below 3:2 the width is kept and a 16:9 box is shown; otherwise the height is kept.
    director.setDesignResolution(engine::Size{1280, 720}, 1.5f);
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    // Everything on the screen hangs under this node. It sits at the visible origin with the
    // visible size, so children are placed from the visible corner even where part of the design
    // area is cut off.
    view_ = engine::Node::create();
    view_->setName("update_view");
    view_->setContentSize(visible);
    view_->setPosition(origin.x, origin.y);
    addChild(view_);
}

void UpdateScene::setupBackground_() {
    background_ = engine::Sprite::create("images/startup_RGB.png");
    const engine::Size view = view_->getContentSize();
    const engine::Size size = background_->getContentSize();
    // Fitted by height alone: a picture 1080 high in a view 720 high is scaled by 0.667, and its
    // width follows. A height of zero would divide by zero, so the scale is then left as it is.
    if (size.height > 0) background_->setScale(view.height / size.height);
    background_->setPosition(view.width / 2, view.height / 2);
    view_->addChild(background_, -1);
}

void UpdateScene::setMessage_(const std::string& text) {
    // Built on first use, like the other labels and the bar, because view_ exists only after
    // setupScreen_(). Later calls just change the text.
    if (!message_) {
        message_ = outlinedLabel(32);
        message_->setName("update_message");
        message_->setPosition(view_->getContentSize().width / 2, 150);
        view_->addChild(message_, 1);
    }
    message_->setString(text);
}

void UpdateScene::setVersionLabel_(const std::string& version) {
    if (!versionLabel_) {
        versionLabel_ = outlinedLabel(18);
        versionLabel_->setName("update_version");
        versionLabel_->setAnchorPoint({1, 0});
        versionLabel_->setPosition(view_->getContentSize().width - 10, 10);
        view_->addChild(versionLabel_, 1);
    }
    versionLabel_->setString(versionLabelText(version));
}

void UpdateScene::setProgress_(double fraction) {
    if (!progressFrame_) {
        progressFrame_ = engine::NineSliceSprite::create("button/update_progress_bg.png");
        progressFrame_->setName("update_progress");
        progressFrame_->setPreferredSize({BAR_WIDTH, BAR_HEIGHT});
        progressFrame_->setPosition(view_->getContentSize().width / 2, 108);
        view_->addChild(progressFrame_, 1);
        progressBar_ = engine::LoadingBar::create("button/update_progress.png");
        progressBar_->setName("update_progress_bar");
        progressBar_->setContentSize({BAR_WIDTH, BAR_HEIGHT});
        progressBar_->setPosition(BAR_WIDTH / 2, BAR_HEIGHT / 2);
        progressFrame_->addChild(progressBar_);
    }
    progressFrame_->setVisible(true);
    // The bar shows what progressMax_ returns for the fraction, not the fraction itself; run()
    // resets that state. The factor 100 turns a fraction such as 0.25 into 25 percent.
    progressBar_->setPercent(static_cast<float>(progressMax_.offer(fraction) * 100));
}

void UpdateScene::setDownloadProgressMessage_(std::int64_t done, std::int64_t total) {
    if (!progressText_) {
        progressText_ = outlinedLabel(24);
        progressText_->setName("update_progress_text");
        progressText_->setPosition(view_->getContentSize().width / 2, 72);
        view_->addChild(progressText_, 1);
    }
    progressText_->setVisible(true);
    progressText_->setString(fillPlaceholder(tr_("DOWNLOAD_PROGRESS"), percentText(done, total)));
}

void UpdateScene::setDownloadSpeedMessage_(double kilobytesPerSecond, bool hide) {
    if (!speedText_) {
        // The text lines up with the bar, so the bar is made first if nothing has shown it yet.
        if (!progressFrame_) setProgress_(0);
        speedText_ = outlinedLabel(24);
        speedText_->setName("update_speed_text");
        speedText_->setAnchorPoint({1, 0.5f});
        // Anchored at its right end on the bar's right edge: in a view 1280 wide that is 640 + 390
        // = 1030. A longer speed text grows to the left and stays within the bar's end.
        speedText_->setPosition(view_->getContentSize().width / 2 + BAR_WIDTH / 2, 72);
        view_->addChild(speedText_, 1);
    }
    speedText_->setString(speedText(kilobytesPerSecond));
    speedText_->setVisible(!hide);
}

bool UpdateScene::alertOpen() const {
    // The box is kept after closing, so its parent tells whether it is shown. During the closing
    // animation it still has one and counts as open.
    return alertBox_ && alertBox_->getParent() != nullptr;
}

void UpdateScene::alert_(const std::string& key, std::function<void(bool)> callback, AlertOptions options) {
    alertText_(tr_(key), key, std::move(callback), std::move(options));
}

void UpdateScene::alertText_(const std::string& text, const std::string& key,
                             std::function<void(bool)> callback, AlertOptions options) {
    // The callback is dropped along with the text, so it is never called. A caller must not count
    // on an answer from an alert it asked for while another was up.
    if (alertOpen()) return;
    std::printf("ozu: alert: %s\n", key.c_str());
    std::fflush(stdout);
    if (!alertBox_) {
        alertBox_ = engine::NineSliceSprite::create("button/update_alert_bg.png");
        alertBox_->setName("update_alert");
        alertBox_->setContentSize({450, 283});
        alertLabel_ = engine::Label::createWithTTF("", FONT, 28);
        alertLabel_->setName("update_alert_text");
        alertLabel_->setMaxLineWidth(472);
        alertLabel_->setHorizontalAlignment(engine::TextHAlign::CENTER);
        alertLabel_->setTextColor({80, 50, 30, 255});
        alertLabel_->setPosition(225, 170);
        alertBox_->addChild(alertLabel_);
        // The buttons are made once and serve every later alert. They read alertCallback_ and
        // alertSkipClose_ at the moment of the click, so showing another alert only has to replace
        // those two fields.
        auto makeButton = [this](const char* name, const char* normal, const char* pressed, bool yes) {
            auto b = engine::Button::create(normal, pressed);
            b->setName(name);
            b->setContentSize({124, 61});
            b->setTitleFontName(FONT);
            b->setTitleFontSize(30);
            b->addClickEventListener([this, yes](engine::Button&) {
                // Copied now because the callback runs after the closing animation, independent of
                // what the field holds by then.
                auto done = alertCallback_;
                // With skipClose the box stays up and the callback runs on each click, so the
                // player can press again, for instance to reopen the store page.
                if (alertSkipClose_) {
                    if (done) done(yes);
                    return;
                }
                std::weak_ptr<bool> alive = alive_;
                alertBox_->runAction(
                    engine::Sequence::create({engine::EaseBackIn::create(engine::ScaleTo::create(0.3f, 0)),
                                              engine::CallFunc::create([this, alive, done, yes] {
                                                  if (alive.expired()) return;
                                                  // The box leaves its parent before the callback
                                                  // runs. In the other order alertOpen() would still
                                                  // be true, and an alert opened by the callback, such
                                                  // as after a retry that fails at once, would be
                                                  // dropped.
                                                  alertBox_->removeFromParent(false);
                                                  if (done) done(yes);
                                              })}));
            });
            alertBox_->addChild(b);
            return b;
        };
        yes_ = makeButton("yes", "button/yellew_small_btn1.png", "button/yellew_small_btn2.png", true);
        no_ = makeButton("no", "button/btn_blue_short.png", "button/btn_blue_short_an.png", false);
    }
    alertCallback_ = std::move(callback);
    alertSkipClose_ = options.skipClose;
    if (options.alertType == 1) {
        no_->setVisible(true);
        // 225 is the middle of the box, 450 wide. The buttons stand at 135 and 315, which leaves
        // 180 - 124 = 56 between them.
        no_->setPosition(225 - 90, 60);
        no_->setTitleText(options.noText.empty() ? tr_("NO") : options.noText);
        yes_->setPosition(225 + 90, 60);
        yes_->setTitleText(options.yesText.empty() ? tr_("YES") : options.yesText);
    } else {
        no_->setVisible(false);
        yes_->setPosition(225, 60);
        yes_->setTitleText(options.yesText.empty() ? tr_("CONFIRM") : options.yesText);
    }
    alertLabel_->setString(text);
    const engine::Size view = view_->getContentSize();
    alertBox_->setPosition(view.width / 2, view.height / 2);
    // The box may come back from an earlier closing, so its scale and leftover actions are reset
    // before it grows from 0 to 1 again.
    alertBox_->setScale(0);
    alertBox_->stopAllActions();
    view_->addChild(alertBox_, 10);
    alertBox_->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1)));
}

void UpdateScene::loadTranslations_() {
    if (translationsLoaded_) return;
    // Set before the load, so a missing or broken table is tried and logged once and the texts
    // then stay as their keys.
    translationsLoaded_ = true;
    // The language is fixed; the game's own lookup replaces this one after the fill.
    const std::string rel = "data/tables/translation_zh_tw.json";
    std::optional<std::string> text;
    for (const std::string& root : setup_.scriptRoots) {
        text = readUpdateFile(root + rel);
        // The first folder that has the file wins. If that file then fails to decode, the later
        // folders are not tried.
        if (text) break;
    }
    auto table = text ? engine::jsonDecode(*text) : std::nullopt;
    if (!table || !table->contains("rows")) {
        engine::log("update scene: no translation table");
        return;
    }
    for (const auto& row : (*table)["rows"]) {
        // A row is an array of at least two strings, the key and then the text. Other rows are
        // skipped, and a key that appears twice keeps its last text.
        if (row.is_array() && row.size() >= 2 && row[0].is_string() && row[1].is_string())
            translations_[row[0].get<std::string>()] = row[1].get<std::string>();
    }
}

// An unknown key is returned unchanged, so a missing translation shows the key on the screen
// instead of an empty text.
std::string UpdateScene::tr_(const std::string& key) const {
    auto it = translations_.find(key);
    return it == translations_.end() ? key : it->second;
}

// ---- the start-up sequence ----

void UpdateScene::run() {
    engine::FileUtils::getInstance().addSearchPath("res");
    loadTranslations_();
    progressMax_.reset();
    // A list left by an earlier run is removed before the sequence can begin.
    engine::FileUtils::getInstance().removeFile(setup_.updatePath + std::string(DOWNLOAD_VERSION_FILE));
    setupScreen_();
    setupBackground_();
    scheduleUpdate();
    engine::Director& director = engine::Director::getInstance();
    // Needs the scene to be owned by a shared_ptr already, as create() provides;
    // shared_from_this() throws for one that is not.
    auto self = std::static_pointer_cast<UpdateScene>(shared_from_this());
    if (director.getRunningScene())
        director.replaceScene(self);
    else
        director.runWithScene(self);
}

void UpdateScene::onExit() {
    if (message_) message_->setString("");
    engine::Scene::onExit();
}

bool UpdateScene::busy() const {
    // Covers the three sources of work: a web request, the installer and the list transfers.
    // webRequest_() sets the flag itself, so requests sent through setup_.post count too.
    return requestRunning_ || installer_->running() || lists_.active() > 0;
}

void UpdateScene::update(float dt) {
    http_.poll(dt);
    lists_.poll();
    installer_->poll();
    // The sequence begins on the first frame and not in run(), once the scene is being updated.
    // The flag is set before begin(), so begin() runs once per scene.
    if (!started_) {
        started_ = true;
        begin();
    }
}

void UpdateScene::begin() {
    // On the desktop the command line address comes first, then the one in packageInfos, then the
    // built-in one. Other platforms ignore both settings and use the built-in address.
    if (setup_.platform.id == PlatformId::DESKTOP) {
        const std::string infosCenter = setup_.packageInfos.value("center_url", "");
        if (!updateSwitches().centerUrl.empty())
            centerUrl_ = updateSwitches().centerUrl;
        else if (!infosCenter.empty())
            centerUrl_ = infosCenter;
        const std::string infosUrl = setup_.packageInfos.value("url", "");
        if (!infosUrl.empty()) defaultVersionCheckUrl_ = infosUrl;
        requestServerUrl_(centerUrl_);
    } else {
        requestServerUrl_(backDomain_);
    }
}

void UpdateScene::webRequest_(const std::string& url, const nlohmann::json& params,
                              std::function<void(const nlohmann::json&, bool)> callback) {
    // One request at a time: a second one is dropped without a call to its callback, so steps have
    // to follow each other through callbacks.
    if (requestRunning_) return;
    requestRunning_ = true;
    const nlohmann::json body = params.is_null() ? nlohmann::json::object() : params;
    engine::log("Request web " + url + ", post data " + body.dump());
    std::weak_ptr<bool> alive = alive_;
    auto finish = [this, alive, callback](const nlohmann::json& answer, bool ok) {
        if (alive.expired()) return;
        // Cleared before the callback, since callbacks send the next request themselves. Left set,
        // the fallback to backDomain_ or the version check would be dropped by the test at the
        // top.
        requestRunning_ = false;
        // Anything that is not an object becomes an empty one, because value(), which the callers
        // use to read fields, throws on other JSON types.
        if (callback) callback(answer.is_object() ? answer : nlohmann::json::object(), ok);
    };
    // A supplied post function replaces the HTTP client but ends in the same finish, which also
    // clears requestRunning_. It has to call back, or no further request can be sent.
    if (setup_.post) {
        setup_.post(url, body, finish);
        return;
    }
    engine::HttpRequest request;
    request.url = url;
    request.formValues = {{"payload", body.dump()}};
    request.timeout = 10;
    http_.send(std::move(request), [url, finish](const engine::HttpResponse& r) {
        if (!r.completed) {
            engine::log("Web request failed, url = " + url);
            finish(nlohmann::json::object(), false);
            return;
        }
        engine::log("Received from web code(" + std::to_string(r.status) + ") -- " + r.body);
        if (r.status != 200) {
            finish(nlohmann::json::object(), false);
            return;
        }
        // A body that does not decode still counts as success with an empty object. The centre's
        // url is then empty, and versionCheckURL_() falls back to the default address.
        finish(engine::jsonDecode(r.body).value_or(nlohmann::json::object()), true);
    });
}

void UpdateScene::requestServerUrl_(const std::string& url) {
    setMessage_(tr_("CONNECTING_SERVER"));
    centerRequests_.push_back(url);
    nlohmann::json params = {{"area", "tw"},
                             {"mid", CENTER_MID},
                             {"type", setup_.packageInfos.value("mode", "")},
                             {"app_v", setup_.packageVersion},
                             {"platform", static_cast<int>(setup_.platform.id)}};
    webRequest_(url, params, [this, url](const nlohmann::json& answer, bool ok) {
        setMessage_("");
        if (ok) {
            serverUrl_ = answer.value("url", "");
            resDownloadUrl_ = answer.value("res_download_url", "");
            resDownloadUrl() = resDownloadUrl_;
            if (setup_.onCenterAnswer) setup_.onCenterAnswer(answer);
            // A desktop run without the switch goes straight to the game, so it neither recovers a
            // journal nor asks for versions.
            if (isPhone(setup_.platform) || updateSwitches().WINDOWS_UPDATE)
                checkUpdate_();
            else
                startGame_();
            return;
        }
        // The built-in centre is tried before the player is bothered. With a configured address
        // the order is that address, backDomain_, then the alert, whose button starts over from
        // centerUrl_. When both are the same, the alert comes after the first failure.
        if (url != backDomain_) {
            requestServerUrl_(backDomain_);
            return;
        }
        alert_(
            "FAILED_CONNECT_SERVER", [this](bool) { requestServerUrl_(centerUrl_); },
            yesButton(tr_("RETRY")));
    });
}

void UpdateScene::checkUpdate_() {
    // An install cut short is finished before anything reads the files it moves.
    installer_->recover();
    // Read once, after the recovery, and reused by each decide() of this run.
    journalPending_ = installer_->journalPending();
    records_->pkgVersionCheck();
    const std::string stored = records_->getResourceVersion_();
    // Without a recorded resource version the label shows the package's own.
    setVersionLabel_(stored.empty() ? setup_.packageVersion : stored);
    checkVersion_([this](const nlohmann::json& answer) { applyVersionAnswer(answer); });
}

std::string UpdateScene::versionCheckURL_() const {
    return serverUrl_.empty() ? defaultVersionCheckUrl_ : serverUrl_;
}

void UpdateScene::checkVersion_(std::function<void(const nlohmann::json&)> callback) {
    setMessage_(tr_("CHECKING_UPDATE"));
    setMessage_(tr_("CONNECTING_SERVER"));
    webRequest_(versionCheckURL_(), {{"mid", VERSION_MID}},
                [this, callback](const nlohmann::json& answer, bool ok) {
                    setMessage_("");
                    if (ok) {
                        if (callback) callback(answer);
                        return;
                    }
                    // The retry passes the same callback on, so the sequence continues as if the
                    // first attempt had worked.
                    alert_(
                        "FAILED_CONNECT_SERVER", [this, callback](bool) { checkVersion_(callback); },
                        yesButton(tr_("RETRY")));
                });
}

void UpdateScene::applyVersionAnswer(const nlohmann::json& raw) {
    answer_ = readVersionAnswer(raw, setup_.platform);
    // Built here for the log line only; loadWWWText() makes its own. It stays empty without a
    // download address.
    const std::string listUrl =
        resDownloadUrl_.empty() ? "" : versionListUrl(resDownloadUrl_, setup_.platform, answer_.currVersion);
    engine::log("version check: S " + answer_.currVersion + ", P " + setup_.packageVersion + ", Pmin " +
                answer_.minAppVersion + ", Hmin " + answer_.minHotVersion + ", list " + listUrl);
    // Has to come before decide(), which reads the resource version from these records.
    if (records_->getVersion_().empty()) records_->seedFirstStart();
    decide();
}

// Gathers the inputs and applies the rules. It is also called again after a staged update is
// refused or turns out older than the server's version, so it reads the records and stored keys
// afresh each time.
void UpdateScene::decide() {
    RuleInputs in;
    in.R = records_->getResourceVersion_();
    in.S = answer_.currVersion;
    in.P = setup_.packageVersion;
    in.Pmin = answer_.minAppVersion;
    in.Hmin = answer_.minHotVersion;
    in.T = defaults().getStringForKey(std::string(TMP_RES_VERSION_KEY));
    const std::string tmpList = setup_.updatePath + TMP_FOLDER + std::string(CURRENT_LIST_FILE);
    if (!in.T.empty() && engine::FileUtils::getInstance().isFileExist(tmpList)) {
        auto entries = readVersionListFile(tmpList, in.T);
        // A staged version counts as ready only when its key is set and its list reads with at
        // least one entry. The key alone may outlive its folder.
        in.tmpFolderReady = entries && !entries->empty();
    }
    in.journalPending = journalPending_;
    in.sBad = isBadVersion(defaults(), in.S);
    const VersionRule rule = decideVersionRule(in);
    engine::log(std::string("version rule: ") + ruleName(rule));
    switch (rule) {
        case VersionRule::START:
        case VersionRule::START_AS_IS:
            complete();
            return;
        case VersionRule::STORE_PROMPT: {
            const bool desktop = static_cast<int>(setup_.platform.id) <= 2;
            const std::string page =
                desktop ? std::string(NO_APPSTORE_TO_UPDATE_URL) : setup_.storePage.value_or("");
            // skipClose keeps this prompt on the screen after the click, and nothing else follows
            // it, so the sequence ends here until the program is started again.
            AlertOptions stays;
            stays.skipClose = true;
            alert_(
                "APP_STORE_UPDATE_PROMPT", [page](bool) { engine::openURL(page); }, stays);
            return;
        }
        case VersionRule::TMP_INSTALL:
            installTmp();
            return;
        case VersionRule::DOWNLOAD:
            loadWWWText();
            return;
    }
}

void UpdateScene::installTmp() {
    const std::string version = defaults().getStringForKey(std::string(TMP_RES_VERSION_KEY));
    std::string why;
    std::optional<InstallPlan> plan = takeStagedUpdate(setup_.updatePath, version, *records_, *installer_,
                                                       setup_.platform, publicKey(), resDownloadUrl_, &why);
    if (!plan) {
        engine::log("staged update " + version + " refused: " + why);
        // A refused staged update is not an error for the player: the rules run again and choose
        // what comes next.
        decide();
        return;
    }
    // Flushed before any file is moved, so the mark is on disk if the program dies during the
    // install. It returns to 0 only when the install succeeds.
    defaults().setIntegerForKey(std::string(IS_UPDATING_KEY), 1);
    defaults().flush();
    std::printf("ozu: update: installing staged %s\n", version.c_str());
    std::fflush(stdout);
    // Has to be set before startInstall(), which reads it to choose the texts and the range of the
    // bar.
    tmpInstall_ = true;
    plan_ = std::move(*plan);
    startInstall();
}

void UpdateScene::loadWWWText() {
    auto& fu = engine::FileUtils::getInstance();
    const std::string file = setup_.updatePath + std::string(DOWNLOAD_VERSION_FILE);
    // Both files go first, so listFetched() cannot pair a new list with an old signature or take
    // files from an earlier attempt.
    fu.removeFile(file);
    fu.removeFile(file + ".sig");
    const std::string url = versionListUrl(resDownloadUrl_, setup_.platform, answer_.currVersion);
    // Shared by the failure paths below. The alert's button calls loadWWWText() again, which
    // fetches the signature and the list anew.
    auto failed = [this] { alert_("FAILED_CONNECT_SERVER", [this](bool) { loadWWWText(); }); };
    if (resDownloadUrl_.empty()) {
        failed();
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    // The signature first: a list whose signature cannot be had is never fetched.
    lists_.download(
        url + ".sig", file + ".sig", 0, STALL_SECONDS, nullptr,
        [this, alive, url, file, failed](const engine::DownloadResult& sig) {
            if (alive.expired()) return;
            if (sig.result != engine::FileDownloader::RESULT_SUCCESS) {
                failed();
                return;
            }
            lists_.download(
                url, file, 0, STALL_SECONDS, nullptr,
                [this, alive, failed](const engine::DownloadResult& list) {
                    if (alive.expired()) return;
                    if (list.result != engine::FileDownloader::RESULT_SUCCESS) {
                        failed();
                        return;
                    }
                    listFetched();
                },
                8 << 20);
        },
        4096);
}

void UpdateScene::listFetched() {
    const std::string file = setup_.updatePath + std::string(DOWNLOAD_VERSION_FILE);
    // Read into memory once: the bytes checked below are the same ones that go into the plan, so a
    // later change of the file on disk has no effect on it.
    auto bytes = readUpdateFile(file);
    auto sig = readUpdateFile(file + ".sig");
    ParsedList list;
    if (bytes && sig)
        list = acceptServerList(*bytes, *sig, platformFolder(setup_.platform.id), answer_.currVersion,
                                records_->getResourceVersion_(), publicKey());
    else
        list.error = "the list or its signature is unreadable";
    if (!list.ok()) {
        engine::log("version list refused: " + list.error);
        alert_("FAILED_CONNECT_SERVER", [this](bool) { loadWWWText(); });
        return;
    }
    defaults().setIntegerForKey(std::string(IS_UPDATING_KEY), 1);
    defaults().flush();
    InstallPlan plan;
    plan.version = answer_.currVersion;
    plan.platform = setup_.platform;
    plan.listBytes = *bytes;
    plan.signature = *sig;
    // kept holds the whole list, while fetch holds only what getUpdateVersionInfos() picks from it
    // to be downloaded.
    plan.kept = list.entries;
    plan.fetch = records_->getUpdateVersionInfos(list.entries);
    plan.baseUrl = resDownloadUrl_;
    plan_ = std::move(plan);
    startInstall();
}

void UpdateScene::startInstall() {
    // A staged version is installed, not downloaded: its bar runs from 40 % and shows no speed.
    const bool staged = tmpInstall_;
    setMessage_(tr_(staged ? "LOADING_RESOURCE" : "DOWNLOADING_RESOURCE"));
    setProgress_(staged ? TMP_INSTALL_START : 0);
    if (!staged) setDownloadProgressMessage_(0, 1024);
    setDownloadSpeedMessage_(0, staged);
    const std::size_t files = plan_->fetch.size();
    std::weak_ptr<bool> alive = alive_;
    installer_->setOnUnpacking([this, alive, staged] {
        if (alive.expired()) return;
        setDownloadSpeedMessage_(0, true);
        // A staged version was unpacked when it was fetched: it is only being put in place.
        if (!staged) setMessage_(tr_("UNZIP_RESOURCE"));
    });
    installer_->start(
        *plan_,
        [this, alive, files, staged](std::int64_t done, std::int64_t total, double speed) {
            if (alive.expired()) return;
            // A total of zero means there is nothing to fetch and counts as finished, which also
            // avoids a division by zero.
            const double fraction = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1;
            if (staged) {
                setProgress_(TMP_INSTALL_START + (1 - TMP_INSTALL_START) * fraction);
            } else {
                setProgress_(fraction);
                setDownloadProgressMessage_(done, total);
                // The installer's speed is divided by 1024 to give kilobytes: 2097152 becomes
                // 2048.
                setDownloadSpeedMessage_(speed / 1024, false);
            }
            const int percent = static_cast<int>(fraction * 100);
            // Integer division puts the percentages in steps of five, so going from 12 to 14
            // prints nothing and from 14 to 15 prints a line. Reports at the full fraction are
            // printed regardless.
            if (percent / 5 != lastPercentLine_ / 5 || fraction >= 1) {
                lastPercentLine_ = percent;
                std::printf("ozu: update: %s %zu/%zu files\n", percentText(done, total).c_str(),
                            installer_->filesDone(), files);
                std::fflush(stdout);
            }
        },
        [this, alive](InstallFailure failure, const std::string& path) {
            if (alive.expired()) return;
            if (failure == InstallFailure::NONE) {
                setVersionLabel_(plan_->version);
                defaults().setIntegerForKey(std::string(IS_UPDATING_KEY), 0);
                defaults().flush();
                std::printf("ozu: update: installed %s\n", plan_->version.c_str());
                std::fflush(stdout);
                if (tmpInstall_) {
                    // A staged version older than the server's: the rules go on from it.
                    tmpInstall_ = false;
                    // With 1.2 staged and 1.3 on the server, the rules run a second time with 1.2
                    // in place. A staged version equal to or above the server's goes on to
                    // complete().
                    if (compareVersion(plan_->version, answer_.currVersion) < 0) {
                        decide();
                        return;
                    }
                }
                complete();
                return;
            }
            engine::log("update failed at " + path);
            const std::string key = failureTextKey(failure);
            const bool unzip = failure == InstallFailure::FAILED_UNZIP;
            // Every chain stopped; the retry starts them again over what is staged and recorded.
            alert_(
                key, [this](bool) { startInstall(); }, yesButton(tr_(unzip ? "RETRY_DOWNLOAD" : "RETRY")));
        },
        [this, alive](InstallFailure failure, const std::string& path) {
            if (alive.expired()) return;
            engine::log("download of " + path + " waits for a retry");
            // One alert at a time: a file that fails while it is open waits for the same retry.
            alert_(
                failureTextKey(failure), [this](bool) { installer_->retryWaiting(); },
                yesButton(tr_("RETRY")));
        });
}

void UpdateScene::complete() {
    // Maintenance is looked at only here, so an update is put in place even while the server is
    // closed; then the alert's button ends the program.
    if (answer_.maintenance) {
        const std::string text = maintenanceText(answer_);
        auto quit = [](bool) { engine::exitProgram(); };
        if (text.empty())
            alert_("SERVER_MAINTENANCE", quit);
        else
            alertText_(text, "SERVER_MAINTENANCE", quit);
        return;
    }
    startGame_();
}

void UpdateScene::cleanUp_() {
    requestRunning_ = false;
    if (alertBox_) alertBox_->removeFromParent();
    // Dropped, not just hidden: a later alert would build the box and its buttons anew.
    alertBox_.reset();
    if (progressFrame_) progressFrame_->setVisible(false);
    if (progressText_) progressText_->setVisible(false);
    if (speedText_) speedText_->setVisible(false);
}

void UpdateScene::startGame_() {
    // The hand-over happens once. A second call would schedule another start of the game.
    if (handedOver_) return;
    handedOver_ = true;
    setMessage_(tr_("LOADING_RESOURCE"));
    cleanUp_();
    // The scheduled function owns the scene, because startGame replaces it as the running one
    // while the code below still uses its fields.
    auto self = std::static_pointer_cast<UpdateScene>(shared_from_this());
    // The delay of 0.1 s is about six frames at 60 per second, time for the loading message to be
    // drawn before the start blocks the thread.
    scheduleOnce(
        [self](float) {
            if (self->background_) self->background_->removeFromParent();
            // The scene's pictures go before the game loads its own.
            engine::SpriteFrameCache::instance().removeUnusedSpriteFrames();
            engine::TextureCache::instance().removeUnusedTextures();
            const std::string updatePath = self->setup_.updatePath;
            // Only these runs use the update folder, so only they may drop or apply a rollback. A
            // failed start elsewhere just reports its error.
            const bool updatedFilesInUse = updateSwitches().WINDOWS_UPDATE || isPhone(self->setup_.platform);
            try {
                if (self->setup_.startGame) self->setup_.startGame();
                // Reached only when startGame returned without throwing. Dropped any earlier,
                // there would be nothing to go back to if the start failed.
                if (updatedFilesInUse) dropRollback(updatePath);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "ozu: start-up failed: %s\n", e.what());
                // Read before the rollback, because the name is still needed for the message after
                // it. An empty name means there is no install to undo, and the failure is then
                // reported.
                const std::string bad = updatedFilesInUse ? rollbackTarget(updatePath) : "";
                if (!bad.empty() && rollBackInstall(updatePath, *self->records_, self->defaults())) {
                    // The version that broke the start is undone and never taken again.
                    std::printf("ozu: update: rolled back %s\n", bad.c_str());
                    std::fflush(stdout);
                    engine::restart_game();
                    return;
                }
                // Stored before the exit, so the runner can still read the reason and return its
                // error code.
                updateStartFailure() = e.what();
                engine::exitProgram();
            }
        },
        0.1f, "start_game");
}

}  // namespace ozu
