/*
 * Reads a moment from text, either as plain epoch seconds or as a calendar date with optional time
 * and offset, and gives it in UTC seconds. The small readers share one position that moves forward
 * only when a piece matches, so parseClockTime walks the text once from left to right. Every part
 * is range-checked before the date arithmetic runs.
 */
#include "devserver/dev_clock.h"

#include <cctype>
#include <cstddef>

namespace ozu::dev {

namespace {

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
long long daysFromCivil(long long y, long long m, long long d) {
    // Years are counted from March, so a leap day falls at the end of its year and needs no
    // special case. For 1970-01-01 the year becomes 1969: era 4, year of era 369, day of year 306,
    // day of era 135080, and 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool leapYear(long long y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(long long y, long long m) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table, so it must already lie in 1 to 12; parseClockTime tests that
    // earlier in the same condition.
    return m == 2 && leapYear(y) ? 29 : DAYS[m - 1];
}

// Reads exactly `width` digits at `pos`.
bool digits(std::string_view text, std::size_t& pos, std::size_t width, long long& out) {
    if (pos + width > text.size()) return false;
    out = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const char c = text[pos + i];
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        out = out * 10 + (c - '0');
    }
    pos += width;
    return true;
}

bool expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::optional<long long> parseClockTime(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Digits alone are seconds, so "20260101" is not taken for a date.
    if (text.find_first_not_of("0123456789") == std::string_view::npos) {
        if (text.size() > 12) return std::nullopt;  // beyond any year a server runs in
        long long epoch = 0;
        for (char c : text) epoch = epoch * 10 + (c - '0');
        return epoch;
    }
    std::size_t pos = 0;
    long long year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!digits(text, pos, 4, year) || !expect(text, pos, '-') || !digits(text, pos, 2, month) ||
        !expect(text, pos, '-') || !digits(text, pos, 2, day))
        return std::nullopt;
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;
    // A date alone means midnight UTC; an offset is accepted only after a time.
    if (pos < text.size()) {
        if (text[pos] != 'T' && text[pos] != ' ') return std::nullopt;
        ++pos;
        if (!digits(text, pos, 2, hour) || !expect(text, pos, ':') || !digits(text, pos, 2, minute))
            return std::nullopt;
        // The comma steps over the colon before the digits are read; without a colon the seconds
        // stay 0.
        if (pos < text.size() && text[pos] == ':' && (++pos, !digits(text, pos, 2, second)))
            return std::nullopt;
        if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    }
    long long offset = 0;
    if (pos < text.size()) {
        const char sign = text[pos++];
        if (sign == 'Z') {
            offset = 0;
        } else if (sign == '+' || sign == '-') {
            long long oh = 0, om = 0;
            if (!digits(text, pos, 2, oh) || !expect(text, pos, ':') || !digits(text, pos, 2, om) ||
                oh > 14 || om > 59)
                return std::nullopt;
            // The offset is subtracted below: 08:00 at "+08:00" gives 28800 and so midnight UTC.
            offset = (sign == '+' ? 1 : -1) * (oh * 3600 + om * 60);
        } else {
            return std::nullopt;
        }
    }
    if (pos != text.size()) return std::nullopt;
    const long long epoch =
        daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - offset;
    // An offset can push an early 1970 time below zero even though the year passed.
    if (epoch < 0) return std::nullopt;
    return epoch;
}

}  // namespace ozu::dev
