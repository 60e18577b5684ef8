#pragma once
// A page (SVG or HTML) rendered by headless Chromium to a PNG, and the PNG
// read back as pixels, for tests that check a drawing as a browser shows it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace divu::testing {

// The browser, or "" when it is not installed (DIVU_CHROMIUM names another).
std::string chromium_path();

// Renders the page file to png at width x height pixels, in a fresh profile
// folder, with no network, no sandbox only when running as root. Empty on
// success, else what went wrong (one line).
std::string render_to_png(const std::string& page, const std::string& png, int width, int height,
                          int timeout_s = 60);

// The same browser run for other ends: the page printed to a PDF file, or
// its document as it stands once loaded (scripts run) written to dom. Empty
// on success, else what went wrong.
std::string print_to_pdf(const std::string& page, const std::string& pdf, int timeout_s = 60);
std::string dump_dom(const std::string& page, std::string& dom, int width, int height, int timeout_s = 60);

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // row by row, four bytes a pixel
  std::uint32_t pixel(int x, int y) const;  // 0xRRGGBB
};

std::optional<Image> read_png(const std::string& path);

// How many pixels are within `slack` of the colour in each channel.
int count_colour(const Image& image, std::uint32_t rgb, int slack = 8);

}  // namespace divu::testing
