#pragma once
// How a program hands the machine back: to the shop's end routine (M98 P2,
// which the tool sections call), with M30 or M02, or at the end of the record
// ("%"). A program whose last block is none of these runs off its end; so
// does one whose end carries "/", which the block-skip switch leaves out.
#include <optional>

#include "nc/block.h"
#include "nc/program_split.h"

namespace divu::nc {

bool ends_program(const Block& block);
// The program's last block that does something: lines holding nothing or
// only a comment do not count. Nothing when the program has no such block.
std::optional<Block> last_block(const ProgramLines& program);
bool never_ends(const ProgramLines& program);

}  // namespace divu::nc
