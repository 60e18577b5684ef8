#include "view/interpreter.h"

#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "view/block.h"
#include "view/machine_words.h"
#include "view/text_format.h"
#include "view/thread_passes.h"

namespace divu::view {

namespace {

// Printed values carry four places at most; an arc may miss by that much.
constexpr double kArcSlack = 0.0002;
constexpr int kMaxThreadPasses = 400;

// The tool's place: X is a diameter, as programmed; either may be unknown.
struct Place {
  std::optional<double> x;
  std::optional<double> z;
  bool known() const { return x.has_value() && z.has_value(); }
  Point point() const { return {*z, *x / 2}; }
};

// The first G76 block: held until the second block uses it.
struct ThreadSettings {
  int line = 0;
  int finishing = 1;
  int chamfer = 0;
  int angle = 0;
  double min_depth = 0;
  double allowance = 0;
};

// The G90 box cycle: its cutting end, held for the repeat blocks.
struct BoxCycle {
  std::optional<double> x;
  std::optional<double> z;
};

std::string word_text(const Word& w) { return std::string(1, w.letter) + w.number; }

std::string m_label(int number) {
  std::string text = std::to_string(number);
  return "M" + std::string(text.size() < 2 ? "0" : "") + text;
}

class Interpreter {
 public:
  Interpreter(ProgramPreview& out, const PreviewOptions& options) : out_(out), options_(options) {}

  void header_line(const SourceLine& line) {
    codes(line);
    if (line.text.find_first_not_of(" \t") == std::string::npos) return;
    skip(line.number, "header line, not a block: \"" + trimmed(line.text) + "\"");
  }

  void line(const SourceLine& line) {
    codes(line);
    Block b = parse_block(line.number, line.text);
    if (b.text.find_first_not_of(" \t") == std::string::npos) return;
    if (b.end_of_record) {
      ended_ = true;
      return;
    }
    if (ended_) {
      skip(b.line, "after the end of the program: \"" + b.text + "\"");
      return;
    }
    block_delete_ = b.block_delete;
    // A "%" or an unreadable word spoils the record whatever the switch.
    if (unreadable(b)) return;
    if (b.block_delete && options_.block_skip_on) {
      ++out_.blocks_skipped_by_switch;
      return;
    }
    block(b);
  }

 private:
  // ---- report -----------------------------------------------------------
  void warn(int line, std::string text) { out_.warnings.push_back({line, std::move(text)}); }
  void note(int line, std::string text) { out_.notes.push_back({line, std::move(text)}); }
  void not_drawn(int line, std::string text) { out_.not_drawn.push_back({line, std::move(text)}); }
  void skip(int line, std::string text) { out_.skipped.push_back({line, std::move(text)}); }
  void state(int line, std::string text) { out_.state.push_back({line, std::move(text)}); }

  static std::string trimmed(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t");
    std::size_t b = s.find_last_not_of(" \t");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
  }

  void codes(const SourceLine& line) {
    for (const std::string& name : line.codes) skip(line.number, name + " skipped");
  }

  void marker(int line, MarkerKind kind, std::string label, std::optional<double> reach = std::nullopt) {
    Marker m;
    m.line = line;
    m.kind = kind;
    if (place_.known()) m.at = place_.point();
    m.reach_z = reach;
    m.block_delete = block_delete_;
    m.label = std::move(label);
    out_.markers.push_back(std::move(m));
  }

  // ---- what is lost ------------------------------------------------------
  // After a call the sub-program has moved the tool and may have changed any
  // modal state: the preview takes nothing for granted from here.
  void lose_everything(const std::string& cause) {
    place_ = Place{};
    motion_.reset();
    cause_ = cause;
    motion_cause_ = cause;
    feed_mode_.reset();
    feed_.reset();
    compensation_.reset();
    box_ = BoxCycle{};
    tool_.clear();
  }

  // A block that is not read leaves the axes it names where nobody knows.
  void lose_axes(const Block& b) {
    std::string text = b.text.substr(0, b.text.find('('));
    if (text.find_first_of("XU") != std::string::npos) place_.x.reset();
    if (text.find_first_of("ZW") != std::string::npos) place_.z.reset();
    if (!place_.known()) cause_ = "after the unread line " + std::to_string(b.line);
  }

