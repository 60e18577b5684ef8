#pragma once
// Reading the fields of a data file (COLOR.DAT, JOB#.DAT, ...) one after the other.
// A field that is missing or not a number is an error naming what went wrong.
#include <cstddef>
#include <string>
#include <string_view>

namespace divu {

class FieldReader {
 public:
  explicit FieldReader(std::string content) : content_(std::move(content)) {}
  std::string string_field();
  float single_field();
  double double_field();

 private:
  std::string numeric_text();
  std::string content_;
  std::size_t pos_ = 0;
};

}  // namespace divu
