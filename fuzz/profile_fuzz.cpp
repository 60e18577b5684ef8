// Reading a machine profile. Any text is either a profile whose every value
// lies in its range, or one ProfileError line that names the file; nothing
// else is ever thrown.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "machine/profile_error.h"
#include "machine/profile_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    divu::machine::MachineProfile p = divu::machine::read_machine_profile(text, "MACHINE.TOML");
    FUZZ_CHECK(p.serial.baud >= 110 && p.serial.baud <= 19200, "baud %d", p.serial.baud);
    FUZZ_CHECK(std::isfinite(p.serial.start_timeout) && p.serial.start_timeout >= 1, "start timeout %g", p.serial.start_timeout);
    FUZZ_CHECK(p.tape.leader_nuls >= 0 && p.tape.leader_nuls <= 5000, "leader %d", p.tape.leader_nuls);
    FUZZ_CHECK(p.tape.accepted.find('%') == std::string::npos, "%% accepted");
    FUZZ_CHECK(p.control.program_range.first >= 1 && p.control.program_range.first <= p.control.program_range.last &&
                   p.control.program_range.last <= 9999,
               "range %d to %d", p.control.program_range.first, p.control.program_range.last);
    for (const auto& [from, to] : p.tape.replace)
      for (char c : to) FUZZ_CHECK(p.tape.accepted.find(c) != std::string::npos, "replacement of %c not accepted", from);
  } catch (const divu::machine::ProfileError& e) {
    std::string_view message = e.what();
    FUZZ_CHECK(message.rfind("MACHINE.TOML: ", 0) == 0, "%s", e.what());
    FUZZ_CHECK(message.find('\n') == std::string_view::npos, "%s", e.what());
  }
  return 0;
}
