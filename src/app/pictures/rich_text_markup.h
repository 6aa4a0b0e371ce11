#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/enums/parse_str_type.h"
#include "engine/base/geometry.h"

namespace ozu {

// The three text markups of the translated and table texts, read apart from any node building.

// Brace markup: "Guild {#ff0000#100} points". Pieces between every "{" and "}", the braces
// dropped; an empty text has none, a brace at the very end adds none.
std::vector<std::string> splitBraces(std::string_view text);

struct BracePiece {
    enum class Kind { PLAIN, COLOURED, LINK, WRAPPED };
    Kind kind = Kind::PLAIN;
    std::string text;
    std::optional<engine::Color3B> color;  // COLOURED only
    // A "#" piece whose colour is not six characters: "Wrong color params." is printed.
    bool wrongColor = false;
};
// A piece of the brace markup. In board text "u" marks a link and "t" a wrapped text. Colour
// digits that are not hexadecimal give the base colour, as does a "#" piece without its second "#".
BracePiece readBracePiece(const std::string& piece, bool board);

struct TagPiece {
    std::string str;
    ParseStrType type = ParseStrType::TEXT;
    bool operator==(const TagPiece&) const = default;
};
// Text between the pair tags is MARK, other text TEXT; nothing for no text or unbalanced tags.
// Empty tags mark nothing: the whole text is one plain piece.
std::optional<std::vector<TagPiece>> splitStrByPairTag(std::string_view str, std::string_view tag1,
                                                       std::string_view tag2);

struct MarkerPiece {
    std::string text;
    engine::Color3B color;
};
// Marker markup: "#RRGGBB#" colours what follows up to the next marker; text before the first marker
// is not shown. Nothing when the text has no marker.
std::optional<std::vector<MarkerPiece>> splitColorMarkers(std::string_view text);

// The colour of each character position of the joined pieces: piece i's characters take colours[i];
// pieces beyond the colour list stay untinted.
std::vector<std::optional<engine::Color3B>> characterColors(const std::vector<std::string>& pieces,
                                                            const std::vector<engine::Color3B>& colors);

}  // namespace ozu
