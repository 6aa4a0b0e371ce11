/*
 * Turns a script error into text for a printer and the error log. ScriptErrorHandler::handle joins
 * the message and the traceback, masks known secrets and prints the result, then adds the values
 * of a fixed range of scope levels, prints the longer text and stores it. Secrets are held back
 * both by the names of values and by the strings that registered sources report. runFirstHandler
 * is a shorter route that prints a framed message and traceback, with neither values nor storage.
 */
#include "app/script_error_handler.h"

#include <cstdio>
#include <optional>

#include "app/storage/error_log.h"

namespace ozu {

namespace {

const std::string RULE(40, '-');

void printDefault(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    if (!text.empty() && text.back() != '\n') std::fputc('\n', stderr);
    std::fflush(stderr);
}

// Locals and entries under these names are the login token and the platform login's sid.
bool isSecretName(const std::string& name) {
    return name == "token" || name == "token_" || name == "login_token" || name == "sid";
}

// The plain text of a shown value; nothing for what the log leaves out.
std::optional<std::string> plainText(const nlohmann::json& v, bool allowBool) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number_unsigned()) return std::to_string(v.get<unsigned long long>());
    if (v.is_number_float()) {
        double d = v.get<double>();
        char buf[40];
        // Fourteen significant digits without trailing zeros: 3.0 becomes 3 and 0.50 becomes 0.5.
        std::snprintf(buf, sizeof buf, "%.14g", d);
        return std::string(buf);
    }
    if (allowBool && v.is_boolean()) return v.get<bool>() ? "true" : "false";
    // Null, objects and arrays end here, as do booleans unless allowBool is set.
    return std::nullopt;
}

bool containsSecret(const std::string& text, const std::vector<std::string>& secrets) {
    for (const std::string& s : secrets)
        if (text.find(s) != std::string::npos) return true;
    return false;
}

// A secret that slipped into a message or a frame name is blotted out there too.
std::string masked(std::string text, const std::vector<std::string>& secrets) {
    for (const std::string& s : secrets) {
        // The search resumes behind the three asterisks, so the replacement is not scanned again:
        // in "x=abc;" the secret abc is found at 2 and the search goes on at 5.
        for (size_t at = text.find(s); at != std::string::npos; at = text.find(s, at + 3))
            text.replace(at, s.size(), "***");
    }
    return text;
}

void addLine(std::string& out, const std::string& name, const nlohmann::json& value, bool allowBool,
             const std::vector<std::string>& secrets) {
    std::optional<std::string> text = plainText(value, allowBool);
    // A value that contains a secret loses its whole line here, where masked would keep the rest
    // of the text.
    if (!text || containsSecret(*text, secrets)) return;
    out += "--" + name + "   :   " + *text + "\n";
}

std::string levelText(int level, const ScopeSnapshot* scope, const std::vector<std::string>& secrets) {
    std::string out = "\nstack level :" + std::to_string(level) + " \n";
    // A level without a scope still gets its heading, so the numbering has no holes.
    if (!scope) return out;
    for (const auto& [name, value] : scope->values) {
        if (isSecretName(name)) continue;
        if (value.is_object()) {
            // Objects are opened under these three names alone and one level deep; their boolean
            // entries are shown, while boolean locals are not.
            if (name != "self" && name != "response" && name != "params") continue;
            for (const auto& [key, entry] : value.items()) {
                if (isSecretName(key) || entry.is_object() || entry.is_array()) continue;
                addLine(out, name + "." + key, entry, true, secrets);
            }
            continue;
        }
        addLine(out, name, value, false, secrets);
    }
    return out;
}

}  // namespace

std::string stackTraceback(const std::vector<ScopeSnapshot>& scopes) {
    std::string out = "stack traceback:\n";
    for (const ScopeSnapshot& s : scopes) out += "\t" + s.where + "\n";
    return out;
}

std::string firstHandlerText(std::string_view message, std::string_view traceback) {
    std::string out = RULE + "\n";
    out += std::string(SCRIPT_ERROR_PREFIX) + std::string(message) + "\n\n";
    out += std::string(traceback);
    if (!out.empty() && out.back() != '\n') out += "\n";
    out += RULE + "\n";
    return out;
}

void runFirstHandler(std::string_view message, const ErrorPrinter& print) {
    std::string text = firstHandlerText(message, stackTraceback(ErrorScope::takeFailedScopes()));
    (print ? print : ErrorPrinter(printDefault))(text);
}

ScriptErrorHandler::ScriptErrorHandler(LogSource log, ErrorPrinter print)
    : log_(std::move(log)), print_(print ? std::move(print) : ErrorPrinter(printDefault)) {}

void ScriptErrorHandler::addSecretSource(SecretSource source) {
    if (source) secretSources_.push_back(std::move(source));
}

std::vector<std::string> ScriptErrorHandler::secrets() const {
    std::vector<std::string> out;
    // Sources are asked anew for each error, so a token that arrived after registration is
    // covered.
    for (const auto& source : secretSources_) {
        // Empty strings must go: one is found in any text, so containsSecret would drop each line
        // and masked would insert asterisks without end.
        for (std::string& s : source())
            if (!s.empty()) out.push_back(std::move(s));
    }
    return out;
}

std::string ScriptErrorHandler::handle(std::string_view message) {
    return handle(message, ErrorScope::takeFailedScopes());
}

std::string ScriptErrorHandler::handle(std::string_view message, const std::vector<ScopeSnapshot>& scopes) {
    const std::vector<std::string> hidden = secrets();
    std::string text =
        std::string(SCRIPT_ERROR_PREFIX) + std::string(message) + "\n" + stackTraceback(scopes);
    // Done before the first print. The level text added later isn't masked again, as addLine
    // filters its values.
    text = masked(std::move(text), hidden);
    print_(text);
    for (int level = FIRST_LEVEL; level <= LAST_LEVEL; ++level) {
        // FIRST_LEVEL maps to scopes[0]; levels past the last scope pass null.
        size_t index = static_cast<size_t>(level - FIRST_LEVEL);
        text += levelText(level, index < scopes.size() ? &scopes[index] : nullptr, hidden);
    }
    print_(text);
    // Without the local databases only the prints remain; a failure to store leaves them too.
    try {
        // log_ is called inside the try, so a failure to provide the log is handled like a failure
        // to write.
        if (ErrorLog* log = log_ ? log_() : nullptr) log->add(text);
    } catch (const std::exception& e) {
        print_(std::string("error log not stored: ") + e.what());
    }
    return text;
}

}  // namespace ozu
