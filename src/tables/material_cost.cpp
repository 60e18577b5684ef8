#include "tables/material_cost.h"

#include <string>

#include "console/number.h"
#include "tables/shapes.h"

namespace divu {
namespace {

using Ext = long double;

const char* const kCostMask = "\\                  \\ ###.####";

// A price of nothing prices nothing: ask again.
float ask_price(Console& con, const char* prompt) {
  float price = 0;
  while (price == 0) price = con.ask_number(prompt);
  return price;
}

// The lot of the weight screen unless the machinist types another count.
float ask_pieces_to_run(Console& con, const WeightValues& v, const char* prompt) {
  con.line();
  con.line("QUANTITY ENTERED ", v.pieces, " PRESS ENTER FOR THIS AMOUNT");
  con.line("                         OR INPUT NEW QTY");
  const float typed = con.ask_number(prompt);
  return typed == 0 ? v.pieces : typed;
}

void price_per_pound(Console& con, WeightValues& v) {
  con.clear();
  con.line();
  con.line(v.density_line);
  con.line();
  con.line("SHAPE OF STOCK ", v.shape->name);
  con.line();
  con.line("TOTAL WEIGHT ", v.total_weight);
  con.line();
  v.price_per_lb = ask_price(con, "PRICE PER LB. ");
  v.pieces_to_run = ask_pieces_to_run(con, v, "PCS. TO RUN   ");
  v.cost_per_piece = single(Ext{v.price_per_lb} * v.total_weight / v.pieces_to_run);

  con.clear();
  con.line(v.density_line);
  con.line();
  con.line("SHAPE OF STOCK      ", v.shape->name);
  con.line();
  con.line("TOTAL WEIGHT        ", v.total_weight, "LBS.");
  con.line();
  con.line("PRICE PER LB.     $ ", v.price_per_lb);
  con.line();
  con.line("PCS. TO RUN         ", v.pieces_to_run);
  con.line();
  con.line(Masked(kCostMask, {"MAT COST PER PIECE", v.cost_per_piece}));
  con.line();
  con.line(" * USE (PRINT SCREEN KEY) FOR HARDCOPY ");
  con.line();
  con.ask_string("HIT ENTER FOR MENU");
}

void price_per_foot(Console& con, WeightValues& v) {
  v.total_feet = single(Ext{v.length} * v.pieces / 12);
  con.clear();
  con.line();
  con.line(v.density_line);
  con.line();
  con.line("SHAPE OF STOCK    ", v.shape->name);
  con.line();
  con.line("TOTAL WEIGHT      ", v.total_weight);
  con.line();
  con.line("TOTAL FEET NEEDED ", v.total_feet);
  con.line();
  v.price_per_ft = ask_price(con, "PRICE PER FT.     ");
  v.pieces_to_run = ask_pieces_to_run(con, v, "PCS. TO RUN       ");
  v.cost_per_piece = single(Ext{v.price_per_ft} * v.total_feet / v.pieces_to_run);

  con.clear();
  con.line(v.density_line);
  con.line();
  con.line("SHAPE OF STOCK      ", v.shape->name);
  con.line();
  con.line("TOTAL WEIGHT        ", v.total_weight, "LBS.");
  con.line();
  con.line("TOTAL FEET NEEDED   ", v.total_feet);
  con.line();
  con.line("PRICE PER FT.     $ ", v.price_per_ft);
  con.line();
  con.line("PCS. TO RUN         ", v.pieces_to_run);
  con.line();
  con.line(Masked(kCostMask, {"MAT COST PER PIECE", v.cost_per_piece}));
  con.line();
  con.line(" * USE (PRINT SCREEN KEY) FOR HARDCOPY ");
  con.line();
  con.ask_string("HIT ENTER FOR MENU");
}

}  // namespace

AfterCost cost_menu(Console& con, WeightValues& v) {
  const bool bar = v.shape->bar;
  con.clear();
  con.line();
  con.line("   **** CALCULATE COST PER PIECE ****");
  con.line();
  con.line();
  con.line(" MATERIAL PRICED PER LB.  =1");
  con.line();
  if (bar) {
    con.line(" MATERIAL PRICED PER FT.  =2");
    con.line();
  }
  con.line(" RETURN TO WEIGHT MENU    =3");
  con.line();
  con.line(" RETURN TO MAIN MENU      =4");
  con.line();
  con.line();
  for (;;) {
    const std::string answer = con.ask_string("ENTER YOUR CHOICE ?");
    if (answer == "1") {
      price_per_pound(con, v);
      return AfterCost::MaterialMenu;
    }
    if (answer == "2" && bar) {
      price_per_foot(con, v);
      return AfterCost::MaterialMenu;
    }
    if (answer == "3") return AfterCost::MaterialMenu;
    if (answer == "4") return AfterCost::TablesMenu;
  }
}

}  // namespace divu
