#pragma once
#include <string>

#include "console/session.h"

namespace divu {

// The machining tables menu; the answer string is the one the main menu hands over.
void tables_menu(Session& s, std::string& answer);

}  // namespace divu
