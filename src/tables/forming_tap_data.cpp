// Drill sizes for thread-forming (roll) taps at 75, 65 and 55 percent of
// thread, in ten-thousandths of an inch.
#include "tables/thread_limits.h"

namespace divu {
namespace {

const FormingTapRow kNumbered[] = {
    {"0", "80", 539, 545, 551},     {"1", "64", 653, 660, 668},     {"1", "72", 662, 668, 675},
    {"2", "56", 772, 779, 788},     {"2", "64", 783, 790, 798},     {"3", "48", 886, 895, 905},
    {"3", "56", 901, 909, 918},     {"4", "40", 995, 1005, 1018},   {"4", "48", 1016, 1025, 1035},
    {"5", "40", 1124, 1135, 1147},  {"5", "44", 1136, 1144, 1156},  {"6", "32", 1221, 1234, 1250},
    {"6", "40", 1254, 1264, 1277},  {"8", "32", 1480, 1493, 1509},  {"8", "36", 1498, 1510, 1524},
    {"10", "24", 1686, 1704, 1724}, {"10", "32", 1739, 1753, 1769}, {"12", "24", 1945, 1963, 1984},
    {"12", "28", 1977, 1992, 2010},
};

const FormingTapRow kFractional[] = {
    {"1/4", "20", 2242, 2263, 2288},  {"1/4", "28", 2316, 2331, 2350},
    {"5/16", "18", 2837, 2861, 2888}, {"5/16", "24", 2908, 2926, 2947},
    {"3/8", "16", 3425, 3452, 3483},  {"3/8", "24", 3532, 3550, 3572},
    {"7/16", "14", 4000, 4033, 4069}, {"7/16", "20", 4113, 4135, 4160},
    {"1/2", "13", 4598, 4631, 4670},  {"1/2", "20", 4737, 4759, 4785},
    {"9/16", "12", 5187, 5224, 5267}, {"9/16", "18", 5333, 5358, 5386},
    {"5/8", "11", 5773, 5812, 5859},  {"5/8", "18", 5958, 5982, 6011},
    {"3/4", "10", 6973, 7017, 7068},  {"3/4", "16", 7171, 7198, 7231},
};

}  // namespace

std::span<const FormingTapRow> forming_tap_numbered_sizes() { return kNumbered; }
std::span<const FormingTapRow> forming_tap_fractional_sizes() { return kFractional; }

std::string chart_decimal(int ten_thousandths) {
  const int whole = ten_thousandths / 10000;
  std::string decimals = std::to_string(ten_thousandths % 10000);
  decimals.insert(0, 4 - decimals.size(), '0');
  // Below an inch the charts drop the leading zero.
  return (whole == 0 ? std::string() : std::to_string(whole)) + "." + decimals;
}

}  // namespace divu
