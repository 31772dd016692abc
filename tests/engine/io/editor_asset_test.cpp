/*
 * Checks how typed assets are built from JSON documents. Load turns a name into a file under
 * packaged/Resources, lets the asset's own Read pull its values through an AssetReader, follows
 * references to other assets and keeps the result for later calls; FromText takes the document
 * directly. Swatch and Card are the sample types. Problems surface as an AssetError that names the
 * asset and the fault, with the key path where there is one.
 */
#include "engine/io/editor_asset.h"

#include <gmock/gmock.h>

#include "engine/io/files.h"
#include "tests/engine/io/io_test.h"

namespace {

using Engine::AssetError;
using Engine::AssetReader;
using Engine::EditorAssets;
using ::testing::ElementsAre;

enum class Shape { Round = 0, Square = 1 };

// The reader calls this for the text of an enum key. An empty result becomes the error "unknown
// value 'Triangle'", so a new Shape value has to be added here as well.
std::optional<Shape> ParseShape(std::string_view name) {
  if (name == "Round") return Shape::Round;
  if (name == "Square") return Shape::Square;
  return std::nullopt;
}

class Swatch : public Engine::EditorAsset {
 public:
  Engine::Color color = Engine::Color::White();
  // Both counters start at 0 for each object, so a value of 1 after two referrers have loaded
  // shows that neither Read nor OnEnable ran again.
  int reads = 0;
  int enables = 0;
  void Read(const AssetReader& r) override {
    ++reads;
    r.Get("color", color);
    // This must come after the last Get: it reports the keys that no call has asked for, so a key
    // read later would count as unknown.
    r.RejectUnread();
  }
  void OnEnable() override { ++enables; }
};

class Card : public Engine::EditorAsset {
 public:
  float width = 10;             // a value with a default: optional
  int count = 0;
  bool visible = true;
  std::string title;            // required
  Engine::Vector2 offset;
  Engine::Vector3 pivot;
  Engine::Color tint;
  Engine::RectOffset padding;
  Engine::RangeInt angles{2, 3};
  Engine::CurveKeys curve;
  std::vector<float> ratios;
  Shape shape = Shape::Round;
  std::string icon;
  std::shared_ptr<Swatch> swatch;
  std::shared_ptr<Card> next;
  std::optional<std::string> laterRef;
  std::vector<std::string> rowNames;

