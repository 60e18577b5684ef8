#pragma once
// Output masks: digit fields ("#.###", "+.###", "####"), text fields ("\\",
// "\  \") and literal text, filled with items in order and reused from the
// beginning when there are more items than fields.
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "numbers/number.h"

namespace divu {

class MaskItem {
 public:
  MaskItem(const char* s) : v_(std::string(s)) {}
  MaskItem(std::string s) : v_(std::move(s)) {}
  MaskItem(std::string_view s) : v_(std::string(s)) {}
  MaskItem(float f) : v_(f) {}
  MaskItem(Dbl d) : v_(d.value) {}
  // A double or an int would skip the single rounding: store it first.
  MaskItem(double) = delete;
  MaskItem(long double) = delete;
  MaskItem(int) = delete;

  const std::variant<std::string, float, double>& value() const { return v_; }

 private:
  std::variant<std::string, float, double> v_;
};

std::string format_mask(std::string_view mask, std::initializer_list<MaskItem> items);

}  // namespace divu
