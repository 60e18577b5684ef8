#pragma once
// The text report: for each program its warnings, the blocks not drawn, the
// notes, the lines skipped and the settings it makes, each as "line N: ...".
#include <string>

#include "view/toolpath.h"

namespace divu::view {

std::string report(const Preview& preview, const std::string& source_name);

}  // namespace divu::view
