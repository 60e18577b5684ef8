#include "view/svg_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "view/bar_svg.h"
#include "view/plot_frame.h"
#include "view/preview_limits.h"
#include "view/text_format.h"
#include "view/time_format.h"

namespace divu::view {

namespace {

constexpr double kPageWidth = 1000;
constexpr double kPlotLeft = 70;
constexpr double kPlotWidth = 880;
constexpr double kLineHeight = 15;
constexpr std::size_t kLongestText = 140;

const char* const kStyle =
    "text{font-family:DejaVu Sans Mono,Consolas,monospace;font-size:11px;fill:#222}"
    ".title{font-size:14px;font-weight:bold}"
    ".small{font-size:9.5px;fill:#555}"
    ".warn{fill:#b00020}"
    ".grid{stroke:#e4e4e4;stroke-width:1}"
    ".axis{stroke:#888;stroke-width:1;stroke-dasharray:10 3 2 3}"
    ".move{fill:none;stroke-linecap:round}"
    ".feed{stroke:#1b1b1b;stroke-width:1.6}"
    ".rapid{stroke:#2a6fdb;stroke-width:1.1;stroke-dasharray:6 4}"
    ".thread{stroke:#d0358f;stroke-width:1.1}"
    ".assumed{stroke-dasharray:2 3}"
    ".deleted{opacity:.42}"
    ".halo{fill:none;stroke:#ffd54f;stroke-width:6;stroke-linecap:round;opacity:.7}"
    ".span{stroke:#7b3fa0;stroke-width:1.2;stroke-dasharray:1 3;fill:none}"
    ".mark{stroke-width:1.2}"
    ".start{fill:none;stroke:#2e7d32}"
    ".dwell{fill:#f29900;stroke:#8a5700}"
    ".call{fill:#7b3fa0;stroke:#4a1f66}"
    ".macro{fill:#fff;stroke:#7b3fa0}"
    ".unknown{fill:#fff;stroke:#b00020}"
    ".spindle{fill:#00897b;stroke:#00574b}"
    ".stop{fill:#555;stroke:#222}";

std::string num(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  std::string s = buffer;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string clip(const std::string& text) {
  return text.size() <= kLongestText ? text : text.substr(0, kLongestText - 3) + "...";
}

std::string text_at(double x, double y, const std::string& text, const char* cls = nullptr, const char* anchor = nullptr) {
  std::string out = "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\"";
  if (cls) out += std::string(" class=\"") + cls + "\"";
  if (anchor) out += std::string(" text-anchor=\"") + anchor + "\"";
  return out + ">" + xml_escape(text) + "</text>\n";
}

const char* marker_class(MarkerKind kind) {
  switch (kind) {
    case MarkerKind::Start: return "start";
    case MarkerKind::Dwell: return "dwell";
    case MarkerKind::Call: return "call";
    case MarkerKind::Macro: return "macro";
    case MarkerKind::Unknown: return "unknown";
    case MarkerKind::Spindle: return "spindle";
    case MarkerKind::Stop: return "stop";
  }
  return "unknown";
}

// The glyph of a marker centred on (x, y).
std::string glyph(MarkerKind kind, double x, double y) {
  std::string cls = std::string("mark ") + marker_class(kind);
  auto poly = [&](std::initializer_list<std::pair<double, double>> pts) {
    std::string d;
    for (auto [dx, dy] : pts) d += (d.empty() ? "" : " ") + num(x + dx) + "," + num(y + dy);
    return "<polygon class=\"" + cls + "\" points=\"" + d + "\"/>";
  };
  switch (kind) {
    case MarkerKind::Start:
    case MarkerKind::Dwell:
      return "<circle class=\"" + cls + "\" cx=\"" + num(x) + "\" cy=\"" + num(y) + "\" r=\"4\"/>";
    case MarkerKind::Call:
      return "<rect class=\"" + cls + "\" x=\"" + num(x - 4) + "\" y=\"" + num(y - 4) + "\" width=\"8\" height=\"8\"/>";
    case MarkerKind::Macro:
      return poly({{0, -5}, {5, 0}, {0, 5}, {-5, 0}});
    case MarkerKind::Unknown:
      return poly({{0, -5}, {5, 4}, {-5, 4}});
    case MarkerKind::Spindle:
      return poly({{-4, -4}, {4, 0}, {-4, 4}});
    case MarkerKind::Stop:
      return poly({{-2, -5}, {2, -5}, {5, -2}, {5, 2}, {2, 5}, {-2, 5}, {-5, 2}, {-5, -2}});
  }
  return "";
}

std::string marker_word(const Marker& m) {
  // The short tag beside the glyph: the code or the time.
  std::string label = m.label;
  std::size_t colon = label.find(':');
  if (m.kind == MarkerKind::Dwell) {
    std::size_t s = label.find(" s ");
    std::size_t d = label.find("dwell ");
    if (d == 0 && s != std::string::npos) return label.substr(6, s - 6 + 2);
  }
  if (m.kind == MarkerKind::Start) return "";
  if (colon != std::string::npos) label = label.substr(0, colon);
  return label.size() > 14 ? label.substr(0, 14) : label;
}

// The round values from low to high, one step apart: never more than the
// grid may hold, however far apart the two lie.
std::vector<double> grid_values(double low, double high, double step) {
  std::vector<double> values;
  if (!(step > 0) || !std::isfinite(low) || !std::isfinite(high)) return values;
  const double first = std::ceil(low / step);
  for (int i = 0; i < kMaxGridLines; ++i) {
    double v = (first + i) * step;
    if (!(v <= high)) break;
    values.push_back(v);
  }
  return values;
}

class Panel {
 public:
  Panel(const ProgramPreview& p, int number, const PreviewOptions& options, double top)
      : p_(p), number_(number), options_(options), top_(top) {
    for (const Entry& e : p.source) source_[e.line] = e.text;
  }

  // Draws the panel into out and returns its height.
  double draw(std::string& out) {
    Extent world = extent_of(p_);
    double plot_height = std::clamp(kPlotWidth * world.height() / world.width(), 150.0, 440.0);
    double plot_top = top_ + 48;
    Frame f = fit(world, kPlotLeft, plot_top, kPlotWidth, plot_height);
    double plot_bottom = plot_top + plot_height;

    out += "<g id=\"program-" + std::to_string(number_) + "\">\n";
    out += text_at(20, top_ + 22, "Program " + std::to_string(number_) + " (lines " + std::to_string(p_.first_line) +
                                       "-" + std::to_string(p_.last_line) + "): " + cut_text(p_.title, kQuotedBlockLength),
                   "title");
    out += text_at(20, top_ + 38,
                   std::string("block-skip switch ") +
                       (options_.block_skip_on ? "on: \"/\" blocks left out" : "off: \"/\" blocks run, drawn lighter") +
                       "   |   Z across (face Z0 at the right, chuck to the left), radius upward, X as diameter",
                   "small");
    out += "<rect x=\"" + num(kPlotLeft) + "\" y=\"" + num(plot_top) + "\" width=\"" + num(kPlotWidth) + "\" height=\"" +
           num(plot_height) + "\" fill=\"#fcfcfc\" stroke=\"#ccc\"/>\n";
    grid(out, f, plot_top, plot_bottom);
    moves(out, f);
    if (p_.moves.empty())
      out += text_at(kPlotLeft + kPlotWidth / 2, plot_top + plot_height / 2,
                     "nothing drawn: see the blocks not drawn below", nullptr, "middle");
    double legend_top = markers(out, f, plot_bottom);
    double y = scale_bar(out, f, legend_top);
    y = legend(out, y);
    out += "</g>\n";
    return y - top_ + 10;
  }

 private:
  std::string title_of(int line, const std::string& what) const {
    auto it = source_.find(line);
    std::string text = "line " + std::to_string(line);
    if (it != source_.end()) {
      std::string src = trim_blanks(it->second);
      if (!src.empty()) text += ": " + cut_text(src, kQuotedBlockLength);
    }
    return "<title>" + xml_escape(text + "\n" + what) + "</title>";
  }

  void grid(std::string& out, const Frame& f, double plot_top, double plot_bottom) {
    const Extent& w = f.world;
    step_ = round_step(std::max(w.width(), w.height()) / 6);
    for (double z : grid_values(w.z_min, w.z_max, step_)) {
      double x = f.x(z);
      out += "<line class=\"grid\" x1=\"" + num(x) + "\" y1=\"" + num(plot_top) + "\" x2=\"" + num(x) + "\" y2=\"" +
             num(plot_bottom) + "\"/>\n";
      out += text_at(x, plot_bottom + 13, "Z" + inches(std::fabs(z) < 1e-12 ? 0 : z), "small", "middle");
    }
    for (double r : grid_values(w.r_min, w.r_max, step_)) {
      double y = f.y(r);
      out += "<line class=\"grid\" x1=\"" + num(kPlotLeft) + "\" y1=\"" + num(y) + "\" x2=\"" +
             num(kPlotLeft + kPlotWidth) + "\" y2=\"" + num(y) + "\"/>\n";
      out += text_at(kPlotLeft - 4, y + 3, "X" + inches(std::fabs(r) < 1e-12 ? 0 : 2 * r), "small", "end");
    }
    double y0 = f.y(0), x0 = f.x(0);
    if (w.r_min <= 0 && w.r_max >= 0) {
      out += "<line class=\"axis\" x1=\"" + num(kPlotLeft) + "\" y1=\"" + num(y0) + "\" x2=\"" +
             num(kPlotLeft + kPlotWidth) + "\" y2=\"" + num(y0) + "\"><title>centreline (X0)</title></line>\n";
      out += text_at(kPlotLeft + 4, y0 - 4, "centreline", "small");
    }
    out += "<line class=\"axis\" x1=\"" + num(x0) + "\" y1=\"" + num(plot_top) + "\" x2=\"" + num(x0) + "\" y2=\"" +
           num(plot_bottom) + "\"><title>part face (Z0)</title></line>\n";
    out += text_at(x0 - 3, plot_top + 11, "face Z0", "small", "end");
    out += text_at(kPlotLeft + 4, plot_top + 11, "<- chuck side", "small");
  }

  void moves(std::string& out, const Frame& f) {
    for (const Move& m : p_.moves) {
      std::string shape = shape_of(m, f);
      if (m.compensated) out += "<path class=\"halo\" d=\"" + shape + "\"/>\n";
    }
    for (const Move& m : p_.moves) {
      std::string cls = "move";
      cls += m.kind == MoveKind::Rapid ? " rapid" : m.kind == MoveKind::Thread ? " thread" : " feed";
      if (m.assumed_mode) cls += " assumed";
      if (m.block_delete) cls += " deleted";
      std::string what = m.label;
      if (m.block_delete) what += "\nblock delete (\"/\"): runs with the switch off";
      if (m.assumed_mode) what += "\nmotion mode unknown: G00 assumed";
      if (m.compensated) what += "\nnose-radius compensation: compensated on the control";
      out += "<path class=\"" + cls + "\" d=\"" + shape_of(m, f) + "\">" + title_of(m.line, what) + "</path>\n";
    }
  }

  static std::string shape_of(const Move& m, const Frame& f) {
    std::string d = "M" + num(f.x(m.from.z)) + " " + num(f.y(m.from.r));
    if (!m.arc) return d + " L" + num(f.x(m.to.z)) + " " + num(f.y(m.to.r));
    bool large = std::fabs(arc_sweep(m)) > M_PI;
    // With the radius drawn upward, G02 turns clockwise on the page, which
    // is SVG's positive sweep.
    std::string rad = num(m.radius * f.scale);
    return d + " A" + rad + " " + rad + " 0 " + (large ? "1" : "0") + " " + (m.clockwise ? "1" : "0") + " " +
           num(f.x(m.to.z)) + " " + num(f.y(m.to.r));
  }

  // Placed markers on the drawing; those with no known place are listed
  // below it. Returns where the listing below the plot may begin.
  double markers(std::string& out, const Frame& f, double plot_bottom) {
    std::map<std::pair<long, long>, int> stacked;  // markers already at a spot
    for (const Marker& m : p_.markers) {
      if (!m.at) {
        unplaced_.push_back(&m);
        continue;
      }
      double x = f.x(m.at->z), y = f.y(m.at->r);
      int& count = stacked[{std::lround(x / 6), std::lround(y / 6)}];
      std::string what = m.label + (m.block_delete ? "\nblock delete (\"/\")" : "");
      out += "<g" + std::string(m.block_delete ? " class=\"deleted\"" : "") + ">" + title_of(m.line, what);
      if (m.reach_z)
        out += "<line class=\"span\" x1=\"" + num(x) + "\" y1=\"" + num(y) + "\" x2=\"" + num(f.x(*m.reach_z)) +
               "\" y2=\"" + num(y) + "\"/>";
      out += glyph(m.kind, x, y);
      std::string word = marker_word(m);
      if (!word.empty()) out += text_at(x + 7, y - 6 - 11 * count, word, "small");
      out += "</g>\n";
      ++count;
    }
    return plot_bottom + 30;
  }

  double scale_bar(std::string& out, const Frame& f, double y) {
    double length = step_ * f.scale;
    double x = kPlotLeft;
    out += "<g><title>scale: " + xml_escape(inches(step_)) + " in</title>";
    out += "<line x1=\"" + num(x) + "\" y1=\"" + num(y) + "\" x2=\"" + num(x + length) + "\" y2=\"" + num(y) +
           "\" stroke=\"#222\" stroke-width=\"2\"/>";
    for (double t : {x, x + length})
      out += "<line x1=\"" + num(t) + "\" y1=\"" + num(y - 4) + "\" x2=\"" + num(t) + "\" y2=\"" + num(y + 4) +
             "\" stroke=\"#222\"/>";
    out += "</g>\n";
    out += text_at(x + length + 8, y + 4, inches(step_) + " in (grid " + inches(step_) + " in, X labels are diameters)",
                   "small");
    return y + 22;
  }

  double legend(std::string& out, double y) {
    // Line styles and marker glyphs.
    double x = kPlotLeft;
    auto sample = [&](const char* cls, const char* name) {
      out += "<path class=\"move " + std::string(cls) + "\" d=\"M" + num(x) + " " + num(y - 4) + " L" + num(x + 28) +
             " " + num(y - 4) + "\"/>";
      out += text_at(x + 33, y, name);
      x += 40 + 7.0 * std::string(name).size();
    };
    sample("feed", "feed");
    sample("rapid", "rapid");
    sample("thread", "thread pass");
    sample("feed deleted", "\"/\" block");
    sample("rapid assumed", "G00 assumed");
    out += "<path class=\"halo\" d=\"M" + num(x) + " " + num(y - 4) + " L" + num(x + 28) + " " + num(y - 4) + "\"/>";
    out += text_at(x + 33, y, "compensated on the control");
    y += kLineHeight + 4;
    x = kPlotLeft;
    const std::pair<MarkerKind, const char*> kinds[] = {
        {MarkerKind::Start, "place known"}, {MarkerKind::Dwell, "dwell"},         {MarkerKind::Call, "sub-program call"},
        {MarkerKind::Macro, "macro call"},  {MarkerKind::Unknown, "unknown block"}, {MarkerKind::Spindle, "spindle"},
        {MarkerKind::Stop, "stop"}};
    for (auto [kind, name] : kinds) {
      out += glyph(kind, x + 5, y - 4);
      out += text_at(x + 14, y, name);
      x += 24 + 7.0 * std::string(name).size();
    }
    y += kLineHeight + 6;

    bool model = std::any_of(p_.moves.begin(), p_.moves.end(), [](const Move& m) { return m.origin == MoveOrigin::ThreadModel; });
    if (model) {
      out += text_at(kPlotLeft, y,
                     std::string("G76 passes: drawn by the model of the notes, not by the control; ") +
                         (options_.flank_infeed ? "infeed shifted along the flank (option, not established)"
                                                : "radial infeed (the flank shift is an option: --flank)"));
      y += kLineHeight;
    }
    auto list = [&](const char* heading, const std::vector<Entry>& entries, const char* cls) {
      if (entries.empty()) return;
      out += text_at(kPlotLeft, y, std::string(heading) + " (" + std::to_string(entries.size()) + "):", cls);
      y += kLineHeight;
      std::vector<Entry> sorted = entries;
      std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return a.line < b.line; });
      for (const Entry& e : sorted) {
        out += "<g>" + title_of(e.line, e.text) + text_at(kPlotLeft + 12, y, clip("line " + std::to_string(e.line) + ": " + e.text), cls) + "</g>";
        y += kLineHeight;
      }
    };
    // The time in full on hover: its list of what was not counted can be long.
    const std::string time = cycle_time_text(p_.time);
    out += "<g class=\"cycle-time\"><title>" + xml_escape(time) + "</title>" + text_at(kPlotLeft, y, clip(time), "title") + "</g>\n";
    y += kLineHeight + 4;
    if (p_.warnings.empty()) {
      out += text_at(kPlotLeft, y, "Warnings: none");
      y += kLineHeight;
    }
    list("Warnings", p_.warnings, "warn");
    list("Blocks not drawn", p_.not_drawn, nullptr);
    std::vector<Entry> unplaced;
    for (const Marker* m : unplaced_) unplaced.push_back({m->line, m->label + " (the tool's place is unknown here)"});
    list("Markers with no place", unplaced, "small");
    list("Notes", p_.notes, "small");
    list("Settings", p_.state, "small");
    return y;
  }

