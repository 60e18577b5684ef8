#include "threading/threading_menu.h"

#include <string_view>

#include "console/console.h"
#include "dialogs/colours.h"
#include "dialogs/hardcopy.h"
#include "threading/behind_shoulder.h"
#include "threading/id_threading.h"
#include "threading/od_threading.h"
#include "threading/pipe_thread.h"
#include "threading/tapping.h"
#include "threading/visit.h"

namespace divu {

namespace {

constexpr std::string_view kRule = "              ----------------------------------------------";
constexpr std::string_view kMenu[] = {
    "                   FANUC THREADING MENU",
    "",
    "               AUTOMATIC OD CANNED THREADING ============> 1",
    kRule,
    "               AUTOMATIC ID CANNED THREADING ============> 2",
    kRule,
    "               AUTOMATIC TAPPING CYCLE       ============> 3",
    kRule,
    "               R.H.(BEHIND SHOULDER THREADS) ============> 4",
    kRule,
    "      ** L.H.  (BEHIND SHOULDER THREADS) L.H.  ==========> 5",
    kRule,
    "               PIPE THD WITH OD TURNING      ============> 6",
    kRule,
    "               (*** RETURN TO MAIN MENU ***) ============>10",
    kRule,
};

using ThreadCycle = void (*)(Session&, ThreadingVisit&);
struct MenuEntry {
  float choice;
  ThreadCycle cycle;
};
constexpr MenuEntry kCycles[] = {
    {1, od_threading},
    {2, id_threading},
    {3, tapping},
    {4, behind_shoulder_right},
    {5, behind_shoulder_left},
    {6, pipe_thread},
};

constexpr float kLeave = 10;
constexpr float kPrinterCommand = 13;
constexpr float kLeftMenu = 100;

void show_menu(Session& s) {
  s.con.clear();
  apply_colour_setting(s);
  s.con.clear();
  for (std::string_view text : kMenu) s.con.line(text);
}

}  // namespace

void threading_menu(Session& s, float& return_code) {
  ThreadingVisit visit;  // every value of the visit starts empty
  for (;;) {
    show_menu(s);
    const float choice = s.con.ask_number("                CHOOSE FROM ABOVE AND PRESS ENTER ");
    if (choice == kLeave) {
      return_code = kLeftMenu;
      return;
    }
    if (choice == kPrinterCommand) s.prn.printer_command();
    for (const MenuEntry& entry : kCycles)
      if (choice == entry.choice) entry.cycle(s, visit);
    hardcopy_finished(s);
  }
}

}  // namespace divu
