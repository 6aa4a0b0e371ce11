#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/error_scope.h"

namespace ozu {

class ErrorLog;

// Put before the message of every script error the handlers print.
inline constexpr std::string_view SCRIPT_ERROR_PREFIX = "[script error] ";

using ErrorPrinter = std::function<void(const std::string&)>;

// The traceback of a failed callback: the named scopes it failed in, innermost first. (The native
// frames are gone by the time a handler runs: the stack has unwound to the guard.)
std::string stackTraceback(const std::vector<ScopeSnapshot>& scopes);

// What the handler in force before the namespace fill prints: a rule of 40 "-", the message, the
// traceback and the rule again.
std::string firstHandlerText(std::string_view message, std::string_view traceback);
// Prints that text for an error that reached it.
void runFirstHandler(std::string_view message, const ErrorPrinter& print = {});

// The handler the namespace fill installs: it prints the traceback, then the traceback with the
// values of five failed scopes, and stores that text in the error log once the log exists.
class ScriptErrorHandler {
public:
    static constexpr int FIRST_LEVEL = 2;
    static constexpr int LAST_LEVEL = 6;

    // The error log, or null while the local databases are not open.
    using LogSource = std::function<ErrorLog*()>;
    // Texts that must never reach a log: the login token, the sid.
    using SecretSource = std::function<std::vector<std::string>()>;

    explicit ScriptErrorHandler(LogSource log, ErrorPrinter print = {});

    void addSecretSource(SecretSource source);

    // Returns the text it printed last and stored.
    std::string handle(std::string_view message);
    // The same, with the failed scopes given rather than taken.
    std::string handle(std::string_view message, const std::vector<ScopeSnapshot>& scopes);

private:
    std::vector<std::string> secrets() const;

    LogSource log_;
    ErrorPrinter print_;
    std::vector<SecretSource> secretSources_;
};

}  // namespace ozu
