#pragma once
// Choice 8: face, then turn up to three diameters with a 45-degree chamfer or a radius.
#include <array>
#include <string>

#include "console/session.h"
#include "dialogs/speed.h"
#include "dialogs/tool.h"

namespace divu {

inline constexpr ToolScreen kFaceAndTurnTool{"TOOL NUMBER (RETURN FOR 3)", "3", nullptr, "", "", false};
// 0 R.P.M. is asked again; a change shows the table again below, uncleared.
inline constexpr SpeedScreen kFaceAndTurnSpeed{true, "RPM FOR TURNING", true, true, true, false};

void face_and_turn(Session& s);

// One turned diameter with the chamfer or radius at its end.
struct Shoulder {
  float dia = 0;  // 0: not turned
  float length = 0;
  float corner = 0;      // chamfer or radius size
  std::string motion;    // "G01" chamfer, "G03" radius
  float corner_start = 0;
};
using Shoulders = std::array<Shoulder, 3>;

// The diameter where the corner begins: the corner size off each side.
float corner_start(float dia, float corner);
// A later shoulder's corner ends the corner size beyond the length where the
// one before it ended.
float corner_end_z(float length_before, float corner);

}  // namespace divu