  // ---- one block ---------------------------------------------------------
  bool unreadable(const Block& b) {
    if (b.percent) {
      warn(b.line, "\"%\" inside the block: an overflowed number field; on the control \"%\" ends the record");
      not_drawn(b.line, "\"" + b.text + "\": not read past the \"%\"");
    } else if (!b.unreadable.empty()) {
      warn(b.line, "a word the control cannot read: \"" + b.unreadable + "\"");
      not_drawn(b.line, "\"" + b.text + "\": not readable");
    } else {
      return false;
    }
    lose_axes(b);
    return true;
  }

  void block(const Block& b) {
    if (other_dialect_ || speaks_other_dialect(b)) {
      if (!other_dialect_)
        note(b.line, "from here to the end of the program: another control's dialect (X as a radius, D words, "
                     "G33 threading, G94 beside G90); the path is not drawn, never guessed");
      other_dialect_ = true;
      not_drawn(b.line, "\"" + b.text + "\": other control's dialect, not drawn");
      return;
    }
    if (b.open_comment) note(b.line, "a comment with no \")\" before the line ends");
    for (const Word& w : b.words)
      if (w.number.empty())
        note(b.line, std::string(w.letter == 'O' ? "an O word" : "an N word") + " with no number");
    if (b.words.empty()) return;  // a comment line

    // G codes: the last one of each modal group holds.
    std::map<GGroup, int> g;
    for (const Word& w : b.words) {
      if (w.letter != 'G') continue;
      std::optional<GCode> code = w.point ? std::nullopt : g_code(static_cast<int>(w.value));
      if (!code || !code->drawn) {
        std::string what = code ? std::string(code->name) + ": not modelled by the preview" : "a G code the preview does not know";
        not_drawn(b.line, "\"" + b.text + "\": " + word_text(w) + ", " + what);
        marker(b.line, MarkerKind::Unknown, word_text(w) + ": unknown here");
        lose_axes(b);
        return;
      }
      g[code->group] = code->number;
    }
    auto group = [&](GGroup which) -> std::optional<int> {
      auto it = g.find(which);
      if (it == g.end()) return std::nullopt;
      return it->second;
    };
    std::optional<int> one_shot = group(GGroup::OneShot);
    if (one_shot == 65) {
      macro_call(b);
      return;
    }
    if (!letters_fit(b, one_shot, group(GGroup::Motion))) return;

    std::vector<std::string> said;  // state this block sets, for the legend
    if (auto mode = group(GGroup::SpindleMode)) {
      spindle_mode_ = *mode;
      said.push_back(*mode == 96 ? "G96 constant surface speed" : "G97 constant spindle speed");
    }
    if (auto mode = group(GGroup::FeedMode)) {
      feed_mode_ = *mode;
      said.push_back(*mode == 99 ? "G99 feed per revolution" : "G98 feed per minute");
    }
    if (auto comp = group(GGroup::Compensation)) {
      compensation_ = *comp;
      if (*comp == 40) {
        said.push_back("G40 nose-radius compensation off");
      } else {
        said.push_back("G" + std::to_string(*comp) + " nose-radius compensation " + (*comp == 41 ? "left" : "right") +
                       ": the control offsets the path by the nose radius and tip of its offset page");
        if (!comp_noted_) note(b.line, "nose-radius compensation: drawn as programmed; the control's offset path needs the "
                                        "radius and tip direction, which the program does not hold");
        comp_noted_ = true;
      }
    }
    if (const Word* f = b.find('F'); f && one_shot != 4) {
      feed_ = f->value;
      if (!feed_mode_ && group(GGroup::Motion) != 32 && one_shot != 76 && !feed_mode_noted_) {
        note(b.line, "F" + f->number + " with the feed mode unknown (G98 or G99 is set outside the program)");
        feed_mode_noted_ = true;
      }
    }
    if (const Word* s = b.find('S')) said.push_back(speed_text(*s, one_shot == 50));
    if (const Word* t = b.find('T')) {
      said.push_back(tool_text(*t));
      tool_ = t->number;
    }

    std::optional<int> motion = group(GGroup::Motion);
    if (motion) {
      if (*motion != 90) box_ = BoxCycle{};
      motion_ = *motion;
      motion_assumed_ = false;
    }
    bool axes = b.has('X') || b.has('Z') || b.has('U') || b.has('W');
    if (one_shot == 4) {
      dwell(b);
    } else if (one_shot == 50) {
      if (axes) coordinate_setting(b);
    } else if (one_shot == 76) {
      thread_cycle(b);
    } else if (axes) {
      move(b);
    }
    m_words(b, said);
    if (!said.empty()) {
      std::string text;
      for (const std::string& s : said) text += (text.empty() ? "" : "; ") + s;
      state(b.line, text);
    }
  }

