#pragma once
#include "console/console.h"
#include "tables/weight_values.h"

namespace divu {

enum class AfterCost { MaterialMenu, TablesMenu };

// The cost menu after a weight result: price per pound, or per foot for bar
// stock, gives the material cost per piece of the weight screen's lot.
AfterCost cost_menu(Console& con, WeightValues& v);

}  // namespace divu
