/*
 * Keeps two lists per thread, the scopes now open and the snapshots of those an exception has
 * left, which constructors and destructors maintain and takeFailedScopes reads.
 */
#include "app/error_scope.h"

#include <exception>

namespace ozu {

namespace {

struct ScopeState {
    std::vector<ScopeSnapshot> unwound;
    std::vector<const ScopeSnapshot*> openSnapshots;
};

ScopeState& state() {
    // One state per thread, so scopes on different threads never mix and no lock is needed.
    thread_local ScopeState s;
    return s;
}

}  // namespace

ErrorScope::ErrorScope(std::string where) : uncaughtAtStart_(std::uncaught_exceptions()) {
    snapshot_.where = std::move(where);
    ScopeState& s = state();
    // Normal code runs again, so whatever an earlier, already handled exception left is stale.
    if (uncaughtAtStart_ == 0) s.unwound.clear();
    s.openSnapshots.push_back(&snapshot_);
}

ErrorScope::~ErrorScope() {
    ScopeState& s = state();
    // Compared with the count at the start, not with 0: a scope opened in a destructor during
    // unwinding starts at 1, and leaving it normally, still at 1, records nothing.
    if (std::uncaught_exceptions() > uncaughtAtStart_) s.unwound.push_back(snapshot_);
    if (!s.openSnapshots.empty() && s.openSnapshots.back() == &snapshot_) s.openSnapshots.pop_back();
}

ErrorScope& ErrorScope::set(const std::string& name, nlohmann::json value) {
    for (auto& entry : snapshot_.values) {
        if (entry.first == name) {
            entry.second = std::move(value);
            return *this;
        }
    }
    snapshot_.values.emplace_back(name, std::move(value));
    return *this;
}

std::vector<ScopeSnapshot> ErrorScope::takeFailedScopes() {
    ScopeState& s = state();
    std::vector<ScopeSnapshot> out = std::move(s.unwound);
    s.unwound.clear();
    for (auto it = s.openSnapshots.rbegin(); it != s.openSnapshots.rend(); ++it) out.push_back(**it);
    return out;
}

}  // namespace ozu