  // Signs of the pipe-thread code written for another control: X radii, D
  // words, G33 threads and G90 G94 in one block.
  static bool speaks_other_dialect(const Block& b) {
    if (b.has('D')) return true;
    bool g90 = false, g94 = false;
    for (const Word& w : b.words) {
      if (w.letter != 'G' || w.point) continue;
      int n = static_cast<int>(w.value);
      if (n == 33 || n == 95 || n == 80) return true;
      g90 = g90 || n == 90;
      g94 = g94 || n == 94;
    }
    return g90 && g94;
  }

  // Words that mean nothing to the preview in this block's context make the
  // whole block unknown rather than half read.
  bool letters_fit(const Block& b, std::optional<int> one_shot, std::optional<int> motion) {
    int mode = motion.value_or(motion_.value_or(0));
    bool call = false;
    for (const Word& w : b.words)
      if (w.letter == 'M' && static_cast<int>(w.value) == 98) call = true;
    for (const Word& w : b.words) {
      char c = w.letter;
      bool fits = c == 'N' || c == 'O' || c == 'G' || c == 'M' || c == 'S' || c == 'T' || c == 'F';
      if (one_shot == 4) {
        fits = fits || c == 'U' || c == 'X' || c == 'P';
      } else if (one_shot == 76) {
        fits = fits || c == 'X' || c == 'Z' || c == 'U' || c == 'W' || c == 'R' || c == 'P' || c == 'Q';
      } else if (one_shot == 50) {
        fits = fits || c == 'X' || c == 'Z';
      } else {
        fits = fits || c == 'X' || c == 'Z' || c == 'U' || c == 'W';
        if (mode == 2 || mode == 3) fits = fits || c == 'R' || c == 'I' || c == 'K';
        if (mode == 90) fits = fits || c == 'R';
      }
      if (c == 'P' && call) fits = true;
      if (!fits) {
        not_drawn(b.line, "\"" + b.text + "\": the word " + word_text(w) + " has no meaning the preview knows here");
        marker(b.line, MarkerKind::Unknown, word_text(w) + ": unknown here");
        lose_axes(b);
        return false;
      }
    }
    return true;
  }

  // ---- state words -------------------------------------------------------
  std::string speed_text(const Word& s, bool clamp) {
    if (clamp) return "G50 S" + s.number + " spindle clamped at " + s.number + " rpm";
    if (spindle_mode_ == 96) return "S" + s.number + " surface feet per minute";
    if (spindle_mode_ == 97) return "S" + s.number + " rpm";
    return "S" + s.number + " (G96 or G97 unknown)";
  }

  static std::string tool_text(const Word& t) {
    if (t.number.size() == 4 && t.number.find_first_not_of("0123456789") == std::string::npos) {
      if (t.number == "0000") return "T0000 offset cancel";
      return "T" + t.number + " turret station " + t.number.substr(0, 2) + ", offset " + t.number.substr(2);
    }
    return "T" + t.number;
  }

