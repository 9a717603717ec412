/*
 * Checks the remote config values below the level of the service: the strict conversions of
 * ConfigValue, the turning of plain default literals into such values, and the JSON document they
 * are written to and parsed from. The conversions run from a table in which one row states the
 * outcome of all four readers. The round-trip test passes values through the writer and then the
 * parser, so a mismatch between the two shows up there. The tests share no changing state and can
 * run in any order.
 */
#include "sdk/remote_config/config_value.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sdk/remote_config/config_defaults.h"
#include "sdk/remote_config/config_document.h"

namespace {

using sdk::ConfigValue;
using sdk::ConfigValueError;
using sdk::ValueSource;

constexpr auto R = ValueSource::Remote;

// nullopt: the reader must throw.
struct ReadCase {
    const char* name;
    ConfigValue value;
    std::optional<bool> boolean;
    std::optional<std::int64_t> whole;
    // Can be set where `whole` is not: "9223372036854775808" is one above the largest int64, so
    // LongValue must throw while DoubleValue still gives 2^63.
    std::optional<double> number;
    // Not optional, because StringValue must succeed for each row and give the text unchanged:
    // "2.0" does not become "2" and " 1.5 " keeps its blanks.
    std::string text;
};

TEST(ConfigValue, ReadersConvertWhatIsSoundAndThrowOnTheRest) {
    // An empty {} column stands for an expected exception, which differs from an expected false or
    // 0. The last two rows show it: empty text makes the three typed readers throw, while a
    // default-constructed value reads as false, 0 and 0.0.
    const std::vector<ReadCase> cases = {
        {"json true", ConfigValue::Boolean(true, R), true, {}, {}, "true"},
        {"json false", ConfigValue::Boolean(false, R), false, {}, {}, "false"},
        {"integer", ConfigValue::Integer(42, R), {}, 42, 42.0, "42"},
        {"negative integer", ConfigValue::Integer(-7, R), {}, -7, -7.0, "-7"},
        {"whole decimal", ConfigValue::Real(2.0, R, "2.0"), {}, 2, 2.0, "2.0"},
        {"fraction", ConfigValue::Real(1.5, R, "1.5"), {}, {}, 1.5, "1.5"},
        {"beyond int64", ConfigValue::Real(1e30, R, "1e+30"), {}, {}, 1e30, "1e+30"},
        {"decimal without text", ConfigValue::Real(0.25, R), {}, {}, 0.25, "0.25"},
        {"text integer", ConfigValue::Text("12", R), {}, 12, 12.0, "12"},
        {"text whole decimal", ConfigValue::Text("3.0", R), {}, 3, 3.0, "3.0"},
        {"text decimal", ConfigValue::Text("1.5", R), {}, {}, 1.5, "1.5"},
        {"decimal comma", ConfigValue::Text("1,5", R), {}, {}, {}, "1,5"},
        {"blanks around", ConfigValue::Text(" 1.5 ", R), {}, {}, {}, " 1.5 "},
        {"text TRUE", ConfigValue::Text("TRUE", R), true, {}, {}, "TRUE"},
        {"text false", ConfigValue::Text("false", R), false, {}, {}, "false"},
        {"text yes", ConfigValue::Text("yes", R), {}, {}, {}, "yes"},
        {"text too big",
         ConfigValue::Text("9223372036854775808", R),
         {},
         {},
         9223372036854775808.0,
         "9223372036854775808"},
        {"text nan", ConfigValue::Text("nan", R), {}, {}, {}, "nan"},
        {"text inf", ConfigValue::Text("inf", R), {}, {}, {}, "inf"},
        {"empty text", ConfigValue::Text("", R), {}, {}, {}, ""},
        {"unknown key", ConfigValue(), false, 0, 0.0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Tests whether an expectation is present, not whether it is true: "json false" holds an
        // optional containing false and so takes the EXPECT_EQ branch.
        if (c.boolean) {
            EXPECT_EQ(c.value.BooleanValue(), *c.boolean);
        } else {
            EXPECT_THROW(c.value.BooleanValue(), ConfigValueError);
        }
        if (c.whole) {
            EXPECT_EQ(c.value.LongValue(), *c.whole);
        } else {
            EXPECT_THROW(c.value.LongValue(), ConfigValueError);
        }
        if (c.number) {
            EXPECT_DOUBLE_EQ(c.value.DoubleValue(), *c.number);
        } else {
            EXPECT_THROW(c.value.DoubleValue(), ConfigValueError);
        }
        EXPECT_EQ(c.value.StringValue(), c.text);
    }
}

TEST(ConfigValue, ErrorNamesTheValueTheKeyAndTheWantedType) {
    const ConfigValue value = ConfigValue::Text("1,5", R).WithKey("level_reward_mult");
    try {
        value.LongValue();
        // FAIL leaves the test by returning, not by throwing, so a reader that wrongly succeeds is
        // not mistaken for the expected exception.
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(),
                     "Remote config value \"1,5\" of key \"level_reward_mult\" cannot be read as a "
                     "whole number.");
    }
    try {
        value.BooleanValue();
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(),
                     "Remote config value \"1,5\" of key \"level_reward_mult\" cannot be read as a "
                     "boolean.");
    }
}

