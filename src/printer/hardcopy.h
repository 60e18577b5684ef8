#pragma once
// What all hardcopies share: the printer codes, the opening with its first
// header line, and the printer-not-ready screen.
#include <string_view>

#include "console/session.h"
#include "job/job_dialog.h"

namespace divu {

namespace printer_codes {
inline constexpr std::string_view kPreamble{"\x1bO", 2};
inline constexpr std::string_view kSetup{"\x1b~\x01\x1bP\x00\x1b" "E", 8};
inline constexpr std::string_view kPageEnd{"\x1bN\x03\x1br\x03\x0c", 7};
}  // namespace printer_codes

// Hardcopy opening: nothing when the print-to-file flag is 1 (returns false);
// otherwise arms the printer-not-ready handling, sends the setup codes and
// returns true, and the cycle prints its header lines.
bool hardcopy_opening(Session& s, const JobSettings& job);
// The usual first header line: 60 spaces, "JOB# ==> " and the job number.
void job_header_line(Session& s, const JobSettings& job);
// The setup codes alone, for the thread cycles that send them without arming.
void printer_setup_codes(Session& s, const JobSettings& job);

// The printer-not-ready screen; ends the program with status 0.
[[noreturn]] void printer_not_ready(Console& con);

}  // namespace divu
