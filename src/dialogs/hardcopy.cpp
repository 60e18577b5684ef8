#include "dialogs/hardcopy.h"

#include "platform/error.h"

namespace divu {

bool hardcopy_opening(Session& s, const JobSettings& job) {
  if (job.print_to_file == 1) return false;
  s.printer_not_ready_armed = true;
  s.prn.codes(printer_codes::kSetup);
  return true;
}

void job_header_line(Session& s, const JobSettings& job) {
  s.prn.line(Spaces{60}, "JOB# ==> ", Dbl{job.job});
}

void printer_setup_codes(Session& s, const JobSettings& job) {
  if (job.print_to_file != 1) s.prn.codes(printer_codes::kSetup);
}

void hardcopy_finished(Session& s) {
  s.prn.finish();
  s.printer_not_ready_armed = false;
}

void printer_not_ready(Console& con) {
  con.clear();
  con.beep();
  con.line("PRINTER ISN'T READY: IS IT ON? DOES IT HAVE PAPER?");
  con.line("PRESS ANY KEY WHEN PRINTER IS READY...");
  con.wait_key();
  throw ProgramEnd{0};
}

}  // namespace divu
