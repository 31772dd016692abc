// The artwork model and the slot index, measured on generated boards: decoding a model (geometry
// JSON, progress text, step list), and the R-tree's bulk load, point search and box search
// side by side with boost::geometry::index::rtree on the same boxes and queries.
//
// Cases are named <Operation>/<N>/Sparvo and <Operation>/<N>/Boost; the report ends with the
// ratio of the two times of every operation and size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <ostream>
#include <numeric>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/model/by_numbers_steps.h"
#include "gameplay/model/drawing_model.h"
#include "gameplay/model/drawing_progress.h"
#include "gameplay/spatial/rtree.h"

namespace {

using namespace Velmo::Gameplay::Sparvo;
namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using BoostPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using BoostBox = bg::model::box<BoostPoint>;
using BoostValue = std::pair<BoostBox, const Slot*>;
using BoostTree = bgi::rtree<BoostValue, bgi::quadratic<9>>;

// Number of point queries and of box queries made per board. The search loops cycle through this
// fixed pool, so drawing random numbers stays out of the timed code.
constexpr int kQueries = 4096;

// A board of `count` slots on a jittered grid over the 800 x 800 drawing, with every cut at
// random rotations and slightly varying sizes, as the artworks have.
std::vector<Slot> GenerateSlots(int count, uint32_t seed) {
  std::mt19937 random(seed);
  // The smallest square grid that holds `count` slots: 10000 gives a side of 100 and cells of 8
  // units, 250000 gives 500 and 1.6. When `count` is not a square, the last cells stay empty.
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  const float cell = 800.0f / static_cast<float>(side);
  // At most 15% of a cell either way, so a centre stays between 0.35 and 0.65 of its own cell and
  // two slots never share a centre.
  std::uniform_real_distribution<float> jitter(-0.15f * cell, 0.15f * cell);
  std::uniform_real_distribution<float> rotation(0, 6.2831855f);
  std::uniform_real_distribution<float> size(0.8f, 1.05f);
  std::uniform_int_distribution<int> cut(0, 11);
  std::vector<Slot> slots;
  slots.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Cells run left to right, then top to bottom, around an origin in the middle of the drawing.
    // With 10000 slots and no jitter, slot 0 lies at (-396, 396) and slot 199 (column 99, row 1)
    // at (396, 388).
    const float x = -400 + cell * (static_cast<float>(i % side) + 0.5f) + jitter(random);
    const float y = 400 - cell * (static_cast<float>(i / side) + 0.5f) + jitter(random);
    // Dividing by GemSize turns the cell width into a scale, so GemSize times the scale is 0.8 to
    // 1.05 of a cell: 6.4 to 8.4 units on the 10000 board.
    slots.emplace_back(static_cast<Velmo::Gems::ShapeType>(cut(random)), rotation(random),
                       cell / Slot::GemSize * size(random), Engine::Vector2(x, y));
    slots.back().Index = i;
    // Set before anything asks for the slot's Envelope, because GetBoard's first call fills the
    // cache that both trees are then built from.
    slots.back().CollisionScaleFactor = 1.3f;
  }
  return slots;
}

// to_chars writes the shortest text that reads back as the same float, whatever the locale. It
// adds no terminating zero, so the end comes from `result.ptr`; 32 characters are enough for any
// float.
void AppendNumber(std::string& text, float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.append(buffer, result.ptr);
}

std::string GemKey(const Slot& slot, int version) {
  // Adding 10 keeps the number at two digits for versions 0 to 89: version 3 ends in "-013".
  return std::string(Velmo::Gems::ShapeTypeName(slot.e)) + "-0" + std::to_string(10 + version);
}

struct ModelTexts {
  std::string geometry;
  std::string progress;
  std::string steps;
};

