#include "dnc/finding.h"

namespace divu::dnc {

std::string finding_text(const Finding& finding) {
  std::string place = finding.file.empty() ? finding.where
                                           : finding.file + ": line " + std::to_string(finding.line) + ", column " +
                                                 std::to_string(finding.column);
  return place + (finding.severity == Severity::Refused ? ": refused: " : ": warning: ") + finding.reason;
}

}  // namespace divu::dnc
