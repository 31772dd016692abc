// Artwork data comes from the content server: whatever it holds, reading it either gives a
// model the board can play or throws CorruptedModelError, never anything else.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/model/by_numbers_steps.h"
#include "gameplay/model/drawing_model.h"
#include "gameplay/model/drawing_progress.h"

namespace Velmo::Gameplay::Sparvo {
namespace {

// The text goes between the brackets as it is, so one argument can hold several slots, or
// something that isn't a slot or valid JSON at all.
std::string WithSlot(const std::string& slot) { return R"({"viewBox": [800, 800], "slots": [)" + slot + "]}"; }
std::string WithGrid(const std::string& grid) { return R"({"viewBox": [800, 800], "grid": )" + grid + "}"; }

// A missing viewBox and a null one must give the same message. The try block is there to read that
// text, and without ADD_FAILURE a call that threw nothing would pass unnoticed.
TEST(BrokenModelTest, MissingViewBoxKeepsTheReaderMessage) {
  for (const char* json : {R"({"slots": []})", R"({"viewBox": null, "grid": {}})"}) {
    try {
      DrawingModel::Deserialize(json);
      ADD_FAILURE() << json;
    } catch (const CorruptedModelError& e) {
      EXPECT_STREQ(e.what(), "Missing required property 'viewBox'.");
    }
  }
}

TEST(BrokenModelTest, BrokenGeometryIsCorrupted) {
  const std::string cases[] = {
      "",
      "not json",
      R"({"viewBox": [800, 800])",
      "[800, 800]",
      "null",
      R"({"viewBox": 800})",
      R"({"viewBox": [800]})",
      R"({"viewBox": ["wide", 800]})",
      R"({"viewBox": [0, 800]})",
      R"({"viewBox": [800, -1]})",
      R"({"viewBox": ["NaN", 800]})",
      R"({"viewBox": [800, 1e39]})",
      R"({"viewBox": [800, 800], "slots": {}})",
      R"({"viewBox": [800, 800], "slots": 3})",
      WithSlot("null"),
      WithSlot("[1, 2]"),
      WithSlot(R"({"e": 12, "s": 1, "p": [0, 0]})"),
      WithSlot(R"({"e": -1, "s": 1, "p": [0, 0]})"),
      WithSlot(R"({"e": 70000, "s": 1, "p": [0, 0]})"),
      WithSlot(R"({"e": "brillant", "s": 1, "p": [0, 0]})"),
      WithSlot(R"({"e": null, "s": 1, "p": [0, 0]})"),
      WithSlot(R"({"s": 1})"),
      WithSlot(R"({"s": 1, "p": null})"),
      WithSlot(R"({"s": 1, "p": [5]})"),
      WithSlot(R"({"s": 1, "p": {"x": 0, "y": 0}})"),
      WithSlot(R"({"s": 1, "p": [0, "Infinity"]})"),
      WithSlot(R"({"s": 1, "p": [0, 1e300]})"),
      WithSlot(R"({"p": [0, 0]})"),
      WithSlot(R"({"s": 0, "p": [0, 0]})"),
      WithSlot(R"({"s": -0.5, "p": [0, 0]})"),
      WithSlot(R"({"s": "NaN", "p": [0, 0]})"),
      WithSlot(R"({"s": 1, "t": "-Infinity", "p": [0, 0]})"),
      WithSlot(R"({"s": 1, "t": [], "p": [0, 0]})"),
      WithSlot(R"({"s": 1, "p": [0, 0]}, {"e": 3, "s": 1, "p": [1]})"),
      WithSlot(std::string(100000, '[') + std::string(100000, ']')),
      WithGrid("[]"),
      WithGrid("7"),
      WithGrid(R"({"size": 500.5})"),
      WithGrid(R"({"size": 1e30})"),
      WithGrid(R"({"size": "Infinity"})"),
      WithGrid(R"({"size": "many"})"),
      WithGrid(R"({"size": [10]})"),
      WithGrid(R"({"size": 2, "deep": )" + std::string(100000, '[') + std::string(100000, ']') + "}"),
      R"({"viewBox": [800, 1e400]})",
  };
  // One bad slot after a good one still rejects the whole model. Numbers must fit a float: 1e39 is
  // a valid double but lies above the float maximum of about 3.4e38. The 100000 nested brackets
  // must end in the exception too, not in an exhausted stack.
  for (const std::string& json : cases) {
    EXPECT_THROW(DrawingModel::Deserialize(json), CorruptedModelError) << json;
  }
}

TEST(BrokenModelTest, TheLargestGridIsStillAccepted) {
  EXPECT_EQ(DrawingModel::Deserialize(WithGrid(R"({"size": 500})")).slots.size(), DrawingModel::MaxGridSlots);
  // A NaN grid size counts as no grid cells, while the same text in viewBox or in a slot's scale
  // throws.
  EXPECT_EQ(DrawingModel::Deserialize(WithGrid(R"({"size": "NaN"})")).slots.size(), 0u);
}

TEST(BrokenModelTest, BrokenProgressTextIsCorrupted) {
  // A good first piece doesn't save the text: "3,K:4" fails on its second piece, which has no key.
  // An empty key, as in "3,,K", is an error and isn't skipped.
  for (const char* text : {"3", "3,K:4", "x,K", "3.5,K", "99999999999,K", "3,", ",K", "3,K:+-4,L", "3,,K"}) {
    EXPECT_THROW(DrawingProgress::Deserialize(text), CorruptedModelError) << text;
  }
}

TEST(BrokenModelTest, BrokenStepListIsCorrupted) {
  // A step made of commas alone has no key and throws, though a wholly empty step between
  // semicolons is dropped. 99999999999 is a whole number but too large for a 32-bit placement.
  for (const char* text : {",,,", "A,1;,,;B,2", "A,x", "A,1.5", "A,99999999999", "A,1;B,2,three"}) {
    EXPECT_THROW(ByNumbersSteps::Parse(text), CorruptedModelError) << text;
  }
}

TEST(BrokenModelTest, AStepKeyThatNoProgressTextCanHoldIsCorrupted) {
  // Progress text separates its pieces with colons, so a key holding one would be split when read
  // back. Parse lets it through and Validate refuses it; slots 0 and 1 both fit a count of 2,
  // leaving the key as the only cause.
  const ByNumbersSteps steps = ByNumbersSteps::Parse("brillant-033:x,0;brillant-034,1");
  EXPECT_THROW(steps.Validate(2), CorruptedModelError);
  EXPECT_NO_THROW(ByNumbersSteps::Parse("brillant-033,0;brillant-034,1").Validate(2));
}

}  // namespace
}  // namespace Velmo::Gameplay::Sparvo
