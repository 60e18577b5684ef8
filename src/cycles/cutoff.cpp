#include "cycles/cutoff.h"

#include <string>

#include "dialogs/job_dialog.h"
#include "dialogs/questions.h"
#include "dialogs/speed.h"
#include "dialogs/tool.h"

namespace divu {

void cutoff(Session& s) {
  Console& con = s.con;
  Printer& prn = s.prn;
  con.clear();
  con.line();
  con.line("* CUTOFF W/45 DEG. CHAMFER & OR CSS PROGRAM *");
  job_number_dialog(s, ConfirmWording::MainMenu);
  const std::string tool = tool_dialog(con, kCutoffTool);

  con.line();
  float width = con.ask_number("WIDTH OF CUTOFF TOOL (OR ENTER FOR .094)");
  if (width == 0) width = 0.094f;
  const float stock = ask_nonzero(con, "(DIA) OF STOCK TO CUTOFF", BlankLine::Before);
  const float part_length = ask_nonzero(con, "LENGTH OF PART FROM Z0", BlankLine::Before);
  con.line();
  const float chamfer = con.ask_number("LENGTH OF 45 DEG. CHAMFER (OR ENTER FOR NONE)");
  const float chamfer_on_diameter = single(2.0L * chamfer);

  const SpindleSpeed speed = spindle_speed_dialog(con, stock, kStandardSpeed);
  const Css css = css_offer(con, speed.surface_feet);

  // A skim across the chamfer of a thread already on the front of the part.
  const bool skim = ask_yes(con, "DO YOU WANT TO SKIM 45 DEG.CHAMFER ON A FRONT THREAD (Y/N)");
  float skim_start_z = 0, skim_end_z = 0, skim_start_x = 0, skim_end_x = 0;
  if (skim) {
    const float thread_od = ask_nonzero(con, "DIA. OF THD O.D.", BlankLine::None);
    const float small_dia = ask_nonzero(con, "SMALL DIA. OF CHAMFER", BlankLine::None);
    skim_start_z = single((static_cast<long double>(thread_od) - small_dia) / 2 + 0.05f);
    skim_end_z = 0.05f;
    skim_start_x = single(static_cast<long double>(thread_od) + 0.074f);
    skim_end_x = single(static_cast<long double>(small_dia) - 0.126f);
    con.line();
  }

  con.line();
  std::string feed = con.ask_string("FEED RATE IN I.P.R. (OR ENTER FOR .002)");
  if (feed.empty()) feed = ".002";
  con.line();
  // Asked per side, kept on the diameter.
  float clearance = con.ask_number("ENTER X AMOUNT TO CLEAR SK OD (OR ENTER TO LEAVE AT .030)");
  if (clearance == 0) clearance = 0.06f;

  const float cutoff_z = single(static_cast<long double>(part_length) + width);
  const float start_x = single(static_cast<long double>(stock) + clearance);
  const float retract_x = single(static_cast<long double>(stock) + 0.06f);
  const float chamfer_start_z = single(static_cast<long double>(cutoff_z) - chamfer - 0.03f);
  const float chamfer_x = single(static_cast<long double>(stock) - chamfer_on_diameter);
  const float plunge_x = single(static_cast<long double>(chamfer_x) - 0.02f);
  const std::string speed_word = css.on() ? "" : "S " + number_text(speed.rpm);

  con.clear();
  con.line();
  if (!ask_yes(con, "WANT HARDCOPY (Y/N)")) return;

  prn.line(sequence_word(tool), " (-CUTOFF- ", offset_cancel_word(tool));
  prn.line("G97 M13S", speed.rpm);
  prn.line("M98 P1");
  if (auto index = turret_index_line(kCutoffTool, tool)) prn.line(*index);
  if (skim) {
    prn.line(Masked(R"(\\#.###\   \\     \\                        \ )",
                    {"X", skim_start_x, "Z.100", speed_word, "(CHANGE X -/+ CHAMFER)"}));
  } else {
    prn.line("X", start_x, "G00");
  }
  if (css.on()) {
    prn.line("G50", "S", css.max_rpm, "   (-MAX-CSS-SPEED)");
    prn.line("G96", "S", speed.surface_feet, "     (-CSS-S.F.M.-SETTING)");
  }
  if (skim) {
    prn.line(Masked(R"(\ \#.###)", {"Z-", skim_start_z}));
    prn.line(Masked(R"(\       \#.###\\#.###\\\     \\                      \)",
                    {"G99G01 X", skim_end_x, "Z", skim_end_z, "F", feed, " (CHANGE X -/+ CHAMFER)"}));
    prn.line(Masked(R"(\   \#.###)", {"G00X ", start_x}));
  }
  prn.line("Z-", cutoff_z, "G00  ");
  if (chamfer == 0) {
    prn.line("M26 ");
    prn.line("G99 G01 X.100 F" + feed);
    prn.line("X-.060F.0013");
    prn.line("X", start_x, "G99 G00 ");
  } else {
    // Plunge short of the chamfer, back out, then break the back edge at 45
    // degrees on the way to the centre at the fixed chamfer feed.
    prn.line(Masked(R"(\ \ \  \\ \#.###\ \\   \)", {"G99", "G01", "X", plunge_x, "F", feed}));
    prn.line("X", retract_x, "G00 ");
    prn.line(Masked(R"(\\#.####)", {"Z-", chamfer_start_z}));
    prn.line("M26 ");
    prn.line(Masked(R"(\  \\ \#.####\ \#.####\ \\     \)",
                    {"G01", "Z-", cutoff_z, "X", chamfer_x, "F", ".002"}));
    prn.line("X.100 F" + feed);
    prn.line("X-.060F.0013");
    prn.line("X", start_x, "G00 ");
  }
  prn.line("M25  ");
  prn.line("M98 P2 ");
  prn.line("/M31 (DEL-FOR-NON-BAR-WORK)");
  prn.line("M30       (-PRG-END)");
  prn.line("%");
}

}  // namespace divu
