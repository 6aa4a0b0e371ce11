/*
 * Packs and unpacks whole zlib streams held in memory, deflateZlib in one call and inflateZlib
 * piece by piece because the unpacked size is not known beforehand.
 */
#include "engine/net/zlib_stream.h"

#include <zlib.h>

namespace engine {

std::string deflateZlib(std::string_view bytes) {
    // The largest size the result can need; compress2 replaces it with the real one, to which out
    // is then cut.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

std::optional<std::string> inflateZlib(std::string_view stream) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    z.avail_in = static_cast<uInt>(stream.size());
    std::string out;
    char buf[16384];
    int rc = Z_OK;
    // Each pass adds at most 16384 bytes: 40000 bytes come out as 16384, 16384 and 7232. Any code
    // other than Z_OK ends the loop.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(buf, sizeof buf - z.avail_out);
        if (rc == Z_BUF_ERROR && z.avail_in == 0) break;
    }
    inflateEnd(&z);
    // Only Z_STREAM_END proves that the stream was whole and its checksum matched; otherwise the
    // partial output is discarded.
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

}  // namespace engine