TEST(ConfigDefaults, EachDefaultKeepsItsKindAndText) {
    // The built-in defaults are written as plain literals; each must land in its own kind.
    const sdk::RemoteConfigDefaults defaults = {{"flag", false}, {"count", 3},
                                                {"mult", 1.0f},  {"ratio", 1.1f},
                                                {"exact", 0.1},  {"name", "Citroen"}};
    const auto kind = [&](const char* key) {
        return sdk::ToConfigValue(defaults.at(key)).GetKind();
    };
    EXPECT_EQ(kind("flag"), ConfigValue::Kind::Boolean);
    EXPECT_EQ(kind("count"), ConfigValue::Kind::Integer);
    EXPECT_EQ(kind("mult"), ConfigValue::Kind::Real);
    EXPECT_EQ(kind("name"), ConfigValue::Kind::Text);
    // The ".0" has to stay, or the text of a real default would look like that of an integer.
    EXPECT_EQ(sdk::ToConfigValue(defaults.at("mult")).StringValue(), "1.0");
    // 1.1f widened to double is about 1.10000002, so "1.1" only comes out if the text is formed at
    // float precision.
    EXPECT_EQ(sdk::ToConfigValue(defaults.at("ratio")).StringValue(), "1.1");
    EXPECT_EQ(sdk::ToConfigValue(defaults.at("exact")).StringValue(), "0.1");
    EXPECT_EQ(sdk::ToConfigValue(defaults.at("name")).StringValue(), "Citroen");
    EXPECT_EQ(sdk::ToConfigValue(defaults.at("count")).LongValue(), 3);
    EXPECT_EQ(sdk::ToConfigValue(defaults.at("flag")).Source(), ValueSource::Default);
}

TEST(ConfigDocument, WrittenValuesReadBackTheSame) {
    // -9007199254740993 is -(2^53 + 1), which a double cannot hold; passing integers through
    // double would return a neighbour. The text entry needs its quotes escaped and carries a
    // two-byte UTF-8 character.
    const sdk::ConfigValues values = {
        {"b", ConfigValue::Boolean(true, R)},
        {"i", ConfigValue::Integer(-9007199254740993, R)},
        {"r", ConfigValue::Real(1.5, R, "1.5")},
        {"w", ConfigValue::Real(2.0, R, "2.0")},
        {"t", ConfigValue::Text("Mini \"Cooper\" \xC3\xA9", R)},
    };
    const auto parsed = sdk::ParseConfigDocument(sdk::WriteConfigDocument(values), R);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->values, values);
    EXPECT_TRUE(parsed->skippedKeys.empty());
}

TEST(ConfigDocument, OnlyObjectsOfSimpleValuesAreAccepted) {
    // Shared by the three failing calls, so each must overwrite the message left by the one
    // before.
    std::string error;
    EXPECT_FALSE(sdk::ParseConfigDocument("{\"a\": ", R, &error));
    EXPECT_EQ(error, "not valid JSON");
    EXPECT_FALSE(sdk::ParseConfigDocument("[1, 2]", R, &error));
    EXPECT_EQ(error, "not a JSON object");
    EXPECT_FALSE(sdk::ParseConfigDocument("", R, &error));
    EXPECT_EQ(error, "not valid JSON");

    const auto parsed = sdk::ParseConfigDocument(
        R"({"n": null, "list": [1], "obj": {"x": 1}, "ok": 1, "huge": 18446744073709551615})", R);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->values.size(), 2u);
    EXPECT_EQ(parsed->values.at("ok").LongValue(), 1);
    // 18446744073709551615 is 2^64 - 1 and does not fit int64. It is kept as a Real, and the
    // whole-number read throws instead of wrapping to -1.
    EXPECT_EQ(parsed->values.at("huge").GetKind(), ConfigValue::Kind::Real);
    EXPECT_THROW(parsed->values.at("huge").LongValue(), ConfigValueError);
    // The skipped keys are expected in alphabetical order, although "n" stands first in the
    // document.
    EXPECT_EQ(parsed->skippedKeys, (std::vector<std::string>{"list", "n", "obj"}));
}

}  // namespace
