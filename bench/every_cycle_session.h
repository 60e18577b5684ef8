#pragma once
// One session through every cycle of the main menu and the threading menu,
// each with a hardcopy, then the exit: the answers a machinist would type.
#include <string>
#include <vector>

namespace divu::bench {

inline std::vector<std::string> every_cycle_answers() {
  std::vector<std::string> a;
  auto add = [&a](std::initializer_list<const char*> answers) {
    for (const char* answer : answers) a.emplace_back(answer);
  };
  add({"3", "", "1", "", "1.5", ".5", "800", ".005", "", "Y"});                              // canned drilling
  add({"4", "", "1", "", "1.5", "1", "", ".1", ".1", ".1", "2", "1200", "", "N", ".01", ".005", "", "", "Y"});  // turning
  add({"5", "", "1.5", "", "", "Y", "", ".25", "1000", "", ".003", "Y"});                    // feed stock and centre
  add({"6", "", "1.5", "", "", "Y"});                                                        // feed stock
  add({"7", "", "", ".25", "1000", "", ".003", "Y"});                                        // centre drill
  add({"8", "", "", "2", "1", "1.3", ".5", ".05", "C", "y", "1.4", "1.25", ".1", "r", "n", "1000", "",
       "n", ".005", ".007", "y"});                                                            // face and turn
  add({"9", "", "1", "", "1", ".8", ".1", ".3", ".2", ".004", ".002", ".01", "", ".02", ".01", "1000", "Y"});  // groove
  add({"10", "", "1", "", ".094", "1.5", "1", ".03", "1000", "", "N", "N", "", "", "Y"});    // cutoff
  add({"2"});                                                                                // threading menu
  add({"1", "", "5", "", "N", "13", ".5", "600", "472", "8", "", "167", "", "1", "", "Y"});  // OD threading
  add({"2", "", "5", "", "13", ".75", "", "600", "416", "8", "", "147", "1", "", "Y"});      // ID threading
  add({"3", "", "5", "", "20", ".25", "1", "", "500", "", "Y"});                             // tapping
  add({"4", "", "5", "", "13", ".5", "2", "1.0", ".5", "1", "600", "472", "8", "", "167", "", "Y"});  // R.H. shoulder
  add({"5", "", "5", "", "13", ".5", "2", "1.0", ".5", "1", "600", "472", "8", "", "167", "", "Y"});  // L.H. shoulder
  add({"6", "5", "", "", "", "", "Y", "", "3", "", "5", "2", "1", "800", "", "N", "1", ".005", "", ".8", "Y",
       "5", "600", "438", "6", "", "155", "", "Y"});                                         // taper turning, pipe thread
  add({"10", "12", "Y"});
  return a;
}

}  // namespace divu::bench
