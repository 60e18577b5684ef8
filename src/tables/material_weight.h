#pragma once
#include "console/console.h"
#include "tables/weight_values.h"

namespace divu {

// The material weight program: material, shape, sizes and count give the
// weight of the lot, then the cost per piece. It returns to the tables menu.
void material_weight_program(Console& con, WeightValues& v);

}  // namespace divu
