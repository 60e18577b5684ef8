// divu-view: a look at a program written by divu before it reaches the machine.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/file_identity.h"
#include "platform/file_read.h"
#include "platform/file_replace.h"
#include "platform/real_environment.h"
#include "platform/standard_streams.h"
#include "view/view_run.h"

namespace {

class RealViewIo : public divu::view::ViewIo {
 public:
  // A program may come through a pipe; its size is the preview's to bound.
  std::string read_file(const std::string& path) override { return divu::read_whole_file(path); }
  std::string read_input() override { return divu::read_standard_input(); }
  // A drawing is made again in a moment: renamed into place, not synced.
  void write_file(const std::string& path, std::string_view content) override {
    divu::replace_file(path, content, divu::Durability::Renamed);
  }
  void out(std::string_view text) override { divu::write_standard_output(text); }
  void err(std::string_view text) override { divu::write_standard_error(text); }
  bool out_is_terminal() const override { return divu::standard_output_is_terminal(); }
  bool utf8() const override { return divu::locale_speaks_utf8(); }
  bool same_file(const std::string& input, const std::string& output) const override {
    return divu::same_file(input, output);
  }
  std::string environment(const char* name) const override {
    const char* value = std::getenv(name);
    return value ? value : "";
  }
};

}  // namespace

int main(int argc, char** argv) {
  divu::prepare_process();
  std::vector<std::string> args(argv + 1, argv + argc);
  RealViewIo io;
  return divu::view::run_view(args, io);
}