  const ProgramPreview& p_;
  int number_;
  const PreviewOptions& options_;
  double top_;
  double step_ = 1;
  std::map<int, std::string> source_;
  std::vector<const Marker*> unplaced_;
};


std::string page(const std::string& body, double height, const std::string& source_name) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(kPageWidth) + "\" height=\"" + num(height) +
         "\" viewBox=\"0 0 " + num(kPageWidth) + " " + num(height) + "\">\n";
  out += "<title>" + xml_escape("divu-view: " + source_name) + "</title>\n";
  out += std::string("<style>") + kStyle + "</style>\n";
  out += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
  return out + body + "</svg>\n";
}

}  // namespace

std::string bar_drawing(const Preview& preview, const BarSimulation& bar, const std::string& source_name) {
  std::string body = text_at(20, 20, "divu-view: " + source_name, "small");
  double y = 30;
  y += bar_panel(body, bar, preview, y) + 20;
  return page(body, y, source_name);
}

std::string svg_drawing(const Preview& preview, const std::string& source_name, const BarSimulation* bar) {
  std::string body;
  double y = 30;
  body += text_at(20, 20, "divu-view: " + source_name, "small");
  int number = 0;
  for (const ProgramPreview& p : preview.programs) {
    if (static_cast<std::size_t>(number) == kMaxProgramsDrawn) {
      body += text_at(20, y + 10, not_drawn_programs_text(preview.programs.size()), "warn");
      y += 30;
      break;
    }
    Panel panel(p, ++number, preview.options, y);
    y += panel.draw(body) + 20;
  }
  if (preview.programs.empty()) {
    body += text_at(20, y + 20, "no program found");
    y += 40;
  } else {
    std::vector<const ProgramTime*> times;
    for (const ProgramPreview& p : preview.programs) times.push_back(&p.time);
    body += text_at(20, y + 10, total_time_text(times), "title");
    y += 30;
  }
  if (bar) y += bar_panel(body, *bar, preview, y) + 20;
  return page(body, y, source_name);
}

}  // namespace divu::view
