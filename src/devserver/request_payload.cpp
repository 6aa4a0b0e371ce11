#include "devserver/request_payload.h"

#include <zlib.h>

#include <cstdlib>

#include <httplib.h>

namespace ozu::dev {

std::optional<std::string> inflateStream(const std::string& data) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char buf[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(buf, sizeof buf - z.avail_out);
        // No progress on a truncated stream: stop rather than spin.
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) break;
    }
    inflateEnd(&z);
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

DecodedPayload decodePayload(const httplib::Request& req) {
    DecodedPayload d;
    if (req.has_param("payload")) {
        d.payload = nlohmann::json::parse(req.get_param_value("payload"), nullptr, false);
    } else if (req.has_file("payload")) {
        if (auto inflated = inflateStream(req.get_file_value("payload").content)) {
            d.deflated = true;
            d.payload = nlohmann::json::parse(*inflated, nullptr, false);
        }
    }
    if (d.payload.is_discarded()) d.payload = nullptr;
    if (d.payload.is_object() && d.payload.contains("mid") && d.payload["mid"].is_number_integer())
        d.mid = d.payload["mid"].get<int>();
    else if (req.has_file("mid"))
        d.mid = std::atoi(req.get_file_value("mid").content.c_str());
    return d;
}

}  // namespace ozu::dev
