/*
 * Rounds numbers to int and converts them to and from text. FormatNumber splits its pattern with
 * ParsePattern, expands the magnitude with ExactDigits, rounds that digit string with
 * IncrementDigits, then trims, pads and adds the sign. The sign stays apart from the digits until
 * the end, so rounding works on magnitudes only. ShortestFloat and the parser rely on the standard
 * charconv functions, which ignore the locale. The functions share no state.
 */
#include "engine/base/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

namespace engine {
namespace {

// Casting a double outside the int range is undefined, so NaN and both limits are handled before
// the cast. INT_MAX and INT_MIN are exact as doubles, so the comparisons lose nothing.
int SaturateToInt(double whole) {
    if (std::isnan(whole)) return 0;
    if (whole >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (whole <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(whole);
}

// The parts of a custom numeric pattern that decide the digits.
struct NumberPattern {
    std::string_view prefix;
    std::string_view suffix;
    // Counts the '0' placeholders before the point: "#00" gives 2.
    int minIntegerDigits = 0;
    // Place of the last '0' after the point, not the number of zeros: "0.#0" gives 2.
    int minFractionDigits = 0;
    int maxFractionDigits = 0;
    bool hasNumber = false;
};

bool IsPatternDigitChar(char c) { return c == '0' || c == '#' || c == '.'; }

// The prefix and suffix are views into the pattern, so the result must not outlive that text.
NumberPattern ParsePattern(std::string_view pattern) {
    NumberPattern p;
    const std::size_t first = pattern.find_first_of("0#.");
    if (first == std::string_view::npos) {
        p.prefix = pattern;
        return p;
    }
    // The number part runs from the first to the last placeholder. Other characters in between are
    // skipped: "#,##0" gives one minimum integer digit and no separator.
    std::size_t last = first;
    for (std::size_t i = first; i < pattern.size(); ++i)
        if (IsPatternDigitChar(pattern[i])) last = i;
    p.hasNumber = true;
    p.prefix = pattern.substr(0, first);
    p.suffix = pattern.substr(last + 1);
    bool inFraction = false;
    int fractionPlaces = 0;
    for (std::size_t i = first; i <= last; ++i) {
        const char c = pattern[i];
        if (c == '.') {
            if (inFraction) break;  // a second point ends the number part
            inFraction = true;
        } else if (c == '0' || c == '#') {
            if (!inFraction) {
                if (c == '0') ++p.minIntegerDigits;
            } else {
                ++fractionPlaces;
                if (c == '0') p.minFractionDigits = fractionPlaces;
            }
        }
    }
    p.maxFractionDigits = fractionPlaces;
    return p;
}

// Exact decimal expansion of a finite non-negative double, split at the point. A
// double is an integer times a power of two, so a bounded number of fraction digits
// represents it exactly; rounding decisions made on these digits are therefore exact.
void ExactDigits(double magnitude, std::string& integerDigits, std::string& fractionDigits) {
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    // magnitude = mantissa(53 bits) * 2^(exponent - 53): that many fraction digits at most.
    const int precision = std::max(0, 53 - exponent);
    // 309 integer digits at most, 1126 fraction digits at most (smallest subnormal).
    std::array<char, 1500> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::fixed, precision);
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t point = text.find('.');
    // From 2^52 upwards the precision is 0 and to_chars writes no point.
    if (point == std::string_view::npos) {
        integerDigits.assign(text);
        fractionDigits.clear();
    } else {
        integerDigits.assign(text.substr(0, point));
        fractionDigits.assign(text.substr(point + 1));
    }
}

// Adds one unit in the last place of a string of decimal digits; may grow it by one.
void IncrementDigits(std::string& digits) {
    // Carries from the right: "199" becomes "200". If the loop finishes, every digit was a 9 and
    // is now 0, so "99" ends as "100".
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The range from tab to carriage return also covers line feed, vertical tab and form feed, without
// asking the locale as std::isspace would.
bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    out += text;
    out += '"';
    return out;
}

}  // namespace

int RoundToInt(float value) { return RoundToInt(static_cast<double>(value)); }

int RoundToInt(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? 0 : SaturateToInt(value);
    const double whole = std::trunc(value);
    const double fraction = value - whole;  // exact: same sign, below one unit
    // Halves need their own branch because std::round takes them away from zero. 2.5 has the even
    // whole 2 and stays 2; -3.5 has the odd whole -3 and steps away from zero to -4.
    if (std::fabs(fraction) == 0.5) {
        // fmod keeps the sign, giving -1 for -3, so the test is against zero rather than 1.
        const bool wholeIsOdd = std::fmod(whole, 2.0) != 0.0;
        return SaturateToInt(wholeIsOdd ? whole + std::copysign(1.0, value) : whole);
    }
    return SaturateToInt(std::round(value));
}

std::string FormatNumber(double value, std::string_view pattern, Midpoint midpoint) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

