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
// its text, handing each row over as soon as it closes; only texts and numbers are cells. Rows
// that come before the keys are held until the keys arrive.
class table_scanner {
public:
    table_scanner(std::string_view text, const std::function<void(const table_row&)>& callback,
                  const std::string& path)
        : p_(text.data()), end_(text.data() + text.size()), callback_(callback), path_(path) {}

    void run() {
        expect('{');
        bool keys = false, rows = false;
        if (!take('}')) {
            do {
                const std::string member = string();
                expect(':');
                if (member == "keys" && !keys) {
                    read_keys();
                    keys = true;
                } else if (member == "rows" && !rows) {
                    read_rows(keys);
                    rows = true;
                } else {
                    skip_value();
                }
            } while (take(','));
            expect('}');
        }
        space();
        if (p_ != end_ || !keys || !rows) fail("malformed data table: ");
        for (auto& [cells, bad] : held_) {
            for (size_t at : bad) {
                if (at < key_count_) fail("malformed data table cell: ");
            }
            emit(std::move(cells));
        }
    }

private:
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

    void read_rows(bool keys_known) {
        expect('[');
        if (take(']')) return;
        do {
            space();
            if (p_ == end_ || *p_ != '[') fail("malformed data table row: ");
            ++p_;
            std::vector<cell_text> cells;
            std::vector<size_t> bad;
            if (!take(']')) {
                do {
                    space();
                    // Cells beyond the last key are never looked at.
                    if (keys_known && cells.size() >= key_count_) {
                        skip_value();
                        continue;
                    }
                    if (p_ == end_) fail("malformed data table: ");
                    if (*p_ == '"') {
                        cells.emplace_back(string());
                    } else if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) {
                        cells.emplace_back(number());
                    } else if (!keys_known) {
                        // Whether it lies beyond the keys is known only once they arrive.
                        skip_value();
                        cells.emplace_back();
                        bad.push_back(cells.size() - 1);
                    } else {
                        fail("malformed data table cell: ");
                    }
                } while (take(','));
                expect(']');
            }
            if (keys_known) {
                emit(std::move(cells));
            } else {
                held_.push_back({std::move(cells), std::move(bad)});
            }
        } while (take(','));
        expect(']');
    }

    void emit(std::vector<cell_text> cells) {
        if (cells.size() > key_count_) cells.resize(key_count_);
        callback_(table_row(&index_, std::move(cells)));
    }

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

    void skip_value() {
        space();
        if (p_ == end_) fail("malformed data table: ");
        switch (*p_) {
            case '"':
                string();
                return;
            case '[':
            case '{': {
                const char close = *p_ == '[' ? ']' : '}';
                ++p_;
                if (take(close)) return;
                do {
                    if (close == '}') {
                        string();
                        expect(':');
                    }
                    skip_value();
                } while (take(','));
                expect(close);
                return;
            }
            default:
                break;
        }
        if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) {
            number();
            return;
        }
        for (std::string_view word : {"true", "false", "null"}) {
            if (std::string_view(p_, size_t(end_ - p_)).substr(0, word.size()) == word) {
                p_ += word.size();
                return;
            }
        }
        fail("malformed data table: ");
    }

    [[noreturn]] void fail(const char* what) const { throw battle_error(what + path_); }

    const char* p_;
    const char* end_;
    const std::function<void(const table_row&)>& callback_;
    const std::string& path_;
    column_index index_;
    size_t key_count_ = 0;
    // Rows read before the keys, with the positions of the cells that were no text or number.
    std::vector<std::pair<std::vector<cell_text>, std::vector<size_t>>> held_;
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
    const std::string where = path.string();
    table_scanner(text, callback, where).run();
}

}  // namespace battle
