/*
 * Checks the JSON layer: parsing with a nesting bound, lookup of keys, conversion of values and
 * compact writing. A document goes through Parse, then values are fetched by Required, Optional or
 * a Find call and converted by the To functions. Failures along the way come out as JsonError, and
 * many tests compare the exact message, so a changed wording has to be changed here too.
 */
#include "engine/io/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

namespace Json = Engine::Json;
using Engine::JsonError;

// Returns the message of the JsonError that f raises. If f raises nothing, the marker text fails
// the comparison and shows why; other exceptions pass through.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const JsonError& e) {
    return e.what();
  }
  return "(no JsonError)";
}

TEST(Json, RequiredKeysFailWithTheirName) {
  const auto doc = Json::Parse(R"({"viewBox": null, "size": "abc", "n": 3})");
  EXPECT_EQ(ErrorOf([&] { Json::Required(doc, "viewBox"); }), "Missing required property 'viewBox'.");
  EXPECT_EQ(ErrorOf([&] { Json::Required(doc, "color_models"); }), "Missing required property 'color_models'.");
  // A null counts as missing, also when a type is asked for, so no conversion error appears.
  // Optional gives no value in both cases.
  EXPECT_EQ(ErrorOf([&] { Json::Required<float>(doc, "viewBox"); }), "Missing required property 'viewBox'.");
  // The conversion error is wrapped so that it names the property; Single stands for float in
  // these messages.
  EXPECT_EQ(ErrorOf([&] { Json::Required<float>(doc, "size"); }),
            "Error converting property 'size': Could not convert string to Single: 'abc'.");
  EXPECT_EQ(Json::Required<int>(doc, "n"), 3);
  EXPECT_EQ(Json::Optional<int>(doc, "viewBox"), std::nullopt);
  EXPECT_EQ(Json::Optional<int>(doc, "absent"), std::nullopt);
  EXPECT_EQ(Json::Optional<int>(doc, "n"), 3);
}

TEST(Json, CaseInsensitiveLookupPrefersTheExactName) {
  const auto doc = Json::Parse(R"({"Inter_Cooldown": 1, "inter_cooldown": 2, "Other": 3})");
  EXPECT_EQ(*Json::FindIgnoreCase(doc, "inter_cooldown"), 2);
  // Both Inter_Cooldown and inter_cooldown match without being exact, so the first in the document
  // wins.
  EXPECT_EQ(*Json::FindIgnoreCase(doc, "INTER_COOLDOWN"), 1);
  EXPECT_EQ(*Json::FindIgnoreCase(doc, "other"), 3);
  EXPECT_EQ(Json::FindIgnoreCase(doc, "missing"), nullptr);
  EXPECT_EQ(Json::Find(doc, "other"), nullptr);
  EXPECT_EQ(Json::FindIgnoreCase(Json::Parse("[1]"), "a"), nullptr);
}

