#include "tables/shapes.h"

#include "numbers/number.h"

namespace divu {
namespace {

// Steel at .2836 lb per cubic inch times the area factor of the section:
// .22274 is pi/4 of it, .2456 the hexagon across flats, .89 pi for the mean
// circumference of a tube wall. Rings have always used .22253.
float round_bar(const float* s) { return single(Ext{s[0]} * 0.22274f * s[0]); }
float square_bar(const float* s) { return single(Ext{s[0]} * 0.2836f * s[0]); }
float hexagon_bar(const float* s) { return single(Ext{s[0]} * 0.2456f * s[0]); }
float flat_bar(const float* s) { return single(Ext{s[0]} * 0.2836f * s[1]); }
float tubing(const float* s) { return single((Ext{s[0]} - s[1]) * 0.89f * s[1]); }
float circle(const float* s) { return single(Ext{s[1]} * 0.22274f * s[0] * s[0]); }
float ring(const float* s) {
  return single((Ext{s[0]} * s[0] - Ext{s[1]} * s[1]) * 0.22253f * s[2]);
}

}  // namespace

const Shape kShapes[7] = {
    {.choice = "1",
     .menu_line = " ROUND  BARS ----------------------> 1",
     .title_line = "             ROUND STOCK  ",
     .blank_after_title = false,
     .name = "ROUND",
     .bar = true,
     .size_count = 1,
     .size_prompts = {" STOCK DIA. "},
     .size_labels = {"DIA. OF STOCK       "},
     .pieces_prompt = " NUMBER OF PCS.",
     .blank_before_result_prompt = false,
     .unit_weight = round_bar},
    {.choice = "2",
     .menu_line = " SQUARE BARS ----------------------> 2",
     .title_line = "              SQUARE STOCK",
     .blank_after_title = false,
     .name = "SQUARE",
     .bar = true,
     .size_count = 1,
     .size_prompts = {" STOCK DIA. "},  // across flats
     .size_labels = {"DIA. OF STOCK       "},
     .pieces_prompt = " NUMBER OF PCS.",
     .blank_before_result_prompt = false,
     .unit_weight = square_bar},
    {.choice = "3",
     .menu_line = " HEXAGON BARS ---------------------> 3",
     .title_line = "             HEXAGON STOCK",
     .blank_after_title = true,
     .name = "HEXAGON",
     .bar = true,
     .size_count = 1,
     .size_prompts = {" STOCK DIA. "},  // across flats
     .size_labels = {"DIA. OF STOCK       "},
     .pieces_prompt = " NUMBER OF PCS.",
     .blank_before_result_prompt = false,
     .unit_weight = hexagon_bar},
    {.choice = "4",
     .menu_line = " FLATS ----------------------------> 4",
     .title_line = "           FLAT STOCK",
     .blank_after_title = true,
     .name = "FLAT",
     .bar = true,
     .size_count = 2,
     .size_prompts = {" THICKNESS IN IN. ", " WIDTH IN INCHES"},
     .size_labels = {"THICKNESS OF STOCK  ", "WIDTH OF STOCK      "},
     .pieces_prompt = " NUMBER OF PCS.",
     .blank_before_result_prompt = true,
     .unit_weight = flat_bar},
    {.choice = "5",
     .menu_line = " TUBING ---------------------------> 5",
     .title_line = "           TUBING    ",
     .blank_after_title = true,
     .name = "TUBING",
     .bar = true,
     .size_count = 2,
     .size_prompts = {" OUTSIDE DIAMETER ", " WALL THICKNESS "},
     .size_labels = {"OUTSIDE DIAMETER    ", "WALL THICKNESS      "},
     .pieces_prompt = " NUMBER OF PCS.",
     .blank_before_result_prompt = true,
     .unit_weight = tubing},
    {.choice = "6",
     .menu_line = " CIRCLES --------------------------> 6",
     .title_line = "           CIRCLES   ",
     .blank_after_title = true,
     .name = "CIRCLES",
     .bar = false,
     .size_count = 2,
     .size_prompts = {" DIAMETER       ", " THICKNESS      "},
     .size_labels = {"DIAMETER            ", "THICKNESS           "},
     .pieces_prompt = " NUMBER OF PCS. ",
     .blank_before_result_prompt = true,
     .unit_weight = circle},
    {.choice = "7",
     .menu_line = " RINGS ----------------------------> 7",
     .title_line = "           RINGS     ",
     .blank_after_title = true,
     .name = "RINGS",
     .bar = false,
     .size_count = 3,
     .size_prompts = {" OUTSIDE DIAMETER ", " INDSIDE DIAMETER ", " THICKNESS        "},
     .size_labels = {"OUTSIDE DIAMETER    ", "INSIDE DIAMETER     ", "THICKNESS           "},
     .pieces_prompt = " NUMBER OF PCS.   ",
     .blank_before_result_prompt = true,
     .unit_weight = ring},
};

}  // namespace divu
