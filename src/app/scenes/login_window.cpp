/*
 * Collects an account and a region and turns them into a LOGIN event on the window's own
 * dispatcher, where LoadingScene listens. init() restores the remembered region and account and
 * asks for the region list; until that answer arrives the recommended region is unknown and its
 * marks stay hidden. currentRegion_ is what start will send, while lastLogin_ keeps the region
 * found at opening for the region window. Region answers can come in either order, so the marks
 * are refreshed from both sides.
 */
#include "app/scenes/login_window.h"

#include <algorithm>
#include <cstdio>

#include "app/app_context.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/core/text_format.h"
#include "app/net/backend.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/scenes/loading_scene.h"
#include "app/storage/database.h"
#include "app/ui/text_field_box.h"
#include "app/ui/window_manager.h"
#include "app/version.h"
#include "engine/io/json_helpers.h"
#include "engine/io/user_default.h"
#include "engine/native/platform_info.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

// Gives 0 for anything that isn't an object with a whole region_id; regionKnown() relies on 0
// meaning no region.
long long regionIdOf(const nlohmann::json& region) {
    return region.is_object() ? wholeNumber(region.value("region_id", nlohmann::json())).value_or(0) : 0;
}

}  // namespace

LoginWindow::LoginWindow(WindowManager& manager, std::optional<std::string> name, nlohmann::json params)
    : BaseWindow(manager, std::move(name), std::move(params)) {}

// Puts the id into the translated pattern and the name after two spaces; a missing name simply
// leaves that part empty.
std::string LoginWindow::regionText(const nlohmann::json& region, const std::string& pattern) {
    std::string name = region.is_object() && region.value("name", nlohmann::json()).is_string()
                           ? region["name"].get<std::string>()
                           : std::string();
    return formatText(pattern, regionIdOf(region)) + "  " + name;
}

// Puts the highest id first, so callers take front() as the recommended region: ids 3, 12 and 7
// become 12, 7 and 3. Equal ids keep the server's order, and anything but an array becomes an
// empty one, which callers test for before using front().
nlohmann::json LoginWindow::sortRegions(nlohmann::json regions) {
    if (!regions.is_array()) return nlohmann::json::array();
    std::stable_sort(regions.begin(), regions.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return regionIdOf(a) > regionIdOf(b);
    });
    return regions;
}

void LoginWindow::init() {
    BaseWindow::init();
    startBtn_ = require("start_btn");
    startTxt_ = require<engine::Label>("start_txt");
    changeTxt_ = require<engine::Label>("change_txt");
    serverImg1_ = require("server_img_1");
    serTxt1_ = require<engine::Label>("ser_txt_1");
    serverImg2_ = require("server_img_2");
    serTxt2_ = require<engine::Label>("ser_txt_2");
    appVersion_ = require<engine::Label>("app_version");
    resVersion_ = require<engine::Label>("res_version");
    regionText_ = require<engine::Label>("region_text1");
    regionButton_ = require("region_button");
    sdkBtn_ = require("sdk_btn");
    sidTxt_ = require<engine::Label>("sid_txt");
    sidFieldBg_ = require("sid_field_bg");
    auto tr = [this](std::string_view key) { return manager().hooks().translate(key); };

    startTxt_->setString(tr("START_GAME"));
    changeTxt_->setString(tr("CHANGE_SERVER"));
    serTxt1_->setString(tr("SERVER_TXT_1"));
    serTxt2_->setString(tr("SERVER_TXT_2"));
    for (const engine::NodePtr& mark : {serverImg1_, serverImg2_}) mark->setVisible(false);
    serTxt1_->setVisible(false);
    serTxt2_->setVisible(false);
    appVersion_->setString("app:" + engine::getVersionName());
    // Outside a running client (the layout checks) the window is its nodes alone.
    if (!hasApp()) return;
    resVersion_->setString("res:" + resourceVersion());

    Meta* meta = app().db().meta();
    long long recordedId = meta ? meta->regionID : 0;
    std::string recordedName = meta ? meta->regionName : "";
    // Filled even with nothing recorded; the id is then 0 and pressStart() refuses until a region
    // is found or picked.
    currentRegion_ = {{"region_id", recordedId}, {"name", recordedName}};
    lastLogin_ = currentRegion_;

    nlohmann::json fields =
        isSDKLogin() ? nlohmann::json{{"sid", openParams().value("sid", "")}} : nlohmann::json::object();
    std::weak_ptr<engine::Node> alive = shared_from_this();
    // This answer supplies only the recommended region and leaves the chosen one alone.
    requestRegions(fields, [this, alive](const nlohmann::json& answer) {
        if (alive.expired()) return;
        nlohmann::json sorted = sortRegions(answer["regions"]);
        if (!sorted.empty()) recommendRegion_ = sorted.front();
        // The second list request (no region remembered) may be answered first: its region is
        // known by now, and only this answer can tell whether it is the recommended one.
        if (regionKnown()) updateServerImg(currentRegion_.value("region_id", nlohmann::json()));
    });
    // A remembered region is shown at once, without waiting for the server; only its mark depends
    // on the list.
    if (recordedId > 0) {
        regionText_->setString(regionText(currentRegion_, tr("REGION_QU_1")));
    } else {
        // With no region remembered, the highest id of this list becomes both the current and the
        // last region, and start is possible from then on.
        requestRegions(fields, [this, alive](const nlohmann::json& answer) {
            if (alive.expired()) return;
            nlohmann::json sorted = sortRegions(answer["regions"]);
            if (sorted.empty()) return;
            const nlohmann::json& first = sorted.front();
            regionText_->setString(regionText(first, manager().hooks().translate("REGION_QU_1")));
            // Has no effect if this answer came first, as the recommended region isn't set yet;
            // the other answer then refreshes the mark.
            updateServerImg(first.value("region_id", nlohmann::json()));
            currentRegion_ = {{"region_id", first.value("region_id", nlohmann::json())},
                              {"name", first.value("name", nlohmann::json(""))}};
            lastLogin_ = currentRegion_;
        });
    }

    onRelease(regionButton_, [this] { pressRegion(); });
    // In SDK mode the account comes from the open parameters, so there is neither a box to type in
    // nor a label to fill.
    if (isSDKLogin()) {
        sidTxt_->setVisible(false);
        sidFieldBg_->setVisible(false);
    } else {
        setupAccountField();
        if (meta) sidTxt_->setString(meta->sid);
    }
}

