// Every worked example, written by the real divu from its answers, cut from
// the bar its answers describe: no warning of the bar, and the finished
// profile shows the figures that were typed.
#include <gtest/gtest.h>

#include <functional>

#include "bar_sim_support.h"
#include "support/examples.h"
#include "support/process.h"
#include "support/text.h"
#include "view_fixtures.h"

namespace divu::view {
namespace {

using testing::features;
using testing::kFigure;
using testing::profile_text;

struct BarExample {
  const char* name;
  StockBar stock;
  double nose_radius = 1.0 / 32;
  std::map<int, double> blades;
  // What the stock needs before the program: a bore, a relief (the blocks of
  // a program typed in the test, with a blade in station 9 where it cuts).
  std::vector<std::string> before;
  std::function<void(const BarSimulation&)> check;
};

// What divu prints for the example's answers, as the control would get it.
std::string written_by_divu(const divu::testing::WorkedExample& e) {
  divu::testing::WorkFolder w;
  w.write("JOB#.DAT", " 1234 \r\n");
  w.write("P2FILE.DAT", e.print_to_file ? "1\r\n" : "2\r\n");
  divu::testing::ProcessResult r = w.run(divu::testing::typed(divu::testing::example_answers(e.name)));
  EXPECT_EQ(r.status, 0);
  return r.printer;
}

// The one feature of the kind, or an empty one (and a failure).
ProfileFeature only(const BarSimulation& b, FeatureKind kind, bool inside = false) {
  std::vector<ProfileFeature> found = features(b, kind, inside);
  EXPECT_EQ(found.size(), 1u) << profile_text(b);
  return found.empty() ? ProfileFeature{} : found.front();
}

bool says(const std::vector<Entry>& entries, const std::string& text) {
  for (const Entry& e : entries)
    if (e.text.find(text) != std::string::npos) return true;
  return false;
}

std::vector<BarExample> examples() {
  return {
      // Canned drilling: depth 1.5, drill .5.
      {"drilling", {1.5, 3}, 1.0 / 32, {}, {},
       [](const BarSimulation& b) {
         ProfileFeature bore = only(b, FeatureKind::Diameter, true);
         EXPECT_NEAR(bore.diameter_start, 0.5, kFigure);
         EXPECT_NEAR(bore.z_end, -1.5, kFigure);
       }},
      // Turning: stock 1.5, finish 1, length 2 (the nose leaves its radius
      // in the corner).
      {"turning", {1.5, 3}, 1.0 / 32, {}, {},
       [](const BarSimulation& b) {
         std::vector<ProfileFeature> d = features(b, FeatureKind::Diameter);
         ASSERT_EQ(d.size(), 2u) << profile_text(b);
         EXPECT_NEAR(d[0].diameter_start, 1.0, kFigure);
         EXPECT_NEAR(d[0].z_start, 0, kFigure);
         EXPECT_NEAR(d[0].z_end - only(b, FeatureKind::Radius).size, -2, kFigure);
         EXPECT_NEAR(d[1].diameter_start, 1.5, kFigure);
       }},
      // Feed stock: the bar comes out to the stop at Z.03.
      {"feed_stock", {1.5, 3}, 1.0 / 32, {}, {},
       [](const BarSimulation& b) { EXPECT_NEAR(b.profile.front_z, 0.03, kFigure); }},
      {"feed_and_centre", {1.5, 3}, 1.0 / 32, {}, {},
       [](const BarSimulation& b) {
         EXPECT_NEAR(b.profile.front_z, 0.03, kFigure);
         EXPECT_TRUE(says(b.not_simulated, "a tool on the centreline"));
       }},
      // The centre drill's size is not in the program: said, not guessed.
      {"centre_drill", {1.5, 3}, 1.0 / 32, {}, {},
       [](const BarSimulation& b) {
         EXPECT_TRUE(says(b.not_simulated, "a tool on the centreline"));
         EXPECT_NEAR(only(b, FeatureKind::Diameter).diameter_start, 1.5, kFigure);
       }},
      // Face and turn: stock 2 with .05 to face off; 1.0 to Z-.5 with a .1
      // radius, 1.4 to Z-1.5 with a .1 chamfer.
      {"face_and_turn", {2, 3, 0.05}, 1.0 / 32, {}, {},
       [](const BarSimulation& b) {
         EXPECT_NEAR(b.profile.front_z, 0, kFigure);
         std::vector<ProfileFeature> d = features(b, FeatureKind::Diameter);
         ASSERT_EQ(d.size(), 3u) << profile_text(b);
         EXPECT_NEAR(d[0].diameter_start, 1.0, kFigure);
         EXPECT_NEAR(d[0].z_end, -0.5, kFigure);
         EXPECT_NEAR(d[1].diameter_start, 1.4, kFigure);
         EXPECT_NEAR(d[1].z_end, -1.5, kFigure);
         EXPECT_NEAR(only(b, FeatureKind::Radius).size, 0.1, kFigure);
         EXPECT_NEAR(only(b, FeatureKind::Chamfer).size, 0.1, kFigure);
       }},
      // OD groove: stock 1, down to .8, .3 wide from Z-.2 (tool .1).
      {"groove", {1, 3}, 1.0 / 32, {}, {},
       [](const BarSimulation& b) {
         ProfileFeature g = only(b, FeatureKind::Groove);
         EXPECT_NEAR(g.width, 0.3, kFigure);
         EXPECT_NEAR(g.size, 0.1, kFigure);
         EXPECT_NEAR(g.z_start, -0.2, kFigure);
       }},
      // Cutoff: stock 1.5, part 1 long, .03 chamfer, the .094 blade.
      {"cutoff", {1.5, 3}, 1.0 / 32, {{1, 0.094}}, {},
       [](const BarSimulation& b) {
         EXPECT_TRUE(b.profile.cut_off);
         EXPECT_NEAR(b.profile.front_z - b.profile.back_z, 1.0, kFigure);
         EXPECT_NEAR(only(b, FeatureKind::Chamfer).width, 0.03, kFigure);
       }},
      // OD thread 1/2-13, 1 long, on a 1/2 bar.
      {"od_thread", {0.5, 3}, 1.0 / 32, {}, {},
       [](const BarSimulation& b) {
         ProfileFeature t = only(b, FeatureKind::Thread);
         EXPECT_NEAR(t.width, 1.0, kFigure);
         EXPECT_NEAR(t.root_diameter, 0.4056, kFigure);
       }},
      // ID thread 3/4-13, 1 long: in the tap drill's bore (11/16).
      {"id_thread", {1.5, 3}, 1.0 / 32, {}, {"N1 (-DRILL- T0100)", "T0101", "X0 Z.200", "G65P9135 K-1.250 H 0.6875"},
       [](const BarSimulation& b) {
         ProfileFeature t = only(b, FeatureKind::Thread, true);
         EXPECT_TRUE(t.inside);
         EXPECT_NEAR(t.width, 1.0, kFigure);
         EXPECT_NEAR(t.root_diameter, 0.75, kFigure);
       }},
      // Tapping: the tap's size is not in the program.
      {"tapping", {1.5, 3}, 1.0 / 32, {}, {},
       [](const BarSimulation& b) { EXPECT_TRUE(says(b.not_simulated, "a tool on the centreline")); }},
      // Behind the shoulder, 1/2-13 from Z-1: the thread starts .187 past the
      // part's end at Z-2, in the cutoff's relief.
      {"behind_shoulder", {0.5, 3}, 1.0 / 32, {{9, 0.25}},
       {"N1 (-RELIEF- T0900)", "T0909", "G00 X.6 Z-2.3", "G01 X.38 F.002", "G00 X.6"},
       [](const BarSimulation& b) {
         ProfileFeature t = only(b, FeatureKind::Thread);
         EXPECT_NEAR(t.z_start, -1.0, kFigure);
         EXPECT_NEAR(t.z_end, -2.187, kFigure);
         EXPECT_NEAR(t.root_diameter, 0.4056, kFigure);
       }},
      // Another control's dialect: not simulated, said so.
      {"pipe_thread", {0.84, 3}, 1.0 / 32, {}, {},
       [](const BarSimulation& b) { EXPECT_TRUE(says(b.not_simulated, "another control's dialect")); }},
      // Taper pipe turning with the .016 nose, stock 1: the pipe's taper to
      // .84 at Z-.8, then its 1/2-14 thread .782 long.
      {"taper_pipe", {1, 3}, 0.016, {}, {},
       [](const BarSimulation& b) {
         ProfileFeature taper = only(b, FeatureKind::Taper);
         EXPECT_NEAR(taper.diameter_end, 0.84, kFigure);
         ProfileFeature t = only(b, FeatureKind::Thread);
         EXPECT_NEAR(t.width, 0.782, kFigure);
         EXPECT_NEAR(t.root_diameter, 0.7524, kFigure);
         std::vector<ProfileFeature> faces = features(b, FeatureKind::Face);
         ASSERT_GE(faces.size(), 2u);
         EXPECT_NEAR(faces[1].z_start, -0.8, kFigure);
       }},
  };
}

class BarWorkedExample : public ::testing::TestWithParam<BarExample> {};

TEST_P(BarWorkedExample, CutsWithNoWarningToTheAnswers) {
  const BarExample& c = GetParam();
  const divu::testing::WorkedExample* example = nullptr;
  for (const divu::testing::WorkedExample& e : divu::testing::worked_examples())
    if (std::string(e.name) == c.name) example = &e;
  ASSERT_TRUE(example) << c.name;
  std::string bytes = (c.before.empty() ? "" : testing::program(c.before)) + written_by_divu(*example);
  testing::Simulated s = testing::simulate(bytes, c.stock, c.nose_radius, c.blades);
  for (const Entry& e : s.warnings()) ADD_FAILURE() << c.name << " line " << e.line << ": " << e.text;
  c.check(s.bar);
}

INSTANTIATE_TEST_SUITE_P(Examples, BarWorkedExample, ::testing::ValuesIn(examples()),
                         [](const ::testing::TestParamInfo<BarExample>& info) { return std::string(info.param.name); });

// Every cycle of the list is here.
TEST(BarWorkedExample, CoversEveryWorkedExample) {
  std::vector<BarExample> all = examples();
  for (const divu::testing::WorkedExample& e : divu::testing::worked_examples()) {
    bool found = false;
    for (const BarExample& b : all) found = found || std::string(b.name) == e.name;
    EXPECT_TRUE(found) << e.name;
  }
}

}  // namespace
}  // namespace divu::view
