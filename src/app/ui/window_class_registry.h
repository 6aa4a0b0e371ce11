#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ozu {

class BaseWindow;
class WindowManager;

using WindowFactory = std::function<std::shared_ptr<BaseWindow>(
    WindowManager& manager, const std::string& name, const nlohmann::json& params)>;

// Window classes by the class name the window table gives, each with the layout nodes its code
// cannot do without (the class's REQUIRED_NODES), so one test can check every layout against them.
class WindowClassRegistry {
public:
    struct Entry {
        WindowFactory factory;
        std::vector<std::string> requiredNodes;
    };

    void add(const std::string& className, WindowFactory factory,
             std::vector<std::string> requiredNodes = {}) {
        entries_[className] = Entry{std::move(factory), std::move(requiredNodes)};
    }

    // T is built with (manager, name, params) and initialised once owned.
    template <typename T>
    void add(const std::string& className) {
        std::vector<std::string> required(T::REQUIRED_NODES.begin(), T::REQUIRED_NODES.end());
        add(
            className,
            [](WindowManager& manager, const std::string& name, const nlohmann::json& params) {
                auto window = std::make_shared<T>(manager, name, params);
                window->init();
                return std::static_pointer_cast<BaseWindow>(window);
            },
            std::move(required));
    }

    const WindowFactory* find(std::string_view className) const {
        auto it = entries_.find(className);
        return it == entries_.end() ? nullptr : &it->second.factory;
    }
    // Empty for a class that needs none or is not registered.
    const std::vector<std::string>& requiredNodes(std::string_view className) const {
        static const std::vector<std::string> none;
        auto it = entries_.find(className);
        return it == entries_.end() ? none : it->second.requiredNodes;
    }
    std::vector<std::string> classNames() const {
        std::vector<std::string> names;
        for (const auto& [name, entry] : entries_) names.push_back(name);
        return names;
    }

private:
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace ozu