// The three texts of one by-numbers game: the geometry, a half-done progress and steps of
// about a hundred slots each, every step one gem key.
ModelTexts GenerateTexts(int count) {
  const std::vector<Slot> slots = GenerateSlots(count, 17);
  ModelTexts texts;
  texts.geometry = R"({"viewBox":[800,800],"slots":[)";
  for (size_t i = 0; i < slots.size(); ++i) {
    const Slot& slot = slots[i];
    if (i > 0) texts.geometry += ',';
    texts.geometry += R"({"e":)" + std::to_string(static_cast<int>(slot.e)) + R"(,"t":)";
    AppendNumber(texts.geometry, slot.t);
    texts.geometry += R"(,"s":)";
    AppendNumber(texts.geometry, slot.s);
    texts.geometry += R"(,"p":[)";
    AppendNumber(texts.geometry, slot.p.x);
    texts.geometry += ',';
    AppendNumber(texts.geometry, slot.p.y);
    texts.geometry += "]}";
  }
  texts.geometry += "]}";

  std::mt19937 random(23);
  // A shuffled list of slot positions. Its first half becomes the placed gems, so progress is
  // scattered over the board and not one solid block.
  std::vector<int> order(slots.size());
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), random);
  DrawingProgress::ContentMap placed;
  // Integer division rounds down, so an odd count leaves the extra slot unplaced. Each key uses
  // the slot's own cut, with version 3 throughout.
  for (size_t i = 0; i < order.size() / 2; ++i) placed[order[i]] = GemKey(slots[static_cast<size_t>(order[i])], 3);
  texts.progress = DrawingProgress(std::move(placed)).Serialize();

  // Shuffled again so that the steps do not follow the split between placed and unplaced slots.
  std::shuffle(order.begin(), order.end(), random);
  // Writes steps as key, optional M, then comma-led slot positions, with a semicolon between
  // steps. 10000 slots make 100 steps; the last step is shorter when the count is no multiple of
  // 100.
  for (size_t start = 0; start < order.size(); start += 100) {
    if (start > 0) texts.steps += ';';
    // The whole step takes the cut of its first slot, whatever cuts the others have. The version
    // runs from 0 to 6 and starts over: the step at 700 gets 7 % 7 = 0.
    texts.steps += GemKey(slots[static_cast<size_t>(order[start])], static_cast<int>(start / 100 % 7));
    // True for every tenth step, at starts 0, 1000, 2000 and so on.
    if (start % 1000 == 0) texts.steps += 'M';
    for (size_t i = start; i < std::min(order.size(), start + 100); ++i) texts.steps += ',' + std::to_string(order[i]);
  }
  return texts;
}

// One generated board per size, shared by both trees, with its boxes and queries.
struct Board {
  // `boostValues` and the trees point into this vector, so it must not grow, shrink or be
  // reordered once GetBoard has filled it.
  std::vector<Slot> slots;
  std::vector<BoostValue> boostValues;
  // Point queries stored as boxes of no size, with minimum equal to maximum, so both query kinds
  // share one type.
  std::vector<Envelope> points;
  std::vector<Envelope> boxes;
};

Board& GetBoard(int count) {
  // Map nodes stay where they are when other sizes are added, so the returned references and the
  // slot pointers remain valid until the program ends.
  static std::map<int, Board> boards;
  auto [it, inserted] = boards.try_emplace(count);
  Board& board = it->second;
  if (!inserted) return board;

  board.slots = GenerateSlots(count, 5);
  board.boostValues.reserve(board.slots.size());
  for (const Slot& slot : board.slots) {
    const Envelope& box = slot.Envelope();  // fills every slot's cache before timing
    board.boostValues.emplace_back(BoostBox({box.MinX, box.MinY}, {box.MaxX, box.MaxY}), &slot);
  }
  std::mt19937 random(9);
  std::uniform_real_distribution<double> position(-400, 400);
  // A box query covers about four by four cells, as a brush stroke over a zoomed board does.
  const double span = 4 * 800.0 / std::ceil(std::sqrt(static_cast<double>(count)));
  // Fixed seeds and one pool per board give both trees the same queries in the same order.
  for (int i = 0; i < kQueries; ++i) {
    const double x = position(random);
    const double y = position(random);
    board.points.emplace_back(x, y, x, y);
    const double bx = position(random);
    const double by = position(random);
    // The span is 32 units at 10000 slots, 16 at 40000 and 6.4 at 250000, which keeps the number
    // of covered cells alike across sizes. A box starting near the right or top edge reaches past
    // the board and finds fewer slots.
    board.boxes.emplace_back(bx, by, bx + span, by + span);
  }
  return board;
}

