// Building and judging a tape. Any bytes (a printer file or a tape) become a
// tape or a failure naming the file, with no crash; every finding points at a
// line and column of the input; and a tape with no refusal holds nothing the
// control does not take.
#include <cstdint>
#include <string>
#include <string_view>

#include "dnc/tape_build.h"
#include "fuzz_check.h"

namespace {

divu::machine::MachineProfile shop(bool tv_check) {
  divu::machine::MachineProfile p;
  p.tape.tv_check = tv_check;
  p.tape.replace['&'] = "+";
  p.tape.replace['\''] = "";
  p.tape.leader_nuls = 2;
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (bool tv : {false, true}) {
    divu::machine::MachineProfile profile = shop(tv);
    divu::dnc::TapeChoice choice;
    choice.program = 1234;
    divu::dnc::Tape tape;
    try {
      tape = divu::dnc::build_tape({{"P.NC", bytes}}, choice, profile);
    } catch (const divu::dnc::TapeFailure& f) {
      FUZZ_CHECK(f.message.rfind("P.NC: ", 0) == 0, "%s", f.message.c_str());
      return 0;
    }
    FUZZ_CHECK(tape.bytes.rfind(std::string(2, '\0') + "%\nO1234\n", 0) == 0, "opening %.20s", tape.bytes.c_str());
    FUZZ_CHECK(tape.bytes.size() >= 2 && tape.bytes.substr(tape.bytes.size() - 2) == "%\n", "closing");
    for (const divu::dnc::Finding& f : tape.findings) {
      FUZZ_CHECK(f.file == "P.NC" && f.line >= 1 && f.column >= 1, "%s", divu::dnc::finding_text(f).c_str());
      FUZZ_CHECK(f.reason.find('\n') == std::string::npos, "%s", f.reason.c_str());
    }
    std::size_t line_start = 2;
    for (std::size_t i = 2; i < tape.bytes.size(); ++i) {
      char c = tape.bytes[i];
      if (c == '\n') {
        if (tv) FUZZ_CHECK((i + 1 - line_start) % 2 == 0, "odd block at %zu", line_start);
        line_start = i + 1;
      }
    }
    if (divu::dnc::refusals(tape, false).empty()) {
      std::size_t percents = 0;
      for (char c : tape.bytes) {
        if (c == '%') ++percents;
        FUZZ_CHECK(c == '\n' || c == '%' || c == '\0' || profile.tape.accepted.find(c) != std::string::npos,
                   "byte 0x%02X on a tape with no refusal", static_cast<unsigned char>(c));
      }
      FUZZ_CHECK(percents == 2, "%zu %% on a tape with no refusal", percents);
    }
  }
  return 0;
}
