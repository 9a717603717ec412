#pragma once
// One value of the remote configuration as the game reads it. The service keeps
// booleans, whole numbers, decimal numbers and texts; each reader converts where that
// is sound and throws ConfigValueError where it is not, so a bad remote value is
// noticed instead of silently read as something else.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace sdk {

// Where a value came from: fetched and activated (Remote), handed in with
// SetDefaultsAsync (Default), or neither (Static: the key is unknown).
enum class ValueSource { Static, Default, Remote };

const char* ToString(ValueSource source);

class ConfigValueError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ConfigValue {
  public:
    enum class Kind { None, Boolean, Integer, Real, Text };

    // The value of an unknown key: reads as false, 0, 0.0 and "".
    ConfigValue() = default;
    static ConfigValue Boolean(bool value, ValueSource source);
    static ConfigValue Integer(std::int64_t value, ValueSource source);
    // `text` is how the number is written (a JSON document's own form); empty means
    // the shortest text that reads back as `value`.
    static ConfigValue Real(double value, ValueSource source, std::string text = {});
    static ConfigValue Text(std::string value, ValueSource source);

    // JSON booleans, and texts "true"/"false" in any case. Anything else throws.
    bool BooleanValue() const;
    // Whole numbers, decimal numbers without a fraction, and texts holding either.
    // Anything else (fractions, out-of-range numbers, other texts, booleans) throws.
    std::int64_t LongValue() const;
    // Numbers, and texts holding a number written with a point. Anything else throws.
    double DoubleValue() const;
    // The text form: texts unchanged, "true"/"false", numbers as the document wrote them.
    const std::string& StringValue() const { return _text; }

    ValueSource Source() const { return _source; }
    Kind GetKind() const { return _kind; }

    // The key the service looked up; it names the value in error messages.
    const std::string& Key() const { return _key; }
    ConfigValue WithKey(std::string key) const;

    bool operator==(const ConfigValue& other) const;

  private:
    [[noreturn]] void Fail(const char* wanted) const;

    Kind _kind = Kind::None;
    ValueSource _source = ValueSource::Static;
    bool _boolean = false;
    std::int64_t _integer = 0;
    double _real = 0.0;
    std::string _text;
    std::string _key;
};

}  // namespace sdk