  void Read(const AssetReader& r) override {
    r.Get("width", width);
    r.Get("count", count);
    r.Get("visible", visible);
    r.Require("title", title);
    r.Get("offset", offset);
    r.Get("pivot", pivot);
    r.Get("tint", tint);
    r.Get("padding", padding);
    r.Get("angles", angles);
    r.Get("curve", curve);
    r.Get("ratios", ratios);
    r.GetEnum("shape", shape, ParseShape);
    // The third argument picks the check registered under that kind; a name it refuses is an
    // error.
    r.GetName("icon", icon, "sprite");
    r.GetReference("swatch", swatch);
    r.GetReference("next", next);
    // Only the name is kept here, not an asset object, yet a name without an asset is still an
    // error, as the 'Nowhere' case shows.
    laterRef = r.ReferenceName("later");
    // Each row comes with its own reader, so it needs its own RejectUnread. The reader also
    // carries the position, which gives paths such as rows[0].nmae.
    for (const AssetReader& row : r.Elements("rows")) {
      rowNames.push_back(row.Required<std::string>("name"));
      row.RejectUnread();
    }
    r.RejectUnread();
  }
};

class EditorAssetTest : public Testing::IoTest {
 protected:
  // Writes or replaces one asset document. A name may hold folders: Swatches/Pink becomes
  // packaged/Resources/Swatches/Pink.json, and the folder is made first because a write into a
  // missing folder fails.
  void Put(const std::string& name, const std::string& text) {
    const auto path = dir.Path() / "packaged" / "Resources" / (name + ".json");
    Engine::Files::CreateFolder(path.parent_path());
    Engine::Files::WriteAllText(path, text);
  }
};

TEST_F(EditorAssetTest, ReadsEveryValueShapeAndKeepsDefaults) {
  Put("Swatches/Pink", R"({"color": "#E7769C"})");
  // Card asks only for the name of this asset, so an empty object is enough for it to resolve.
  Put("Later", "{}");
  Put("Card", R"({
    // comments are allowed
    "title": "Hello",
    "count": 3,
    "offset": [15, 21],
    "pivot": {"x": -400, "y": 200, "z": 0},
    "tint": [0.5, 0.25, 1],
    "padding": {"left": 1, "right": 2, "top": 3, "bottom": 4},
    "angles": {"start": 2, "length": 3},
    "curve": [{"time": 0, "value": 0}, {"time": 1, "value": 1, "inTangent": 2, "outTangent": 0.5}],
    "ratios": [1, 1.5],
    "shape": "Square",
    "icon": "ad_icon",
    "swatch": "Swatches/Pink",
    "later": "Later",
    "rows": [{"name": "a"}, {"name": "b"}]
  })");
  auto card = EditorAssets::Load<Card>("Card");
  EXPECT_EQ(card->Name(), "Card");
  EXPECT_EQ(card->width, 10);  // absent: the default stays
  EXPECT_TRUE(card->visible);
  EXPECT_EQ(card->count, 3);
  EXPECT_EQ(card->title, "Hello");
  EXPECT_EQ(card->offset, Engine::Vector2(15, 21));
  EXPECT_EQ(card->pivot, Engine::Vector3(-400, 200, 0));
  EXPECT_EQ(card->tint, Engine::Color(0.5f, 0.25f, 1, 1));
  EXPECT_EQ(card->padding, (Engine::RectOffset{1, 2, 3, 4}));
  EXPECT_EQ(card->angles, (Engine::RangeInt{2, 3}));
  // The first key names no tangents and gets 0 for both; the order in CurveKey is time, value, in,
  // out.
  EXPECT_THAT(card->curve, ElementsAre(Engine::CurveKey{0, 0, 0, 0}, Engine::CurveKey{1, 1, 2, 0.5f}));
  EXPECT_THAT(card->ratios, ElementsAre(1.0f, 1.5f));
  EXPECT_EQ(card->shape, Shape::Square);
  EXPECT_EQ(card->icon, "ad_icon");
  ASSERT_NE(card->swatch, nullptr);
  // #E7769C splits into E7, 76 and 9C, which are 231, 118 and 156 of 255.
  EXPECT_EQ(card->swatch->color, Engine::Color(231 / 255.0f, 118 / 255.0f, 156 / 255.0f, 1));
  EXPECT_EQ(card->laterRef, "Later");
  EXPECT_THAT(card->rowNames, ElementsAre("a", "b"));
}

TEST_F(EditorAssetTest, AnAssetIsReadOnceAndSharedByItsReferrers) {
  Put("Swatch", R"({"color": "white"})");
  Put("A", R"({"title": "a", "swatch": "Swatch"})");
  Put("B", R"({"title": "b", "swatch": "Swatch"})");
  auto a = EditorAssets::Load<Card>("A");
  auto b = EditorAssets::Load<Card>("B");
  // This compares pointers: both cards must hold the same object, not equal copies.
  EXPECT_EQ(a->swatch, b->swatch);
  EXPECT_EQ(a->swatch->reads, 1);
  EXPECT_EQ(a->swatch->enables, 1);
  EXPECT_EQ(EditorAssets::Load<Card>("A"), a);
}

TEST_F(EditorAssetTest, AFailedLoadKeepsNothingAndTheNextLoadTriesAgain) {
  Put("Card", R"({"count": 1})");
  EXPECT_THROW(EditorAssets::Load<Card>("Card"), AssetError);
  // Had the failed attempt been remembered, this new text would not be seen.
  Put("Card", R"({"title": "fixed"})");
  EXPECT_EQ(EditorAssets::Load<Card>("Card")->title, "fixed");
}

TEST_F(EditorAssetTest, NameChecksOfAKindRejectUnknownNames) {
  EditorAssets::RegisterNameCheck("sprite", [](std::string_view name) { return name == "ad_icon"; });
  EXPECT_NO_THROW(EditorAssets::FromText<Card>("Card", R"({"title": "t", "icon": "ad_icon"})"));
  try {
    EditorAssets::FromText<Card>("Card", R"({"title": "t", "icon": "missing_icon"})");
    FAIL();
  } catch (const AssetError& e) {
    EXPECT_STREQ(e.what(), "Card: icon: unknown sprite 'missing_icon'");
  }
}

struct BrokenCase {
  const char* document;
  const char* message;
};

TEST_F(EditorAssetTest, AuthoringErrorsNameTheAssetAndTheKey) {
  Put("Swatch", R"({"color": "#FFFFFF"})");
  Put("Broken/Swatch", R"({"color": "#GG0000"})");
  Put("Loop", R"({"title": "loop", "next": "Loop2"})");
  Put("Loop2", R"({"title": "loop", "next": "Loop"})");
  // The expected text is asset, key path, fault. Most documents carry a title because Read
  // requires it, and its absence would be reported before the later keys are looked at. An empty
  // key still takes its place in the path, so padding, "" and a give padding..a. A fault inside a
  // referenced asset is reported under that asset's name, as Broken/Swatch shows.
  const BrokenCase cases[] = {
      {R"({"count": 2})", "Card: title: missing required value"},
      {R"({"title": null})", "Card: title: missing required value"},
      {R"({"title": "t", "title": "u"})", "Card: title: key given twice"},
      {R"({"title": "t", "rows": [{"name": "a"}, {"name": "b", "name": "c"}]})", "Card: rows[1].name: key given twice"},
      {R"({"title": "t", "padding": {"left": 1, "left": 2}})", "Card: padding.left: key given twice"},
      {R"({"title": "t", "padding": {"": {"a": 1, "a": 2}}})", "Card: padding..a: key given twice"},
      {R"({"title": "t", "widht": 3})", "Card: widht: unknown key"},
      {R"({"title": "t", "rows": [{"name": "a", "nmae": "b"}]})", "Card: rows[0].nmae: unknown key"},
      {R"({"title": "t", "rows": [{}]})", "Card: rows[0].name: missing required value"},
      {R"({"title": "t", "width": "12"})", "Card: width: expected a number, found a text"},
      {R"({"title": "t", "count": 1.5})", "Card: count: expected a whole number, found 1.5"},
      {R"({"title": "t", "visible": 1})", "Card: visible: expected a boolean, found a number"},
      {R"({"title": 5})", "Card: title: expected a text, found a number"},
      {R"({"title": "t", "offset": [1]})", "Card: offset: expected a 2-vector of 2 numbers"},
      {R"({"title": "t", "pivot": {"x": 1, "y": 2}})", "Card: pivot: missing 'z'"},
      {R"({"title": "t", "tint": "#12345"})", "Card: tint: not a colour: '#12345'"},
      {R"({"title": "t", "tint": [2, 0, 0]})", "Card: tint: colour channels go from 0 to 1"},
      {R"({"title": "t", "padding": {"left": 1, "up": 2}})", "Card: padding: unknown key 'up'"},
      {R"({"title": "t", "angles": {"start": 2}})", "Card: angles: missing 'length'"},
      {R"({"title": "t", "curve": [{"time": 1, "value": 0}, {"time": 0.5, "value": 1}]})",
       "Card: curve: key 1: times must ascend"},
      {R"({"title": "t", "ratios": [1, "x"]})", "Card: ratios: element 1: expected a number, found a text"},
      {R"({"title": "t", "shape": "Triangle"})", "Card: shape: unknown value 'Triangle'"},
      {R"({"title": "t", "shape": 1})", "Card: shape: expected a name, found a number"},
      {R"({"title": "t", "swatch": "Swatches/None"})", "Card: swatch: unknown reference 'Swatches/None'"},
      {R"({"title": "t", "swatch": "../Swatch"})", "Card: swatch: unknown reference '../Swatch'"},
      {R"({"title": "t", "later": "Nowhere"})", "Card: later: unknown reference 'Nowhere'"},
      {R"({"title": "t", "swatch": "Broken/Swatch"})", "Broken/Swatch: color: not a colour: '#GG0000'"},
      {R"({"title": "t", "rows": {"name": "a"}})", "Card: rows: expected an array, found an object"},
      {R"([1, 2])", "Card: expected a JSON object"},
  };
  for (const BrokenCase& c : cases) {
    // The same name is reused for each case, which works because a failed Load leaves nothing
    // behind; an accepted document would be kept and spoil the cases after it.
    Put("Card", c.document);
    try {
      EditorAssets::Load<Card>("Card");
      ADD_FAILURE() << "accepted: " << c.document;
    } catch (const AssetError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.document;
    }
  }

  try {
    // Loop refers to Loop2 and Loop2 back to Loop, so loading has to notice that Loop is still
    // being read instead of recursing without end.
    EditorAssets::Load<Card>("Loop");
    ADD_FAILURE() << "a reference cycle was accepted";
  } catch (const AssetError& e) {
    EXPECT_STREQ(e.what(), "Loop: the asset refers to itself through its references");
  }
  EXPECT_THROW(EditorAssets::Load<Card>("Missing"), AssetError);
  try {
    EditorAssets::FromText<Card>("Card", R"({"title": "t",)");
    ADD_FAILURE();
  } catch (const AssetError& e) {
    EXPECT_EQ(e.Asset(), "Card");
    EXPECT_THAT(e.Problem(), ::testing::StartsWith("not a JSON document"));
  }
}

}  // namespace
