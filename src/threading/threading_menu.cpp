#include "threading/threading_menu.h"

namespace divu {

void threading_menu(Session&, float& return_code) { return_code = 100; }

}  // namespace divu
