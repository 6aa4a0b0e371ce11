/*
 * Builds a zip archive in memory, using zlib for the compressed data and the crc. Each member adds
 * a local header, name and data to body and a matching record to central. The end record comes
 * last because it needs the final size of both. Sizes and offsets are cast to 32 bits, counts and
 * name lengths to 16, so an archive has to stay within those ranges.
 */
#include "zip_writer.h"

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ozu::test {

namespace fs = std::filesystem;

namespace {

// Low byte first, as the zip format demands, whatever the machine's own byte order.
void put16(std::string& s, unsigned v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>((v >> 8) & 0xff));
}
void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xffff);
    put16(s, v >> 16);
}

// `size` zero bytes, deflated, with their crc.
std::string deflateZeros(std::uint64_t size, std::uint32_t& crc) {
    z_stream z{};
    // The negative window size gives a raw deflate stream without zlib's header and trailer, as
    // zip members need.
    deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::vector<unsigned char> in(1 << 20, 0), out(1 << 16);
    std::string data;
    crc = static_cast<std::uint32_t>(crc32(0, nullptr, 0));
    std::uint64_t left = size;
    int flush = Z_NO_FLUSH;
    // Runs at least once, so a size of 0 still reaches Z_FINISH and gives a complete empty stream.
    do {
        const auto n = static_cast<uInt>(std::min<std::uint64_t>(left, in.size()));
        left -= n;
        crc = static_cast<std::uint32_t>(crc32(crc, in.data(), n));
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = in.data();
        z.avail_in = n;
        // A full output buffer can mean that more is waiting, so deflate runs again until it
        // leaves room.
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            deflate(&z, flush);
            data.append(reinterpret_cast<char*>(out.data()), out.size() - z.avail_out);
        } while (z.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&z);
    return data;
}

}  // namespace

void writeZipMembers(const fs::path& file, const std::vector<ZipMember>& members) {
    fs::create_directories(file.parent_path());
    std::string body, central;
    for (const ZipMember& m : members) {
        std::uint32_t crc = 0;
        const std::string data = deflateZeros(m.size, crc);
        // Just the stated size changes; crc and data stay those of m.size bytes.
        const auto usize = static_cast<std::uint32_t>(m.declared >= 0 ? m.declared : m.size);
        // Taken before the member is appended, so it points to its local header.
        const auto offset = static_cast<std::uint32_t>(body.size());
        std::string header;
        put32(header, 0x04034b50);
        put16(header, 20);
        put16(header, 0);
        put16(header, 8);
        put16(header, 0);
        put16(header, 0x21);
        put32(header, crc);
        put32(header, static_cast<std::uint32_t>(data.size()));
        put32(header, usize);
        put16(header, static_cast<unsigned>(m.name.size()));
        put16(header, 0);
        body += header + m.name + data;
        put32(central, 0x02014b50);
        put16(central, 20);
        // These 26 bytes, from the version needed to the extra length, are laid out alike in both
        // records.
        central += header.substr(4, 26);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put32(central, 0);
        put32(central, offset);
        central += m.name;
    }
    std::string end;
    put32(end, 0x06054b50);
    put16(end, 0);
    put16(end, 0);
    put16(end, static_cast<unsigned>(members.size()));
    put16(end, static_cast<unsigned>(members.size()));
    put32(end, static_cast<std::uint32_t>(central.size()));
    put32(end, static_cast<std::uint32_t>(body.size()));
    put16(end, 0);
    std::ofstream(file, std::ios::binary) << body << central << end;
}

}  // namespace ozu::test
