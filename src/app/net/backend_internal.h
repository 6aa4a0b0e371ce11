#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/core/json_number.h"
#include "app/net/backend.h"

namespace ozu {

struct Backend::WebRequest {
    int mid = 0;
    nlohmann::json params;
    Callback callback;
    RequestOptions options;
    // The overlay gave way to the retry prompt: the request holds no overlay count.
    bool loadingRemoved = false;
    int handle = 0;
    // Seconds the last sending waited at most.
    double timeout = 0;
};

struct Backend::Room {
    engine::TcpSocket::Ptr socket;
    std::optional<long long> id;
    int timeoutHandle = 0;
    int heartBeatHandle = 0;
    int reentryHandle = 0;
    // A room-information request is in flight; its answer counts only while `attempt` matches.
    bool requesting = false;
    unsigned attempt = 0;
    std::string_view openedEvent;
    std::string_view closedEvent;
};

}  // namespace ozu
