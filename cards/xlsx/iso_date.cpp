/*
 * Parses a date, a time or both from the front of a string_view, each take_ helper cutting off
 * what it accepted, and adds whole days to a fraction of a day. A helper that fails may already
 * have consumed characters or written its output, so iso_date_serial gives up at the first failure
 * and never tries another form on the same text. Whatever is left at the end makes the whole text
 * invalid.
 */
#include "cards/xlsx/iso_date.h"

#include <cstdint>
#include <string>

#include "cards/xlsx/cell_values.h"

namespace velquor::cards::xlsx {
namespace {

// Reads exactly `count` ASCII digits.
bool take_digits(std::string_view& text, int count, int& value) {
    if (text.size() < static_cast<std::size_t>(count)) return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    text.remove_prefix(static_cast<std::size_t>(count));
    return true;
}

bool take_char(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must be 1 to 12, which take_date checks before calling.
    return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 in the proleptic Gregorian calendar (H. Hinnant's algorithm).
std::int64_t days_from_civil(std::int64_t year, int month, int day) {
    // Years are counted from March, so a leap day falls at the end of its year and shifts no later
    // month.
    year -= month <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are moved down first: January of year 0
    // becomes year -1, era -1, year_of_era 399.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t year_of_era = year - era * 400;
    // March 1 gives (153 * 0 + 2) / 5 + 0 = 0, and January 1 gives (153 * 10 + 2) / 5 + 0 = 306.
    const std::int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t day_of_era =
        year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    // An era of 400 years has 146097 days; 719468 is the distance from 0000-03-01 to 1970-01-01.
    return era * 146097 + day_of_era - 719468;
}

bool take_date(std::string_view& text, std::int64_t& serial, bool date1904) {
    int year = 0, month = 0, day = 0;
    if (!take_digits(text, 4, year) || !take_char(text, '-') || !take_digits(text, 2, month) ||
        !take_char(text, '-') || !take_digits(text, 2, day))
        return false;
    if (month < 1 || month > 12 || day < 1 || day > days_in_month(year, month)) return false;
    const std::int64_t days = days_from_civil(year, month, day);
    if (date1904) {
        serial = days - days_from_civil(1904, 1, 1);
    } else {
        // 1900-01-01 comes out as 2 and is lowered to 1, 1900-02-28 goes from 60 to 59, and
        // 1900-03-01 stays 61.
        serial = days - days_from_civil(1899, 12, 30);
        // Serial 60 is the 29 February 1900 that never was: earlier dates sit one lower.
        if (serial > 0 && serial <= 60) serial -= 1;
    }
    return true;
}

bool take_time(std::string_view& text, double& fraction) {
    int hour = 0, minute = 0, second = 0;
    if (!take_digits(text, 2, hour) || !take_char(text, ':') || !take_digits(text, 2, minute))
        return false;
    double seconds = 0;
    if (take_char(text, ':')) {
        if (!take_digits(text, 2, second)) return false;
        seconds = second;
        if (!text.empty() && text.front() == '.') {
            std::size_t digits = 1;
            while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
            if (digits == 1) return false;
            // The slice keeps its point, so ".25" is parsed as "0.25".
            const auto part = parse_number("0" + std::string(text.substr(0, digits)));
            if (!part) return false;
            seconds += *part;
            text.remove_prefix(digits);
        }
    }
    // Both 24:00 and a leap second of 60 are refused.
    if (hour > 23 || minute > 59 || second > 59) return false;
    fraction = (hour * 3600.0 + minute * 60.0 + seconds) / 86400.0;
    return true;
}

}  // namespace

std::optional<double> iso_date_serial(std::string_view text, bool date1904) {
    text = trim_xml_space(text);
    std::int64_t days = 0;
    double fraction = 0;
    // The length test guards text[4]; a time such as "12:30:45.5" is also ten long, but has a
    // digit there.
    const bool has_date = text.size() >= 10 && text[4] == '-';
    if (has_date && !take_date(text, days, date1904)) return std::nullopt;
    const bool has_t = take_char(text, 'T');
    if (has_t || !has_date) {
        // After a "T" the time is required, so "2024-01-01T" is refused.
        if (!take_time(text, fraction)) return std::nullopt;
    }
    // The "Z" is dropped without shifting the time.
    take_char(text, 'Z');
    if (!text.empty()) return std::nullopt;
    return static_cast<double>(days) + fraction;
}

}  // namespace velquor::cards::xlsx
