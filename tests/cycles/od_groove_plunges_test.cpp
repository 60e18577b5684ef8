#include <gtest/gtest.h>

#include <vector>

#include "cycles/od_groove_plunges.h"

namespace divu::testing {
namespace {

TEST(GroovePlunges, PositionsAlongTheGroove) {
  const struct {
    float start, tool, groove, stock;
    float first, last;
    std::vector<float> between;
  } cases[] = {
      {.2f, .1f, .3f, .01f, .31f, .49f, {.395f, .48f}},
      // The first one between is made even past the last plunge.
      {0, .1f, .195f, .02f, .12f, .175f, {.205f}},
      {0, .1f, .19f, 0, .1f, .19f, {}},
      {0, .1f, .1f, 0, .1f, .1f, {}},
  };
  for (const auto& c : cases) {
    const auto g = plan_groove_plunges(c.start, c.tool, c.groove, c.stock);
    ASSERT_TRUE(g) << c.groove;
    EXPECT_FLOAT_EQ(g->first_z, c.first) << c.groove;
    EXPECT_FLOAT_EQ(g->last_z, c.last) << c.groove;
    ASSERT_EQ(g->between.size(), c.between.size()) << c.groove;
    for (std::size_t i = 0; i < c.between.size(); ++i)
      EXPECT_FLOAT_EQ(g->between[i], c.between[i]) << c.groove << " plunge " << i;
  }
}

TEST(GroovePlunges, SequencesThatWouldNotEndAreRefused) {
  // A step below what single precision resolves at ten million inches out.
  EXPECT_FALSE(plan_groove_plunges(1e7f, .1f, .3f, 0));
  // The same groove near the face is fine.
  EXPECT_TRUE(plan_groove_plunges(0, .1f, .3f, 0));

  // Thousands of plunges are still planned; past the bound they are refused.
  const auto wide = plan_groove_plunges(0, 1, 4000, 0);
  ASSERT_TRUE(wide);
  EXPECT_GT(wide->between.size(), 4000u);
  EXPECT_LE(wide->between.size() + 2, static_cast<std::size_t>(kMostGroovePlunges));
  EXPECT_FALSE(plan_groove_plunges(0, 1, 4300, 0));
  EXPECT_FALSE(plan_groove_plunges(0, .1f, 1000, 0));
}

}  // namespace
}  // namespace divu::testing
