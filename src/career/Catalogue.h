// The shops' goods and the sponsors by number 1..10: localised names and tooltips, prices in
// dollars and the rating bonus of each boots model. A number outside 1..10 gives the empty text
// (nothing is looked up) or the price 0.
#pragma once
#include "core/String.h"

namespace kv {

String GetItemName(int n);
String GetItemToolTip(int n);
int GetItemPrice(int n);

String GetPropertyName(int n);
String GetPropertyToolTip(int n);
int GetPropertyPrice(int n);

String GetVehicleName(int n);
String GetVehicleToolTip(int n);
int GetVehiclePrice(int n);

// 0 for every model while the career has a boots sponsor (element 0 of sponsor_amount above 0).
int GetBootsPrice(int model);
// The rating bonus level (0..2) that boots model 1..10 gives to skill code 2 (dribbling),
// 4 (passing) or 6 (shooting); 0 for any other model or code.
int GetBootsBonus(int model, int skill);

String GetSponsorName(int n);

}  // namespace kv
