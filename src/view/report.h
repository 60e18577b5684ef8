#pragma once
// The text report: for each program its warnings, the blocks not drawn, the
// notes, the lines skipped and the settings it makes, each as "line N: ...".
#include <string>

#include "view/toolpath.h"

namespace divu::view {

std::string report(const Preview& preview, const std::string& source_name);
// The pieces of it: the first line, one program's part, the lines outside
// any program.
std::string report_heading(const Preview& preview, const std::string& source_name);
std::string program_report(const ProgramPreview& program, int number);
std::string outside_report(const Preview& preview);
// "Total cycle time ..." for the file.
std::string total_report(const Preview& preview);

}  // namespace divu::view
