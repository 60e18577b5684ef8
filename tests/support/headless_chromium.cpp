#include "support/headless_chromium.h"

#include <png.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace divu::testing {

std::string chromium_path() {
  if (const char* named = std::getenv("DIVU_CHROMIUM"); named && *named) return named;
  for (const char* p : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
    if (::access(p, X_OK) == 0) return p;
  return "";
}

namespace {

// Runs the browser on the page with `extra` arguments, in a fresh profile
// folder, with no network, no sandbox only when running as root; its
// standard output goes to `out_file` when given. Empty on success.
std::string run_browser(const std::string& page, const std::vector<std::string>& extra, const std::string& out_file,
                        int timeout_s) {
  std::string browser = chromium_path();
  if (browser.empty()) return "no chromium installed";
  namespace fs = std::filesystem;
  std::string profile_template = (fs::temp_directory_path() / "divu-chromium-XXXXXX").string();
  if (!::mkdtemp(profile_template.data())) return "cannot make a profile folder";
  const std::string profile = profile_template;
  std::vector<std::string> args = {browser,
                                   "--headless",
                                   "--disable-gpu",
                                   "--no-first-run",
                                   "--disable-background-networking",
                                   "--disable-component-update",
                                   "--disable-sync",
                                   "--hide-scrollbars",
                                   "--user-data-dir=" + profile};
  args.insert(args.end(), extra.begin(), extra.end());
  if (::geteuid() == 0) args.push_back("--no-sandbox");
  args.push_back("file://" + fs::absolute(page).string());

  pid_t pid = ::fork();
  if (pid < 0) return "cannot start chromium";
  if (pid == 0) {
    ::setpgid(0, 0);
    int null = ::open("/dev/null", O_RDWR);
    int out = out_file.empty() ? null : ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (null >= 0) {
      ::dup2(null, 0);
      ::dup2(out >= 0 ? out : null, 1);
      ::dup2(null, 2);
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::setpgid(pid, pid);
  int status = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_s);
  bool done = false;
  while (!done) {
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      done = true;
    } else if (std::chrono::steady_clock::now() > deadline) {
      ::kill(-pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      fs::remove_all(profile);
      return "chromium took longer than " + std::to_string(timeout_s) + " s";
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  // Its helpers may outlive it: the whole group goes.
  ::kill(-pid, SIGKILL);
  std::error_code ignored;
  fs::remove_all(profile, ignored);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "chromium failed (status " + std::to_string(status) + ")";
  return "";
}

}  // namespace

std::string render_to_png(const std::string& page, const std::string& png, int width, int height, int timeout_s) {
  namespace fs = std::filesystem;
  std::remove(png.c_str());
  std::string error = run_browser(page,
                                  {"--window-size=" + std::to_string(width) + "," + std::to_string(height),
                                   "--screenshot=" + fs::absolute(png).string()},
                                  "", timeout_s);
  if (!error.empty()) return error;
  if (!fs::exists(png)) return "chromium wrote no screenshot";
  return "";
}

std::string print_to_pdf(const std::string& page, const std::string& pdf, int timeout_s) {
  namespace fs = std::filesystem;
  std::remove(pdf.c_str());
  std::string error =
      run_browser(page, {"--no-pdf-header-footer", "--print-to-pdf=" + fs::absolute(pdf).string()}, "", timeout_s);
  if (!error.empty()) return error;
  if (!fs::exists(pdf)) return "chromium wrote no PDF";
  return "";
}

std::string dump_dom(const std::string& page, std::string& dom, int width, int height, int timeout_s) {
  namespace fs = std::filesystem;
  const std::string out = fs::absolute(page).string() + ".dom";
  std::string error = run_browser(page,
                                  {"--window-size=" + std::to_string(width) + "," + std::to_string(height),
                                   "--virtual-time-budget=5000", "--dump-dom"},
                                  out, timeout_s);
  std::ifstream in(out, std::ios::binary);
  dom.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::remove(out.c_str());
  if (!error.empty()) return error;
  if (dom.empty()) return "chromium wrote no document";
  return "";
}

std::uint32_t Image::pixel(int x, int y) const {
  std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return (std::uint32_t{rgba[at]} << 16) | (std::uint32_t{rgba[at + 1]} << 8) | rgba[at + 2];
}

std::optional<Image> read_png(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  image.format = PNG_FORMAT_RGBA;
  Image out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return out;
}

int count_colour(const Image& image, std::uint32_t rgb, int slack) {
  int n = 0;
  auto near = [slack](int a, int b) { return a - b <= slack && b - a <= slack; };
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      std::uint32_t p = image.pixel(x, y);
      if (near(static_cast<int>(p >> 16), static_cast<int>(rgb >> 16)) &&
          near(static_cast<int>((p >> 8) & 255), static_cast<int>((rgb >> 8) & 255)) &&
          near(static_cast<int>(p & 255), static_cast<int>(rgb & 255)))
        ++n;
    }
  return n;
}

}  // namespace divu::testing
