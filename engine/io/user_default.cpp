/*
 * Keeps settings as one JSON object in memory and writes the whole object back to its file when
 * something changes. Setters and deletion go through changed(), which either flushes at once or,
 * inside a Batch, only marks the store as pending. The last Batch to end then does the single
 * write. reload() sets the path and contents that the other methods work on.
 */
#include "engine/io/user_default.h"

#include <charconv>

#include "engine/base/log.h"
#include "engine/io/file_utils.h"
#include "engine/io/json_helpers.h"

namespace engine {

UserDefault& UserDefault::getInstance() {
    static UserDefault instance;
    return instance;
}

UserDefault::UserDefault() {
    reload();
}

std::string UserDefault::getFilePath() const {
    return FileUtils::getInstance().getWritablePath() + "UserDefault.json";
}

void UserDefault::reload() {
    path_ = getFilePath();
    // Emptied before reading, so the early returns leave an empty object rather than the old
    // values.
    values_ = nlohmann::json::object();
    FileUtils& fu = FileUtils::getInstance();
    if (!fu.isFileExist(path_)) return;
    auto text = fu.readFile(path_);
    auto decoded = text ? jsonDecode(*text) : std::nullopt;
    if (!decoded || !decoded->is_object()) {
        log("user defaults unreadable, starting empty: " + path_);
        return;
    }
    values_ = std::move(*decoded);
}

bool UserDefault::hasKey(const std::string& key) const {
    return values_.contains(key);
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (it->is_string()) return it->get<std::string>();
    // An integer reads as its decimal text; a fraction, boolean or other type gives the fallback.
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    return fallback;
}

long long UserDefault::getIntegerForKey(const std::string& key, long long fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (it->is_number_integer()) return it->get<long long>();
    if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        long long v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The whole text must be consumed: "12" gives 12, while "12a", " 12", "+12" and numbers
        // out of range give the fallback.
        if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) return v;
    }
    return fallback;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    values_[key] = value;
    changed();
}

void UserDefault::setIntegerForKey(const std::string& key, long long value) {
    values_[key] = value;
    changed();
}

void UserDefault::deleteValueForKey(const std::string& key) {
    // erase returns how many entries went, so deleting an absent key writes nothing.
    if (values_.erase(key)) changed();
}

void UserDefault::changed() {
    if (batchDepth_ > 0)
        pending_ = true;
    else
        flush();
}

UserDefault::Batch::~Batch() {
    // Batches may nest: with two open, the inner end lowers the depth to 1 and writes nothing, the
    // outer one reaches 0 and writes. Without a change there is no write at all.
    if (--store_.batchDepth_ == 0 && store_.pending_) {
        store_.pending_ = false;
        store_.flush();
    }
}

// Writes to the path set by the last reload, even if the writable directory has changed since.
bool UserDefault::flush() const {
    bool ok = FileUtils::getInstance().writeFile(path_, jsonEncode(values_));
    if (!ok) log("user defaults not saved: " + path_);
    return ok;
}

}  // namespace engine
