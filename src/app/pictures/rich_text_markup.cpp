/*
 * Takes three text markups apart into plain values, without touching a node. Brace markup needs
 * two steps: splitBraces cuts the text, then readBracePiece reads the mark at the start of one
 * piece. Pair tags and colour markers are each read in one pass. characterColors then spreads the
 * colours of pieces over single characters, which is the form needed to tint the letters of one
 * label.
 */
#include "app/pictures/rich_text_markup.h"

#include <cctype>

#include "app/core/text_helpers.h"

namespace ozu {
namespace {

// The length is checked first, so shorter or longer digit strings never reach hex2color4b.
std::optional<engine::Color3B> sixDigits(std::string_view hex) {
    if (hex.size() != 6) return std::nullopt;
    const auto c = hex2color4b(hex, false);
    if (!c) return std::nullopt;
    return engine::Color3B{c->r, c->g, c->b};
}

}  // namespace

// Opening and closing braces are treated alike and nesting isn't tracked. "{a}" gives "" and "a":
// a leading brace adds an empty piece, a closing one at the end adds nothing.
std::vector<std::string> splitBraces(std::string_view text) {
    std::vector<std::string> pieces;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{' || text[i] == '}') {
            pieces.push_back(std::move(current));
            // A moved-from string has no guaranteed content, so it is cleared before the next
            // piece is collected.
            current.clear();
            continue;
        }
        current.push_back(text[i]);
    }
    if (!current.empty()) pieces.push_back(std::move(current));
    return pieces;
}

// For "#ff0000#100" the second "#" is at 7, the mark is "ff0000" and the text "100". Both early
// returns keep the piece as it came, including its leading "#".
BracePiece readBracePiece(const std::string& piece, bool board) {
    BracePiece out;
    out.text = piece;
    if (piece.empty() || piece[0] != '#') return out;
    const std::size_t second = piece.find('#', 1);
    if (second == std::string::npos) return out;
    const std::string mark = piece.substr(1, second - 1);
    out.text = piece.substr(second + 1);
    if (board && mark == "u") {
        out.kind = BracePiece::Kind::LINK;
        return out;
    }
    if (board && mark == "t") {
        out.kind = BracePiece::Kind::WRAPPED;
        return out;
    }
    // Outside board text "u" and "t" have no special meaning and end here as wrong colours. The
    // mark has already been cut from the text.
    if (mark.size() != 6) {
        out.wrongColor = true;
        return out;
    }
    // Six characters that are no colour leave the piece in the base colour.
    if (auto c = sixDigits(mark)) {
        out.kind = BracePiece::Kind::COLOURED;
        out.color = c;
    }
    return out;
}

std::optional<std::vector<TagPiece>> splitStrByPairTag(std::string_view str, std::string_view tag1,
                                                       std::string_view tag2) {
    if (str.empty()) return std::nullopt;
    std::vector<TagPiece> out;
    if (tag1.empty() || tag2.empty()) {
        out.push_back({std::string(str), ParseStrType::TEXT});
        return out;
    }
    std::string_view rest = str;
    while (true) {
        const std::size_t open = rest.find(tag1);
        const std::size_t close = rest.find(tag2);
        if (open == std::string_view::npos || close == std::string_view::npos) {
            out.push_back({std::string(rest), ParseStrType::TEXT});
            return out;
        }
        // A closing tag that comes before the end of the opening one fails the whole text, and the
        // pieces collected so far are dropped.
        if (close < open + tag1.size()) return std::nullopt;
        if (open > 0) out.push_back({std::string(rest.substr(0, open)), ParseStrType::TEXT});
        const std::size_t from = open + tag1.size();
        // With tags "<" and ">", "a<b>c" gives "a", "b" as MARK and "c". An empty pair such as
        // "<>" adds no piece.
        if (close > from) out.push_back({std::string(rest.substr(from, close - from)), ParseStrType::MARK});
        rest = rest.substr(close + tag2.size());
        if (rest.empty()) return out;
    }
}

std::optional<std::vector<MarkerPiece>> splitColorMarkers(std::string_view text) {
    struct Marker {
        // `at` is the position of the first "#" and `end` the one just after the second, so a
        // piece runs from one marker's end to the next one's `at`.
        std::size_t at, end;
        engine::Color3B color;
    };
    std::vector<Marker> markers;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '#') continue;
        std::size_t j = i + 1;
        while (j < text.size() && std::isalnum(static_cast<unsigned char>(text[j]))) ++j;
        // A "#" that opens no marker is skipped alone, so the next one gets its own chance: in
        // "##ff0000#" the marker starts at position 1.
        if (j == i + 1 || j >= text.size() || text[j] != '#') continue;
        // A run that is no colour still ends the text before it; its own text keeps white.
        markers.push_back({i, j + 1, sixDigits(text.substr(i + 1, j - i - 1)).value_or(engine::Color3B{})});
        // Moves to the closing "#", which the loop then steps over, so it can't open another
        // marker.
        i = j;
    }
    if (markers.empty()) return std::nullopt;
    std::vector<MarkerPiece> out;
    for (std::size_t k = 0; k < markers.size(); ++k) {
        const std::size_t from = markers[k].end;
        const std::size_t to = k + 1 < markers.size() ? markers[k + 1].at : text.size();
        out.push_back({std::string(text.substr(from, to - from)), markers[k].color});
    }
    return out;
}

std::vector<std::optional<engine::Color3B>> characterColors(const std::vector<std::string>& pieces,
                                                            const std::vector<engine::Color3B>& colors) {
    std::vector<std::optional<engine::Color3B>> out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Counts characters, not bytes, because the result is indexed by letter: a two-byte
        // character takes one entry.
        const std::size_t n = utf8len(pieces[i]);
        for (std::size_t k = 0; k < n; ++k)
            out.push_back(i < colors.size() ? std::optional<engine::Color3B>(colors[i]) : std::nullopt);
    }
    return out;
}

}  // namespace ozu
