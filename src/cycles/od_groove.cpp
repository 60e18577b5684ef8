#include "cycles/od_groove.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "cycles/od_groove_plunges.h"
#include "dialogs/hardcopy.h"
#include "dialogs/job_dialog.h"
#include "dialogs/questions.h"
#include "dialogs/speed.h"
#include "dialogs/tool.h"

namespace divu {

namespace {

// Feed moves between plunges, in inches per minute, when the machinist leaves it.
constexpr float kDefaultRapidFeed = 200;
// The radius that rolls the tool onto the groove's outside edge.
constexpr float kSmallRadius = 0.05f;

// An empty line and the prompt, again until the answer is usable.
template <class Usable>
float ask_until(Console& con, const char* prompt, Usable usable) {
  float value;
  do {
    con.line();
    value = con.ask_number(prompt);
  } while (!usable(value));
  return value;
}

bool positive(float v) { return v > 0; }

}  // namespace

void od_groove(Session& s) {
  Console& con = s.con;
  con.clear();
  con.line("            OD GROOVE  ");
  const JobSettings job = job_number_dialog(s, ConfirmWording::MainMenu);
  const std::string tool = tool_dialog(con, kOdGrooveTool);

  float major_dia;
  do {
    con.clear();
    major_dia = con.ask_number("GROOVE MAJOR DIA.");
  } while (major_dia == 0);
  const float minor_dia = ask_nonzero(con, "GROOVE MINOR DIA.", BlankLine::Before);

  // A tool of no width, or one that would need the plunges counted past
  // reason, is asked again with the groove.
  float tool_width;
  float groove_width;
  for (;;) {
    tool_width = ask_until(con, "TOOL WIDTH", positive);
    groove_width = ask_nonzero(con, "WIDTH OF GROOVE", BlankLine::Before);
    if (tool_width > groove_width) {
      con.clear();
      con.line("FOOL YOU CAN`T CUT A", groove_width, "WIDE GROOVE WITH A", tool_width,
               "WIDE TOOL!");
      continue;
    }
    if (groove_width > 8.0L * tool_width) {
      con.line("GROOVE TO WIDE FOR 7 CUTS PROGRAM MANUAL ROUGH CUTS");
      con.ask_string("HIT ANY KEY TO CONTINUE");
    }
    if (plan_groove_plunges(0, tool_width, groove_width, 0)) break;
  }

  // So far from the face that a step no longer moves the tool: asked again.
  float groove_start;
  do {
    con.line();
    groove_start = con.ask_number("GROOVE START DIM. Z-");
  } while (!plan_groove_plunges(groove_start, tool_width, groove_width, 0));
  major_dia = single(major_dia + static_cast<long double>(0.001f));

  con.line();
  const float roughing_feed = con.ask_number("GROOVE ROUGHING FEED");
  con.line();
  const float finish_feed = con.ask_number("GROOVE FINISH FEED");
  std::optional<GroovePlunges> plunges;
  float finish_stock;
  do {
    con.line();
    finish_stock = con.ask_number("STK PER SIDE TO LEAVE FOR FINISH CUT");
    plunges = plan_groove_plunges(groove_start, tool_width, groove_width, finish_stock);
  } while (!plunges);
  con.line();
  float rapid_feed = con.ask_number("RAPID FEED IN I.P.M. (ENTER=200 IPM)");
  if (rapid_feed == 0) rapid_feed = kDefaultRapidFeed;

  const long double depth = static_cast<long double>(major_dia) - minor_dia;
  float od_radius;
  for (;;) {
    con.line();
    od_radius = con.ask_number("GROOVE OD CORNER RADIUS");
    if (!(od_radius > depth)) break;
    con.line("TO LARGE RADIUS FOOL");
  }
  const float tool_radius = ask_nonzero(con, "CORNER RADIUS ON GROOVING TOOL", BlankLine::Before);
  // The path of the tool's centre rounds the edge by both radii together.
  const float corner_radius = single(static_cast<long double>(od_radius) + tool_radius);

  // The moves between plunges are fed per revolution, so the spindle has to
  // turn, and fast enough for that feed to be a number at all.
  SpindleSpeed speed;
  do {
    speed = spindle_speed_dialog(con, major_dia, kOdGrooveSpeed);
  } while (!(speed.rpm > 0) ||
           std::fabs(divide(rapid_feed, speed.rpm)) > std::numeric_limits<float>::max());

  const GroovePlunges& z = *plunges;
  const float rough_x = single(static_cast<long double>(minor_dia) + finish_stock);
  const float clear_x = single(major_dia + static_cast<long double>(0.01f));
  const float approach_x = single(clear_x + static_cast<long double>(0.1f));
  const float retract_x = single(major_dia + static_cast<long double>(0.05f));
  const float rapid_per_rev = single(divide(rapid_feed, speed.rpm));
  const float start_side_z =
      single(static_cast<long double>(z.start_z) - corner_radius - 0.06f);
  const float start_side_feed_z = single(start_side_z + static_cast<long double>(0.01f));
  const float start_corner_z = single(static_cast<long double>(z.start_z) - corner_radius);
  const float corner_x = single(major_dia - 2.0L * corner_radius);
  const float end_corner_z = single(static_cast<long double>(z.end_z) + corner_radius);
  const float end_side_z =
      single(static_cast<long double>(z.end_z) + corner_radius + kSmallRadius);

  con.clear();
  if (!ask_yes(con, "WANT HARDCOPY (Y/N)")) return;

  Printer& prn = s.prn;
  hardcopy_opening(s, job);  // no header lines: the program follows the codes
  prn.line("(-GROOVE- ", offset_cancel_word(tool));
  prn.line("(", groove_width, "-WIDE-WITH-", tool_width, "-WIDE-TOOL)");
  prn.line("G97 M13S", speed.rpm);
  prn.line("M98 P1");
  if (const auto index = turret_index_line(kOdGrooveTool, tool)) prn.line(*index);
  prn.line(Masked(R"(\\#.###\      \ )", {"X", approach_x, "G00 "}));
  prn.line(Masked(R"(\\#.####\\#.####\      \)", {"X", clear_x, "Z-", z.first_z, "G00 "}));

  // First plunge beside the start wall.
  prn.line(Masked(R"(\ \ \ \\\#.####\\.###)", {"G99", "G01", "X", rough_x, "F", roughing_feed}));
  prn.line(Masked(R"(\\#.####\\.###\                  \)", {"X", clear_x, "F", rapid_per_rev}));

  const auto move = [&prn](const char* axis, float at, float feed) {
    prn.line(Masked(R"(\\#.####\\.###)", {axis, at, "F", feed}));
  };
  for (const float plunge_z : z.between) {
    move("Z-", plunge_z, rapid_per_rev);
    move("X", rough_x, roughing_feed);
    move("X", clear_x, rapid_per_rev);
  }

  // Last roughing plunge beside the far wall.
  move("Z-", z.last_z, rapid_per_rev);
  move("X", rough_x, roughing_feed);
  move("X", retract_x, rapid_per_rev);

  // Finish: round the start edge, down the start wall, across the bottom with
  // a dwell at each end, up the far wall and round its edge.
  move("Z-", start_side_z, rapid_per_rev);
  move("Z-", start_side_feed_z, finish_feed);
  const char* arc = R"(\ \\\#.####\\#.####\\.###)";
  prn.line(Masked(arc, {"G02", "X", major_dia, "Z-", start_corner_z, "R", kSmallRadius}));
  prn.line(Masked(arc, {"G03", "X", corner_x, "Z-", z.start_z, "R", corner_radius}));
  prn.line(Masked(R"(\ \\\#.####)", {"G01", "X", minor_dia}));
  prn.line("G04 U.5");
  prn.line(Masked(R"(\\ #.####)", {"Z-", z.end_z}));
  prn.line("G04 U.5");
  prn.line(Masked(R"(\\#.####)", {"X", corner_x}));
  prn.line(Masked(arc, {"G03", "X", major_dia, "Z-", end_corner_z, "R", corner_radius}));
  prn.line(Masked(arc, {"G02", "X", retract_x, "Z-", end_side_z, "R", kSmallRadius}));
  prn.line("M98 P2");
}

}  // namespace divu
