/*
 * Checks how a kit, held as four colour strings and a style name, is created, copied, cleaned and
 * turned into a picture. Colours end up as six hex digits without "#". CheckKitColours brings
 * older forms to that shape in place, using the old colour table for plain numbers. The style
 * alone picks the sheet and the mobile id. Each test builds its own kits, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include "world/KitStrings.h"

using namespace kv;

TEST(KitStrings, NewKitIsWhiteWithBlueShorts) {
  TKitStrings k;
  EXPECT_EQ(k.style, u"PLAIN");
  EXPECT_EQ(k.shirt1, u"FFFFFF");
  EXPECT_EQ(k.shirt2, u"FFFFFF");
  EXPECT_EQ(k.shorts, u"0000FF");
  EXPECT_EQ(k.socks, u"FFFFFF");
}

TEST(KitStrings, CreateAndCopyTakeAllFiveFields) {
  // Five different values, so two arguments in the wrong order would show.
  auto a = TKitStrings::CreateKitStrings(u"FF0000", u"00FF00", u"000000", u"123456", u"HOOPS");
  EXPECT_EQ(a->shirt1, u"FF0000");
  EXPECT_EQ(a->shirt2, u"00FF00");
  EXPECT_EQ(a->shorts, u"000000");
  EXPECT_EQ(a->socks, u"123456");
  EXPECT_EQ(a->style, u"HOOPS");
  TKitStrings b;
  b.Copy(*a);
  EXPECT_EQ(b.style, u"HOOPS");
  EXPECT_EQ(b.socks, u"123456");
  EXPECT_EQ(b.shirt2, u"00FF00");
}

TEST(KitStrings, CheckKitColoursStripsHashAndConvertsOldIndexes) {
  auto k = TKitStrings::CreateKitStrings(u"#FF8000", u"7", u"##00#00FF", u" 9", u"STRIPES");
  // Meant to run once on a kit's text. The result has no "#", so a second run would read FF8000 as
  // an index, get 0 and turn the shirt white.
  k->CheckKitColours();
  EXPECT_EQ(k->shirt1, u"FF8000");
  EXPECT_EQ(k->shirt2, u"00EB00");   // old index 7
  EXPECT_EQ(k->shorts, u"0000FF");   // every "#" goes
  EXPECT_EQ(k->socks, u"000000");    // blanks skipped before the number
  EXPECT_EQ(k->style, u"STRIPES");   // the style is never touched

  // A colour without "#" is an old index: plain hex text reads as index 0 (white); an index out of
  // the table gives "".
  auto m = TKitStrings::CreateKitStrings(u"FF0000", u"31", u"-1", u"$1E", u"PLAIN");
  m->CheckKitColours();
  EXPECT_EQ(m->shirt1, u"FFFFFF");
  EXPECT_EQ(m->shirt2, u"");
  EXPECT_EQ(m->shorts, u"");
  EXPECT_EQ(m->socks, u"C8A2C8");  // "$1E" is 30
}

TEST(KitStrings, OldColourTable) {
  struct Case { int index; const char16_t* hex; };
  // The table runs from 0 to 30. Both ends are tried, and the first index outside each of them.
  const Case cases[] = {{0, u"FFFFFF"}, {1, u"FF0000"}, {4, u"8000FF"}, {8, u"FF5A00"},
                        {9, u"000000"}, {11, u"78461E"}, {20, u"05CD32"}, {25, u"00807D"},
                        {29, u"D995AC"}, {30, u"C8A2C8"}, {31, u""}, {-1, u""}};
  for (const auto& c : cases)
    EXPECT_EQ(TKitStrings::ConvertKVL4ColourIndexToHex(c.index), c.hex) << c.index;
}

TEST(KitStrings, StyleSheetsAndMobileIds) {
  // Sheet and mobile id group the styles differently: STRIPE_LR and STRIPE_RL share a sheet but
  // have ids 3 and 4, while SPLIT and SPLIT_LR share id 12 with different sheets. Names must match
  // exactly, so "plain" falls back to the plain kit just as an unknown style does.
  struct Case { const char16_t* style; const char16_t* sheet; int mobile; };
  const Case cases[] = {
      {u"PLAIN", u"Player_Plain.png", 0},          {u"TRIM", u"Player_Trim.png", 1},
      {u"STRIPES", u"Player_Stripes.png", 2},      {u"STRIPE", u"Player_StripeR.png", 2},
      {u"STRIPE_L", u"Player_StripeR.png", 2},     {u"STRIPE_R", u"Player_StripeR.png", 2},
      {u"STRIPE_LR", u"Player_StripeLR.png", 3},   {u"STRIPE_RL", u"Player_StripeLR.png", 4},
      {u"STRIPE_C", u"Player_StripeC.png", 5},     {u"STRIPE_V", u"Player_V.png", 6},
      {u"SLEEVES", u"Player_Sleeves.png", 10},     {u"SLEEVE", u"Player_SleeveR.png", 11},
      {u"SLEEVE_L", u"Player_SleeveR.png", 11},    {u"SLEEVE_R", u"Player_SleeveR.png", 11},
      {u"HOOPS", u"Player_Hoops.png", 8},          {u"HOOP", u"Player_Hoop.png", 9},
      {u"SINGLEHOOP", u"Player_Hoop.png", 9},      {u"SPLIT", u"Player_Split.png", 12},
      {u"SPLIT_LR", u"Player_DiagonalSplit.png", 12},
      {u"DIAGONALSPLIT_LR", u"Player_DiagonalSplit.png", 12},
      {u"DIAGONALSPLIT_RL", u"Player_DiagonalSplit.png", 12},
      {u"SEGMENTS", u"Player_Segments.png", 14},   {u"CHEQUERED", u"Player_Chequered.png", 13},
      {u"ZIGZAG", u"Player_Plain.png", 0},         {u"", u"Player_Plain.png", 0},
      {u"plain", u"Player_Plain.png", 0}};
  for (const auto& c : cases) {
    TKitStrings k;
    k.style = c.style;
    EXPECT_EQ(k.GetFileName(), c.sheet) << ToUtf8(c.style);
    EXPECT_EQ(k.GetStyleId_Mobile(), c.mobile) << ToUtf8(c.style);
  }
}