void LoginWindow::setupAccountField() {
    field_ = addTextFieldToBox(*sidFieldBg_, "", 26);
    field_->setMaxLength(32);
    field_->setMaxLengthEnabled(true);
    // The label shows the account; the field holds it only while it is edited. The text is taken as
    // typed: an account id is not a sentence to capitalise.
    engine::TextField* field = field_.get();
    engine::Label* label = sidTxt_.get();
    // The listener is kept by the field, so it holds plain pointers: an owning one to the field
    // would make the field keep itself alive. Text moves from label to field when editing starts
    // and back when it ends, so only one of the two shows it at a time.
    field_->addEventListener([field, label](engine::TextField&, engine::TextField::EventType type) {
        if (type == engine::TextField::EventType::ATTACH_WITH_IME) {
            field->setString(label->getString());
            label->setString("");
        } else if (type == engine::TextField::EventType::DETACH_WITH_IME) {
            label->setString(field->getString());
            field->setString("");
        }
    });
}

// Passes on only a successful answer whose "regions" is an array; everything else is dropped
// without a word and the window stays as it was. Callers rely on this when they index
// answer["regions"] unchecked, which on a const object without that key would be undefined
// behaviour.
void LoginWindow::requestRegions(nlohmann::json fields,
                                 std::function<void(const nlohmann::json&)> onRegions) {
    app().backend().request(mid::LOAD_USER_REGIONS, std::move(fields),
                            [onRegions](error err, const nlohmann::json& answer, const nlohmann::json&) {
                                if (!succeeded(err, answer) || !answer.is_object()) return;
                                if (!answer.contains("regions") || !answer["regions"].is_array()) return;
                                onRegions(answer);
                            });
}

// Does nothing until the recommended region is known; after that exactly one of the two marks is
// visible. With 12 recommended, region 12 shows the second mark and region 7 the first.
void LoginWindow::updateServerImg(const nlohmann::json& regionId) {
    if (!recommendRegion_) return;
    bool recommended =
        wholeNumber(regionId) == wholeNumber(recommendRegion_->value("region_id", nlohmann::json()));
    serverImg2_->setVisible(recommended);
    serTxt2_->setVisible(recommended);
    serverImg1_->setVisible(!recommended);
    serTxt1_->setVisible(!recommended);
}

// Makes a picked region the one start will send. lastLogin_ is left alone, so the region window
// still receives the region known from before the pick.
void LoginWindow::showRegion(const nlohmann::json& region) {
    regionText_->setString(regionText(region, manager().hooks().translate("REGION_QU_1")));
    currentRegion_ = region;
    updateServerImg(region.value("region_id", nlohmann::json()));
}

