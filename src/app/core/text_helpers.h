#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"

namespace ozu {

// Counting and cutting of UTF-8 texts. A character's size comes from its first byte, but only a
// well-formed sequence counts as one character: a stray or cut-off byte is a character of its own,
// so nothing here reads past the end of a truncated text or cuts a real character in two.

// The size in bytes of the character at `pos`; 0 at or past the end.
std::size_t utf8CharSize(std::string_view text, std::size_t pos);

std::size_t utf8len(std::string_view str);
// The `num` characters that begin at character `start` (0 and 1 both mean the first).
std::string utf8str(std::string_view str, int start, int num);
// The longest run of whole characters from the start that ends before byte `maxLen` (so at most
// maxLen - 1 bytes).
std::string setUtf8MaxLen(std::string_view str, std::size_t maxLen);
// Display width: a 3-byte character (the CJK forms) counts 1, any other 0.5.
double getTextLen(std::string_view str);
// From character `start` on, characters while the width still to fill is above 0.5.
std::string getTextstr(std::string_view str, int start, double num);

// Pieces between the separators, the last one being what follows the last separator; an empty
// text is one empty piece.
std::vector<std::string> splitByPattern(std::string_view str, char splitChar);
std::string joinStrings(const std::vector<std::string>& strs, std::string_view splitChar);

// A colour from hexadecimal digits: red, green, blue in the lowest three bytes, or with `alpha`
// red, green, blue and alpha in the lowest four; higher digits are ignored. Nothing for a text
// that is not hexadecimal.
std::optional<engine::Color4B> hex2color4b(std::string_view hex, bool alpha = false);

// A random version-4 identifier, lower-case. Drawn from a generator of its own seeded from the
// system's entropy: the client's generator is seeded from the clock in seconds, so two devices
// starting in the same second would otherwise make the same identifiers.
std::string generateUUID();

// The width of one wide character in the font and size, measured once per font and size.
float rollingWidthPerWorld(const std::string& fontName, float fontSize);

}  // namespace ozu
