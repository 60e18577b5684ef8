#include "cycles/face_and_turn.h"

#include <string>

#include "dialogs/hardcopy.h"
#include "dialogs/job_dialog.h"
#include "dialogs/questions.h"
#include "dialogs/speed.h"
#include "dialogs/tool.h"

namespace divu {

namespace {

// Facing "to the centre" goes a little past it, so no pip is left.
constexpr float kPastCentre = -0.06f;
constexpr int kMostShoulders = 3;

struct Shoulder {
  float dia = 0;  // 0: not turned
  float length = 0;
  float corner = 0;      // chamfer or radius size
  std::string motion;    // "G01" chamfer, "G03" radius
  float corner_start = 0;
};

std::string ask_corner_kind(Console& con, const char* prompt) {
  for (;;) {
    const std::string kind = upper(con.ask_string(prompt));
    if (kind == "R") return "G03";
    if (kind == "C") return "G01";
  }
}

float corner_start(const Shoulder& sh) {
  return single(sh.dia - 2.0L * sh.corner);
}

// The first shoulder shows its corner start before the corner kind is asked;
// the later ones ask the kind first.
Shoulder ask_first_shoulder(Console& con) {
  Shoulder sh;
  sh.dia = ask_nonzero(con, "DIA TO TURN", BlankLine::None);
  sh.length = ask_nonzero(con, "TURN LENGTH FROM Z0", BlankLine::None);
  sh.corner = ask_nonzero(con, "45 DEG. END CHAMFER OR RADIUS SIZE ", BlankLine::None);
  sh.corner_start = corner_start(sh);
  con.line(sh.corner_start);
  sh.motion = ask_corner_kind(con, "RADIUS OF CHAMFER (R/C)");
  return sh;
}

Shoulder ask_next_shoulder(Console& con, const char* dia_prompt) {
  Shoulder sh;
  sh.dia = ask_nonzero(con, dia_prompt, BlankLine::None);
  sh.length = ask_nonzero(con, "TURN LENGTH FROM Z0", BlankLine::None);
  sh.corner = ask_nonzero(con, "45 DEG. END CHAMFER OR RADIUS SIZE ?", BlankLine::None);
  sh.motion = ask_corner_kind(con, " RADIUS OF CHAMFER (R/C)");
  sh.corner_start = corner_start(sh);
  con.line(sh.corner_start);
  return sh;
}

bool yes(Console& con, const char* prompt) { return ask_yes(con, prompt); }

// The corner line: a 45-degree chamfer or a radius from the corner start to the
// shoulder diameter, ending at corner_end_z.
void corner_line(Printer& prn, const Shoulder& sh, float corner_end_z, float feed) {
  if (sh.motion == "G03") {
    prn.line(Masked(R"(\  \\\#.####\\#.####\\#.####\\.####)",
                    {sh.motion, "X", sh.dia, "Z-", corner_end_z, "R", sh.corner, " F", feed}));
  } else {
    prn.line(Masked(R"(\  \\\#.####\\#.####\\.####)",
                    {sh.motion, "X", sh.dia, "Z-", corner_end_z, " F", feed}));
  }
}

}  // namespace

void face_and_turn(Session& s) {
  Console& con = s.con;
  con.clear();
  con.line("FACE & TURN PROGRAM");
  const JobSettings job = job_number_dialog(s, ConfirmWording::MainMenu);

  const std::string tool = tool_dialog(con, kFaceAndTurnTool);
  con.clear();

  const float major_dia = ask_nonzero(con, "MAJOR DIA OF STOCK", BlankLine::None);

  con.line("FACE TO CENTER ===> 1");
  con.line("FACE TO A DIA  ===> 2");
  float choice;
  do {
    choice = con.ask_number("CHOOSE FROM ABOVE");
  } while (choice != 1 && choice != 2);
  float face_to = kPastCentre;
  if (choice == 2) {
    con.line();
    face_to = con.ask_number("DIA TO FACE TO");
    if (face_to == 0) face_to = kPastCentre;
  }

  Shoulder shoulders[kMostShoulders];
  shoulders[0] = ask_first_shoulder(con);
  if (yes(con, "TURN 2AND DIA (Y/N)")) {
    shoulders[1] = ask_next_shoulder(con, "DIA #2 TO TURN");
    // The third diameter is the one question here that is not upper-cased.
    if (ask_yes(con, "TURN 3AND DIA (Y/N)", Yes::CapitalOnly)) shoulders[2] = ask_next_shoulder(con, "DIA #3 TO TURN");
  }

  // The surface feet shown here only help choose the speed; with CSS the
  // program runs at the surface feet asked for below.
  const SpindleSpeed speed = spindle_speed_dialog(con, major_dia, kFaceAndTurnSpeed);

  const bool css = yes(con, "WANT TO PROGRAM CSS (Y/N)");
  float max_rpm = 0;
  float css_feet = 0;
  if (css) {
    do {
      max_rpm = ask_nonzero(con, "ENTER MAXIMUM RPM WANTED", BlankLine::None);
      css_feet = ask_nonzero(con, "SURFACE FEET WANTED", BlankLine::None);
      con.line("MAX RPM WILL BE ==>", max_rpm);
      con.line("SURFACE SPEED SET AT ==>", css_feet);
    } while (!yes(con, "IS THIS OK (Y/N)"));
  }

  const float facing_feed = ask_nonzero(con, "FEED FOR FACEING", BlankLine::None);
  float turning_feed = con.ask_number("FEED FOR TURNING (RETURN FOR SAME)");
  if (turning_feed == 0) turning_feed = facing_feed;

  con.line();
  if (!ask_yes(con, "ENTER Y FOR HARDCOPY (Y/N)")) return;

  const float clear_x = single(major_dia + static_cast<long double>(0.1f));
  Printer& prn = s.prn;
  if (hardcopy_opening(s, job)) {
    prn.line("TURN & FACE PROGRAM              JOB# ==> ", Dbl{job.job});
    prn.line("PUT TOOL NOSE RADIUS & ORIENTATION IN GEO FILE!");
  }
  prn.line(sequence_word(tool), " (-TURN-&-FACE-", offset_cancel_word(tool));
  prn.line("G97 M13S", speed.rpm);
  prn.line("M98 P1");
  if (const auto index = turret_index_line(kFaceAndTurnTool, tool)) prn.line(*index);
  prn.line("G00 G41 X", clear_x, " Z.100");
  prn.line("Z0.");
  if (css) {
    prn.line("G50 S", max_rpm);
    prn.line("G96 S", css_feet);
  }

  // Face, back off, and come in again with the compensation for turning.
  prn.line("G99 G01 X", face_to, "F", facing_feed);
  prn.line("G00 X", single(face_to + static_cast<long double>(0.1f)), "Z.100");
  prn.line("G01 G42 X", face_to, "Z0. F.010");

  const Shoulder& first = shoulders[0];
  prn.line(Masked(R"(\ \\\#.####\\.####)", {"G01", "X", first.corner_start, " F", facing_feed}));
  corner_line(prn, first, first.corner, turning_feed);
  prn.line(Masked(R"(\  \\\#.####)", {"G01", "Z-", first.length}));

  // Each further shoulder starts at the length where the one before ended.
  for (int k = 1; k < kMostShoulders && shoulders[k].dia != 0; ++k) {
    const Shoulder& sh = shoulders[k];
    const float corner_end_z = single(shoulders[k - 1].length + static_cast<long double>(sh.corner));
    prn.line(Masked(R"(\ \\\#.####)", {"G01", "X", sh.corner_start}));
    corner_line(prn, sh, corner_end_z, turning_feed);
    prn.line(Masked(R"(\  \\\#.####)", {"G01", "Z-", sh.length}));
  }

  prn.line("X", clear_x);
  prn.line("M98 P2");
}

}  // namespace divu