  void m_words(const Block& b, std::vector<std::string>& said) {
    for (const Word& w : b.words) {
      if (w.letter != 'M') continue;
      int number = static_cast<int>(w.value);
      MCode m = m_code(w.point ? -1 : number);
      std::string name = m_label(number);
      switch (m.action) {
        case MAction::SpindleForward:
        case MAction::SpindleReverse:
          said.push_back(name + " " + std::string(m.name));
          if (place_.known()) marker(b.line, MarkerKind::Spindle, name + " " + std::string(m.name));
          break;
        case MAction::CoolantOff:
          said.push_back(name + " " + std::string(m.name));
          break;
        case MAction::OptionalStop:
        case MAction::ProgramStop:
          marker(b.line, MarkerKind::Stop, name + " " + std::string(m.name));
          break;
        case MAction::ProgramEnd:
          said.push_back(name + " " + std::string(m.name));
          ended_ = true;
          break;
        case MAction::Call: {
          const Word* p = b.find('P');
          std::string program = p ? p->number : "";
          while (program.size() > 4) program.erase(0, 1);  // repeat count digits in front
          while (!program.empty() && program.size() < 4) program.insert(0, "0");
          std::string call = name + (p ? " P" + p->number : "");
          marker(b.line, MarkerKind::Call, call + ": sub-program O" + program);
          not_drawn(b.line, call + ": sub-program O" + program +
                                " is held in the control; its moves, the tool's place after it and the modal "
                                "state it leaves are unknown");
          lose_everything("after " + call + " at line " + std::to_string(b.line));
          break;
        }
        case MAction::Machine: {
          std::string comment = b.comments.empty() ? "" : " (the program's comment: " + b.comments.front() + ")";
          marker(b.line, MarkerKind::Unknown, name + ": machine code");
          out_.markers.back().machine_code = number;
          not_drawn(b.line, name + ": a machine M code whose action is not known" + comment);
          break;
        }
      }
    }
  }

  // ---- moves -------------------------------------------------------------
  void no_decimal_point_notes(const Block& b, const char* letters) {
    for (const Word& w : b.words) {
      if (std::string_view(letters).find(w.letter) == std::string_view::npos) continue;
      if (!w.point && w.value != 0)
        note(b.line, word_text(w) + " has no decimal point: drawn as inches; a control without calculator-style "
                     "input reads it in least increments (0.0001 in)");
    }
  }

  // Where the block sends the tool; an axis not named stays put.
  Place target(const Block& b) const {
    Place to = place_;
    if (const Word* x = b.find('X')) to.x = x->value;
    else if (const Word* u = b.find('U')) to.x = place_.x ? std::optional<double>(*place_.x + u->value) : std::nullopt;
    if (const Word* z = b.find('Z')) to.z = z->value;
    else if (const Word* w = b.find('W')) to.z = place_.z ? std::optional<double>(*place_.z + w->value) : std::nullopt;
    return to;
  }

  void add_move(int line, MoveKind kind, Point from, Point to, std::string label, MoveOrigin origin = MoveOrigin::Block) {
    Move m;
    m.line = line;
    m.kind = kind;
    m.from = from;
    m.to = to;
    m.block_delete = block_delete_;
    m.assumed_mode = motion_assumed_ && origin == MoveOrigin::Block;
    m.compensated = compensation_ == 41 || compensation_ == 42;
    m.origin = origin;
    m.tool = tool_;
    m.label = std::move(label);
    out_.moves.push_back(std::move(m));
  }

  void move(const Block& b) {
    int mode;
    if (motion_) {
      mode = *motion_;
    } else {
      mode = 0;
      motion_ = 0;
      motion_assumed_ = true;
      note(b.line, "motion mode unknown (" + motion_cause_ + "): G00 assumed, and the rapid moves drawn under it are marked");
    }
    no_decimal_point_notes(b, "XZUWRIK");
    if (mode == 90) {
      box(b);
      return;
    }
    Place to = target(b);
    if (!place_.known()) {
      std::string text = "start point unknown (" + cause_ + "): this move is not drawn";
      place_ = to;
      if (to.known()) {
        marker(b.line, MarkerKind::Start, "the tool's place is known from here: X" + inches(*to.x) + " Z" + inches(*to.z));
        text += "; the tool's place is known from here on";
        cause_.clear();
      }
      note(b.line, text);
      return;
    }
    if (!to.known()) {
      place_ = to;
      return;
    }
    Point from = place_.point();
    Point end = to.point();
    place_ = to;
    std::string where = "X" + inches(*to.x) + " Z" + inches(*to.z);
    if (mode == 0) add_move(b.line, MoveKind::Rapid, from, end, "rapid to " + where + (motion_assumed_ ? " (G00 assumed)" : ""));
    else if (mode == 1) feed_move(b, from, end, where);
    else if (mode == 32) tap_move(b, from, end, where);
    else arc(b, mode == 2, from, end, where);
  }

