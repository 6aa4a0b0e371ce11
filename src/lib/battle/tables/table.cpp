#include "lib/battle/tables/table.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>

#include "lib/battle/config/battle_error.h"

namespace battle {

void column_index::add(std::string name, size_t position) {
    if (const uint32_t known = number_of(name)) {
        positions_[known - 1] = position;
        return;
    }
    names_.push_back(std::move(name));
    positions_.push_back(position);
    if (names_.size() * 2 > slots_.size()) {
        size_t n = 16;
        while (n < names_.size() * 2) n *= 2;
        slots_.assign(n, 0);
        mask_ = n - 1;
        for (uint32_t i = 0; i < names_.size(); ++i) place(i + 1);
    } else {
        place(static_cast<uint32_t>(names_.size()));
    }
}

void column_index::place(uint32_t name) {
    size_t k = hash(names_[name - 1]) & mask_;
    while (slots_[k]) k = (k + 1) & mask_;
    slots_[k] = name;
}

namespace {

// Characters that stand for themselves inside a text: not the quote, the backslash or a
// control character.
constexpr auto plain_char = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 256; ++c) plain[c] = c != '"' && c != '\\';
    return plain;
}();

// The blanks JSON allows between tokens.
constexpr auto blank_char = [] {
    std::array<bool, 256> blank{};
    for (char c : {' ', '\n', '\r', '\t'}) blank[static_cast<unsigned char>(c)] = true;
    return blank;
}();

// Reads a table file ({"keys": [...], "rows": [[...], ...]}, any JSON layout) in one pass over
// its text, handing each row over as soon as it closes; only texts and numbers are cells.
class table_scanner {
public:
    table_scanner(std::string_view text, const std::function<void(const table_row&)>& callback,
                  const std::string& path)
        : p_(text.data()), end_(text.data() + text.size()), callback_(callback), path_(path) {}

