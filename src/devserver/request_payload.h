#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace httplib {
struct Request;
}

namespace ozu::dev {

// What a client request carries, decoded the way the wire format says: the "payload" form value,
// or the "payload" part deflated into one zlib stream, or (the file upload) the text parts.
struct DecodedPayload {
    // Null when the request holds no payload that decodes to JSON.
    nlohmann::json payload;
    bool deflated = false;
    // The payload's (or the upload's) message id, 0 when none.
    int mid = 0;
};

DecodedPayload decodePayload(const httplib::Request& request);

// Inflates one zlib stream (RFC 1950); nothing when it is not one.
std::optional<std::string> inflateStream(const std::string& data);

}  // namespace ozu::dev