    const NumberPattern p = ParsePattern(pattern);
    if (!p.hasNumber) return std::string(pattern);

    std::string integerDigits;
    std::string fractionDigits;
    ExactDigits(std::fabs(value), integerDigits, fractionDigits);

    // Round to maxFractionDigits on the exact digits.
    const auto kept = static_cast<std::size_t>(p.maxFractionDigits);
    if (fractionDigits.size() < kept) fractionDigits.append(kept - fractionDigits.size(), '0');
    // Integer and fraction digits are joined so a carry can cross the point. 9.96875 with "0.0"
    // gives "99", rounds up to "100", and is split again into "10" and "0".
    std::string digits = integerDigits + fractionDigits.substr(0, kept);
    if (fractionDigits.size() > kept) {
        const char next = fractionDigits[kept];
        const bool restNonZero =
            fractionDigits.find_first_not_of('0', kept + 1) != std::string::npos;
        bool roundUp = next > '5' || (next == '5' && restNonZero);
        // Exact tie: 0.125 with "0.00" keeps "012", whose last digit is even, so ToEven gives 0.12
        // and AwayFromZero 0.13. back() is valid even when no fraction is kept, since the integer
        // part has at least one digit.
        if (next == '5' && !restNonZero) {
            const bool lastIsOdd = ((digits.back() - '0') % 2) != 0;
            roundUp = midpoint == Midpoint::AwayFromZero || lastIsOdd;
        }
        if (roundUp) IncrementDigits(digits);
    }
    // Tested after rounding, so -0.04 with "0.0" prints "0.0" without a sign.
    const bool isZero = digits.find_first_not_of('0') == std::string::npos;
    const bool negative = std::signbit(value) && !isZero;

    std::string whole = digits.substr(0, digits.size() - kept);
    // Counting from the right puts a digit gained by the carry into the integer part.
    std::string fraction = digits.substr(digits.size() - kept);
    // Strips every leading zero, then the padding below restores what the pattern asks for. For an
    // all-zero part the search returns npos, which min() turns into the full length. 0.5 with
    // "#.##" therefore prints ".5".
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.size() < static_cast<std::size_t>(p.minIntegerDigits))
        whole.insert(0, static_cast<std::size_t>(p.minIntegerDigits) - whole.size(), '0');
    const auto minFraction = static_cast<std::size_t>(p.minFractionDigits);
    while (fraction.size() > minFraction && fraction.back() == '0') fraction.pop_back();

    std::string out;
    std::string prefix(p.prefix);
    // Without a '+', the minus goes before the whole prefix: -3 with "x0" gives "-x3".
    if (negative) {
        // A '+' in the pattern marks where the sign goes: "-3", never "-+3".
        const std::size_t plus = prefix.find('+');
        if (plus != std::string::npos)
            prefix[plus] = '-';
        else
            out += '-';
    }
    out += prefix;
    out += whole;
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    out += p.suffix;
    return out;
}

std::string ShortestFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const float magnitude = std::fabs(value);
    // Zero is below 1e-4 and would otherwise be written in scientific notation.
    const bool fixed = magnitude == 0.0f || (magnitude >= 1e-4f && magnitude < 1e9f);
    std::array<char, 64> buffer;
    // Without a precision argument, to_chars picks the shortest digits that read back as the same
    // value.
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                      fixed ? std::chars_format::fixed : std::chars_format::scientific);
    std::string out(buffer.data(), result.ptr);
    for (char& c : out)
        if (c == 'e') c = 'E';
    return out;
}

std::optional<float> ParseFloatInvariant(std::string_view text) {
    std::string ignored;
    return ParseFloatInvariant(text, ignored);
}

std::optional<float> ParseFloatInvariant(std::string_view text, std::string& error) {
    const std::string_view trimmed = Trim(text);
    if (trimmed.empty()) {
        error = Quoted(text) + " is empty, not a number";
        return std::nullopt;
    }
    std::string_view digits = trimmed;
    // from_chars takes no leading '+'; allow one, but not "+-1".
    if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-' && digits[1] != '+')
        digits.remove_prefix(1);
    float value = 0.0f;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                        std::chars_format::general);
    // Checked before the general failure below, so a well-formed number such as "1e50" gets its
    // own message.
    if (result.ec == std::errc::result_out_of_range) {
        error = Quoted(text) + " is outside the float range";
        return std::nullopt;
    }
    // from_chars stops at the first character it cannot use and still reports success: "1,5"
    // yields 1 with the pointer at the comma. Only a pointer at the end means the whole text was a
    // number.
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) {
        error = Quoted(text) + " is not a decimal number";
        return std::nullopt;
    }
    // from_chars also accepts words such as "inf" and "nan", which reach this point without an
    // error.
    if (!std::isfinite(value)) {
        error = Quoted(text) + " is not a finite number";
        return std::nullopt;
    }
    error.clear();
    return value;
}

}  // namespace engine
