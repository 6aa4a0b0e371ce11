/*
 * Stores listeners under the upper-case form of their event name and calls them for dispatched
 * events. Two maps share this work: byName_ leads from name to listeners for a dispatch, and
 * nameOf_ leads from handle back to name for a removal. Adding and removing change both maps
 * together, because an id left in one of them would be a listener without a handle or a handle
 * without a listener. The ids come from a rising counter and the inner map is sorted by id, which
 * is what makes the calling order the order of adding.
 */
#include "app/core/event_dispatcher.h"

#include <charconv>
#include <vector>

#include "app/core/script_error.h"
#include "engine/base/callback_guard.h"

namespace ozu {

namespace {

// Handles are plain decimal counters; anything else (leading zeros, signs, junk) names no listener.
bool parseHandle(std::string_view text, uint64_t& out) {
    // The one-character text "0" passes here but matches no listener, since the first id given out
    // is 1. "07" is refused, so that it cannot stand in for handle "7".
    if (text.empty() || (text.size() > 1 && text[0] == '0')) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up, so "12x" fails although 12 was read. A number too big for 64
    // bits sets ec and fails as well.
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Only the ASCII letters a to z change, whatever the locale; other bytes stay as they are.
// "__event_login__" becomes "__EVENT_LOGIN__".
std::string eventKey(std::string_view name) {
    std::string key(name);
    for (char& c : key) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return key;
}

// Adding the same function twice makes two entries with two handles, and a dispatch then calls it
// twice. Both checks come before the counter moves, so a refused call changes nothing.
std::string EventDispatcher::addEventListener(std::string_view eventName, EventListener listener,
                                              std::string tag) {
    if (eventName.empty()) throw ScriptError("addEventListener: the event name is empty");
    if (!listener) throw ScriptError("addEventListener: no listener for " + std::string(eventName));
    uint64_t id = ++lastHandle_;
    std::string key = eventKey(eventName);
    byName_[key].emplace(id, Entry{std::make_shared<EventListener>(std::move(listener)), std::move(tag)});
    // The key is moved here, so this must stay after the insertion into byName_ that still reads
    // it.
    nameOf_.emplace(id, std::move(key));
    return std::to_string(id);
}

// The caller's own event object is passed from listener to listener, so what one of them changes
// in it is seen by the next and by the sender afterwards.
void EventDispatcher::dispatchEvent(Event& event) {
    event.name = eventKey(event.name);
    auto it = byName_.find(event.name);
    // With no listeners the event returns with its name in upper case, but target and the stop
    // mark are left as they were.
    if (it == byName_.end()) return;

    event.target = this;
    // Clears the mark of an earlier dispatch, so an event object that was once stopped can be sent
    // again.
    event.stopped_ = false;

    // Ids are copied, not iterators, because a listener may change the map while it runs. Example:
    // with ids 1, 4 and 9, listener 1 removes 4 and adds 10. The loop then skips 4, calls 9 and
    // leaves 10 alone.
    std::vector<uint64_t> snapshot;
    snapshot.reserve(it->second.size());
    for (const auto& [id, entry] : it->second) snapshot.push_back(id);

    for (uint64_t id : snapshot) {
        // Listeners may add or remove listeners, so look the entry up afresh each time.
        auto byName = byName_.find(event.name);
        // The name's whole entry disappears when its last listener is removed, so nobody is left
        // to call.
        if (byName == byName_.end()) return;
        auto entry = byName->second.find(id);
        if (entry == byName->second.end()) continue;
        // This copy of the pointer keeps the function alive through its own call even if the call
        // erases the entry.
        std::shared_ptr<EventListener> listener = entry->second.listener;
        event.tag = entry->second.tag;
        // A broken listener is reported like any frame-loop callback; the others still hear.
        engine::runGuarded([&] { (*listener)(event); });
        // Checked after the guard, so a listener that calls stop and then throws still ends the
        // dispatch.
        if (event.stopped_) return;
    }
}

// Goes from handle to id to name to entry. Removing the same handle twice is harmless, since the
// second call no longer finds the id in nameOf_.
void EventDispatcher::removeEventListener(std::string_view handle) {
    uint64_t id = 0;
    if (!parseHandle(handle, id)) return;
    auto named = nameOf_.find(id);
    if (named == nameOf_.end()) return;
    auto byName = byName_.find(named->second);
    if (byName != byName_.end()) {
        byName->second.erase(id);
        // No name is kept with an empty list, so a dispatch can take a missing name to mean that
        // there are no listeners.
        if (byName->second.empty()) byName_.erase(byName);
    }
    // Erased last because named->second supplies the name for the lookup above.
    nameOf_.erase(named);
}

// There is no index by tag, so this walks through all the names and all their listeners. The cost
// grows with the total number of subscriptions.
void EventDispatcher::removeEventListenersByTag(std::string_view tag) {
    if (tag.empty()) return;
    for (auto byName = byName_.begin(); byName != byName_.end();) {
        auto& entries = byName->second;
        for (auto entry = entries.begin(); entry != entries.end();) {
            if (entry->second.tag == tag) {
                // The id is read from the entry, so the handle has to go before the entry is
                // erased on the next line.
                nameOf_.erase(entry->first);
                entry = entries.erase(entry);
            } else {
                ++entry;
            }
        }
        // Both loops step on by the iterator that erase returns, because the erased one is no
        // longer valid.
        byName = entries.empty() ? byName_.erase(byName) : std::next(byName);
    }
}

// The counter keeps its value, so listeners added later get new handles. When called from inside a
// listener, it also ends the running dispatch, which no longer finds the name.
void EventDispatcher::removeAllEventListeners() {
    byName_.clear();
    nameOf_.clear();
}

}  // namespace ozu
