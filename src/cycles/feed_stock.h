#pragma once
// Choices 6 and 5: the bar fed out against the stop, then (5) centre drilled.
#include "console/session.h"
#include "dialogs/tool.h"

namespace divu {

inline constexpr ToolScreen kFeedStockTool{"TOOL NUMBER (RETURN FOR 2)", "2", nullptr, "   ", "   ", false};

void feed_stock(Session& s, bool with_centre);
inline void feed_stock_only(Session& s) { feed_stock(s, false); }          // choice 6
inline void feed_stock_and_centre(Session& s) { feed_stock(s, true); }     // choice 5

}  // namespace divu
