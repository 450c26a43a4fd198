// The shops' catalogue: which text key each number looks up, every price, the boots bonus table
// and the free boots of a boots sponsor.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "core/Paths.h"
#include "core/Text.h"
#include "career/Catalogue.h"
#include "ui/Locale.h"
#include "career/Profile.h"

namespace kv {
namespace {

// Both hooks reset the texts, so a test that loads a language table can't change what the key
// checks in another test see. TearDown also resets the current profile, because the boots test
// writes sponsor amounts into it.
class CatalogueTest : public ::testing::Test {
 protected:
  // With no texts loaded a lookup gives "@" + key, which shows the key that was asked for.
  void SetUp() override { TLocale::Reset(); }
  void TearDown() override {
    TLocale::Reset();
    TProfile::ResetCurrent();
  }
};

// What one numbered article should give. Both strings are bare keys; ExpectGoods puts the "@" in
// front before comparing.
struct Row {
  const char* name;
  const char* tooltip;
  int price;
};

// Takes the three lookups as function pointers, so items, property and vehicles share the same
// checks. A row's position is its number: for items, n = 5 reads rows[4] and expects "@item_TV"
// for both name and tooltip, and a price of 2500.
void ExpectGoods(String (*name)(int), String (*tooltip)(int), int (*price)(int),
                 const std::vector<Row>& rows, const char* kind) {
  // Guards the indexing below. A fatal assertion leaves only this helper, so the calling test
  // still goes on to its next kind of goods.
  ASSERT_EQ(rows.size(), 10u);
  for (int n = 1; n <= 10; ++n) {
    const Row& r = rows[size_t(n - 1)];
    EXPECT_EQ(ToUtf8(name(n)), std::string("@") + r.name) << kind << " " << n;
    EXPECT_EQ(ToUtf8(tooltip(n)), std::string("@") + r.tooltip) << kind << " " << n;
    EXPECT_EQ(price(n), r.price) << kind << " " << n;
  }
  // Outside 1..10: no lookup at all, and nothing to pay.
  for (int n : {0, 11, -1}) {
    // A key without a text would come back starting with "@", so an empty string tells a rejected
    // number from a failed lookup.
    EXPECT_EQ(name(n), String()) << kind << " " << n;
    EXPECT_EQ(tooltip(n), String()) << kind << " " << n;
    EXPECT_EQ(price(n), 0) << kind << " " << n;
  }
}

// The first four items and property 5 have a "tt_" key of their own; for the other goods the
// tooltip looks up the same key as the name.
TEST_F(CatalogueTest, ItemsPropertyAndVehicles) {
  ExpectGoods(GetItemName, GetItemToolTip, GetItemPrice,
              {{"item_Phone", "tt_Phone", 250},
               {"item_GamesConsole", "tt_GamesConsole", 500},
               {"item_MusicPlayer", "tt_MusicPlayer", 750},
               {"item_Tablet", "tt_Tablet", 1000},
               {"item_TV", "item_TV", 2500},
               {"item_DesignerSuit", "item_DesignerSuit", 5000},
               {"item_SilverChain", "item_SilverChain", 7500},
               {"item_GoldRing", "item_GoldRing", 10000},
               {"item_Earrings", "item_Earrings", 25000},
               {"item_Watch", "item_Watch", 50000}},
              "item");
  ExpectGoods(GetPropertyName, GetPropertyToolTip, GetPropertyPrice,
              {{"property_Apartment", "property_Apartment", 100000},
               {"property_House", "property_House", 250000},
               {"property_TownHouse", "property_TownHouse", 500000},
               {"property_Cottage", "property_Cottage", 750000},
               {"property_Stable", "tt_Stable", 1000000},
               {"property_HolidayVilla", "property_HolidayVilla", 2500000},
               {"property_SkiChalet", "property_SkiChalet", 5000000},
               {"property_Mansion", "property_Mansion", 10000000},
               {"property_Castle", "property_Castle", 50000000},
               {"property_PrivateIsland", "property_PrivateIsland", 100000000}},
              "property");
  ExpectGoods(GetVehicleName, GetVehicleToolTip, GetVehiclePrice,
              {{"vehicle_Bicycle", "vehicle_Bicycle", 5000},
               {"vehicle_Scooter", "vehicle_Scooter", 10000},
               {"vehicle_SmallCar", "vehicle_SmallCar", 25000},
               {"vehicle_Motorbike", "vehicle_Motorbike", 50000},
               {"vehicle_SUV", "vehicle_SUV", 100000},
               {"vehicle_SailingBoat", "vehicle_SailingBoat", 250000},
               {"vehicle_SportsCar", "vehicle_SportsCar", 500000},
               {"vehicle_Helicopter", "vehicle_Helicopter", 1000000},
               {"vehicle_Yacht", "vehicle_Yacht", 5000000},
               {"vehicle_PrivateJet", "vehicle_PrivateJet", 10000000}},
              "vehicle");
}

TEST_F(CatalogueTest, SponsorNames) {
  const char* keys[10] = {"sponsor_Boots",  "sponsor_SportsDrink", "sponsor_SportsClothing",
                          "sponsor_CasualClothing", "sponsor_Food", "sponsor_Cosmetics",
                          "sponsor_Watch", "sponsor_Electronics", "sponsor_Jewelry",
                          "sponsor_Car"};
  // Numbers start at 1 and the array at 0, so reordering the keys changes which sponsor a number
  // stands for.
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(ToUtf8(GetSponsorName(n)), std::string("@") + keys[n - 1]);
  EXPECT_EQ(GetSponsorName(0), String());
  EXPECT_EQ(GetSponsorName(11), String());
}

TEST_F(CatalogueTest, BootsPricesBonusesAndTheSponsor) {
  const int prices[10] = {500, 1000, 1500, 2000, 2500, 3000, 4000, 6000, 8000, 10000};
  // One row for each pair of boots; the columns are the bonus for second arguments 2, 4 and 6.
  // Boots 8, for example, give 2, 1 and 1.
  const int bonus[10][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1},
                            {0, 1, 1}, {1, 1, 1}, {2, 1, 1}, {2, 2, 1}, {2, 2, 2}};
  for (int m = 1; m <= 10; ++m) {
    EXPECT_EQ(GetBootsPrice(m), prices[m - 1]) << m;  // no career yet: table prices
    EXPECT_EQ(GetBootsBonus(m, 2), bonus[m - 1][0]) << m;
    EXPECT_EQ(GetBootsBonus(m, 4), bonus[m - 1][1]) << m;
    EXPECT_EQ(GetBootsBonus(m, 6), bonus[m - 1][2]) << m;
    // The odd values and 0 must earn nothing, even for boots 10, which raise all three columns.
    for (int other : {0, 1, 3, 5, 7}) EXPECT_EQ(GetBootsBonus(m, other), 0) << m << " " << other;
  }
  EXPECT_EQ(GetBootsPrice(0), 0);
  EXPECT_EQ(GetBootsPrice(11), 0);
  EXPECT_EQ(GetBootsBonus(11, 2), 0);

