#include "lib/battle/tables/table.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "lib/battle/config/battle_error.h"

namespace battle {

namespace {
const cell_text absent_cell;

}  // namespace

const cell_text& table_row::operator[](std::string_view key) const {
    auto it = index_->find(key);
    if (it == index_->end() || it->second >= cells_.size()) return absent_cell;
    return cells_[it->second];
}

namespace {

// Reads a table file ({"keys": [...], "rows": [[...], ...]}, any JSON layout) in one pass over
// its text, handing each row over as soon as it closes; only texts and numbers are cells.
class table_scanner {
public:
    table_scanner(std::string_view text, const std::function<void(const table_row&)>& callback,
                  const std::string& path)
        : p_(text.data()), end_(text.data() + text.size()), callback_(callback), path_(path) {}

    // The format allows exactly {"keys": [...], "rows": [...]} in this order.
    void run() {
        expect('{');
        member("keys");
        read_keys();
        expect(',');
        member("rows");
        read_rows();
        expect('}');
        space();
        if (p_ != end_) fail("malformed data table: ");
    }

private:
    void member(const char* name) {
        if (string() != name) fail("malformed data table (want \"keys\" then \"rows\"): ");
        expect(':');
    }

    void read_keys() {
        expect('[');
        if (take(']')) return;
        do {
            space();
            if (p_ == end_ || *p_ != '"') fail("malformed data table keys: ");
            // A repeated key names its last column, as a map filled in key order would.
            index_[string()] = key_count_++;
        } while (take(','));
        expect(']');
    }

    void read_rows() {
        expect('[');
        if (take(']')) return;
        do {
            space();
            if (p_ == end_ || *p_ != '[') fail("malformed data table row: ");
            ++p_;
            std::vector<cell_text> cells;
            if (!take(']')) {
                do {
                    space();
                    // A cell is a text or a number, also beyond the last key where nothing reads it.
                    if (p_ == end_) fail("malformed data table: ");
                    cell_text cell;
                    if (*p_ == '"') {
                        cell = cell_text(string());
                    } else if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) {
                        cell = cell_text(number());
                    } else {
                        fail("malformed data table cell: ");
                    }
                    if (cells.size() < key_count_) cells.push_back(std::move(cell));
                } while (take(','));
                expect(']');
            }
            emit(std::move(cells));
        } while (take(','));
        expect(']');
    }

    void emit(std::vector<cell_text> cells) { callback_(table_row(&index_, std::move(cells))); }

    void space() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool take(char c) {
        space();
        if (p_ != end_ && *p_ == c) {
            ++p_;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!take(c)) fail("malformed data table: ");
    }

    std::string string() {
        space();
        if (p_ == end_ || *p_ != '"') fail("malformed data table: ");
        ++p_;
        std::string out;
        const char* run = p_;
        while (true) {
            if (p_ == end_) fail("malformed data table: ");
            const char c = *p_;
            if (c == '"') break;
            if (static_cast<unsigned char>(c) < 0x20) fail("malformed data table: ");
            if (c != '\\') {
                ++p_;
                continue;
            }
            out.append(run, p_);
            ++p_;
            if (p_ == end_) fail("malformed data table: ");
            switch (*p_++) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u':
                    unicode(out);
                    break;
                default:
                    fail("malformed data table: ");
            }
            run = p_;
        }
        out.append(run, p_);
        ++p_;
        return out;
    }

    unsigned hex4() {
        if (end_ - p_ < 4) fail("malformed data table: ");
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *p_++;
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= unsigned(c - 'A' + 10);
            else
                fail("malformed data table: ");
        }
        return v;
    }

    void unicode(std::string& out) {
        unsigned cp = hex4();
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') fail("malformed data table: ");
            p_ += 2;
            const unsigned low = hex4();
            if (low < 0xDC00 || low > 0xDFFF) fail("malformed data table: ");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            fail("malformed data table: ");
        }
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }

    // A number cell is taken as the number it holds; its text is written so that the number
    // reads back unchanged.
    std::string number() {
        const char* start = p_;
        if (*p_ == '-') ++p_;
        if (p_ == end_ || !(*p_ >= '0' && *p_ <= '9')) fail("malformed data table: ");
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        }
        bool whole = true;
        if (p_ != end_ && *p_ == '.') {
            whole = false;
            ++p_;
            if (p_ == end_ || !(*p_ >= '0' && *p_ <= '9')) fail("malformed data table: ");
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !(*p_ >= '0' && *p_ <= '9')) fail("malformed data table: ");
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
        }
        const std::string lexeme(start, p_);
        if (whole) {
            errno = 0;
            char* stop = nullptr;
            if (lexeme[0] == '-') {
                const long long v = std::strtoll(lexeme.c_str(), &stop, 10);
                if (errno == 0) return std::to_string(v);
            } else {
                const unsigned long long v = std::strtoull(lexeme.c_str(), &stop, 10);
                if (errno == 0) return std::to_string(v);
            }
        }
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", std::strtod(lexeme.c_str(), nullptr));
        return buf;
    }

    [[noreturn]] void fail(const char* what) const { throw battle_error(what + path_); }

    const char* p_;
    const char* end_;
    const std::function<void(const table_row&)>& callback_;
    const std::string& path_;
    column_index index_;
    size_t key_count_ = 0;
};

}  // namespace

void table_source::parseRow(std::string_view name,
                            const std::function<void(const table_row&)>& callback) const {
    if (!callback) return;
    const auto path = dir_ / (std::string(name) + ".json");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw battle_error("data table not found: " + path.string());
    in.seekg(0, std::ios::end);
    std::string text(size_t(in.tellg()), '\0');
    in.seekg(0);
    in.read(text.data(), std::streamsize(text.size()));
    parse_table_text(text, path.string(), callback);
}

void parse_table_text(std::string_view text, const std::string& where,
                      const std::function<void(const table_row&)>& callback) {
    table_scanner(text, callback, where).run();
}

}  // namespace battle