TEST(Json, ConversionsAcceptNumericTextAndRejectWhatDoesNotFit) {
  struct Case {
    const char* json;
    std::function<std::string(const Json::Value&)> convert;
    std::string expected;  // value as text, or the error
  };
  // These wrappers turn each result into text so that one table can hold the values and the
  // errors. std::to_string writes six decimals, hence 12.500000.
  auto f = [](const Json::Value& v) { return std::to_string(Json::ToFloat(v)); };
  auto d = [](const Json::Value& v) { return std::to_string(Json::ToDouble(v)); };
  auto i = [](const Json::Value& v) { return std::to_string(Json::ToInt(v)); };
  auto l = [](const Json::Value& v) { return std::to_string(Json::ToInt64(v)); };
  auto b = [](const Json::Value& v) { return std::string(Json::ToBool(v) ? "true" : "false"); };
  auto s = [](const Json::Value& v) { return Json::ToString(v); };
  // Numbers with a half go to the even neighbour, 2.5 to 2 and 3.5 to 4, while the text "12.5" is
  // refused for an integer. 9007199254740993 is 2^53 + 1, which a detour through double would
  // change. 3000000000 exceeds the Int32 limit of 2147483647, and the unsigned 64-bit maximum
  // exceeds Int64.
  const Case cases[] = {
      {R"("12.5")", f, "12.500000"},
      {R"(" -1.5e2 ")", d, "-150.000000"},
      {R"(".5")", f, "0.500000"},
      {"7", f, "7.000000"},
      {"true", f, "1.000000"},
      {R"("1,5")", f, "Could not convert string to Single: '1,5'."},
      {R"("")", f, "Could not convert string to Single: ''."},
      {"null", f, "Can not convert Null to Single."},
      {"{}", d, "Can not convert Object to Double."},
      {R"("12")", i, "12"},
      {R"("+12")", i, "12"},
      {"2.5", i, "2"},
      {"3.5", i, "4"},
      {R"("12.5")", i, "Could not convert string to Int32: '12.5'."},
      {"3000000000", i, "Value 3000000000 is too large or too small for Int32."},
      {"9007199254740993", l, "9007199254740993"},
      {"-9223372036854775808", l, "-9223372036854775808"},
      {"18446744073709551615", l, "Value 18446744073709551615 is too large or too small for Int64."},
      {R"("TRUE")", b, "true"},
      {R"(" false ")", b, "false"},
      {"0", b, "false"},
      {"2", b, "true"},
      {R"("yes")", b, "Could not convert string to Boolean: 'yes'."},
      {"[]", b, "Can not convert Array to Boolean."},
      {"12", s, "12"},
      {"12.5", s, "12.5"},
      {"true", s, "True"},
      {R"("t")", s, "t"},
      {"{}", s, "Can not convert Object to String."},
  };
  for (const auto& c : cases) {
    const auto value = Json::Parse(c.json);
    std::string got;
    try {
      got = c.convert(value);
    } catch (const JsonError& e) {
      got = e.what();
    }
    EXPECT_EQ(got, c.expected) << c.json;
  }
  // NaN differs from itself, so it needs isnan rather than a comparison.
  EXPECT_TRUE(std::isnan(Json::ToDouble(Json::Parse(R"("NaN")"))));
  EXPECT_EQ(Json::ToDouble(Json::Parse(R"("-Infinity")")), -INFINITY);
  EXPECT_EQ(Json::To<std::optional<float>>(Json::Parse("null")), std::nullopt);
  EXPECT_EQ(Json::To<std::optional<std::string>>(Json::Parse(R"("x")")), "x");
}

TEST(Json, EmptyBodiesAndNullAreDetected) {
  // Broken text such as nul is not empty, so the answer is false and nothing is raised here. The
  // quoted form is a text, not a null.
  const std::pair<const char*, bool> cases[] = {
      {"", true}, {"  \n", true}, {"null", true}, {" null\n", true}, {"{}", false}, {"\"null\"", false}, {"nul", false},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Json::IsEmptyOrNull(text), expected) << "'" << text << "'";
}

TEST(Json, ParseErrorsAreJsonErrorsWithTheReadersMessage) {
  const std::string message = ErrorOf([] { Json::Parse("{\"a\": "); });
  EXPECT_NE(message.find("parse error"), std::string::npos) << message;
  EXPECT_FALSE(message.starts_with("[json.exception"));
  EXPECT_EQ(Json::Parse("// comment\n{\"a\": 1}")["a"], 1);
}

TEST(Json, NumbersOutOfRangeAreJsonErrors) {
  // The magnitudes are beyond the largest double, about 1.8e308, and must not turn into infinity.
  for (const char* text : {R"({"x":1e400})", "[9e900]", "-1e999"}) {
    EXPECT_NE(ErrorOf([&] { Json::Parse(text); }).find("number overflow"), std::string::npos) << text;
  }
}

TEST(Json, NestingDeeperThanTheBoundIsRefusedBeforeReading) {
  // Builds depth levels, objects on even and arrays on odd ones, and closes them in reverse: depth
  // 2 gives {"a":[1]}. A given inner text takes the place of the 1.
  const auto nested = [](int depth, const std::string& inner = "") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += i % 2 ? "[" : "{\"a\":";
    text += inner.empty() ? "1" : inner;
    for (int i = depth - 1; i >= 0; --i) text += i % 2 ? "]" : "}";
    return text;
  };
  EXPECT_NO_THROW(Json::Parse(nested(Json::MaxDepth)));
  EXPECT_EQ(ErrorOf([&] { Json::Parse(nested(Json::MaxDepth + 1)); }), "The document nests deeper than 256 levels.");
  EXPECT_EQ(ErrorOf([&] { Json::Parse(std::string(100000, '[') + std::string(100000, ']')); }),
            "The document nests deeper than 256 levels.");
  // Brackets inside texts and comments are no nesting.
  const std::string quiet = "\"" + std::string(300, '[') + "\\\"{\"/*" + std::string(300, '{') + "*/ //" +
                            std::string(300, '[') + "\n";
  // 255 real levels stay under the bound, but 300 brackets wrongly counted would break it. The
  // escaped quote must not end the text, and the line break is needed so that the closing brackets
  // are outside the comment.
  EXPECT_NO_THROW(Json::Parse(nested(Json::MaxDepth - 1, quiet)));
}