  void tap_move(const Block& b, Point from, Point end, const std::string& where) {
    add_move(b.line, MoveKind::Thread, from, end, "thread cut to " + where + lead_text());
    if (last_lead_ && feed_ && std::fabs(*last_lead_ - *feed_) > 1e-9)
      note(b.line, "the lead F" + fixed(*feed_, 6) + " differs from F" + fixed(*last_lead_, 6) + " at line " +
                       std::to_string(last_lead_line_) +
                       ": only a floating holder or a self-opening die head takes that, so the tool's real advance "
                       "is not the programmed one");
    last_lead_ = feed_;
    last_lead_line_ = b.line;
  }

  std::string feed_text() const {
    if (!feed_) return " (feed rate unknown)";
    return " at F" + inches(*feed_) + (feed_mode_ == 99 ? " in/rev" : feed_mode_ == 98 ? " in/min" : "");
  }
  std::string lead_text() const { return feed_ ? ", lead " + fixed(*feed_, 6) : ""; }

  void feed_move(const Block& b, Point from, Point end, const std::string& where) {
    if (!feed_ && !feed_noted_) {
      note(b.line, "feed move with no F since the start or the last call: feed rate unknown");
      feed_noted_ = true;
    }
    add_move(b.line, MoveKind::Feed, from, end, "feed to " + where + feed_text());
  }

  void arc(const Block& b, bool clockwise, Point from, Point end, const std::string& where) {
    const Word* r = b.find('R');
    const Word* i = b.find('I');
    const Word* k = b.find('K');
    Point centre;
    double radius;
    double dz = end.z - from.z, dr = end.r - from.r;
    double chord = std::hypot(dz, dr);
    if (r) {
      radius = std::fabs(r->value);
      if (chord < 1e-9 || radius < 1e-9) {
        not_drawn(b.line, "\"" + b.text + "\": an arc with no length or no radius");
        return;
      }
      if (chord > 2 * radius + kArcSlack) {
        warn(b.line, "arc radius R" + r->number + " cannot reach its end point (the chord is " + inches(chord) +
                         " long, the diameter of the arc only " + inches(2 * radius) + ")");
        not_drawn(b.line, "\"" + b.text + "\": arc with a radius too small for its end point");
        return;
      }
      double half = chord / 2;
      double h = std::sqrt(std::max(0.0, radius * radius - half * half));
      // Left of the chord for a counter-clockwise arc under 180 degrees; a
      // negative R asks for the arc over 180 degrees.
      double side = (clockwise ? -1.0 : 1.0) * (r->value < 0 ? -1.0 : 1.0);
      centre = {from.z + dz / 2 + side * h * (-dr / chord), from.r + dr / 2 + side * h * (dz / chord)};
    } else if (i || k) {
      centre = {from.z + (k ? k->value : 0), from.r + (i ? i->value : 0)};
      radius = std::hypot(from.z - centre.z, from.r - centre.r);
      double other = std::hypot(end.z - centre.z, end.r - centre.r);
      if (std::fabs(other - radius) > kArcSlack)
        note(b.line, "the end point lies " + inches(std::fabs(other - radius)) +
                         " off the circle that I and K give; the control may refuse it");
    } else {
      note(b.line, "an arc with neither R nor I and K: drawn as a straight feed");
      feed_move(b, from, end, where);
      return;
    }
    add_move(b.line, MoveKind::Feed, from, end,
             std::string(clockwise ? "G02" : "G03") + " arc to " + where + " radius " + inches(radius) + feed_text());
    Move& m = out_.moves.back();
    m.arc = true;
    m.clockwise = clockwise;
    m.centre = centre;
    m.radius = radius;
  }

