#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace httplib {
struct Request;
class ContentReader;
}  // namespace httplib

namespace ozu::dev {

// The most one request may carry, as sent and, when deflated, once inflated. The largest real
// requests (a list of a thousand ids, a fight result with its report) stay far below it.
inline constexpr std::size_t MAX_REQUEST_BYTES = 4u << 20;

// What a client request carries, decoded the way the wire format says: the "payload" form value,
// or the "payload" part deflated into one zlib stream, or (the file upload) the text parts.
struct DecodedPayload {
    // Null when the request holds no payload that decodes to JSON.
    nlohmann::json payload;
    bool deflated = false;
    // The payload's (or the upload's) message id, 0 when none.
    int mid = 0;
    // The body, or its payload once inflated, held more than the limit; nothing was decoded.
    bool tooLarge = false;
    // A text part of the upload form was not well-formed UTF-8; nothing was decoded.
    bool badText = false;
};

DecodedPayload decodePayload(const httplib::Request& request, std::size_t most = MAX_REQUEST_BYTES);

// A request whose body the handler reads itself (so the library's own form limit does not apply):
// `out` gets the request with its form values or parts filled in, as the library would have.
// A body over `most` bytes is read on and dropped up to `drain` bytes, so the connection stays
// usable for the refusal and the requests after it; past that the reading stops (CUT).
enum class BodyRead { COMPLETE, TOO_LARGE, CUT };
BodyRead readBody(const httplib::Request& request, const httplib::ContentReader& reader, std::size_t most,
                  std::size_t drain, httplib::Request& out);

// Inflates one zlib stream (RFC 1950); nothing when it is not one or inflates past `most` bytes,
// which it stops at without inflating the rest.
std::optional<std::string> inflateStream(const std::string& data, std::size_t most = MAX_REQUEST_BYTES);

}  // namespace ozu::dev
