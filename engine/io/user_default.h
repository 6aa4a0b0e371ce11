#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Small persistent settings: texts and integers by key, kept in "UserDefault.json" in the
// writable directory. Every change is written at once, so nothing is lost if the program dies.
class UserDefault {
public:
    static UserDefault& getInstance();

    std::string getStringForKey(const std::string& key, const std::string& fallback = "") const;
    // A text value that holds a whole number also reads as that number.
    long long getIntegerForKey(const std::string& key, long long fallback = 0) const;
    bool hasKey(const std::string& key) const;
    void setStringForKey(const std::string& key, const std::string& value);
    void setIntegerForKey(const std::string& key, long long value);
    void deleteValueForKey(const std::string& key);
    bool flush() const;

    // Holds the writes of its lifetime and writes the file once at its end: a list of marks is
    // one write, not one per key.
    class Batch {
    public:
        explicit Batch(UserDefault& store) : store_(store) { ++store_.batchDepth_; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        UserDefault& store_;
    };

    // Reads the file again (as a fresh start of the program would); the path follows the
    // current writable directory.
    void reload();
    std::string getFilePath() const;

private:
    UserDefault();
    void changed();

    int batchDepth_ = 0;
    bool pending_ = false;
    nlohmann::json values_ = nlohmann::json::object();
    std::string path_;
};

}  // namespace engine
