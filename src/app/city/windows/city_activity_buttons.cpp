/*
 * Puts the city's activity buttons on screen and opens the window behind a tapped one. attach()
 * must come first: it loads the layout and records the nodes that later calls look up by name.
 * checkButtonOpen() asks for the activities, keeps the answer in actResponse_ and runs
 * checkButtonCore(), where activity_rows decides the rows and placeRow() shows them. Taps go
 * through clickBtn(), which opens a window directly or after a load. Callbacks of those loads hold
 * a weak copy of alive_ and give up once it has expired.
 */
#include "app/city/windows/city_activity_buttons.h"

#include <cctype>

#include "app/activities/models/time_limit_offer.h"
#include "app/app_context.h"
#include "app/arena/models/rank_list.h"
#include "app/helpers/first_charge_opener.h"
#include "app/city/windows/main_building_window.h"
#include "app/core/enum_value.h"
#include "app/core/enums/activities.h"
#include "app/core/enums/button_function_id.h"
#include "app/core/enums/function_id.h"
#include "app/core/enums/rank_type.h"
#include "app/core/event_names.h"
#include "app/core/font_type.h"
#include "app/core/json_number.h"
#include "app/core/server_time.h"
#include "app/core/text_format.h"
#include "app/model/activities.h"
#include "app/model/model_access.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/tables/app_tables.h"
#include "app/tables/function_open_table.h"
#include "app/tables/rank_table.h"
#include "app/tables/red_packet_time_limit_tables.h"
#include "app/tables/world_boss_tables.h"
#include "app/ui/asset_loader.h"
#include "app/ui/base_window.h"
#include "app/ui/city_host.h"
#include "app/ui/toast_window.h"
#include "app/ui/widgets/font_type_text.h"
#include "app/ui/window_manager.h"
#include "engine/layout/layout_loader.h"
#include "engine/nodes/button.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"