BoostBox ToBoost(const Envelope& box) { return BoostBox({box.MinX, box.MinY}, {box.MaxX, box.MaxY}); }

void DecodeSparvo(benchmark::State& state, int count) {
  // Built outside the loop, so only parsing, validation and the destruction of the results are
  // timed.
  const ModelTexts texts = GenerateTexts(count);
  for (auto _ : state) {
    DrawingModel model = DrawingModel::Deserialize(texts.geometry);
    const DrawingProgress progress = DrawingProgress::Deserialize(texts.progress);
    progress.Validate(model.slots.size());
    const ByNumbersSteps steps = ByNumbersSteps::Parse(texts.steps);
    steps.Validate(model.slots.size());
    benchmark::DoNotOptimize(model.slots.data());
    benchmark::DoNotOptimize(steps.Count());
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["geometry_bytes"] = static_cast<double>(texts.geometry.size());
}

void BulkLoadSparvo(benchmark::State& state, int count) {
  Board& board = GetBoard(count);
  for (auto _ : state) {
    // Construction and destruction fall inside the timed loop here and in BulkLoadBoost, which
    // keeps the two comparable.
    RTree<Slot> tree;
    tree.BulkLoad(std::span<Slot>(board.slots));
    benchmark::DoNotOptimize(tree.Count());
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void BulkLoadBoost(benchmark::State& state, int count) {
  const Board& board = GetBoard(count);
  for (auto _ : state) {
    // The range constructor uses Boost's packing algorithm, the counterpart of BulkLoad; inserting
    // values one by one would measure something else.
    BoostTree tree(board.boostValues.begin(), board.boostValues.end());
    benchmark::DoNotOptimize(tree.size());
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void SearchSparvo(benchmark::State& state, int count, bool points) {
  Board& board = GetBoard(count);
  RTree<Slot> tree;
  tree.BulkLoad(std::span<Slot>(board.slots));
  const std::vector<Envelope>& queries = points ? board.points : board.boxes;
  std::vector<Slot*> hits;
  size_t next = 0;
  size_t found = 0;
  for (auto _ : state) {
    // `hits` is reused without clearing, so the count relies on Search replacing its contents.
    // SameAnswers relies on the same and would report a mismatch if results piled up.
    tree.Search(queries[next], hits);
    found += hits.size();
    next = (next + 1) % queries.size();
  }
  benchmark::DoNotOptimize(found);
  // kAvgIterations divides by the iterations, giving the mean hits per query. The two trees may
  // differ slightly here when their runs stop at different places in the query pool.
  state.counters["hits"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

void SearchBoost(benchmark::State& state, int count, bool points) {
  const Board& board = GetBoard(count);
  const BoostTree tree(board.boostValues.begin(), board.boostValues.end());
  const std::vector<Envelope>& queries = points ? board.points : board.boxes;
  std::vector<BoostValue> hits;
  size_t next = 0;
  size_t found = 0;
  for (auto _ : state) {
    // back_inserter only appends, so old hits must go first; clear keeps the capacity, which
    // spares later queries the allocation.
    hits.clear();
    const Envelope& query = queries[next];
    if (points) {
      // Boost gets a real point here instead of an empty box, so its point search is timed in its
      // natural form.
      tree.query(bgi::intersects(BoostPoint(query.MinX, query.MinY)), std::back_inserter(hits));
    } else {
      tree.query(bgi::intersects(ToBoost(query)), std::back_inserter(hits));
    }
    found += hits.size();
    next = (next + 1) % queries.size();
  }
  benchmark::DoNotOptimize(found);
  state.counters["hits"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

// Both trees must answer every query with the same slots before their speed means anything.
bool SameAnswers(int count) {
  Board& board = GetBoard(count);
  RTree<Slot> tree;
  tree.BulkLoad(std::span<Slot>(board.slots));
  const BoostTree boost(board.boostValues.begin(), board.boostValues.end());
  std::vector<Slot*> hits;
  std::vector<BoostValue> boostHits;
  for (const auto* queries : {&board.points, &board.boxes}) {
    for (const Envelope& query : *queries) {
      tree.Search(query, hits);
      boostHits.clear();
      // Point queries also go through as boxes of no size. Boost's intersects counts touching
      // edges as hits, so the other tree must do so too.
      boost.query(bgi::intersects(ToBoost(query)), std::back_inserter(boostHits));
      std::vector<const Slot*> ours(hits.begin(), hits.end());
      std::vector<const Slot*> theirs;
      for (const BoostValue& value : boostHits) theirs.push_back(value.second);
      // The trees return hits in different orders, so both lists are sorted by address. Both hold
      // pointers into `board.slots`, so equal lists mean the very same slots, and a duplicate or
      // missing hit shows up as a difference.
      std::sort(ours.begin(), ours.end());
      std::sort(theirs.begin(), theirs.end());
      if (ours != theirs) return false;
    }
  }
  return true;
}

// The console report, then the time of every Sparvo case over its Boost case (the median when
// the cases were repeated).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      // Repeated cases also report aggregates such as the mean and deviation; letting those
      // through would overwrite the time with a wrong figure.
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      Time& time = times_[run.run_name.function_name];
      // A plain run never replaces a median, while a median replaces anything. The stored time is
      // per iteration in the case's own unit, so both cases of a pair must be registered with the
      // same unit for the ratio to hold.
      if (median || !time.median) time = {run.GetAdjustedRealTime(), median};
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    out << "\nSparvo time / Boost time (below 1: Sparvo is faster)\n";
    for (const auto& [name, sparvo] : times_) {
      if (!name.ends_with("/Sparvo")) continue;
      // Drops the seven characters of "/Sparvo": "BulkLoad/10000/Sparvo" becomes "BulkLoad/10000".
      const std::string base = name.substr(0, name.size() - 7);
      const auto boost = times_.find(base + "/Boost");
      // Skips cases without a partner, such as Decode or one left out by a filter, and avoids
      // dividing by zero.
      if (boost == times_.end() || boost->second.value <= 0) continue;
      char line[128];
      std::snprintf(line, sizeof line, "  %-22s %6.2f\n", base.c_str(), sparvo.value / boost->second.value);
      out << line;
    }
  }

 private:
  struct Time {
    double value = 0;
    bool median = false;
  };
  std::map<std::string, Time> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  for (const int count : {10000, 40000}) {
    const std::string n = std::to_string(count);
    benchmark::RegisterBenchmark(("Decode/" + n + "/Sparvo").c_str(), DecodeSparvo, count)
        ->Unit(benchmark::kMillisecond);
  }
  for (const int count : {10000, 40000, 250000}) {
    // Runs before any benchmark, even for sizes a filter leaves out, and also builds the cached
    // boards. One mismatch ends the program with no timings.
    if (!SameAnswers(count)) {
      std::fprintf(stderr, "The two trees disagree on a board of %d slots.\n", count);
      return 1;
    }
    const std::string n = std::to_string(count);
    benchmark::RegisterBenchmark(("BulkLoad/" + n + "/Sparvo").c_str(), BulkLoadSparvo, count)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BulkLoad/" + n + "/Boost").c_str(), BulkLoadBoost, count)
        ->Unit(benchmark::kMillisecond);
    // The last argument picks the queries: true for points, false for boxes. With no unit given,
    // searches are reported in nanoseconds.
    benchmark::RegisterBenchmark(("PointSearch/" + n + "/Sparvo").c_str(), SearchSparvo, count, true);
    benchmark::RegisterBenchmark(("PointSearch/" + n + "/Boost").c_str(), SearchBoost, count, true);
    benchmark::RegisterBenchmark(("BoxSearch/" + n + "/Sparvo").c_str(), SearchSparvo, count, false);
    benchmark::RegisterBenchmark(("BoxSearch/" + n + "/Boost").c_str(), SearchBoost, count, false);
  }

  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
