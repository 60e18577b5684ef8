#include "view/svg_text.h"

#include <cmath>
#include <cstdio>

#include "view/text_format.h"

namespace divu::view {

// Page units to the hundredth, trailing zeros dropped: by hand, since a
// drawing holds a great many of them and printf is slow at it.
std::string svg_number(double v) {
  if (!(std::fabs(v) < 1e12)) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.2f", std::isfinite(v) ? v : 0.0);
    return buffer;
  }
  long long hundredths = std::llround(v * 100);
  if (hundredths == 0) return "0";
  char buffer[32];
  char* end = buffer + sizeof buffer;
  char* at = end;
  unsigned long long u = static_cast<unsigned long long>(hundredths < 0 ? -hundredths : hundredths);
  unsigned fraction = static_cast<unsigned>(u % 100);
  u /= 100;
  if (fraction != 0) {
    if (fraction % 10 != 0) *--at = static_cast<char>('0' + fraction % 10);
    *--at = static_cast<char>('0' + fraction / 10);
    *--at = '.';
  }
  do {
    *--at = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u != 0);
  if (hundredths < 0) *--at = '-';
  return std::string(at, static_cast<std::size_t>(end - at));
}

std::string svg_text(double x, double y, const std::string& text, const char* cls, const char* anchor) {
  std::string out = "<text x=\"" + svg_number(x) + "\" y=\"" + svg_number(y) + "\"";
  if (cls) out += std::string(" class=\"") + cls + "\"";
  if (anchor) out += std::string(" text-anchor=\"") + anchor + "\"";
  return out + ">" + xml_escape(text) + "</text>\n";
}

}  // namespace divu::view
