#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace ozu {

// The named values of one scope, as the error log shows them.
struct ScopeSnapshot {
    std::string where;
    // In the order they were first set.
    std::vector<std::pair<std::string, nlohmann::json>> values;
};

// Lets a function name the values the error log should show when an exception leaves it. C++ has
// no locals to read after the fact, so the guard keeps copies: while an exception unwinds it, the
// guard leaves its snapshot behind for the error handler to take.
class ErrorScope {
public:
    explicit ErrorScope(std::string where);
    ~ErrorScope();
    ErrorScope(const ErrorScope&) = delete;
    ErrorScope& operator=(const ErrorScope&) = delete;

    // Sets (or replaces) a value. Texts and numbers are shown; the entries of an object are shown
    // when it is named "self", "response" or "params".
    ErrorScope& set(const std::string& name, nlohmann::json value);

    // The snapshots left by the last exception, innermost first, then those of the scopes still
    // open, innermost first. Clears the left-behind ones.
    static std::vector<ScopeSnapshot> takeFailedScopes();

private:
    ScopeSnapshot snapshot_;
    int uncaughtAtStart_;
};

}  // namespace ozu
