#pragma once
// Everything a dialog does to the screen and the keyboard. The real terminal
// and the scripted console of the tests both implement it, so every dialog
// runs the same against either.
#include <string>
#include <string_view>

#include "console/destination.h"

namespace divu {

class Console : public Destination {
 public:
  // Prompts: the text, "? ", and the answer; an unreadable answer is refused
  // with "Redo from start" (or "Overflow") and the prompt is shown again.
  float ask_number(std::string_view prompt);
  double ask_double(std::string_view prompt);
  std::string ask_string(std::string_view prompt);

  virtual void clear() = 0;               // whole screen to the background, cursor home
  virtual void locate(int row, int col) = 0;  // 1-based; col 0 keeps the column
  // PC palette numbers: foreground 0-31 (16-31 blink), background 0-15;
  // anything else is "Illegal function call".
  virtual void color(int foreground, int background) = 0;
  virtual void beep() = 0;
  // One key ("PRESS ANY KEY"); end of input counts as the key.
  virtual void wait_key() = 0;

 protected:
  // One answer line as typed, in the PC character set, without its line end;
  // the console moves to the next line after it. End of input is "Input past
  // end". A line that cannot be taken (too long, characters outside the PC
  // set) comes back with ok false and is refused like an unreadable answer.
  struct Typed {
    bool ok;
    std::string text;
  };
  virtual Typed read_answer() = 0;

 private:
  std::string read_until_parsed(std::string_view prompt, int kind, long double* number);
};

}  // namespace divu
