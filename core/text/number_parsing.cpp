#include "core/text/number_parsing.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <system_error>

#include "core/error.h"
#include "core/text/unicode_chars.h"

namespace velquor {

namespace {

// Walks a UTF-8 text one code point at a time. The end and a malformed sequence read as code
// points that no rule accepts, so a malformed text is never a number.
class CodePointReader {
  public:
    static constexpr char32_t kEnd = 0xFFFFFFFF;
    static constexpr char32_t kMalformed = 0xFFFFFFFE;

    explicit CodePointReader(std::string_view text) : text_(text) { advance(); }

    char32_t current() const { return current_; }
    bool at_end() const { return current_ == kEnd; }

    void advance() {
        if (current_ == kMalformed) return;
        if (pos_ >= text_.size()) {
            current_ = kEnd;
            return;
        }
        const auto c = unicode::next_code_point(text_, pos_);
        current_ = c ? *c : kMalformed;
    }

    void skip_white_space() {
        while (unicode::is_white_space(current_)) advance();
    }

    // Accepts the current code point if it is `c`.
    bool take(char32_t c) {
        if (current_ != c) return false;
        advance();
        return true;
    }

    // The value of the current code point as a decimal digit, or -1.
    int digit() const { return unicode::decimal_digit_value(current_); }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
    char32_t current_ = 0;
};

// Appends a run of decimal digits, as ASCII, to `ascii`; returns how many there were.
std::size_t take_digits(CodePointReader& in, std::string& ascii) {
    std::size_t count = 0;
    for (int d; (d = in.digit()) >= 0; in.advance(), ++count) ascii += static_cast<char>('0' + d);
    return count;
}

// from_chars reports both overflow and underflow to zero as out of range; the decimal exponent
// of the first significant digit tells them apart. `mantissa` holds digits and at most one
// point and is not zero.
bool is_underflow(std::string_view mantissa, long long exponent) {
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_not_of("0.");
    const long long lead = first < point ? static_cast<long long>(point - first) - 1
                                         : -static_cast<long long>(first - point);
    return lead + exponent < 0;
}

}  // namespace

std::optional<double> parse_decimal_number(std::string_view utf8) {
    CodePointReader in(utf8);
    in.skip_white_space();
    const bool negative = in.take(U'-');
    if (!negative) in.take(U'+');

    std::string ascii;
    std::size_t mantissa_digits = take_digits(in, ascii);
    if (in.take(U'.')) {
        ascii += '.';
        mantissa_digits += take_digits(in, ascii);
    }
    if (mantissa_digits == 0) return std::nullopt;
    const std::size_t mantissa_length = ascii.size();

    long long exponent = 0;  // saturated; only its sign matters beyond the double range
    if (in.take(U'e') || in.take(U'E')) {
        ascii += 'e';
        const bool exponent_negative = in.take(U'-');
        if (exponent_negative) {
            ascii += '-';
        } else {
            in.take(U'+');
        }
        const std::size_t first_digit = ascii.size();
        if (take_digits(in, ascii) == 0) return std::nullopt;
        for (std::size_t i = first_digit; i < ascii.size() && exponent < 1'000'000'000; ++i)
            exponent = exponent * 10 + (ascii[i] - '0');
        if (exponent_negative) exponent = -exponent;
    }
    in.skip_white_space();
    if (!in.at_end()) return std::nullopt;

    double value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value,
                                              std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        if (!is_underflow(std::string_view(ascii).substr(0, mantissa_length), exponent))
            return std::nullopt;
        value = 0.0;
    } else if (error != std::errc() || end != ascii.data() + ascii.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<std::int64_t> parse_component(std::string_view utf8) {
    CodePointReader in(utf8);
    in.skip_white_space();
    const bool negative = in.take(U'-');
    if (!negative) in.take(U'+');

    constexpr std::uint64_t kMaxMagnitude = std::uint64_t{1} << 63;  // of INT64_MIN
    std::uint64_t magnitude = 0;
    bool too_large = false;
    std::size_t digits = 0;
    for (int d; (d = in.digit()) >= 0; in.advance(), ++digits) {
        if (magnitude > (kMaxMagnitude - static_cast<std::uint64_t>(d)) / 10) too_large = true;
        if (!too_large) magnitude = magnitude * 10 + static_cast<std::uint64_t>(d);
    }
    if (digits == 0) return std::nullopt;
    in.skip_white_space();
    if (!in.at_end()) return std::nullopt;

    if (too_large || magnitude > kMaxMagnitude - (negative ? 0 : 1))
        throw Error("component \"" + quoted_value(utf8) + "\" is out of range (beyond 64 bits)");
    if (negative) return static_cast<std::int64_t>(0 - magnitude);  // two's complement wrap
    return static_cast<std::int64_t>(magnitude);
}

}  // namespace velquor
