#pragma once
// Number rounding, formatting and parsing that behave the same on every machine and
// in every locale. Coin amounts, race times and percentages shown to the player or
// reported to analytics all go through here so they round the same way.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How a value exactly halfway between two results is rounded.
enum class Midpoint {
    ToEven,        // 10.5 -> 10, 11.5 -> 12, -2.5 -> -2 (the game's default everywhere)
    AwayFromZero,  // 10.5 -> 11, -2.5 -> -3
};

// Nearest integer, halves to the even integer. Values beyond the int range saturate
// to INT_MIN / INT_MAX and NaN gives 0, so a bad value never becomes undefined
// behaviour in a cast.
int RoundToInt(float value);
int RoundToInt(double value);

// Formats with a custom numeric pattern: an optional literal prefix, digit
// placeholders ('0' always written, '#' written only when significant) with at most
// one '.', and an optional literal suffix. Examples:
//   "0"    -> 184        "0.##" -> 1.5, 2, 0.12     "0.0" -> 3.0
//   "0.00" -> 0.50       "+0"   -> +5, +0, -3
// A leading '+' in the prefix is a sign slot: negative numbers show '-' in its place
// instead of "-+3". Rounding is decided on the exact binary value; a result that
// rounds to zero never shows "-0". NaN and infinities print "NaN", "Infinity" and
// "-Infinity". No group separators, no exponent, '.' as decimal point always.
std::string FormatNumber(double value, std::string_view pattern,
                         Midpoint midpoint = Midpoint::ToEven);

// The shortest text that reads back as the same float: "1", "1.5", "0.1", "-0".
// Fixed notation from 1e-4 up to (not including) 1e9, otherwise scientific as
// "1E+10", "1.5E-05" (nine digits always round-trip a float, so longer integers
// would show digits that carry no information).
std::string ShortestFloat(float value);

// Parses a decimal number with '.' as the separator whatever the locale. Leading and
// trailing white space is ignored; a leading '+' or '-' and an exponent ("1e3") are
// accepted. Rejects empty text, commas ("1,5"), trailing garbage, NaN and infinity,
// and values outside the float range.
std::optional<float> ParseFloatInvariant(std::string_view text);
// The same, and on failure sets `error` to a short reason naming the text, ready for
// a log line.
std::optional<float> ParseFloatInvariant(std::string_view text, std::string& error);

}  // namespace engine