  // G90: rapid in to the cutting diameter, feed to the cutting end, feed out
  // to the start diameter, rapid back to the start point.
  void box(const Block& b) {
    if (const Word* x = b.find('X')) box_.x = x->value;
    else if (const Word* u = b.find('U'); u && place_.x) box_.x = *place_.x + u->value;
    if (const Word* z = b.find('Z')) box_.z = z->value;
    else if (const Word* w = b.find('W'); w && place_.z) box_.z = *place_.z + w->value;
    if (const Word* r = b.find('R'); r && r->value != 0) {
      not_drawn(b.line, "\"" + b.text + "\": G90 taper (R): the notes give no sign rule for it");
      return;
    }
    if (!place_.known() || !box_.x || !box_.z) {
      not_drawn(b.line, "\"" + b.text + "\": G90 box with its start point or cutting end unknown");
      return;
    }
    Point start = place_.point();
    Point in{start.z, *box_.x / 2};
    Point end{*box_.z, *box_.x / 2};
    Point out{*box_.z, start.r};
    std::string pass = "G90 box X" + inches(*box_.x) + " Z" + inches(*box_.z) + ": ";
    add_move(b.line, MoveKind::Rapid, start, in, pass + "rapid in", MoveOrigin::BoxCycle);
    add_move(b.line, MoveKind::Feed, in, end, pass + "feed to the cutting end" + feed_text(), MoveOrigin::BoxCycle);
    add_move(b.line, MoveKind::Feed, end, out, pass + "feed out" + feed_text(), MoveOrigin::BoxCycle);
    add_move(b.line, MoveKind::Rapid, out, start, pass + "rapid back to the start point", MoveOrigin::BoxCycle);
  }

  void dwell(const Block& b) {
    std::string text;
    const Word* p = b.find('P');
    if (p && !p->point) {
      text = "dwell " + inches(p->value / 1000) + " s (G04 P" + p->number + ", milliseconds)";
    } else if (p) {
      text = "dwell G04 P" + p->number + ": P with a decimal point, how the control reads it is not known";
      note(b.line, text);
    } else if (const Word* t = b.find('U') ? b.find('U') : b.find('X')) {
      if (t->point) {
        text = "dwell " + inches(t->value) + " s (G04 " + word_text(*t) + ")";
      } else {
        text = "dwell G04 " + word_text(*t) + ": no decimal point, duration set by the control";
        note(b.line, text);
      }
    } else {
      text = "dwell G04 with no time";
      note(b.line, text);
    }
    marker(b.line, MarkerKind::Dwell, text);
  }

  void coordinate_setting(const Block& b) {
    // G50 X Z: the tool's place is named, the part does not move.
    note(b.line, "G50 with X or Z sets the coordinate system: the tool's place is taken as given");
    place_ = target(b);
    if (place_.known()) cause_.clear();
  }

  void macro_call(const Block& b) {
    const Word* p = b.find('P');
    std::string program = p ? p->number : "?";
    std::string args;
    static const std::map<char, int> kVariables = {
        {'A', 1}, {'B', 2}, {'C', 3}, {'I', 4}, {'J', 5}, {'K', 6}, {'D', 7}, {'E', 8}, {'F', 9}, {'H', 11}, {'M', 13},
        {'Q', 17}, {'R', 18}, {'S', 19}, {'T', 20}, {'U', 21}, {'V', 22}, {'W', 23}, {'X', 24}, {'Y', 25}, {'Z', 26}};
    for (const Word& w : b.words) {
      auto it = kVariables.find(w.letter);
      if (it == kVariables.end()) continue;
      args += " " + word_text(w) + " (#" + std::to_string(it->second) + ")";
      if (!w.point && w.value != 0)
        note(b.line, "macro argument " + word_text(w) + " has no decimal point: read in least input increments");
    }
    std::optional<double> reach;
    if (const Word* k = b.find('K'); k && program == "9135") reach = k->value;
    marker(b.line, MarkerKind::Macro, "G65 P" + program + ": macro O" + program + ", path unknown", reach);
    if (const Word* h = b.find('H'); h && program == "9135") out_.markers.back().drill_diameter = h->value;
    not_drawn(b.line, "G65 P" + program + ": macro O" + program + " is held in the control; its path is unknown." +
                          (args.empty() ? "" : " Arguments:" + args));
    lose_everything("after the macro call at line " + std::to_string(b.line));
  }

