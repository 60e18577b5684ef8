#pragma once
// Choice 10: cutoff with a 45-degree chamfer, constant surface speed if wanted.
#include "console/session.h"
#include "dialogs/tool.h"

namespace divu {

inline constexpr ToolScreen kCutoffTool{"TOOL NUMBER (1-8 OR 11-18) *(RETURN FOR 1)*", "1",
                                      kToolConfirmationNarrow, " ", " ", false};

void cutoff(Session& s);  // the standard speed form

}  // namespace divu
