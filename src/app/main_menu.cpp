#include "app/main_menu.h"

#include <array>
#include <string>

#include "cycles/cycles.h"
#include "dialogs/colours.h"
#include "dialogs/hardcopy.h"
#include "dialogs/questions.h"
#include "platform/error.h"
#include "tables/tables_menu.h"
#include "threading/threading_menu.h"

namespace divu {

namespace {

constexpr std::array<const char*, 16> kMenu = {
    "                    FANUC PRG. FOR OTC, OTB CONTROLS ",
    "",
    "              THREAD CHARTS-WEIGHTS ETC.   =============> 1",
    "",
    "              AUTOMATIC THREADING (MENU) ===============> 2",
    "              AUTOMATIC CANNED DRILLING ================> 3",
    "",
    "",
    "             (FEED SK & CENTER) W/STOP-CNTR IN SAME POS=> 5",
    "              FEED STOCK ===============================> 6",
    "              CENTER DRILL 45 DEG. =====================> 7",
    "              FACE & TURN W/45 CHAMFER OR RADIUS========> 8",
    "              O.D. GROOVE W/RADIUS =====================> 9",
    "              CUTOFF W/45 DEG. & CSS ===================>10",
    "              (*** EXIT DIVU PROGRAM ***) ==============>12",
    "              ----------------------------------------------",
};

void exit_question(Session& s) {
  const std::string sure = s.con.ask_string("ARE YOU SURE (Y/N)");
  if (yes_letter(sure)) throw ProgramEnd{0};
}

void dispatch(Session& s, float choice) {
  if (choice == 1) {
    std::string answer;
    tables_menu(s, answer);
  } else if (choice == 2) {
    float return_code = 0;
    threading_menu(s, return_code);
  } else if (choice == 4) {
    turning_cycle(s);
  } else if (choice == 10) {
    cutoff(s);
  } else if (choice == 6) {
    feed_stock(s, false);
  } else if (choice == 7) {
    centre_drill(s);
  } else if (choice == 5) {
    feed_stock(s, true);
  } else if (choice == 12) {
    exit_question(s);
  } else if (choice == 17) {
    s.prn.printer_command();
  } else if (choice == 3) {
    canned_drilling(s);
  } else if (choice == 8) {
    face_and_turn(s);
  } else if (choice == 9) {
    od_groove(s);
  }
}

}  // namespace

void main_menu(Session& s) {
  for (;;) {
    hardcopy_finished(s);
    s.con.clear();
    if (apply_colour_setting(s)) {
      s.con.clear();
      s.con.line();
    }
    for (const char* text : kMenu) s.con.line(text);
    const float choice = s.con.ask_number("                CHOOSE FROM ABOVE AND PRESS ENTER ");
    dispatch(s, choice);
  }
}

int run_program(Session& s) { return run_with_error_report(s, main_menu); }

int run_with_error_report(Session& s, void (*screen)(Session&)) {
  try {
    try {
      screen(s);
      return 0;
    } catch (const Error& e) {
      if (s.printer_not_ready_armed && e.printer_fault()) printer_not_ready(s.con);
      throw;
    }
  } catch (const ProgramEnd& end) {
    return end.status;
  } catch (const Error& e) {
    if (s.con.column() != 0) s.con.end_line();
    s.con.line(e.name());
    return 1;
  }
}

}  // namespace divu