namespace ozu {

namespace {

constexpr float CITY_BUTTON_PRESSED = 0.9f;
// The strip's fixed corners, as the art is cut.
constexpr engine::Rect CITY_STRIP_INSETS{19, 30, 1, 20};

// Maps a button's node name to its window. The window name also forms the caption's translation
// key in installButton(), so a change here changes the caption too.
const std::map<std::string, std::string>& cityButtonWindows() {
    static const std::map<std::string, std::string> m = {
        {"rank_btn", "rank_window"},
        {"activity_btn", "activities"},
        {"sign_btn", "sign_in"},
        {"first_btn", "first_charge"},
        {"binding_btn", "binding"},
        {"invite_btn", "invite"},
        {"lucky_crystal_btn", "lucky_crystal"},
        {"lucky_crystal_2_btn", "lucky_crystal_2"},
        {"world_boss_btn", "world_boss"},
        {"time_limited_btn", "time_limited_act"},
        {"chrismas_activity_btn", "chrismas_activity"},
        {"one_charge_btn", "one_charge"},
        {"red_packet_btn", "red_packet"},
        {"new_year_monster_btn", "new_year_monster"},
        {"mail_btn", "mail_box"},
    };
    return m;
}

ActivitiesModel* cityActivities() {
    return hasApp() ? app().models().load<ActivitiesModel>(ModelType::ACTIVITIES) : nullptr;
}

// Asks the running scene at the time of the call, and gives null when that scene cannot lock its
// map.
MapMoveGate* cityMapGate() {
    return dynamic_cast<MapMoveGate*>(engine::Director::getInstance().getRunningScene().get());
}

nlohmann::json cityActivityParams(Activities a) {
    return {{"activity_id", wire(a)}};
}

// Tests that both fields are present, not what they hold; is_open may still be 0.
bool cityRecordReady(const nlohmann::json& answer) {
    return answer.is_object() && answer.contains("details") && answer.contains("is_open");
}

}  // namespace

const std::string& activityButtonWindow(const std::string& nodeName) {
    // Static, so the reference returned for an unknown name stays valid after the call.
    static const std::string none;
    auto it = cityButtonWindows().find(nodeName);
    return it == cityButtonWindows().end() ? none : it->second;
}

CityActivityButtons::CityActivityButtons(BaseWindow& city, SelfPlayer* self) : city_(city), self_(self) {}

engine::NodePtr CityActivityButtons::node(const std::string& name) const {
    auto it = nodes_.find(name);
    return it == nodes_.end() ? nullptr : it->second;
}

void CityActivityButtons::attach(int z) {
    root_ = city_.manager().assets().loadNodeFromJson(LAYOUT);
    if (!root_) throw ScriptError(std::string("city: no layout ") + LAYOUT);
    city_.addChild(root_, z);
    container_ = engine::findNodeByName(root_, "icon_container");
    if (!container_) throw ScriptError("city: the activity buttons' layout has no icon_container");
    // A name of either row that the layout lacks makes installButton() throw. placeRow() relies on
    // this when it uses node(name) unchecked.
    for (const auto* row : {&activity_rows::firstRowButtons(), &activity_rows::secondRowButtons()})
        for (const std::string& name : *row) installButton(name);
    installButton("mail_btn");
    // Optional, unlike the buttons: without it no hero picture is drawn, and the code that uses
    // the node tests for null.
    if (engine::NodePtr head = engine::findNodeByName(root_, "time_limited_node"))
        nodes_["time_limited_node"] = head;
    startCrystalWatch();
}

void CityActivityButtons::installButton(const std::string& name) {
    engine::NodePtr n = engine::findNodeByName(root_, name);
    if (!n) throw ScriptError("city: the activity buttons' layout has no " + name);
    nodes_[name] = n;
    // A caption under the icon: the title of the window the button opens.
    std::string key = "TITLE_" + activityButtonWindow(name);
    // rank_btn opens rank_window, so its key becomes TITLE_RANK_WINDOW. The cast to unsigned char
    // matters because toupper() is undefined for other negative values than EOF.
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // It hangs from the icon's lower edge into the gap above the next row, clear of the picture.
    auto caption = engine::Label::createWithTTF("", {}, CAPTION_SIZE);
    caption->setName("caption");
    setStringByType(*caption, city_.manager().hooks().translate(key), wire(fontType::TEXT));
    caption->setAnchorPoint({0.5f, 1});
    caption->setPosition({n->getContentSize().width / 2, 0});
    n->addChild(caption, 1);
    // A node that is no button keeps its caption but gets no touch handler.
    auto button = std::dynamic_pointer_cast<engine::Button>(n);
    if (!button) return;
    button->addTouchEventListener([this, name](engine::Button&, engine::Button::TouchEventType type) {
        using T = engine::Button::TouchEventType;
        // The flag and the pressed look last from touch down to release or cancel. Both endings
        // must undo them, or the map would stay locked.
        if (type == T::BEGAN) {
            isClickFunctionBtn_ = true;
            if (auto* map = dynamic_cast<MainBuildingWindow*>(&city_)) map->hideBuildingLight();
            setPressed(name, true);
        } else if (type == T::CANCELED) {
            isClickFunctionBtn_ = false;
            setPressed(name, false);
        } else if (type == T::ENDED) {
            isClickFunctionBtn_ = false;
            city_.manager().hooks().playButtonSound();
            // Undone before clickBtn(), which may open a window or return early.
            setPressed(name, false);
            clickBtn(name);
        }
    });
}

void CityActivityButtons::setPressed(const std::string& name, bool pressed) {
    const float scale = pressed ? CITY_BUTTON_PRESSED : 1.0f;
    if (engine::NodePtr n = node(name)) n->setScale(scale);
    // The hero head is a separate node placed at the button's spot, so it has to be scaled along
    // with it.
    if (name == "time_limited_btn")
        if (engine::NodePtr head = node("time_limited_node")) head->setScale(scale);
    // The map is locked while a button is down, so a drag that begins on a button does not move
    // it.
    if (MapMoveGate* gate = cityMapGate()) gate->setMapMovable(!pressed);
}

void CityActivityButtons::onSetEventProxy() {
    // Null and an empty object both count as no parameters and lead to a new request for the rows.
    city_.eventProxy().addEventListener(event::REFRESH_CHARGE_ACTIVITY, [this](Event& e) {
        // With parameters the first-charge window reports its last award.
        if (!e.params.is_null() && !(e.params.is_object() && e.params.empty())) {
            showFirstCharge(true);
            return;
        }
        checkButtonOpen(false);
    });
    city_.eventProxy().addEventListener(event::ECONOMY, [this](Event& e) {
        if (!e.params.is_object()) return;
        // An event without a whole-number crystal field is ignored.
        if (std::optional<long long> crystal = readWholeField(e.params, "crystal"))
            checkCrystalChange(*crystal);
    });
}

// The rows change when the answer arrives, not on return. After a failed load they stay as last
// placed.
void CityActivityButtons::checkButtonOpen(bool hideAll) {
    // Emptied before the request, so a layout run in the meantime does not go by the previous
    // answer.
    actResponse_ = nlohmann::json::object();
    ActivitiesModel* model = cityActivities();
    if (!model) return;
    nlohmann::json ids = nlohmann::json::array();
    for (Activities a : activity_rows::COLUMN_ACTIVITIES) ids.push_back(wire(a));
    std::weak_ptr<bool> alive = alive_;
    model->loadMutiActivity({{"activity_ids", ids}},
                            [this, alive, hideAll](error err, const nlohmann::json& answer) {
                                if (alive.expired() || !succeeded(err, answer)) return;
                                actResponse_ = answer.is_object() ? answer : nlohmann::json::object();
                                checkButtonCore(hideAll);
                            });
}

// Lays the rows out from what is already held, without a request. buttons_ is emptied once, before
// both rows, because placeRow() appends to it.
void CityActivityButtons::checkButtonCore(bool hideAll) {
    ActivityRowState state;
    // An open story window hides the rows even when the caller did not ask for it.
    state.hideAll = hideAll || city_.manager().isWindowOpen("story");
    if (self_) {
        state.level = self_->lev;
        // While the player's binding is not known, binded keeps its default and hasBinded is not
        // consulted.
        if (self_->bindingKnown) state.binded = self_->hasBinded;
    }
    state.answer = actResponse_;
    // worldBossShowing is a callback that may be unset, which counts as no boss showing.
    state.worldBossShowing = worldBossShowing && worldBossShowing();
    const ActivityRows rows = activity_rows::layout(state);
    buttons_.clear();
    placeRow(1, activity_rows::firstRowButtons(), rows.first, state.hideAll);
    placeRow(2, activity_rows::secondRowButtons(), rows.second, state.hideAll);
}

void CityActivityButtons::placeRow(int row, const std::vector<std::string>& all,
                                   const std::vector<std::string>& shown, bool hideAll) {
    // The whole row is hidden first, so a button that dropped out since the last layout does not
    // stay on screen.
    for (const std::string& name : all) {
        node(name)->setVisible(false);
        if (name == "time_limited_btn")
            if (engine::NodePtr head = node("time_limited_node")) head->setVisible(false);
    }
    int slot = 0;
    for (const std::string& name : shown) {
        // The pre-increment makes slots count from 1: the first shown button takes slot 1 and the
        // next slot 2, with no gap for a hidden one.
        const engine::Vec2 at = activity_rows::slotPosition(row, ++slot);
        engine::NodePtr n = node(name);
        n->setVisible(true);
        n->setPosition(at);
        if (name == "time_limited_btn")
            if (engine::NodePtr head = node("time_limited_node")) {
                head->setVisible(true);
                head->setPosition(at);
                drawHeroHead(head);
            }
        buttons_.push_back({name, activityButtonWindow(name)});
    }
    // A reference into strips_, so the strip made below is kept and reused by later calls. Rows
    // count from 1, the array from 0.
    engine::NineSliceSpritePtr& strip = strips_[row - 1];
    if (!strip) {
        strip = engine::NineSliceSprite::create(STRIP_IMAGE, CITY_STRIP_INSETS);
        // Anchored at the middle of its right edge, so a wider strip grows to the left while that
        // edge stays in place.
        strip->setAnchorPoint({1, 0.5f});
        strip->setPosition(activity_rows::stripPosition(row));
        // Order -1 draws the strip beneath the container's children of order 0 and above.
        container_->addChild(strip, -1);
    }
    strip->setPreferredSize(activity_rows::stripSize(shown.size()));
    const bool show = !hideAll && !shown.empty();
    strip->setVisible(show);
    // Remembered so that setShown(true) does not bring back a strip the layout left hidden.
    stripShow_[row - 1] = show;
}

// A record that resolves to no offer gives an empty path. Hero 12 gives HERO_HEAD_PATH followed by
// 12.png.
std::string CityActivityButtons::heroHeadPath(const TimeLimitTable& table, const nlohmann::json& record) {
    const std::optional<TimeLimitOffer> offer = resolveTimeLimitOffer(table, record);
    return offer ? std::string(HERO_HEAD_PATH) + std::to_string(offer->heroId) + ".png" : std::string();
}

void CityActivityButtons::drawHeroHead(const engine::NodePtr& holder) {
    engine::NodePtr head = engine::findNodeByName(holder, "hero_head");
    if (!head) return;
    // The answer is keyed by the activity id written as text, so the number is turned into a
    // string.
    const std::string key = std::to_string(wire(Activities::TimeLimitAct980));
    const nlohmann::json record =
        actResponse_.is_object() ? actResponse_.value(key, nlohmann::json()) : nlohmann::json();
    const std::string path = hasApp() && app().tables().timeLimit
                                 ? heroHeadPath(*app().tables().timeLimit, record)
                                 : std::string();
    // The same hero already drawn is left alone, so repeated layouts do not load the picture
    // again.
    if (head->getChildByName("head") && headPath_ == path) return;
    head->removeAllChildren();
    // Stays empty until a new picture is in place, so after a failed load the next call tries
    // again.
    headPath_.clear();
    if (path.empty()) return;
    if (engine::SpritePtr picture = city_.manager().assets().loadSprite(path)) {
        picture->setName("head");
        head->addChild(picture);
        headPath_ = path;
    }
}

// Hides or restores the rows without a new layout. It goes by buttons_, so a button the last
// layout left out is not touched.
void CityActivityButtons::setShown(bool shown) {
    bool timeLimited = false;
    for (const Entry& e : buttons_) {
        if (engine::NodePtr n = node(e.nodeName)) n->setVisible(shown);
        timeLimited = timeLimited || e.nodeName == "time_limited_btn";
    }
    for (int row = 0; row < 2; ++row)
        if (strips_[row]) strips_[row]->setVisible(shown && stripShow_[row]);
    // The head follows its button: it comes back only when time_limited_btn is in the current
    // rows.
    if (engine::NodePtr head = node("time_limited_node")) head->setVisible(shown && timeLimited);
    if (engine::NodePtr mail = node("mail_btn")) mail->setVisible(shown);
}

// False does nothing. True hides the first-charge button at once and asks for its record again
// without a callback; the other buttons keep their places until the next layout.
void CityActivityButtons::showFirstCharge(bool close) {
    if (!close) return;
    if (engine::NodePtr first = node("first_btn")) first->setVisible(false);
    if (ActivitiesModel* model = cityActivities())
        model->loadSingleActivity(cityActivityParams(Activities::FirstStoreAward), {});
}

// Loads one activity and opens its window on the answer. needOpen also demands that the activity
// is open, and wrapActivity passes the answer under an activity key instead of as the parameters
// themselves.
void CityActivityButtons::openAfterLoad(int activity, const std::string& window, bool needOpen,
                                        bool wrapActivity) {
    ActivitiesModel* model = cityActivities();
    if (!model) return;
    // Held as a pointer, so the nested red-packet callback can open the window without going
    // through this.
    WindowManager* windows = &city_.manager();
    std::weak_ptr<bool> alive = alive_;
    model->loadSingleActivity(
        {{"activity_id", activity}}, [=, this](error err, const nlohmann::json& answer) {
            if (alive.expired() || !succeeded(err, answer)) return;
            // A missing or non-whole is_open counts as closed; 1 is the one value taken as open.
            const bool open = readWholeField(answer, "is_open").value_or(0) == 1;
            // When this activity turns out closed, the rows are asked for again and no window
            // opens.
            if (window == "new_year_monster" && !open) return checkButtonOpen(false);
            if (window == "red_packet") {
                // The screen opens on the information just loaded, or on what the model had.
                auto* packets = modelAccess<RedEnvelopeAccess>(ModelType::RED_ENVELOPE);
                // The red packet needs an open activity whatever needOpen says.
                if (!open || !packets) return;
                packets->loadEnvelopeInfo({}, [windows, alive, window](error) {
                    if (!alive.expired()) windows->openWindow(window);
                });
                return;
            }
            // new_year_monster is let through without a details field; for the others an
            // incomplete record opens nothing.
            if (!cityRecordReady(answer) && window != "new_year_monster") return;
            if (needOpen && !open) return;
            // A charge id no pack row names has nothing to show.
            if (window == "time_limited_act" &&
                (!app().tables().timeLimit || !resolveTimeLimitOffer(*app().tables().timeLimit, answer)))
                return;
            windows->openWindow(window, wrapActivity ? nlohmann::json{{"activity", answer}} : answer);
        });
}

void CityActivityButtons::openFirstCharge() {
    openFirstChargeOffer(city_.manager(), alive_);
}

void CityActivityButtons::openRank() {
    // Recorded first, even when the level check below then refuses.
    if (self_) self_->saveClickButtonInfo(wire(ButtonFunctionId::RANK));
    if (hasApp() && app().tables().functionOpen) {
        const FunctionOpenTable& table = *app().tables().functionOpen;
        const auto id = static_cast<int64_t>(FunctionID::ID_RANK);
        const double level = table.level(id);
        // A level equal to the required one passes: with 10 required, level 9 gets the toast and
        // level 10 goes on. Without a player or the table there is no check.
        if (self_ && static_cast<double>(self_->lev) < level) {
            const std::string* name = table.name(id);
            ToastWindow::open(city_.manager(),
                              formatText(city_.manager().hooks().translate("OPEN_LEV_TOAST"),
                                         name ? *name : std::string(), static_cast<long long>(level)));
            return;
        }
    }
    // A realtime board, or one the cache lacks, is fetched and kept before the window opens.
    const int type = wire(RankType::MILITARY_FORCE);
    RankList* cache = hasApp() ? app().models().load<RankList>(ModelType::RANK_LIST) : nullptr;
    const RankTable* ranks = hasApp() ? app().tables().rank.get() : nullptr;
    // type serves both as the table index and as the cache key, while the request sends the row's
    // own id. The two must not be swapped.
    const RankTable::Info* info = ranks ? ranks->getInfoByIndex(static_cast<std::size_t>(type)) : nullptr;
    if (!info || !cache) return;
    // A kept board that is not realtime opens without a request and without a response parameter.
    if (!info->isRealtime && cache->getRankInfoByType(type)) {
        city_.manager().openWindow("rank_window");
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    WindowManager* windows = &city_.manager();
    app().backend().request(
        mid::LOAD_ARENA_RANK, {{"rank_type", info->id}},
        [alive, windows, type](error err, const nlohmann::json& answer, const nlohmann::json&) {
            if (alive.expired() || !succeeded(err, answer)) return;
            // Stored before the window opens, so the next visit to a board that is not realtime
            // can use it. The model is looked up again here, not captured.
            if (auto* kept = app().models().load<RankList>(ModelType::RANK_LIST))
                kept->setRankInfoByType(type, answer);
            windows->openWindow("rank_window", {{"response", answer}});
        });
}

// The practice screen, then the boss out now: in its detail view while it can be fought.
void CityActivityButtons::openWorldBoss() {
    WindowManager& windows = city_.manager();
    if (!self_ || !hasApp() || !app().tables().worldBoss) return;
    const WorldBossTable& rows = *app().tables().worldBoss;
    // Seconds of the day, compared directly with the table's times. An unknown server time counts
    // as 0.
    const long long now = app().serverTime().getSecondsOfDay().value_or(0);
    long long position = 0;
    for (const auto& [index, record] : self_->worldBossInfos_) {
        // Counted before the tests, so skipped records still take a number: when the third record
        // is the one showing, index is 3.
        ++position;
        const int64_t row = readWholeField(record, "id").value_or(0);
        const auto from = rows.showTimeStart(row), to = rows.showTimeEnd(row);
        // Both ends of the show time are included. A record whose row lacks either time is
        // skipped.
        if (!from || !to || now < *from || now > *to) continue;
        const auto open = rows.openTimeStart(row), close = rows.openTimeEnd(row);
        // With a show time of 36000 to 50000 and an open time of 40000 to 43200, a now of 41000
        // gives state 2 and 45000 gives state 1. A missing open time also gives 1.
        const bool fighting = open && close && *open <= now && now <= *close;
        windows.openWindow("daily_practise");
        windows.openWindow("world_boss", {{"index", position}, {"initial_window_state", fighting ? 2 : 1}});
    }
}

void CityActivityButtons::clickBtn(const std::string& name) {
    WindowManager& windows = city_.manager();
    auto record = [this](ButtonFunctionId id) {
        if (self_) self_->saveClickButtonInfo(wire(id));
    };
    if (name == "sign_btn") {
        // The level is tested before the tap is recorded, the other way round from openRank().
        // Without a player nothing happens.
        if (!self_ || self_->lev < activity_rows::SIGN_IN_LEVEL) return;
        record(ButtonFunctionId::SIGN);
        windows.openWindow("sign_in");
    } else if (name == "rank_btn") {
        openRank();
    } else if (name == "activity_btn") {
        record(ButtonFunctionId::ACTIVITIES);
        ActivitiesModel* model = cityActivities();
        if (!model) return;
        std::weak_ptr<bool> alive = alive_;
        WindowManager* shown = &windows;
        // A failed load opens nothing. After a good one the window opens first, and then the rows
        // are asked for again.
        model->loadActivities([this, alive, shown](error err, const nlohmann::json& answer) {
            if (alive.expired() || !succeeded(err, answer)) return;
            shown->openWindow("activities");
            checkButtonOpen(false);
        });
    } else if (name == "first_btn") {
        openFirstCharge();
    } else if (name == "lucky_crystal_btn") {
        // needOpen is false here, so the window opens for a closed activity too, as long as the
        // record has details and is_open.
        openAfterLoad(wire(Activities::LuckyCrystal), "lucky_crystal", false);
    } else if (name == "lucky_crystal_2_btn") {
        openAfterLoad(wire(Activities::LuckyCrystal2), "lucky_crystal_2", false);
    } else if (name == "time_limited_btn") {
        openAfterLoad(wire(Activities::TimeLimitAct980), "time_limited_act", true);
    } else if (name == "red_packet_btn") {
        openAfterLoad(wire(Activities::RedPacket), "red_packet", true);
    } else if (name == "new_year_monster_btn") {
        openAfterLoad(wire(Activities::NewYearMonster), "new_year_monster", true);
    } else if (name == "chrismas_activity_btn") {
        // The second true wraps the answer, so this window gets it under the activity key.
        openAfterLoad(wire(Activities::ChrismasGiftActivity), "chrismas_activity", true, true);
    } else if (name == "mail_btn") {
        record(ButtonFunctionId::MAIL);
        // The box opens on whatever the load left, the lists it had when the load failed.
        auto* mail = modelAccess<MailboxAccess>(ModelType::MAILBOX);
        // Without a mailbox model there is nothing to load, so the window opens straight away.
        if (!mail) {
            windows.openWindow("mail_box");
            return;
        }
        std::weak_ptr<bool> alive = alive_;
        WindowManager* manager = &windows;
        mail->loadMailList({{"mail_types", {1, 2}}, {"tags", {0, 0}}},
                           [alive, manager](error, const nlohmann::json&) {
                               if (!alive.expired()) manager->openWindow("mail_box");
                           });
    } else if (name == "world_boss_btn") {
        openWorldBoss();
    } else {
        // binding, invite and one charge open without a load.
        windows.openWindow(activityButtonWindow(name));
    }
}

}  // namespace ozu
