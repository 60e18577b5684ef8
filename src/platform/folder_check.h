#pragma once
// Whether a file could be written at a path at all, asked before work that
// cannot be done again at will (a program the control punches out once).
#include <string>

namespace divu {

// "" when the folder of `path` is there and may be written in; else the
// classic name of what stands in the way ("Path not found", "Permission
// denied"), or "is a folder" when `path` itself is one.
std::string why_file_cannot_be_written(const std::string& path);

}  // namespace divu