    // The format allows exactly {"keys": [...], "rows": [...]} in this order. Only the rows from
    // `from` up to `to` are read (offsets in the text; see table_run); true when the rows stopped
    // at `to`, where the rest is left unread.
    bool run(size_t from = 0, size_t to = std::string_view::npos) {
        const char* const start = p_;
        stop_ = to < size_t(end_ - start) ? start + to : nullptr;
        expect('{');
        member("keys");
        read_keys();
        expect(',');
        member("rows");
        if (read_rows(from ? start + std::min(from, size_t(end_ - start)) : nullptr)) return true;
        expect('}');
        space();
        if (p_ != end_) fail("malformed data table: ");
        return false;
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
            index_.add(string(), key_count_++);
        } while (take(','));
        expect(']');
    }

    // From the first row, or from `first` where a run of rows taken up after a comma starts.
    bool read_rows(const char* first) {
        expect('[');
        if (first)
            p_ = first;
        else if (take(']'))
            return false;
        do {
            space();
            if (p_ == stop_) return true;
            if (p_ == end_ || *p_ != '[') fail("malformed data table row: ");
            ++p_;
            cells_.clear();
            owned_.clear();
            decoded_.clear();
            if (!take(']')) {
                do {
                    space();
                    // A cell is a text or a number, also beyond the last key where nothing reads it.
                    if (p_ == end_) fail("malformed data table: ");
                    const bool kept = cells_.size() < key_count_;
                    const size_t from = owned_.size();
                    std::optional<std::string_view> plain;
                    if (*p_ == '"') {
                        plain = text(owned_);
                    } else if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) {
                        plain = number(owned_, kept);
                    } else {
                        fail("malformed data table cell: ");
                    }
                    if (!kept) continue;
                    if (!plain) decoded_.push_back({cells_.size(), from, owned_.size() - from});
                    cells_.push_back(plain ? cell_ref(*plain) : cell_ref());
                } while (take(','));
                expect(']');
            }
            emit();
        } while (take(','));
        expect(']');
        return false;
    }

    void emit() {
        // Decoded cells point into owned_ only now that it has stopped growing.
        for (const decoded& d : decoded_)
            cells_[d.cell] = cell_ref(std::string_view(owned_).substr(d.from, d.size));
        callback_(table_row(&index_, &cells_));
    }

    void space() {
        while (p_ != end_ && blank_char[static_cast<unsigned char>(*p_)]) ++p_;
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
        std::string out;
        if (auto plain = text(out)) out = *plain;
        return out;
    }

    // A text as stored when it holds no escape: a view of the file. One with escapes is
    // decoded onto the end of `out` and comes back as nothing.
    std::optional<std::string_view> text(std::string& out) {
        space();
        if (p_ == end_ || *p_ != '"') fail("malformed data table: ");
        ++p_;
        const char* run = p_;
        bool escaped = false;
        while (true) {
            while (p_ != end_ && plain_char[static_cast<unsigned char>(*p_)]) ++p_;
            if (p_ == end_) fail("malformed data table: ");
            const char c = *p_;
            if (c == '"') break;
            if (c != '\\') fail("malformed data table: ");  // a control character
            escaped = true;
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
        const std::string_view last(run, size_t(p_ - run));
        ++p_;
        if (!escaped) return last;
        out += last;
        return std::nullopt;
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
    // reads back unchanged. Short whole numbers are written as they are stored and come back
    // as a view; any other is written onto the end of `out` (when `kept`) and comes back as nothing.
    std::optional<std::string_view> number(std::string& out, bool kept) {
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
        const std::string_view stored(start, size_t(p_ - start));
        const size_t digits = stored.size() - (*start == '-' ? 1 : 0);
        // No leading zeros and no overflow: the text written would be the text stored, bar "-0".
        if (whole && digits <= 18 && stored != "-0") return stored;
        if (kept) out += written_number(std::string(stored), whole);
        return std::nullopt;
    }

    static std::string written_number(const std::string& lexeme, bool whole) {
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
    const char* stop_ = nullptr;  // where the rows stop being read, if before the end
    const std::function<void(const table_row&)>& callback_;
    const std::string& path_;
    column_index index_;
    size_t key_count_ = 0;
    // The row being read, reused from row to row: its cells, and the text of those that
    // are not as stored, with where each lies in it.
    struct decoded {
        size_t cell, from, size;
    };
    std::vector<cell_ref> cells_;
    std::string owned_;
    std::vector<decoded> decoded_;
};

}  // namespace

std::string table_source::read_text(std::string_view name, std::string& path) const {
    const std::string leaf = std::string(name) + ".json";
    std::ifstream in;
    for (const auto& dir : dirs_) {
        path = (dir / leaf).string();
        in.open(dir / leaf, std::ios::binary);
        if (in) break;
        in.clear();
    }
    if (!in.is_open()) throw battle_error("data table not found: " + (dirs_.empty() ? leaf : path));
    in.seekg(0, std::ios::end);
    std::string text(size_t(in.tellg()), '\0');
    in.seekg(0);
    in.read(text.data(), std::streamsize(text.size()));
    return text;
}

void table_source::parseRow(std::string_view name,
                            const std::function<void(const table_row&)>& callback) const {
    if (!callback) return;
    std::string path;
    const std::string text = read_text(name, path);
    parse_table_text(text, path, callback);
}

void parse_table_text(std::string_view text, const std::string& where,
                      const std::function<void(const table_row&)>& callback) {
    table_scanner(text, callback, where).run();
}

void table_run::parse(const std::function<void(const table_row&)>& callback) {
    reached_ = false;
    reached_ = table_scanner(text_, callback, where_).run(from_, to_);
}

std::vector<size_t> guess_row_cuts(std::string_view text, size_t runs) {
    auto skip_blanks = [&](size_t at) {
        while (at < text.size() && blank_char[static_cast<unsigned char>(text[at])]) ++at;
        return at;
    };
    std::vector<size_t> cuts;
    size_t at = 0;
    for (size_t k = 1; k < runs; ++k) {
        // A row's start looks like "],[" with blanks between; inside a text it may only look so,
        // which the run before the cut finds out.
        at = std::max(at, text.size() / runs * k);
        for (; (at = text.find(']', at)) != std::string_view::npos; ++at) {
            const size_t comma = skip_blanks(at + 1);
            if (comma == text.size() || text[comma] != ',') continue;
            const size_t row = skip_blanks(comma + 1);
            if (row < text.size() && text[row] == '[') {
                cuts.push_back(row);
                at = row;
                break;
            }
        }
        if (at == std::string_view::npos) break;
    }
    return cuts;
}

}  // namespace battle