// Asks for the announcement while the window opens and shows it in a window of its own. A failed,
// malformed or empty answer opens nothing, and so does one that arrives after this window has
// gone.
void LoginWindow::willOpen(const nlohmann::json& params) {
    BaseWindow::willOpen(params);
    WindowManager* manager = &this->manager();
    std::weak_ptr<engine::Node> alive = shared_from_this();
    app().backend().request(mid::LOAD_ANNOUNCE, nlohmann::json::object(),
                            [manager, alive](error err, const nlohmann::json& answer, const nlohmann::json&) {
                                if (alive.expired() || !answer.is_object() || !answer.contains("contents"))
                                    return;
                                const nlohmann::json& text = answer["contents"];
                                if (!text.is_string()) return;
                                // The "contents" field is itself JSON packed into a string, so it
                                // needs a second decoding; the decoded record has a "contents" of
                                // its own, which must hold something.
                                std::optional<nlohmann::json> record =
                                    engine::jsonDecode(text.get<std::string>());
                                if (!record || !succeeded(err, answer) || !record->is_object()) return;
                                const nlohmann::json& contents = record->value("contents", nlohmann::json());
                                if ((contents.is_array() || contents.is_object()) && !contents.empty())
                                    manager->openWindow("announce", *record);
                            });
}

void LoginWindow::didOpen(const nlohmann::json& params) {
    BaseWindow::didOpen(params);
    onRelease(startBtn_, [this] {
        manager().hooks().playButtonSound();
        pressStart();
    });
    onRelease(sdkBtn_, [this] {
        manager().hooks().playButtonSound();
        pressAccount();
    });
    // The pick arrives as an event, and one without a region object is ignored, so showRegion()
    // can count on getting an object.
    eventProxy().addEventListener(event::REGION_SELECTED, [this](Event& e) {
        if (e.params.is_object() && e.params.contains("region") && e.params["region"].is_object())
            showRegion(e.params["region"]);
    });
}

std::string LoginWindow::account() const {
    if (isSDKLogin()) return openParams().value("sid", "");
    // While the box is being edited its text is the account.
    if (field_ && field_->isAttached()) return field_->getString();
    return sidTxt_->getString();
}

// Editing has to end before the label is set: detaching makes the field's listener copy its text
// into the label, which would otherwise overwrite the new account.
void LoginWindow::setAccount(const std::string& sid) {
    if (field_ && field_->isAttached()) field_->detachWithIME();
    sidTxt_->setString(sid);
}

bool LoginWindow::regionKnown() const {
    return regionIdOf(currentRegion_) != 0;
}

// Needs both a region and an account. If either is missing, a hint goes to the console and no
// event is sent, so no request starts.
void LoginWindow::pressStart() {
    std::string sid = account();
    if (!regionKnown() || sid.empty()) {
        std::printf("%.*s\n", static_cast<int>(START_HINT.size()), START_HINT.data());
        return;
    }
    Event e(event::LOGIN, {{"sid", sid}, {"region", currentRegion_}});
    events().dispatchEvent(e);
}

// Asks for the list again with the current account, so the region window opens on a fresh answer.
// In SDK mode the token goes along with the account; otherwise an empty account stops here with
// the hint.
void LoginWindow::pressRegion() {
    nlohmann::json fields;
    if (isSDKLogin()) {
        fields = {{"login_token", openParams().value("token", "")}, {"sid", openParams().value("sid", "")}};
    } else {
        std::string sid = account();
        if (sid.empty()) {
            std::printf("%.*s\n", static_cast<int>(START_HINT.size()), START_HINT.data());
            return;
        }
        fields = {{"sid", sid}};
    }
    WindowManager* manager = &this->manager();
    nlohmann::json last = lastLogin_;
    // Captures the manager and a copy of the last region instead of this window, so the answer can
    // be handled without touching a member.
    requestRegions(fields, [manager, last](const nlohmann::json& answer) {
        nlohmann::json sorted = sortRegions(answer["regions"]);
        if (sorted.empty()) return;
        manager->openWindow(
            "region", {{"userRegions", answer}, {"lastLogin", last}, {"recommendRegion", sorted.front()}});
    });
}

// Has an effect only while a LoadingScene is running; that scene closes the present login window
// before it opens the next.
void LoginWindow::pressAccount() {
    // The desktop build has no account layer: the button gives a fresh plain login window.
    if (auto scene =
            std::dynamic_pointer_cast<LoadingScene>(engine::Director::getInstance().getRunningScene()))
        scene->showLoginSdkWindow(true);
}

}  // namespace ozu