TEST(Json, WritingIsCompactInInsertionOrder) {
  Json::Value package = Json::Value::object();
  package["drawing_model"] = "eJw=";
  package["color_models"] = Json::FromStringMap({{"level-2", "x"}, {"level-1", "y"}});
  // level-2 stays ahead of level-1: keys keep the order in which they were added and are not
  // sorted.
  EXPECT_EQ(Json::Write(package), R"({"drawing_model":"eJw=","color_models":{"level-2":"x","level-1":"y"}})");
  const std::string text = R"({"z":1,"a":[true,null],"m":{"b":2.5,"a":"t"}})";
  EXPECT_EQ(Json::Write(Json::Parse(text)), text);
  // Bad UTF-8 is replaced rather than thrown.
  EXPECT_NO_THROW(Json::Write(Json::Value("\xFF")));
}

TEST(Json, IntKeyedMapsUseDecimalNames) {
  struct Day {
    bool completed;
  };
  // A single day, 2024, month 11, day 5, in maps nested by year, month and day. The year and month
  // writers below hand the next inner level to WriteIntMap, which turns the int keys into text
  // names.
  std::map<int, std::map<int, std::map<int, Day>>> years{{2024, {{11, {{5, Day{true}}}}}}};
  const auto dayJson = [](const Day& day) { return Json::Value{{"Progress", {{"Completed", day.completed}}}}; };
  const auto monthJson = [&](const std::map<int, Day>& days) { return Json::Value{{"DaysProgress", Json::WriteIntMap(days, dayJson)}}; };
  const auto yearJson = [&](const std::map<int, std::map<int, Day>>& months) {
    return Json::Value{{"MonthsProgress", Json::WriteIntMap(months, monthJson)}};
  };
  const Json::Value tree{{"YearsProgress", Json::WriteIntMap(years, yearJson)}};
  EXPECT_EQ(Json::Write(tree),
            R"({"YearsProgress":{"2024":{"MonthsProgress":{"11":{"DaysProgress":{"5":{"Progress":{"Completed":true}}}}}}}})");

  const auto read = Json::ReadIntMap<int>(Json::Parse(R"({"-3": 1, "12": 2})"), Json::ToInt);
  EXPECT_EQ(read, (std::map<int, int>{{-3, 1}, {12, 2}}));
  // A key must be a whole decimal number with nothing around it, so even a leading space fails; an
  // array is refused because it has no keys.
  for (const char* bad : {R"({"x": 1})", R"({"1.5": 1})", R"({"": 1})", R"({" 1": 1})", "[]"}) {
    EXPECT_THROW(Json::ReadIntMap<int>(Json::Parse(bad), Json::ToInt), JsonError) << bad;
  }
}

TEST(Json, StringMapsTellAbsentFromEmpty) {
  const auto doc = Json::Parse(R"({"AdUnits": {"banner": "b", "rewarded": "r"}, "amazon": {}, "AWS": null, "bad": [1]})");
  const auto units = Json::OptionalStringMap(doc, "AdUnits");
  ASSERT_TRUE(units.has_value());
  EXPECT_EQ(units->size(), 2u);
  EXPECT_EQ(units->begin()->first, "banner");
  EXPECT_EQ(units->find("Banner"), units->end());
  // An empty object is a map with no entries, whereas null and a missing key give no map.
  EXPECT_TRUE(Json::OptionalStringMap(doc, "amazon")->empty());
  EXPECT_EQ(Json::OptionalStringMap(doc, "AWS"), std::nullopt);
  EXPECT_EQ(Json::OptionalStringMap(doc, "missing"), std::nullopt);
  EXPECT_THROW(Json::OptionalStringMap(doc, "bad"), JsonError);
}

TEST(Json, ByteArraysAreBase64Texts) {
  EXPECT_EQ(Json::FromBytes({1, 2, 3, 250}), "AQID+g==");
  EXPECT_EQ(Json::ToBytes(Json::Value("AQID+g==")), (std::vector<uint8_t>{1, 2, 3, 250}));
  // Three signs without padding are not valid Base64; the failure must arrive as a JsonError, just
  // like a value of the wrong type.
  EXPECT_THROW(Json::ToBytes(Json::Value("AQI")), JsonError);
  EXPECT_THROW(Json::ToBytes(Json::Value(5)), JsonError);
}

}  // namespace
