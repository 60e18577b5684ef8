#pragma once
// Choice 10: cutoff with a 45-degree chamfer, constant surface speed if wanted.
#include "console/session.h"
#include "dialogs/tool.h"

namespace divu {

inline constexpr ToolScreen kCutoffTool{"TOOL NUMBER (1-8 OR 11-18) *(RETURN FOR 1)*", "1",
                                      kToolConfirmationNarrow, " ", " ", false};

void cutoff(Session& s);  // the standard speed form

// The chamfer is asked along the part and cut on the diameter.
float chamfer_on_diameter(float chamfer);

// Where the cutoff tool goes: in to the stock, the plunge short of the
// chamfer, and the chamfer broken on the way to the centre.
struct CutoffPath {
  float cutoff_z;         // the part length plus the tool width
  float start_x;          // clear of the stock by the clearance on the diameter
  float retract_x;        // .060 over the stock after the first plunge
  float chamfer_start_z;  // the chamfer begins .030 short of it
  float chamfer_x;        // the stock less the chamfer on the diameter
  float plunge_x;         // .020 under the chamfer
};
CutoffPath cutoff_path(float stock, float part_length, float width, float chamfer,
                       float chamfer_diameter, float clearance);

// The skim across the front thread's chamfer: from .074 over the thread's
// diameter at the chamfer's length plus .050, to .126 under its small
// diameter at Z .050.
struct FrontSkim {
  float start_x = 0, start_z = 0, end_x = 0, end_z = 0;
};
FrontSkim front_skim(float thread_od, float small_dia);

}  // namespace divu
