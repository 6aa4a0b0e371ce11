/*
 * Holds the player's message and award mails in two JSON lists, sends the requests that load, read
 * and take them, and derives the city's mail point from them. LOAD_MAIL_LIST events replace both
 * lists through takeList, while the callback of loadMailList just passes the result on.
 * Attachments reach the backpack in the event handlers, not in the request callbacks. The point is
 * computed from the two lists, so they must be up to date before checkNewMail runs.
 */
#include "app/social/models/mailbox.h"

#include <algorithm>

#include "app/core/enum_tables.h"
#include "app/core/event_dispatcher.h"
#include "app/core/event_names.h"
#include "app/core/json_number.h"
#include "app/model/json_fields.h"
#include "app/model/model_manager.h"
#include "app/model/self_player.h"
#include "app/net/message_ids.h"
#include "app/net/succeeded.h"
#include "app/social/mail_texts.h"
#include "app/ui/mail_box_host.h"
#include "app/ui/window_manager.h"

namespace ozu {

namespace {

// Starts from an explicit array so that an empty id list is sent as [] and not as null.
nlohmann::json idList(const std::vector<long long>& ids) {
    nlohmann::json list = nlohmann::json::array();
    for (long long id : ids) list.push_back(id);
    return list;
}

bool listed(const std::vector<long long>& ids, const nlohmann::json& mail) {
    const std::optional<long long> id = readWholeField(mail, "id");
    return id && std::find(ids.begin(), ids.end(), *id) != ids.end();
}

RequestOptions quietRequest() {
    RequestOptions options;
    options.showLoading = false;
    return options;
}

}  // namespace

Mailbox::Mailbox(ModelContext& context) : BaseModel(context) {}

void Mailbox::onRegister() {
    registerEvent(event::LOAD_MAIL_LIST, [this](Event& e) { onMailList_(e); });
    registerEvent(event::SET_MAIL_READ, &Mailbox::onMailRead_);
}

void Mailbox::loadMailList(const nlohmann::json& params, LoadCallback callback) {
    request(mid::LOAD_MAIL_LIST, params.is_object() ? params : nlohmann::json::object(),
            [callback = std::move(callback)](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (callback) callback(err, answer);
            });
}

void Mailbox::onMailList_(const Event& event) {
    takeList(event.params);
}

// A refusal, an empty answer or one without a mail_list object leaves the held lists alone. Once
// mail_list is there, a missing "1" or "2" empties the matching list, and a missing new_mail_total
// unsets the count.
void Mailbox::takeList(const nlohmann::json& answer) {
    if (!answer.is_object() || answer.empty() || isRefusal(answer)) return;
    const nlohmann::json& lists = jsonField(answer, "mail_list");
    if (!lists.is_object()) return;
    const nlohmann::json& msgs = jsonField(lists, "1");
    const nlohmann::json& awards = jsonField(lists, "2");
    msgList_ = msgs.is_array() ? msgs : nlohmann::json::array();
    awardList_ = awards.is_array() ? awards : nlohmann::json::array();
    newMailTotal = readWholeField(answer, "new_mail_total");
    checkNewMail();
}

bool Mailbox::hasNewMail() const {
    return mail_texts::hasUnread(msgList_) || mail_texts::hasUnread(awardList_);
}

// Has to follow a change to the lists: it also sends isShow false, which is how the point goes
// away. newMailTotal plays no part in it.
void Mailbox::checkNewMail() {
    context().dispatcher().dispatchEvent(
        Event(event::MAIN_SCENE_BUILDING_NOTIFY, {{"index", "mail"}, {"isShow", hasNewMail()}}));
}

// Does nothing without a window manager or an open mail box, so callers need not check for either.
void Mailbox::refreshBox(const std::vector<long long>& ids, bool taken) {
    WindowManager* windows = context().windows();
    if (!windows) return;
    auto* box = dynamic_cast<MailBoxHost*>(windows->getWindow("mail_box").get());
    if (!box) return;
    if (taken) {
        box->updateReadMails(ids);
        box->markReceived(ids);
    }
    box->updateList();
}

void Mailbox::onlyReadMail(const std::vector<long long>& ids, ReadCallback callback) {
    request(
        mid::READ_MAIL, {{"ids", idList(ids)}},
        [this, ids, callback = std::move(callback)](error err, const nlohmann::json& answer,
                                                    const nlohmann::json&) {
            if (!succeeded(err, answer)) return;
            if (callback) callback(err);
            // An id may be in either list; the pointers make the marks land in the members and not
            // in copies.
            for (nlohmann::json* list : {&msgList_, &awardList_})
                for (nlohmann::json& mail : *list)
                    if (listed(ids, mail)) mail["is_show"] = 1;
            checkNewMail();
            refreshBox(ids, false);
        },
        quietRequest());
}

void Mailbox::readMail(const std::vector<long long>& ids, LoadCallback callback,
                       std::function<void()> settled) {
    request(
        mid::SET_MAIL_READ, {{"ids", idList(ids)}},
        [this, ids, callback = std::move(callback), settled = std::move(settled)](
            error err, const nlohmann::json& answer, const nlohmann::json&) {
            // Runs before the success check, so a caller waiting for the end of the request hears
            // of a refusal too.
            if (settled) settled();
            if (!succeeded(err, answer)) return;
            if (callback) callback(err, answer);
            // After a take of several mails the award mails still left come from the answer; after
            // a single one the list is left to the window.
            if (ids.size() > 1) {
                const nlohmann::json& left =
                    jsonField(jsonField(jsonField(answer, "mail_list"), "mail_list"), "2");
                if (left.is_array()) awardList_ = left;
            }
            // The window removes mails from these lists in place, so the point is worked out after
            // it.
            refreshBox(ids, true);
            checkNewMail();
        },
        quietRequest());
}

void Mailbox::onMailRead_(Event& event) {
    const nlohmann::json& answer = event.params;
    if (!answer.is_object() || isRefusal(answer)) return;
    // Only the JSON boolean true counts; a number 1 compares unequal. The weak pointer keeps the
    // callback from touching this model if it is gone when the reloaded list arrives.
    if (jsonField(answer, "changed") == true) {
        std::weak_ptr<bool> alive = lifetime();
        loadMailList({{"load_num", MailPerLoadNum}}, [this, alive](error err, const nlohmann::json& reply) {
            if (!alive.expired() && succeeded(err, reply)) checkNewMail();
        });
    }
    const nlohmann::json& awards = jsonField(answer, "awards");
    if (!awards.is_object()) return;
    auto* self = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    Backpack* bag = self ? self->getBackpack() : nullptr;
    if (!bag) return;
    // The keys are item ids as text: {"1001": 2} adds two of item 1001. Unreadable, zero or
    // negative ids and amounts are skipped.
    for (const auto& [key, value] : awards.items()) {
        const std::optional<long long> id = wholeNumber(nlohmann::json(key));
        const std::optional<long long> num = wholeNumber(value);
        if (id && *id > 0 && num && *num > 0) bag->addItemsByID(*id, *num);
    }
}

void Mailbox::onekey(const nlohmann::json& params, LoadCallback callback) {
    request(mid::MAIL_ONEKEY, params.is_object() ? params : nlohmann::json::object(),
            [callback = std::move(callback)](error err, const nlohmann::json& answer, const nlohmann::json&) {
                if (callback) callback(err, answer);
            });
}

// Here awards is an array of records, unlike the id-to-amount object in onMailRead_. Without a bag
// the items are skipped, but the mails and totals are still stored.
void Mailbox::onekeyEvent(const Event& event) {
    const nlohmann::json& answer = event.params;
    if (!answer.is_object() || isRefusal(answer)) return;
    const nlohmann::json& awards = jsonField(answer, "awards");
    auto* self = context().models().load<SelfPlayer>(ModelType::SELF_PLAYER);
    Backpack* bag = self ? self->getBackpack() : nullptr;
    if (bag && awards.is_array())
        for (const nlohmann::json& a : awards) {
            const std::optional<long long> id = readWholeField(a, "table_id");
            const std::optional<long long> num = readWholeField(a, "item_num");
            // -1 is a named amount (crystals, mana), which the player record carries.
            if (id && *id != -1 && num) bag->addItemsByID(*id, *num);
        }
    const nlohmann::json& lists = jsonField(answer, "mail_list");
    const nlohmann::json& mails = jsonField(lists, "mail_list");
    mails_ = mails.is_array() ? mails : nlohmann::json::array();
    mailsTotal_ = readWholeField(lists, "total");
    newMailTotal = readWholeField(lists, "new_mail_total");
    checkNewMail();
}

void Mailbox::incrNewMail() {
    newMailTotal = newMailTotal.value_or(0) + 1;
}

// An unset count is taken as 0, so this can reach -1.
void Mailbox::decrNewMail() {
    newMailTotal = newMailTotal.value_or(0) - 1;
}

void Mailbox::onNewMailNotice() {
    // An unset or negative count restarts at 1: after -1 a notice gives 1, where adding would give
    // 0.
    if (newMailTotal && *newMailTotal >= 0)
        incrNewMail();
    else
        newMailTotal = 1;
    checkNewMail();
}

}  // namespace ozu
