#include "tables/frame.h"

namespace divu {
namespace {

// Code page 437 double-line box characters.
const char* const kTopLeft = "\xC9";
const char* const kTopRight = "\xBB";
const char* const kBottomLeft = "\xC8";
const char* const kBottomRight = "\xBC";
const char* const kHorizontal = "\xCD";
const char* const kVertical = "\xBA";

void put_at(Console& con, int row, int col, const char* ch) {
  con.locate(row, col);
  con.line(ch);
}

}  // namespace

void draw_frame(Console& con, const Frame& frame) {
  const int bottom = frame.top + frame.height;
  const int right = frame.left + frame.width;
  put_at(con, frame.top, frame.left, kTopLeft);
  put_at(con, frame.top, right, kTopRight);
  con.line();
  put_at(con, bottom, frame.left, kBottomLeft);
  put_at(con, bottom, right, kBottomRight);
  con.line();
  for (int col = frame.left + 1; col < right; ++col) {
    put_at(con, frame.top, col, kHorizontal);
    put_at(con, bottom, col, kHorizontal);
  }
  for (int row = frame.top + 1; row < bottom; ++row) {
    put_at(con, row, frame.left, kVertical);
    put_at(con, row, right, kVertical);
  }
}

}  // namespace divu
