#pragma once
// A whole session in memory: scripted answers, a virtual screen, the printer
// bytes and the data files (COLORON.DAT "Y", COLOR.DAT "14,1,0",
// JOB#.DAT " 1234 ", P2FILE.DAT "2" unless a test changes them).
#include <string>
#include <vector>

#include "console/printer.h"
#include "console/session.h"
#include "testing/memory_files.h"
#include "testing/memory_printer_port.h"
#include "support/text.h"
#include "testing/scripted_console.h"

namespace divu::testing {

struct ScriptedSession {
  explicit ScriptedSession(std::vector<std::string> answers = {}) : con(std::move(answers)) {
    files.content["COLORON.DAT"] = "Y\r\n";
    files.content["COLOR.DAT"] = "14,1,0\r\n";
    files.content["JOB#.DAT"] = " 1234 \r\n";
    files.content["P2FILE.DAT"] = "2\r\n";
  }
  ScriptedSession(const ScriptedSession&) = delete;
  ScriptedSession& operator=(const ScriptedSession&) = delete;

  // The printer bytes split at CR LF (a last line without CR LF included).
  std::vector<std::string> printed_lines() const {
    return split_lines(port.bytes, "\r\n");
  }

  ScriptedConsole con;
  MemoryPrinterPort port;
  Printer prn{port};
  MemoryFiles files;
  Session s{con, prn, files};
};

}  // namespace divu::testing