  // ---- G76 ---------------------------------------------------------------
  void thread_cycle(const Block& b) {
    bool second = b.has('X') || b.has('Z') || b.has('U') || b.has('W');
    if (!second) {
      thread_settings(b);
      return;
    }
    if (!thread_) {
      not_drawn(b.line, "\"" + b.text + "\": G76 with no first block before it: finishing count, tool angle, minimum "
                                         "depth and allowance unknown");
      lose_axes(b);
      return;
    }
    const Word* p = b.find('P');
    const Word* q = b.find('Q');
    if (!p || p->value == 0 || !q || q->value == 0) {
      std::string which = (!p || p->value == 0) ? "thread height (P)" : "first depth (Q)";
      warn(b.line, "G76 with zero " + which + ": no thread can be cut");
      not_drawn(b.line, "\"" + b.text + "\": G76 with zero " + which);
      return;
    }
    if (p->point || q->point) {
      note(b.line, "G76 P and Q are read in least increments; how the control takes a decimal point there is not known");
      not_drawn(b.line, "\"" + b.text + "\": G76 depth words with a decimal point");
      return;
    }
    if (const Word* f = b.find('F'); f && f->number.size() - f->number.find('.') > 6)
      note(b.line, "lead F" + f->number + " has six decimals: whether the control takes six is not confirmed");
    if (!place_.known()) {
      not_drawn(b.line, "\"" + b.text + "\": G76 from an unknown start point");
      lose_axes(b);
      return;
    }
    Place end = target(b);
    Point start = place_.point();
    if (*end.x == *place_.x) {
      not_drawn(b.line, "\"" + b.text + "\": G76 starting on its own root diameter: no way to tell an outside thread from an inside one");
      return;
    }
    const bool outside = *end.x < *place_.x;
    const double height = p->value / 10000;
    const double taper = b.find('R') ? b.find('R')->value : 0;  // radius at the start less radius at the end
    ThreadPassInput in{height, q->value / 10000, thread_->min_depth, thread_->allowance, thread_->finishing};
    ThreadPlan plan = thread_passes(in, kMaxThreadPasses);
    const std::vector<ThreadPass>& passes = plan.passes;
    if (plan.cut_short)
      note(b.line, "more roughing passes than the preview draws: the first " + std::to_string(kMaxThreadPasses) +
                       " are drawn, then the finishing pass");
    const double flank = std::tan(thread_->angle * M_PI / 360.0);
    const double toward = *end.z < start.z ? -1.0 : 1.0;  // the direction of cutting along Z
    int n = 0;
    for (const ThreadPass& pass : passes) {
      ++n;
      double x_end = *end.x + (outside ? 2 : -2) * (height - pass.depth);
      double x_start = x_end + 2 * taper;
      Point in_at{start.z, x_start / 2};
      if (options_.flank_infeed) in_at.z += toward * pass.depth * flank;
      Point cut_end{*end.z, x_end / 2};
      Point out_at{*end.z, start.r};
      std::string label = "G76 pass " + std::to_string(n) + " of " + std::to_string(passes.size()) +
                          (pass.finishing ? " (finishing)" : "") + " by the model: depth " + fixed(pass.depth, 4) +
                          ", X" + fixed(x_end, 4) + " at Z" + fixed(*end.z, 3);
      add_move(b.line, MoveKind::Rapid, start, in_at, label + ": infeed", MoveOrigin::ThreadModel);
      add_move(b.line, MoveKind::Thread, in_at, cut_end, label + lead_text(), MoveOrigin::ThreadModel);
      add_move(b.line, MoveKind::Rapid, cut_end, out_at, label + ": retract", MoveOrigin::ThreadModel);
      add_move(b.line, MoveKind::Rapid, out_at, start, label + ": back to the start point", MoveOrigin::ThreadModel);
      if (options_.flank_infeed) {
        out_.moves[out_.moves.size() - 4].flank_shift = true;
        out_.moves[out_.moves.size() - 3].flank_shift = true;
      }
    }
    note(b.line, std::string("G76 passes drawn by the model (equal chip area, minimum depth, finishing allowance, "
                             "finishing passes), not by the control: ") +
                     std::to_string(passes.size()) + " passes, " + (outside ? "outside" : "inside") + " thread, " +
                     (options_.flank_infeed ? "infeed shifted along the flank (option)" : "radial infeed drawn"));
  }

