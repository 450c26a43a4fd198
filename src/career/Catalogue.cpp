/*
 * Answers questions about the shops' goods, the boots and the sponsors from constant tables. A
 * number counted from 1 is checked by InRange and then used as index n - 1; names and tooltips are
 * stored as text keys and looked up in the current language at each call. The one value from
 * outside the tables is the boots sponsor's amount in currentprofile, which makes boots free.
 */
#include "career/Catalogue.h"

#include "ui/Locale.h"
#include "career/Profile.h"

namespace kv {

namespace {

// Both texts are keys for GetLocalisedText, never words to show. A good without a tooltip of its
// own repeats its name key, so that the look-up always has a key.
struct Good {
  const char* name;
  const char* tooltip;
  int price;
};

// Only the cheaper items have tooltips of their own; the rest show their name again.
constexpr Good kItems[10] = {
    {"item_Phone", "tt_Phone", 250},
    {"item_GamesConsole", "tt_GamesConsole", 500},
    {"item_MusicPlayer", "tt_MusicPlayer", 750},
    {"item_Tablet", "tt_Tablet", 1000},
    {"item_TV", "item_TV", 2500},
    {"item_DesignerSuit", "item_DesignerSuit", 5000},
    {"item_SilverChain", "item_SilverChain", 7500},
    {"item_GoldRing", "item_GoldRing", 10000},
    {"item_Earrings", "item_Earrings", 25000},
    {"item_Watch", "item_Watch", 50000},
};

// The stable alone explains itself: it opens the horse stable.
constexpr Good kProperty[10] = {
    {"property_Apartment", "property_Apartment", 100000},
    {"property_House", "property_House", 250000},
    {"property_TownHouse", "property_TownHouse", 500000},
    {"property_Cottage", "property_Cottage", 750000},
    {"property_Stable", "tt_Stable", 1000000},
    {"property_HolidayVilla", "property_HolidayVilla", 2500000},
    {"property_SkiChalet", "property_SkiChalet", 5000000},
    {"property_Mansion", "property_Mansion", 10000000},
    {"property_Castle", "property_Castle", 50000000},
    {"property_PrivateIsland", "property_PrivateIsland", 100000000},
};

// No vehicle has a tooltip of its own, so the second column repeats the first throughout.
constexpr Good kVehicles[10] = {
    {"vehicle_Bicycle", "vehicle_Bicycle", 5000},
    {"vehicle_Scooter", "vehicle_Scooter", 10000},
    {"vehicle_SmallCar", "vehicle_SmallCar", 25000},
    {"vehicle_Motorbike", "vehicle_Motorbike", 50000},
    {"vehicle_SUV", "vehicle_SUV", 100000},
    {"vehicle_SailingBoat", "vehicle_SailingBoat", 250000},
    {"vehicle_SportsCar", "vehicle_SportsCar", 500000},
    {"vehicle_Helicopter", "vehicle_Helicopter", 1000000},
    {"vehicle_Yacht", "vehicle_Yacht", 5000000},
    {"vehicle_PrivateJet", "vehicle_PrivateJet", 10000000},
};

// In the same order as the rows of kBonus in GetBootsBonus: model 8 costs 6000 and gives 2, 1 and
// 1. A change of order has to be made in both.
constexpr int kBootsPrice[10] = {500, 1000, 1500, 2000, 2500, 3000, 4000, 6000, 8000, 10000};

// The boots sponsor has to stay first, as GetBootsPrice reads element 0 of sponsor_amount for it.
constexpr const char* kSponsors[10] = {
    "sponsor_Boots",  "sponsor_SportsDrink", "sponsor_SportsClothing", "sponsor_CasualClothing",
    "sponsor_Food",   "sponsor_Cosmetics",   "sponsor_Watch",          "sponsor_Electronics",
    "sponsor_Jewelry", "sponsor_Car"};

// Every table here has ten entries, so this one test guards each index n - 1; a table of another
// length would need its own.
bool InRange(int n) { return n >= 1 && n <= 10; }

String Text(const char* key) { return GetLocalisedText(std::string_view(key)); }

}  // namespace

String GetItemName(int n) { return InRange(n) ? Text(kItems[n - 1].name) : String(); }
String GetItemToolTip(int n) { return InRange(n) ? Text(kItems[n - 1].tooltip) : String(); }
// Number 3 reads entry 2, the music player at 750.
int GetItemPrice(int n) { return InRange(n) ? kItems[n - 1].price : 0; }

String GetPropertyName(int n) { return InRange(n) ? Text(kProperty[n - 1].name) : String(); }
String GetPropertyToolTip(int n) {
  return InRange(n) ? Text(kProperty[n - 1].tooltip) : String();
}
int GetPropertyPrice(int n) { return InRange(n) ? kProperty[n - 1].price : 0; }

String GetVehicleName(int n) { return InRange(n) ? Text(kVehicles[n - 1].name) : String(); }
String GetVehicleToolTip(int n) {
  return InRange(n) ? Text(kVehicles[n - 1].tooltip) : String();
}
int GetVehiclePrice(int n) { return InRange(n) ? kVehicles[n - 1].price : 0; }

// Needs a current profile. The sponsor is looked at before the model's range, so with one even a
// model outside 1..10 costs 0.
int GetBootsPrice(int model) {
  // A boots sponsor supplies every model free.
  if (currentprofile->sponsor_amount[0] > 0) return 0;
  // An unknown model also costs 0, so the price alone does not tell it from a free one.
  return InRange(model) ? kBootsPrice[model - 1] : 0;
}

int GetBootsBonus(int model, int skill) {
  // dribbling / passing / shooting per model
  static constexpr int kBonus[10][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1},
                                        {0, 1, 1}, {1, 1, 1}, {2, 1, 1}, {2, 2, 1}, {2, 2, 2}};
  if (!InRange(model)) return 0;
  // Turns the skill code into a column, with -1 for a code that boots do not improve. Model 9 with
  // skill 4 reads row 8, column 1 and gives 2; skill 3 gives 0.
  const int col = skill == 2 ? 0 : skill == 4 ? 1 : skill == 6 ? 2 : -1;
  return col < 0 ? 0 : kBonus[model - 1][col];
}

String GetSponsorName(int n) { return InRange(n) ? Text(kSponsors[n - 1]) : String(); }

}  // namespace kv
