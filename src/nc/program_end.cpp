/*
 * Tells whether a program runs off its end, by parsing its body from the last line back to a block
 * that does something and testing that block for an end.
 */
#include "nc/program_end.h"

namespace divu::nc {

namespace {

// A number written with a point does not match: "M030" has the value 30 and passes, "M30." does
// not.
bool word_is(const Block& block, char letter, int value) {
  for (const Word& w : block.words)
    if (w.letter == letter && !w.point && w.value == value) return true;
  return false;
}

}  // namespace

bool ends_program(const Block& block) {
  if (block.end_of_record) return true;
  if (block.block_delete) return false;  // with the switch on the control skips it
  if (word_is(block, 'M', 30) || word_is(block, 'M', 2)) return true;
  return word_is(block, 'M', 98) && word_is(block, 'P', 2);
}

std::optional<Block> last_block(const ProgramLines& program) {
  for (auto line = program.body.rbegin(); line != program.body.rend(); ++line) {
    Block block = parse_block(line->number, line->text);
    // A lone "/" sets none of these, so it is passed over like an empty line.
    if (block.end_of_record || !block.words.empty() || block.percent || !block.unreadable.empty()) return block;
  }
  return std::nullopt;
}

bool never_ends(const ProgramLines& program) {
  std::optional<Block> last = last_block(program);
  return !last || !ends_program(*last);
}

}  // namespace divu::nc
