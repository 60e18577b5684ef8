#pragma once
// The pipe size menu of the OD canned threading: seven standard taper pipe
// threads, each fixing the thread count, the diameter and the thread length.
#include <string_view>

#include "console/console.h"
#include "threading/visit.h"

namespace divu {

struct PipeSize {
  std::string_view menu_line;
  std::string_view label;  // opening comment of the thread program
  float thread_count;
  float thread_diameter;
  float thread_length;
};

inline constexpr PipeSize kPipeSizes[] = {
    {" 1/16 X 27 ------------------------> 1", "(1/16X27-OD-PIPE-THD-", 27, 0.3125f, 0.39f},
    {" 1/8  X 27 ------------------------> 2", "(1/8 X27-OD-PIPE-THD-", 27, 0.405f, 0.392f},
    {" 1/4  X 18 ------------------------> 3", "(1/4 X18-OD-PIPE-THD-", 18, 0.54f, 0.595f},
    {" 3/8  X 18 ------------------------> 4", "(3/8 X18-OD-PIPE-THD-", 18, 0.675f, 0.6f},
    {" 1/2  X 14 ------------------------> 5", "(1/2 X14-OD-PIPE-THD-", 14, 0.84f, 0.782f},
    {" 3/4  X 14 ------------------------> 6", "(3/4 X14-OD-PIPE-THD-", 14, 1.05f, 0.794f},
    {" 1 X 11 1/2 -----------------------> 7", "(1 X11 1/2-OD-PIPE-THD-", 11.5f, 1.315f, 0.985f},
};

enum class PipeMenuTitle { Shown, Omitted };

// Shows the list (after a cleared screen and the title, unless omitted) and
// asks until a size of the list is chosen; sets the pipe size, the pipe
// label, the thread count, the thread diameter and the thread length.
void pipe_size_menu(Console& con, ThreadingVisit& v, PipeMenuTitle title);

}  // namespace divu
