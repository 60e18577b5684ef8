#pragma once
// Stock shapes of the weight program: their menu and screen texts and the
// steel weight per inch of bar or per piece.
#include "tables/weight_values.h"

namespace divu {

struct Shape {
  const char* choice;
  const char* menu_line;
  const char* title_line;
  bool blank_after_title;
  const char* name;
  bool bar;  // sold by length; circles and rings are sold by the piece
  int size_count;
  const char* size_prompts[3];
  const char* size_labels[3];  // on the result screen
  const char* pieces_prompt;
  bool blank_before_result_prompt;
  float (*unit_weight)(const float* sizes);
};

extern const Shape kShapes[7];

}  // namespace divu
