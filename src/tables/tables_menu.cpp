#include "tables/tables_menu.h"

namespace divu {

void tables_menu(Session&, std::string&) {}

}  // namespace divu
