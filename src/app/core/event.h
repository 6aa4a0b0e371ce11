#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ozu {

class EventDispatcher;

// The record handed to every listener of a dispatch.
class Event {
public:
    Event() = default;
    explicit Event(std::string_view eventName, nlohmann::json eventParams = nullptr)
        : name(eventName), params(std::move(eventParams)) {}

    // Upper case once dispatched.
    std::string name;
    nlohmann::json params;
    // For server events: what the requester passed along with the request.
    nlohmann::json userdata;
    // For window life-cycle events.
    std::string windowName;
    // Any further fields a sender adds (the economy event's "news", ...), passed through untouched.
    nlohmann::json extra = nlohmann::json::object();

    // Set by the dispatch before each listener runs.
    std::string tag;
    EventDispatcher* target = nullptr;

    // Ends the dispatch after the listener that calls it.
    void stop() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    friend class EventDispatcher;
    bool stopped_ = false;
};

}  // namespace ozu
