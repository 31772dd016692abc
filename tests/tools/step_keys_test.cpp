// The content build refuses a level whose gem keys name two steps, naming the keys; suffix
// letters do not make a key another one.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tools/content_builder/painting.h"

namespace {

using ContentBuilder::CheckDistinctKeys;
using ContentBuilder::Step;

TEST(StepKeysTest, RepeatedKeysAreRefusedByName) {
  EXPECT_NO_THROW(CheckDistinctKeys("a_l1", {{"ovale-000M", {0}}, {"ovale-001", {1}}, {"poire-000C", {2}}}));
  try {
    CheckDistinctKeys("a_l1", {{"ovale-000M", {0}}, {"ovale-001", {1}}, {"ovale-000", {2}}, {"ovale-001CM", {3}},
                               {"poire-000", {4}}});
    FAIL() << "repeated keys were taken";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "a_l1: step keys repeated: ovale-000 (2 steps), ovale-001 (2 steps)");
  }
}

}  // namespace
