#include "tables/tables_menu.h"

#include "tables/machinability.h"
#include "tables/material_weight.h"
#include "tables/surface_feet_rpm.h"
#include "tables/thread_tables.h"
#include "tables/weight_values.h"

namespace divu {
namespace {

void show_tables_menu(Console& con) {
  con.clear();
  con.line("     MACHINING TABLES MAIN MENU");
  con.line();
  con.line(" MACHINABILITY RATINGS ------------> 1");
  con.line();
  con.line(" WEIGHTS OF MATERIALS -------------> 2");
  con.line();
  con.line(" SURFACE FT/RPM CONVERSION --------> 3");
  con.line();
  con.line(" THREAD TABLES MAIN MENU ----------> 4");
  con.line();
  con.line(" ****** RETURN TO FANUC ********---> 5");
  con.line();
}

bool redraws_menu(const std::string& answer) {
  return answer == "6" || answer == "7" || answer == "8" || answer == "9";
}

}  // namespace

void tables_menu(Session& s, std::string& answer) {
  Console& con = s.con;
  // The weight screen's values wait here for the cost screens until the
  // machinist leaves the tables.
  WeightValues weights;
  for (;;) {
    show_tables_menu(con);
    for (;;) {
      answer = con.ask_string("   CHOOSE FROM ABOVE ?");
      if (answer == "1") {
        machinability_menu(con);
        break;
      }
      if (answer == "2") {
        material_weight_program(con, weights);
        break;
      }
      if (answer == "3") {
        surface_feet_rpm_menu(con);
        break;
      }
      if (answer == "4") {
        thread_table_menu(con);  // its return item goes straight to the main menu
        return;
      }
      if (answer == "5") return;
      if (redraws_menu(answer)) break;
    }
  }
}

}  // namespace divu
