#pragma once
// A scripted run of one cycle: the machinist's answers in, the printer's
// bytes and the screen out, with the job number and print-to-file flag of
// the data files set by the test.
#include <algorithm>
#include <string>
#include <vector>

#include "console/printer.h"
#include "console/scripted_console.h"
#include "console/session.h"
#include "platform/files.h"
#include "platform/printer_port.h"
#include "printer/hardcopy.h"

namespace divu::testing {

struct CycleRun {
  explicit CycleRun(std::vector<std::string> answers, const std::string& print_to_file = "1",
                    const std::string& job = " 1234 ")
      : con(std::move(answers)) {
    files.content["JOB#.DAT"] = job + "\r\n";
    files.content["P2FILE.DAT"] = print_to_file + "\r\n";
  }

  void run(void (*cycle)(Session&)) {
    cycle(session);
    prn.finish();
  }

  // The printer bytes cut at each CR LF; an unfinished last line is kept.
  std::vector<std::string> printer_lines() const {
    std::vector<std::string> lines;
    const std::string& b = port.bytes;
    std::size_t from = 0;
    for (std::size_t at; (at = b.find("\r\n", from)) != std::string::npos; from = at + 2)
      lines.push_back(b.substr(from, at - from));
    if (from < b.size()) lines.push_back(b.substr(from));
    return lines;
  }

  int times_asked(const std::string& prompt) const {
    const auto& p = con.prompts();
    return static_cast<int>(std::count(p.begin(), p.end(), prompt));
  }

  bool transcript_has(const std::string& text) const {
    return con.transcript().find(text) != std::string::npos;
  }

  ScriptedConsole con;
  MemoryPrinterPort port;
  Printer prn{port};
  MemoryFiles files;
  Session session{con, prn, files};
};

// The setup codes the hardcopy opening sends ahead of the first header line.
inline std::string setup_codes() { return std::string(printer_codes::kSetup); }

}  // namespace divu::testing
