#pragma once
// The real machine: the process settings, and the printer named by
// DIVU_PRINTER (PRINTER.PRN in the working folder when unset): a device or
// file, a folder of program files (an existing directory or a name ending in
// "/"), or "|command" to pipe each hardcopy into.
#include <memory>

#include "platform/printer_port.h"

namespace divu {

// Faults are reported, never fatal signals: a full file-size limit and a
// printer pipe that closed must come back as errors. A closed standard
// stream is opened on /dev/null.
void prepare_process();
std::unique_ptr<PrinterPort> printer_port_from_environment();

}  // namespace divu
