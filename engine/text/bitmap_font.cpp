/*
 * Turns the text of a .fnt file into a table of character boxes over page images and lays out and
 * draws from that table. A name goes through get, which reads the asset and keeps the font that
 * parse builds from it, so later calls for that name share one object. For each line parse takes
 * the first word as its kind and reads the rest through fieldsOf and num. After that, advance and
 * glyph are plain lookups.
 */
#include "engine/text/bitmap_font.h"

#include <cstdlib>
#include <sstream>

#include "engine/base/log.h"
#include "engine/render/asset_paths.h"
#include "engine/render/texture_cache.h"

namespace engine {
namespace {

// key=value pairs of one .fnt line; quoted values keep their spaces.
std::map<std::string, std::string> fieldsOf(const std::string& line) {
    std::map<std::string, std::string> out;
    // Scanning starts at the first space, so the line's kind is skipped: "char id=65 x=2" gives id
    // 65 and x 2.
    std::size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const std::size_t eq = line.find('=', i);
        // Trailing spaces end here too: i is then at the end of the line and no "=" is found.
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i);
        std::size_t j = eq + 1;
        std::string value;
        if (j < line.size() && line[j] == '"') {
            const std::size_t close = line.find('"', j + 1);
            // A quote that is never closed takes the rest of the line and ends the scan.
            value = line.substr(j + 1, close == std::string::npos ? std::string::npos : close - j - 1);
            j = close == std::string::npos ? line.size() : close + 1;
        } else {
            const std::size_t sp = line.find(' ', j);
            value = line.substr(j, sp == std::string::npos ? std::string::npos : sp - j);
            j = sp == std::string::npos ? line.size() : sp;
        }
        out[key] = value;
        i = j;
    }
    return out;
}

float num(const std::map<std::string, std::string>& f, const char* key) {
    // A field that is absent or does not start with a number reads as 0, so a line may leave
    // fields out.
    auto it = f.find(key);
    return it == f.end() ? 0.0f : std::strtof(it->second.c_str(), nullptr);
}

}  // namespace

std::shared_ptr<BitmapFont> BitmapFont::get(const std::string& name) {
    static std::map<std::string, std::shared_ptr<BitmapFont>> fonts;
    if (auto it = fonts.find(name); it != fonts.end()) return it->second;
    const auto text = readAsset(name);
    // A failed read is not kept in the map, so the next call tries the file again.
    if (!text) {
        logOnce("missing-font:" + name, "missing bitmap font " + name);
        return nullptr;
    }
    const auto slash = name.find_last_of('/');
    // The slash stays in the directory: "fonts/a.fnt" gives "fonts/", ready to have a page's file
    // name appended.
    auto font = parse(*text, slash == std::string::npos ? std::string() : name.substr(0, slash + 1));
    fonts[name] = font;
    return font;
}

std::shared_ptr<BitmapFont> BitmapFont::parse(const std::string& text, const std::string& directory) {
    auto font = std::make_shared<BitmapFont>();
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // getline leaves the "\r" of a CRLF file, which would otherwise end up in the line's last
        // value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string kind = line.substr(0, line.find(' '));
        const auto f = fieldsOf(line);
        if (kind == "common") {
            font->lineHeight_ = num(f, "lineHeight");
            font->base_ = num(f, "base");
        } else if (kind == "page") {
            const auto id = static_cast<std::size_t>(num(f, "id"));
            // The id decides how far the page list grows, so large ones are skipped.
            if (id > 64) continue;
            // Pages may come in any order; an id not yet filled stays null, and glyph refuses it.
            if (font->pages_.size() <= id) font->pages_.resize(id + 1);
            auto file = f.find("file");
            if (file != f.end())
                font->pages_[id] = TextureCache::instance().addImage(directory + file->second);
        } else if (kind == "char") {
            font->chars_[static_cast<char32_t>(num(f, "id"))] = {
                num(f, "x"),       num(f, "y"),       num(f, "width"),    num(f, "height"),
                num(f, "xoffset"), num(f, "yoffset"), num(f, "xadvance"), static_cast<int>(num(f, "page"))};
        }
    }
    return font;
}

float BitmapFont::advance(char32_t ch) const {
    auto it = chars_.find(ch);
    if (it != chars_.end()) return it->second.xadvance;
    if (ch == ' ') return lineHeight_ / 3;
    return 0;
}

bool BitmapFont::glyph(char32_t ch, Glyph& out) {
    auto it = chars_.find(ch);
    // A box without area, as a space may have, still counts in advance but has nothing to draw.
    if (it == chars_.end() || it->second.width <= 0 || it->second.height <= 0) return false;
    const Char& c = it->second;
    if (c.page < 0 || static_cast<std::size_t>(c.page) >= pages_.size() || !pages_[c.page]) return false;
    const Texture& page = *pages_[c.page];
    out.texture = &page;
    // Pixel boxes become fractions of the page: x 64 on a page 256 wide gives u0 0.25.
    out.u0 = c.x / page.width();
    out.v0 = c.y / page.height();
    out.u1 = (c.x + c.width) / page.width();
    out.v1 = (c.y + c.height) / page.height();
    out.x = c.xoffset;
    out.top = c.yoffset;
    out.width = c.width;
    out.height = c.height;
    out.advance = c.xadvance;
    return true;
}

}  // namespace engine
