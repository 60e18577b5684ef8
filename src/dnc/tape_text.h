#pragma once
// The tape as check shows it: its lines as text, the NUL leader and trailer
// as a count, then every finding and a summary.
#include <string>

#include "dnc/tape_build.h"

namespace divu::dnc {

std::string tape_text(const Tape& tape);
// "tape O1234: 2 programs, 45 blocks, 1234 characters; 1 refused, 2 warnings"
std::string tape_summary(const Tape& tape);

}  // namespace divu::dnc
