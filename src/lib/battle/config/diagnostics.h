#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace battle {

enum class severity { info, error };

// Where the battle library's messages for a host's log go; never into an answer or a
// report. One line per call, without its newline.
class diagnostic_sink {
public:
    virtual ~diagnostic_sink() = default;
    virtual void write(severity level, std::string_view line) = 0;
};

// Standard error: standard output may carry a runner's answer.
class stderr_diagnostics final : public diagnostic_sink {
public:
    void write(severity, std::string_view line) override {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
};

// Keeps the lines at or above a level, each ended by a newline.
class collected_diagnostics final : public diagnostic_sink {
public:
    explicit collected_diagnostics(severity least = severity::info) : least_(least) {}
    void write(severity level, std::string_view line) override {
        if (level < least_) return;
        text.append(line);
        text += '\n';
    }
    std::string text;

private:
    severity least_;
};

class null_diagnostics final : public diagnostic_sink {
public:
    void write(severity, std::string_view) override {}
};

}  // namespace battle
