#include "devserver/request_payload.h"

#include <zlib.h>

#include <httplib.h>

#include "devserver/dev_numbers.h"
#include "devserver/dev_text.h"

namespace ozu::dev {

namespace {

// The inflated text, or nothing; `tooLarge` tells the two refusals apart.
std::optional<std::string> inflateLimited(const std::string& data, std::size_t most, bool& tooLarge) {
    tooLarge = false;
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
        // A small stream may inflate to any size: stop at the limit, not at the end.
        if (out.size() > most) {
            tooLarge = true;
            break;
        }
        // No progress on a truncated stream: stop rather than spin.
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) break;
    }
    inflateEnd(&z);
    if (tooLarge || rc != Z_STREAM_END) return std::nullopt;
    return out;
}

// The file upload: every text part a text field (the message id and the region as numbers), and the
// one file part as `_upload` {field, bytes}. A client cannot send `_upload` itself. A text part that
// is not well-formed UTF-8 leaves no payload: a text field holds only text.
nlohmann::json uploadPayload(const httplib::Request& req, bool& badText) {
    nlohmann::json payload = nlohmann::json::object();
    std::size_t files = 0;
    for (const auto& [name, part] : req.files) {
        if (!part.filename.empty()) {
            ++files;
            payload["_upload"] = {{"field", name},
                                  {"bytes", nlohmann::json::binary(std::vector<std::uint8_t>(
                                                part.content.begin(), part.content.end()))}};
            continue;
        }
        if (name == "_upload") continue;
        if (!decodeUtf8(part.content) || !decodeUtf8(name)) {
            badText = true;
            return nullptr;
        }
        const std::optional<long long> number =
            name == "mid" || name == "region" ? wholeNumber(std::string_view(part.content)) : std::nullopt;
        payload[name] = number ? nlohmann::json(*number) : nlohmann::json(part.content);
    }
    if (files > 1) payload.erase("_upload");
    return payload;
}

}  // namespace

std::optional<std::string> inflateStream(const std::string& data, std::size_t most) {
    bool tooLarge = false;
    return inflateLimited(data, most, tooLarge);
}

DecodedPayload decodePayload(const httplib::Request& req, std::size_t most) {
    DecodedPayload d;
    if (req.has_param("payload")) {
        const std::string text = req.get_param_value("payload");
        d.tooLarge = text.size() > most;
        if (!d.tooLarge) d.payload = nlohmann::json::parse(text, nullptr, false);
    } else if (req.has_file("payload")) {
        if (auto inflated = inflateLimited(req.get_file_value("payload").content, most, d.tooLarge)) {
            d.deflated = true;
            d.payload = nlohmann::json::parse(*inflated, nullptr, false);
        }
    }
    if (d.payload.is_discarded()) d.payload = nullptr;
    if (d.payload.is_null() && req.is_multipart_form_data() && req.has_file("mid"))
        d.payload = uploadPayload(req, d.badText);
    std::optional<long long> mid;
    if (d.payload.is_object() && d.payload.contains("mid"))
        mid = wholeNumber(d.payload["mid"]);
    else if (req.has_file("mid"))
        mid = wholeNumber(std::string_view(req.get_file_value("mid").content));
    if (mid && range::ID.holds(*mid)) d.mid = static_cast<int>(*mid);
    return d;
}

BodyRead readBody(const httplib::Request& req, const httplib::ContentReader& reader, std::size_t most,
                  std::size_t drain, httplib::Request& out) {
    out = req;
    std::size_t total = 0;
    // Counts every byte; keeps them while within the limit.
    auto keep = [&](std::string& into, const char* data, std::size_t n) {
        total += n;
        if (total > drain) return false;
        if (total <= most) into.append(data, n);
        return true;
    };
    bool read = false;
    if (req.is_multipart_form_data()) {
        httplib::MultipartFormData* part = nullptr;
        read = reader(
            [&](const httplib::MultipartFormData& header) {
                part = &out.files.emplace(header.name, header)->second;
                return true;
            },
            [&](const char* data, std::size_t n) { return part && keep(part->content, data, n); });
    } else {
        std::string body;
        read = reader([&](const char* data, std::size_t n) { return keep(body, data, n); });
        if (read && total <= most) httplib::detail::parse_query_text(body, out.params);
    }
    if (!read) return BodyRead::CUT;
    return total <= most ? BodyRead::COMPLETE : BodyRead::TOO_LARGE;
}

}  // namespace ozu::dev
