#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/driver/screen_driver.h"

namespace ozu {

// A list of driver steps read from JSON, as `ozu --script` runs them (the format is in
// docs/SCRIPTS.md). Everything is checked while reading, so a typo stops the run before start-up.
class DriverScript {
public:
    struct Step {
        // As messages name it: `tap "login/btn_start"`.
        std::string summary;
        std::function<StepResult(ScreenDriver&)> run;
    };

    // Nothing, with the reason in `error`, when the text is not a valid script.
    static std::optional<DriverScript> parse(std::string_view json, std::string& error);
    static std::optional<DriverScript> load(const std::string& path, std::string& error);

    const std::vector<Step>& steps() const { return steps_; }
    // Runs the steps in order, naming each on the log; stops at the first that fails, with a
    // message that names the step.
    StepResult run(ScreenDriver& driver, std::FILE* log = stdout) const;

private:
    std::vector<Step> steps_;
};

}  // namespace ozu