  // Starts from a fresh profile, so the full price checked next shows that having a profile
  // doesn't by itself make boots free.
  TProfile::ResetCurrent();
  EXPECT_EQ(GetBootsPrice(10), 10000);
  currentprofile->sponsor_amount[1] = 500;  // another kind of sponsor pays nothing for boots
  EXPECT_EQ(GetBootsPrice(10), 10000);
  // An amount of 1 is enough, and the 500 in slot 1 is still set, so another sponsor alongside
  // doesn't bring the price back.
  currentprofile->sponsor_amount[0] = 1;
  for (int m = 0; m <= 11; ++m) EXPECT_EQ(GetBootsPrice(m), 0) << m;
}

// Our English table has a text for every key the catalogue looks up.
TEST_F(CatalogueTest, EnglishTextsForEveryKey) {
  std::ifstream probe(std::string(KV_SOURCE_DIR) + "/media/GameMedia/Languages/Languages.csv");
  // Stops here if the table can't be opened, instead of reporting a failure for key after key.
  ASSERT_TRUE(probe.good());
  // The data path has to point at the source tree before TLocale::SetUp runs. ResetPaths comes
  // only after loading, and the lookups below rely on the texts already loaded.
  datapath = FromUtf8(std::string(KV_SOURCE_DIR) + "/media/");
  TLocale::SetUp();
  ResetPaths();
  for (int n = 1; n <= 10; ++n) {
    for (String t : {GetItemName(n), GetItemToolTip(n), GetPropertyName(n), GetPropertyToolTip(n),
                     GetVehicleName(n), GetVehicleToolTip(n), GetSponsorName(n)}) {
      EXPECT_FALSE(t.empty()) << n;
      // A leading "@" means the table has no text for that key, so this catches a key added to the
      // catalogue but not to the table.
      EXPECT_NE(t.front(), u'@') << ToUtf8(t);
    }
  }
  // Two exact texts, since the loop above would also accept a wrong but non-empty one.
  EXPECT_EQ(ToUtf8(GetItemName(1)), "Phone");
  EXPECT_EQ(ToUtf8(GetPropertyToolTip(5)), "Keep racehorses of your own");
}

}  // namespace
}  // namespace kv