  void thread_settings(const Block& b) {
    ThreadSettings s;
    s.line = b.line;
    const Word* p = b.find('P');
    const Word* q = b.find('Q');
    const Word* r = b.find('R');
    if (!p || p->point || !q || !r) {
      not_drawn(b.line, "\"" + b.text + "\": G76 first block without its P, Q and R words as the cycle reads them");
      thread_.reset();
      return;
    }
    long code = static_cast<long>(p->value);
    s.finishing = static_cast<int>(code / 10000);
    s.chamfer = static_cast<int>(code / 100 % 100);
    s.angle = static_cast<int>(code % 100);
    s.min_depth = q->point ? q->value : q->value / 10000;
    s.allowance = r->point ? r->value : r->value / 10000;
    static const int kAngles[] = {80, 60, 55, 30, 29, 0};
    bool listed = false;
    for (int a : kAngles) listed = listed || a == s.angle;
    if (!listed) note(b.line, "tool angle " + std::to_string(s.angle) + " is not one of 80, 60, 55, 30, 29 and 0");
    if (s.finishing < 1) note(b.line, "no finishing pass count (P" + p->number + "): one finishing pass drawn");
    if (s.chamfer != 0) note(b.line, "pull-out chamfer " + std::to_string(s.chamfer) + ": drawn as a straight retract");
    thread_ = s;
    state(b.line, "G76 settings: " + std::to_string(s.finishing) + " finishing pass(es), tool angle " +
                      std::to_string(s.angle) + " degrees, minimum depth " + fixed(s.min_depth, 4) + ", allowance " +
                      fixed(s.allowance, 4));
  }

  ProgramPreview& out_;
  const PreviewOptions& options_;
  Place place_;
  std::string cause_ = "at the start of the program";        // why the tool's place is unknown
  std::string motion_cause_ = "at the start of the program"; // why the motion mode is unknown
  std::optional<int> motion_;
  bool motion_assumed_ = false;
  std::optional<int> feed_mode_;
  std::optional<double> feed_;
  std::optional<int> spindle_mode_;
  std::optional<int> compensation_;
  std::optional<ThreadSettings> thread_;
  BoxCycle box_;
  std::string tool_;  // the T word in force
  std::optional<double> last_lead_;  // the last G32's lead
  int last_lead_line_ = 0;
  bool block_delete_ = false;
  bool ended_ = false;
  bool other_dialect_ = false;
  bool comp_noted_ = false;
  bool feed_mode_noted_ = false;
  bool feed_noted_ = false;
};

}  // namespace

ProgramPreview interpret(const ProgramLines& program, const PreviewOptions& options) {
  ProgramPreview out;
  Interpreter reader(out, options);
  for (const SourceLine& line : program.header) reader.header_line(line);
  for (const SourceLine& line : program.body) {
    reader.line(line);
    out.source.push_back({line.number, line.text});
  }
  auto first = [](const std::vector<SourceLine>& v) { return v.empty() ? 0 : v.front().number; };
  auto last = [](const std::vector<SourceLine>& v) { return v.empty() ? 0 : v.back().number; };
  out.first_line = program.header.empty() ? first(program.body) : first(program.header);
  out.last_line = program.body.empty() ? last(program.header) : last(program.body);
  for (const SourceLine& line : program.body) {
    std::size_t a = line.text.find_first_not_of(" \t");
    if (a == std::string::npos) continue;
    std::size_t b = line.text.find_last_not_of(" \t");
    out.title = line.text.substr(a, b - a + 1);
    break;
  }
  return out;
}

}  // namespace divu::view
