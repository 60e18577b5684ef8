#pragma once
// A visit of the machining tables with scripted answers. The visit runs until
// the tables hand back to the main menu or the answers run out; in the second
// case the screen is left as the machinist sees it at the unanswered prompt.
#include <cstring>
#include <string>
#include <vector>

#include "console/printer.h"
#include "console/scripted_console.h"
#include "console/session.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/printer_port.h"
#include "tables/tables_menu.h"

namespace divu::testing {

struct TablesVisit {
  explicit TablesVisit(std::vector<std::string> answers) : con(std::move(answers)) {}

  // True when the tables returned to the main menu.
  bool run() {
    try {
      tables_menu(session, answer);
      return true;
    } catch (const Error& e) {
      if (std::strcmp(e.name(), errors::kInputPastEnd) != 0) throw;
      return false;
    }
  }

  // The screen at the unanswered prompt after these answers.
  static std::vector<std::string> screen_after(std::vector<std::string> answers) {
    TablesVisit visit(std::move(answers));
    visit.run();
    return visit.con.screen();
  }

  ScriptedConsole con;
  MemoryPrinterPort port;
  Printer prn{port};
  MemoryFiles files;
  Session session{con, prn, files};
  std::string answer;
};

// The screen rows from `first` (1-based) on, as many as `expected` has.
inline std::vector<std::string> rows(const std::vector<std::string>& screen, int first, int count) {
  return std::vector<std::string>(screen.begin() + (first - 1), screen.begin() + (first - 1 + count));
}

}  // namespace divu::testing
