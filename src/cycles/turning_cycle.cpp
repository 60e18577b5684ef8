#include "cycles/turning_cycle.h"

#include <string>

#include "dialogs/job_dialog.h"
#include "dialogs/questions.h"
#include "dialogs/speed.h"
#include "dialogs/tool.h"

namespace divu {

namespace {

constexpr int kMostRoughingPasses = 4;

// How the screen names each roughing pass, as the shop has always read it.
constexpr const char* kDepthPrompts[kMostRoughingPasses] = {
    "ENTER DEPTH OF CUT 1st PASS",
    "ENTER DEPTH OF CUT 2and PASS",
    "ENTER DEPTH OF CUT 3and PASS",
    "ENTER DEPTH OF CUT 4th  PASS",
};
constexpr const char* kCutAt[kMostRoughingPasses] = {
    "1st CUT AT ",
    "2and CUT AT ",
    "3ard CUT AT ",
    "4th  CUT AT ",
};

}  // namespace

void turning_cycle(Session& s) {
  Console& con = s.con;
  con.clear();
  con.line("AUTOMATIC TURNING CYCLE SQUARE SHOULDER");
  con.line();
  job_number_dialog(s, ConfirmWording::MainMenu);

  const std::string tool = tool_dialog(con, kTurningTool);
  con.line();

  const float stock_od = ask_nonzero(con, "STOCK OD (IN DIA)", BlankLine::None);
  con.line();
  const float finish_dia = ask_nonzero(con, "FINISH DIA", BlankLine::None);
  con.line();
  const float allowance_per_side = con.ask_number(" AMOUNT TO LEAVE FOR FINISH CUT");
  const float allowance = single(2.0L * allowance_per_side);  // kept on the diameter

  const float total_depth = single((static_cast<long double>(stock_od) - finish_dia) / 2);
  con.line("TOTAL CUT DEPTH TO FINISH IS ===>", total_depth);
  con.line(Spaces{47}, "PASSES  =  D.O.C.");
  for (int passes = 2; passes <= 7; ++passes) {
    const float depth_per_pass = single(static_cast<long double>(total_depth) / passes);
    con.line(Spaces{50},
             Masked("#       .###", {static_cast<float>(passes), depth_per_pass}));
  }

  // Each pass comes off the diameter left by the one before. A pass that would
  // eat into the finish allowance is brought back to it and ends the roughing.
  // The fourth pass is the last one the program holds, so it has to reach the
  // allowance: a depth that leaves it short is asked again.
  float pass_dia[kMostRoughingPasses] = {0, 0, 0, 0};
  const long double roughing_floor = static_cast<long double>(finish_dia) + allowance;
  float previous = stock_od;
  for (int k = 0; k < kMostRoughingPasses; ++k) {
    const bool last_pass = k == kMostRoughingPasses - 1;
    bool reached_allowance;
    do {
      const float depth = con.ask_number(kDepthPrompts[k]);
      pass_dia[k] = single(previous - 2.0L * depth);
      con.line(kCutAt[k], pass_dia[k], "DIA.");
      reached_allowance = roughing_floor >= pass_dia[k];
    } while (last_pass && !reached_allowance);
    if (roughing_floor > pass_dia[k]) {
      pass_dia[k] = single(roughing_floor);
      con.line("TO LEAVE FIN SK CUT WILL BE AT ", pass_dia[k]);
      break;
    }
    previous = pass_dia[k];
  }

  con.line();
  const float turn_length = con.ask_number("TURN LENGTH FROM Z0 ");

  const SpindleSpeed speed = spindle_speed_dialog(con, stock_od, kStandardSpeed);
  const Css css = css_offer(con, speed.surface_feet);

  con.line();
  const float roughing_feed = con.ask_number("FEED RATE IN I.P.R.(ROUGHING) ");
  float finish_feed = con.ask_number("FEED RATE IN I.P.R. (FINISH) OR ENTER FOR SAME FEED");
  if (finish_feed == 0) finish_feed = roughing_feed;

  con.line();
  float z_start = con.ask_number("ENTER Z START POSITION  (OR ENTER TO LEAVE AT Z.100)");
  if (z_start == 0) z_start = 0.1f;

  con.line();
  float clearance = con.ask_number("ENTER X AMOUNT TO CLEAR SK OD (OR ENTER TO LEAVE AT .060)");
  if (clearance < 0.125f) clearance = 0.125f;
  const float start_x = single(static_cast<long double>(stock_od) + clearance);

  con.clear();
  if (!ask_yes(con, "WANT HARDCOPY (Y/N)")) return;

  // No opening on this hardcopy: the program starts on the first printer line.
  Printer& prn = s.prn;
  prn.line(sequence_word(tool), " (-ROUGH-TURN- ", offset_cancel_word(tool));
  prn.line("G97 M13S", speed.rpm);
  prn.line("M98 P1");
  if (const auto index = turret_index_line(kTurningTool, tool)) prn.line(*index);
  if (css.on()) {
    prn.line(Masked(R"(\\#.###\\#.###)", {"X ", start_x, "Z", z_start}));
    prn.line("G50 S", css.max_rpm);
    prn.line("G96 S", speed.surface_feet);
  } else {
    prn.line(Masked(R"(\\#.###\\#.###\\####)",
                    {"X ", start_x, "Z", z_start, "S ", speed.rpm}));
  }
  prn.line("G99 G90 ", "X", pass_dia[0], "Z-", turn_length, "F", roughing_feed);
  for (int k = 1; k < kMostRoughingPasses; ++k) {
    if (pass_dia[k] != 0) prn.line("X ", pass_dia[k]);
  }
  prn.line("X", finish_dia, "F", finish_feed);
  prn.line("G01");
  prn.line("M98 P2");
}

}  // namespace divu
