#include "shell/colours.h"

#include "console/fields.h"
#include "console/number.h"

namespace divu {

bool apply_colour_setting(Session& s) {
  if (FieldReader(s.files.read("COLORON.DAT")).string_field() == "N") return false;
  FieldReader colours(s.files.read("COLOR.DAT"));
  const float foreground = colours.single_field();
  const float background = colours.single_field();
  colours.single_field();  // a third number that the screen does not use
  s.con.color(to_int16(foreground), to_int16(background));
  return true;
}

}  // namespace divu
