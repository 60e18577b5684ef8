#pragma once
// Numbers as the preview's labels show them: inches to four places with the
// trailing zeros dropped ("1.3", "-2", "0.0472"), or to a fixed number of
// places where a column should line up.
#include <string>
#include <string_view>

namespace divu::view {

std::string inches(double value);
std::string fixed(double value, int decimals);
// The text without the blanks and tabs around it.
std::string trim_blanks(std::string_view text);
// XML text and attribute escaping for the drawing.
std::string xml_escape(const std::string& text);

}  // namespace divu::view
