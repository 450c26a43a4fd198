#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "core/Log.h"
#include "core/Random.h"
#include "match/Kit.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Overlap.h"
#include "platform/Window.h"
#include "ui/Colour.h"
#include "TestSupport.h"

using namespace kv;

namespace {

// Base colours of our own for these tests: index k is (k + 1, 100, 200), the mask (1, 100, 200).
void SetBase() {
  for (int k = 0; k < TKit::kBaseColours; ++k) {
    kitstate.basecol[k] = RGBToHex(k + 1, 100, 200);
    kitstate.basecolint[k] = TKit::ColorInt(k + 1, 100, 200, 255);
  }
}

uint32_t Base(int k) { return 0xFF000000u | uint32_t(k + 1) << 16 | 100u << 8 | 200u; }

// An 8x6 kit sheet of base colours, some pixels clear, laid out by `seed`.
PixelBuffer SeededSheet(uint32_t seed) {
  PixelBuffer sheet = CreatePixmap(8, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const uint32_t alpha = (seed >> 8) % 3 == 0 ? 0u : 0xFFu;
      sheet->WritePixel(x, y, alpha << 24 | (Base(int(seed >> 12) % TKit::kBaseColours) & 0xFFFFFFu));
    }
  return sheet;
}
uint32_t Hex(const char* hex, uint32_t alpha = 0xFF) {
  return alpha << 24 | uint32_t(std::stoul(hex, nullptr, 16));
}
constexpr uint32_t kPurple = 0xFF800080u, kMagenta = 0xFFFF00FFu;

// A kit whose sheet is the given pixmap.
TKit KitOn(PixelBuffer sheet, const char* shirt1 = "808080", const char* shirt2 = "FF0000",
           const char* shorts = "00FF00", const char* socks = "0000FF") {
  TKit kit;
  kit.pixmap = sheet;
  TKitStrings ks;
  ks.shirt1 = FromUtf8(shirt1);
  ks.shirt2 = FromUtf8(shirt2);
  ks.shorts = FromUtf8(shorts);
  ks.socks = FromUtf8(socks);
  kit.newcol[1] = ks.shirt1;
  kit.newcol[2] = ShadeHex(kit.newcol[1], -20);
  kit.newcol[3] = ShadeHex(kit.newcol[2], -40);
  kit.newcol[4] = ks.shirt2;
  kit.newcol[5] = ShadeHex(kit.newcol[4], -20);
  kit.newcol[6] = ShadeHex(kit.newcol[5], -40);
  kit.newcol[7] = ks.shorts;
  kit.newcol[8] = ShadeHex(kit.newcol[7], -20);
  kit.newcol[9] = ShadeHex(kit.newcol[8], -40);
  kit.newcol[10] = ks.socks;
  kit.newcol[11] = ShadeHex(kit.newcol[10], -40);
  return kit;
}

// One row holding every base colour in index order.
PixelBuffer AllBaseRow() {
  PixelBuffer p = CreatePixmap(TKit::kBaseColours, 1);
  for (int k = 0; k < TKit::kBaseColours; ++k) p->WritePixel(k, 0, Base(k));
  return p;
}

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetBase();
    TKit::ForgetPaintings();
    budget = TKit::GetPaintedKitStats().budget;
  }
  void TearDown() override {
    TKit::SetPaintedKitBudget(budget);
    TKit::ForgetPaintings();
    TKit::Reset();
  }
  size_t budget = 0;
};

}  // namespace

TEST_F(KitTest, EveryBaseColourTakesItsReplacementAndShadeChain) {
  TKit kit = KitOn(AllBaseRow());
  PixelBuffer out = kit.GetPaintedPlayer(u"FFFF00", 1, 3, u"2D00EA");
  ASSERT_TRUE(out);
  const char* want[TKit::kBaseColours] = {
      nullptr,                                  // the mask stays
      "808080", "6C6C6C", "444444",             // shirt1, -20, then -40 more
      "FF0000", "EB0000", "C30000",             // shirt2
      "00FF00", "00EB00", "00C300",             // shorts
      "0000FF", "0000D7",                       // socks, -40
      "FFFF00", "E1E100", "A5A500",             // boots, -30, then -60 more
      "E5E60E", "D1D200", "A9AA00",             // hair 3, -20, -40
      "FFC28E", "F7BA86", "E7AA76", "CF925E", "AF723E", "874A16",  // skin 1: -8 -16 -24 -32 -40
      "2D00EA", "1900D6"};                      // gloves, -20
  EXPECT_EQ(out->ReadPixel(0, 0), Base(0));
  for (int k = 1; k < TKit::kBaseColours; ++k) EXPECT_EQ(out->ReadPixel(k, 0), Hex(want[k])) << k;
  // The sheet itself is not touched.
  EXPECT_EQ(kit.pixmap.Get()->ReadPixel(1, 0), Base(1));
}

TEST_F(KitTest, AlphaAndOtherColoursStay) {
  PixelBuffer p = CreatePixmap(3, 1);
  p->WritePixel(0, 0, (Base(1) & 0xFFFFFFu) | 0x40000000u);  // shirt1 at alpha 64
  p->WritePixel(1, 0, 0x00000000u);                          // transparent black
  p->WritePixel(2, 0, 0xFF123456u);                          // not a base colour
  PixelBuffer out = KitOn(p).GetPaintedPlayer(u"444444", 2, 1, u"404040");
  EXPECT_EQ(out->ReadPixel(0, 0), 0x40808080u);
  EXPECT_EQ(out->ReadPixel(1, 0), 0x00000000u);
  EXPECT_EQ(out->ReadPixel(2, 0), 0xFF123456u);
}

TEST_F(KitTest, ShortOrEmptyColourTextLeavesThePixel) {
  PixelBuffer out = KitOn(AllBaseRow(), "80", "", "00FF00", "0000FF").GetPaintedPlayer(u"", 1, 1, u"12345");
  EXPECT_EQ(out->ReadPixel(1, 0), Base(1));    // shirt1 "80"
  EXPECT_EQ(out->ReadPixel(4, 0), Base(4));    // shirt2 ""
  EXPECT_EQ(out->ReadPixel(12, 0), Base(12));  // boots ""
  EXPECT_EQ(out->ReadPixel(24, 0), Base(24));  // gloves of five characters
  EXPECT_EQ(out->ReadPixel(7, 0), Hex("00FF00"));
}

TEST_F(KitTest, FirstEqualBaseColourDecides) {
  // Base colour 5 equal to the mask: such pixels are the mask's and stay.
  kitstate.basecolint[5] = kitstate.basecolint[0];
  // Base colour 9 equal to shirt1: shirt1 wins.
  kitstate.basecolint[9] = kitstate.basecolint[1];
  PixelBuffer p = CreatePixmap(2, 1);
  p->WritePixel(0, 0, Base(0));
  p->WritePixel(1, 0, Base(1));
  PixelBuffer out = KitOn(p).GetPaintedPlayer(u"444444", 1, 1, u"404040");
  EXPECT_EQ(out->ReadPixel(0, 0), Base(0));
  EXPECT_EQ(out->ReadPixel(1, 0), Hex("808080"));
}

TEST_F(KitTest, RowMarkers) {
  // Row 0: purple leaves the rest of the row. Row 1: magenta skips 128 pixels.
  // Row 2: magenta near the end carries the scan past the row: nothing else is touched.
  const int w = 140;
  PixelBuffer p = CreatePixmap(w, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < w; ++x) p->WritePixel(x, y, Base(1));
  p->WritePixel(3, 0, kPurple);
  p->WritePixel(2, 1, kMagenta);
  p->WritePixel(135, 2, kMagenta);
  PixelBuffer out = KitOn(p).GetPaintedPlayer(u"444444", 1, 1, u"404040");
  const uint32_t painted = Hex("808080"), kept = Base(1);
  for (int x = 0; x < w; ++x) {
    EXPECT_EQ(out->ReadPixel(x, 0), x < 3 ? painted : x == 3 ? kPurple : kept) << "row 0 x " << x;
    uint32_t r1 = x < 2 ? painted : x == 2 ? kMagenta : x <= 130 ? kept : painted;
    EXPECT_EQ(out->ReadPixel(x, 1), r1) << "row 1 x " << x;
    EXPECT_EQ(out->ReadPixel(x, 2), x < 135 ? painted : x == 135 ? kMagenta : kept) << "row 2 x " << x;
  }
}

TEST_F(KitTest, FanPaintingRunsDownColumnsWithItsMarkers) {
  // Column 0: magenta at row 1 carries the rest of that pass to column 128; the scan then goes
  // on from column 129, so columns 1..127 are never visited.
  const int w = 140, h = 6;
  PixelBuffer p = CreatePixmap(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p->WritePixel(x, y, Base(1));
  p->WritePixel(0, 1, kMagenta);
  PixelBuffer out = KitOn(p).GetPaintedFan(1, 1);
  const uint32_t painted = Hex("808080"), kept = Base(1);
  EXPECT_EQ(out->ReadPixel(0, 0), painted);
  EXPECT_EQ(out->ReadPixel(0, 1), kMagenta);
  EXPECT_EQ(out->ReadPixel(0, 2), kept);
  for (int y = 0; y < h; ++y) {
    EXPECT_EQ(out->ReadPixel(64, y), kept) << y;
    EXPECT_EQ(out->ReadPixel(128, y), y >= 2 ? painted : kept) << y;
    EXPECT_EQ(out->ReadPixel(129, y), painted) << y;
    EXPECT_EQ(out->ReadPixel(139, y), painted) << y;
  }
  // Purple ends the scan after its column.
  PixelBuffer q = CreatePixmap(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) q->WritePixel(x, y, Base(7));
  q->WritePixel(1, 2, kPurple);
  PixelBuffer fan = KitOn(q).GetPaintedFan(1, 1);
  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(fan->ReadPixel(0, y), Hex("00FF00")) << y;
    EXPECT_EQ(fan->ReadPixel(1, y), y < 2 ? Hex("00FF00") : y == 2 ? kPurple : Base(7)) << y;
    EXPECT_EQ(fan->ReadPixel(2, y), Base(7)) << y;
  }
  // A marker that carries the pass off a narrow sheet touches nothing outside it.
  PixelBuffer n = CreatePixmap(3, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) n->WritePixel(x, y, Base(1));
  n->WritePixel(2, 0, kMagenta);
  PixelBuffer narrow = KitOn(n).GetPaintedFan(1, 1);
  EXPECT_EQ(narrow->ReadPixel(2, 1), Base(1));
  EXPECT_EQ(narrow->ReadPixel(1, 2), Hex("808080"));
}

// A crowd's frames painted one by one, in any order, are the frames of its sheet painted whole,
// however the markers carry the painting's passes from cell to cell: a magenta marker over to a
// cell further right, or past the sheet's edge, a purple one ending the painting part way.
TEST_F(KitTest, CrowdFramesPaintedOneByOneAreTheSheetPaintedWhole) {
  struct Marker {
    int x, y;
    uint32_t colour;
  };
  struct Case {
    const char* name;
    std::vector<Marker> markers;
    int run = 1;  // pixels down a column of one colour
  };
  const Case cases[] = {
      {"no markers", {}},
      {"runs of one colour down the columns", {{3, 2, kMagenta}}, 5},
      {"magenta carrying passes cells across", {{3, 2, kMagenta}, {70, 9, kMagenta}, {5, 13, kMagenta}, {129, 4, kMagenta}}},
      {"magenta carrying a pass off the sheet", {{100, 3, kMagenta}, {150, 10, kMagenta}}},
      {"purple ending the painting in the second cell", {{2, 1, kMagenta}, {66, 6, kPurple}}},
      {"purple in the last row of cells", {{40, 12, kPurple}}},
  };
  // Three cells of 64 x 8 across, two down: a marker's jump of 128 columns lands two cells on.
  const int cw = 64, ch = 8, w = 3 * cw, h = 2 * ch, cells = 6;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PixelBuffer sheet = CreatePixmap(w, h);
    uint32_t seed = 77;
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) {
        if (y % c.run == 0) seed = seed * 1664525u + 1013904223u;
        const uint32_t alpha = (seed >> 8) % 5 == 0 ? 0u : 0xFFu;
        sheet->WritePixel(x, y, alpha << 24 | (Base(int(seed >> 12) % TKit::kBaseColours) & 0xFFFFFFu));
      }
    for (const Marker& m : c.markers) sheet->WritePixel(m.x, m.y, m.colour);
    TKit::ForgetPaintings();
    const TKit kit = KitOn(sheet, "FF8800", "0000AA");
    Image got = kit.GetPaintedFanImage(2, 3, cw, ch, cells, 1);
    Image want = MakeAnimImage(kit.GetPaintedFan(2, 3), cw, ch, 0, cells, 1);
    ASSERT_TRUE(got && want);
    for (int f : {4, 1, 5, 0, 3, 2}) {
      SCOPED_TRACE(f);
      EXPECT_EQ(got->frames[size_t(f)].Pixels()->pixels, want->frames[size_t(f)].Pixels()->pixels);
    }
  }
  TKit::ForgetPaintings();
}

TEST_F(KitTest, FansWearGreyBootsAndKeepTheirGloves) {
  PixelBuffer out = KitOn(AllBaseRow()).GetPaintedFan(1, 1);
  EXPECT_EQ(out->ReadPixel(12, 0), Hex("444444"));
  EXPECT_EQ(out->ReadPixel(13, 0), Hex("262626"));
  EXPECT_EQ(out->ReadPixel(14, 0), Hex("000000"));
  EXPECT_EQ(out->ReadPixel(24, 0), Base(24));
  EXPECT_EQ(out->ReadPixel(25, 0), Base(25));
  EXPECT_EQ(out->ReadPixel(15, 0), Hex("404040"));
}

TEST_F(KitTest, RgbSheetsPaintToo) {
  PixelBuffer p = CreatePixmap(2, 1, PF_RGB888);
  p->WritePixel(0, 0, Base(7));
  p->WritePixel(1, 0, Base(0));
  PixelBuffer out = KitOn(p).GetPaintedPlayer(u"444444", 1, 1, u"404040");
  EXPECT_EQ(out->ReadPixel(0, 0), Hex("00FF00"));
  EXPECT_EQ(out->ReadPixel(1, 0), Base(0));
}

TEST_F(KitTest, NoSheetPaintsNothingButStillLogsAndDraws) {
  auto log = OpenMemoryLog();
  TKit kit;
  SeedRandom(5);
  EXPECT_FALSE(kit.GetPaintedPlayer(u"FF9933", 2, -1, u"404040"));
  EXPECT_FALSE(kit.GetPaintedFan(1, 1));
  CloseLog();
  EXPECT_NE(std::string(log->Data().begin(), log->Data().end()).find("BOOTCOL:FF9933"),
            std::string::npos);
  // hair -1 drew its colour from the generator.
  SeedRandom(5);
  RandomInt(1, 3);
  EXPECT_EQ(RandomState(), [] { SeedRandom(5); TKit().GetPaintedPlayer(u"", 2, -1, u""); return RandomState(); }());
}

// What a sheet's painting reaches is worked out once per sheet; a sheet changed since, or base
// colours read again, paint as they are now.
TEST_F(KitTest, ASheetChangedSinceItsLastPaintingPaintsAsItIsNow) {
  PixelBuffer sheet = AllBaseRow();
  TKit kit = KitOn(sheet);
  EXPECT_EQ(kit.GetPaintedPlayer(u"444444", 1, 1, u"404040")->ReadPixel(1, 0), Hex("808080"));
  sheet->WritePixel(1, 0, Base(7));  // the shirt pixel becomes a shorts pixel
  sheet->WritePixel(2, 0, kPurple);  // and the rest of the row is left alone
  PixelBuffer out = kit.GetPaintedPlayer(u"444444", 1, 1, u"404040");
  EXPECT_EQ(out->ReadPixel(1, 0), Hex("00FF00"));
  EXPECT_EQ(out->ReadPixel(3, 0), Base(3));
  // The same pixels loaded again (a new buffer) paint the same.
  PixelBuffer again = CopyPixmap(sheet);
  EXPECT_EQ(KitOn(again).GetPaintedPlayer(u"444444", 1, 1, u"404040")->pixels, out->pixels);
  kitstate.basecolint[7] = TKit::ColorInt(250, 250, 250, 255);
  EXPECT_EQ(kit.GetPaintedPlayer(u"444444", 1, 1, u"404040")->ReadPixel(1, 0), Base(7));
}

// A player's frames: the painted sheet cut into cells, shared by players painted alike while one
// holds them, with the generator drawn as for the painted sheet.
TEST_F(KitTest, PlayersPaintedAlikeShareTheirFrames) {
  PixelBuffer sheet = CreatePixmap(4, 2);
  for (int k = 0; k < 8; ++k) sheet->WritePixel(k % 4, k / 4, Base(k * 3 % TKit::kBaseColours));
  TKit kit = KitOn(sheet);
  auto frames = [](const Image& img) {
    std::vector<std::vector<uint8_t>> v;
    for (auto& f : img->frames) v.push_back(f.Pixels()->pixels);
    return v;
  };
  SeedRandom(9);
  Image a = kit.GetPaintedPlayerImage(u"FFFF00", 1, -1, u"2D00EA", 2, 1, 4, 1);
  const int32_t after = RandomState();
  SeedRandom(9);
  Image want = MakeAnimImage(kit.GetPaintedPlayer(u"FFFF00", 1, -1, u"2D00EA"), 2, 1, 0, 4, 1);
  EXPECT_EQ(RandomState(), after);
  ASSERT_TRUE(a && want);
  EXPECT_EQ(frames(a), frames(want));
  EXPECT_EQ(a->flags, want->flags);
  // Alike: shared. Other boots, another kit or other cells: a painting of their own.
  SeedRandom(9);
  EXPECT_EQ(kit.GetPaintedPlayerImage(u"FFFF00", 1, -1, u"2D00EA", 2, 1, 4, 1), a);
  Image boots = kit.GetPaintedPlayerImage(u"00FFFF", 1, 1, u"2D00EA", 2, 1, 4, 1);
  EXPECT_NE(boots, a);
  EXPECT_NE(frames(boots), frames(a));
  // Both have the cut's masks, one copy of them; a frame changed through LockImage makes a mask
  // of its own and leaves the other's as it was.
  for (size_t f = 0; f < 4; ++f) EXPECT_EQ(boots->frames[f].mask.data(), a->frames[f].mask.data()) << f;
  const std::vector<uint64_t> amask = a->frames[0].mask;
  ASSERT_FALSE(amask.empty());
  auto& locked = LockImage(boots, 0)->pixels;
  std::fill(locked.begin(), locked.end(), uint8_t(0));
  UnlockImage(boots, 0);
  EXPECT_NE(boots->frames[0].mask, amask);
  EXPECT_EQ(a->frames[0].mask, amask);
  EXPECT_NE(KitOn(sheet, "FFFFFF").GetPaintedPlayerImage(u"FFFF00", 1, 1, u"2D00EA", 2, 1, 4, 1), a);
  EXPECT_NE(kit.GetPaintedPlayerImage(u"FFFF00", 1, 1, u"2D00EA", 4, 1, 2, 1), a);
  // Once nobody holds them they are kept for the next match within the budget; without room
  // they are gone, and made afresh with the same pixels.
  const auto kept = frames(a);
  std::weak_ptr<TImage> gone = a;
  a.reset();
  want.reset();
  boots.reset();
  EXPECT_FALSE(gone.expired());
  TKit::SetPaintedKitBudget(0);
  EXPECT_TRUE(gone.expired());
  SeedRandom(9);
  EXPECT_EQ(frames(kit.GetPaintedPlayerImage(u"FFFF00", 1, -1, u"2D00EA", 2, 1, 4, 1)), kept);
  EXPECT_FALSE(TKit().GetPaintedPlayerImage(u"FFFF00", 1, 1, u"2D00EA", 2, 1, 4, 1));
}

TEST_F(KitTest, BlackKitColoursBecomeGreyAndTheKitTextChanges) {
  TKitStrings ks;
  ks.shirt1 = u"000000";
  ks.shirt2 = u"FFFFFF";
  ks.shorts = u"000000";
  ks.socks = u"100000";
  ks.style = u"HOOPS";
  Kit kit = TKit::CreateKit(ks, u"no/such/folder/Player.png");
  EXPECT_EQ(ks.shirt1, u"444444");
  EXPECT_EQ(ks.shorts, u"444444");
  EXPECT_EQ(ks.socks, u"100000");
  EXPECT_EQ(kit->style, u"HOOPS");
  EXPECT_EQ(kit->newcol[1], u"444444");
  EXPECT_EQ(kit->newcol[2], u"303030");
  EXPECT_EQ(kit->newcol[3], u"080808");
  EXPECT_EQ(kit->newcol[4], u"FFFFFF");
  EXPECT_EQ(kit->newcol[6], u"C3C3C3");
  EXPECT_EQ(kit->newcol[10], u"100000");
  EXPECT_EQ(kit->newcol[11], u"000000");
  EXPECT_FALSE(kit->pixmap);  // a missing sheet leaves it empty
  PixelBuffer p = CreatePixmap(1, 1);
  p->WritePixel(0, 0, Base(1));
  kit->pixmap = p;
  EXPECT_EQ(kit->GetPaintedPlayer(u"444444", 1, 1, u"404040")->ReadPixel(0, 0), Hex("444444"));
  kit->Clear();
  EXPECT_FALSE(kit->pixmap);
}

TEST_F(KitTest, ColourTables) {
  const char16_t* boots[] = {u"666666", u"FFFF00", u"4BD998", u"9900DE", u"FF9933",
                             u"0000FF", u"00FFFF", u"00FF00", u"FF0000", u"FFFFFF"};
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(TKit::GetBootColour(n), boots[n - 1]);
    EXPECT_EQ(TKit::GetBootColourInt(boots[n - 1]), n);
  }
  EXPECT_EQ(TKit::GetBootColour(0), u"");
  EXPECT_EQ(TKit::GetBootColour(11), u"");
  EXPECT_EQ(TKit::GetBootColourInt(u"123456"), 1);
  EXPECT_EQ(TKit::GetBootColourInt(u"ffff00"), 1);  // exact text only
  const char16_t* gloves[] = {u"404040", u"FFFFFF", u"2D00EA", u"EA0005"};
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(TKit::GetGloveColour(n), gloves[n - 1]);
    EXPECT_EQ(TKit::GetGloveColourInt(gloves[n - 1]), n);
  }
  EXPECT_EQ(TKit::GetGloveColour(5), u"");
  EXPECT_EQ(TKit::GetGloveColourInt(u"000000"), 1);
  EXPECT_EQ(TKit::GetHexSkinColour(4), u"7C3400");
  EXPECT_EQ(TKit::GetStringSkinCol(5), u"CSKIN_ASIAN");
  EXPECT_EQ(TKit::GetStringSkinCol(9), u"CSKIN_UNKNOWN:9");
  EXPECT_EQ(TKit::GetHexHairCol(7), u"D7A303");
  EXPECT_EQ(TKit::GetHexHairCol(8), u"404040");
  EXPECT_EQ(TKit::GetStringHairCol(6), u"CHAIR_LBROWN");
  EXPECT_EQ(TKit::GetStringHairCol(0), u"CHAIR_UNKNOWN:0");
  EXPECT_EQ(TKit::ColorInt(255, 255, 255, 255), -1);
  EXPECT_EQ(TKit::ColorInt(1, 2, 3, 0), 0x010203);
  // An unknown skin is a random one of the five.
  SeedRandom(11);
  int n = RandomInt(1, 5);
  SeedRandom(11);
  const char16_t* skins[] = {u"FFC28E", u"C47840", u"B75E23", u"7C3400", u"C6A754"};
  EXPECT_EQ(TKit::GetHexSkinColour(0), skins[n - 1]);
}

TEST_F(KitTest, RandomHairSuitsTheSkin) {
  for (int i = 0; i < 200; ++i) {
    String s2 = TKit::GetRandHexHairColour(2), s3 = TKit::GetRandHexHairColour(3);
    EXPECT_TRUE(s2 == u"404040" || s2 == u"5B2603" || s2 == u"E5E60E");
    EXPECT_TRUE(s3 == u"404040" || s3 == u"5B2603");
    EXPECT_EQ(TKit::GetRandHexHairColour(4), u"404040");
  }
  // Skin 1: one draw of 1..4, then the hair from 1..3 or 4..7.
  SeedRandom(3);
  int a = RandomInt(1, 4);
  int h = a <= 3 ? RandomInt(1, 3) : RandomInt(4, 7);
  SeedRandom(3);
  EXPECT_EQ(TKit::GetRandHexHairColour(1), TKit::GetHexHairCol(h));
}

TEST_F(KitTest, PlayerColoursClamp) {
  TPlayerColours c;
  EXPECT_EQ(c.skin, 2);
  EXPECT_EQ(c.hair, 1);
  EXPECT_EQ(c.boots, u"444444");
  c.SetSkin(9);
  c.SetHair(0);
  EXPECT_EQ(c.skin, 5);
  EXPECT_EQ(c.hair, 1);
  c.SetSkin(-3);
  c.SetHair(12);
  EXPECT_EQ(c.skin, 1);
  EXPECT_EQ(c.hair, 7);
}

// A player's frames are his painted sheet cut into cells, pixel for pixel and mask for mask,
// however the cells fall on the sheet: cells that do not fill it, a last column and row left
// over, half-clear texels, marker rows, and sheets without alpha.
TEST_F(KitTest, PaintedFramesAreThePaintedSheetCut) {
  struct Case {
    const char* name;
    int width, height, cellwidth, cellheight, cellcount;
    bool alpha;
    int sparse = 1;  // one pixel in so many is drawn at random, the rest one colour
    int colours = 0;  // past 0: the pixels take this many colours in turn instead
  };
  const Case cases[] = {
      {"cells fill the sheet", 8, 6, 2, 3, 8, true},
      {"a column and a row left over", 7, 5, 3, 2, 4, true},
      {"fewer cells than the sheet holds", 9, 4, 3, 2, 2, true},
      {"one pixel a cell", 5, 3, 1, 1, 15, true},
      {"a sheet without alpha", 6, 4, 2, 2, 6, false},
      // Rows of one colour with a few others anywhere, or none: the cut's box is found by
      // looking at several pixels at once.
      {"wide cells mostly one colour", 42, 12, 21, 4, 6, true, 16},
      // Cells large enough to be kept as their colours' numbers, unless they have too many.
      {"large cells of few colours", 40, 60, 20, 30, 4, true},
      {"large cells of 256 colours", 40, 60, 20, 30, 4, true, 1, 256},
      {"large cells of 257 colours", 40, 60, 20, 30, 4, true, 1, 257},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PixelBuffer sheet = CreatePixmap(c.width, c.height, c.alpha ? PF_RGBA8888 : PF_RGB888);
    uint32_t seed = 77;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        seed = seed * 1664525u + 1013904223u;
        if (c.colours > 0) {
          sheet->WritePixel(x, y, 0xFF100000u + uint32_t(y * c.width + x) % uint32_t(c.colours) * 7u);
          continue;
        }
        const uint32_t alpha = (seed >> 8) % 3 == 0 ? 0x40u : 0xFFu;
        uint32_t colour = Base(int(seed >> 12) % TKit::kBaseColours) & 0xFFFFFFu;
        if ((seed >> 20) % 7 == 0) colour = 0x123456u;  // no base colour
        if (c.sparse > 1 && (seed >> 24) % uint32_t(c.sparse) != 0) {
          sheet->WritePixel(x, y, 0xFF123456u);
          continue;
        }
        if (y == 1 && x == c.width - 2) colour = kPurple & 0xFFFFFFu;  // the rest of the row stays
        sheet->WritePixel(x, y, alpha << 24 | colour);
      }
    TKit kit = KitOn(sheet, "FF8800", "0000AA");
    SeedRandom(3);
    Image got = kit.GetPaintedPlayerImage(u"00FF00", 3, 2, u"2D00EA", c.cellwidth, c.cellheight, c.cellcount, 1);
    Image want = MakeAnimImage(kit.GetPaintedPlayer(u"00FF00", 3, 2, u"2D00EA"), c.cellwidth, c.cellheight, 0,
                               c.cellcount, 1);
    ASSERT_TRUE(got && want);
    ASSERT_EQ(got->frames.size(), want->frames.size());
    EXPECT_EQ(got->width, want->width);
    EXPECT_EQ(got->handlex, want->handlex);
    // Contacts test the cut's masks: a frame only tested for them is not painted.
    for (size_t f = 0; f < want->frames.size(); ++f) {
      SCOPED_TRACE(f);
      EXPECT_EQ(ImagesOverlap(got, 0, 0, int(f), 0, 1, 1, want, 0, 0, int(f), 0, 1, 1),
                want->frames[f].Empty() ? 0 : 1);
      // (A sheet without alpha is painted whole: the painting may cut the mask colour.)
      if (c.alpha) {
        EXPECT_FALSE(got->frames[f].pixmap) << "painted for a contact";
      }
    }
    for (size_t f = 0; f < want->frames.size(); ++f) {
      SCOPED_TRACE(f);
      TImageFrame &g = got->frames[f], &w = want->frames[f];
      // Read as a program reads an image's pixels (frames are painted on first use).
      EXPECT_EQ(LockImage(got, int(f))->pixels, w.Pixels()->pixels);
      EXPECT_EQ(g.mask, w.mask);
      EXPECT_EQ(std::vector<int>({g.boxx0, g.boxy0, g.boxx1, g.boxy1}),
                std::vector<int>({w.boxx0, w.boxy0, w.boxx1, w.boxy1}));
    }
    // A second player on the same cut sheet gets his own colours, not the first one's.
    Image other = kit.GetPaintedPlayerImage(u"FF0000", 1, 1, u"2D00EA", c.cellwidth, c.cellheight, c.cellcount, 1);
    Image otherwant = MakeAnimImage(kit.GetPaintedPlayer(u"FF0000", 1, 1, u"2D00EA"), c.cellwidth, c.cellheight, 0,
                                    c.cellcount, 1);
    ASSERT_TRUE(other && otherwant);
    for (size_t f = 0; f < otherwant->frames.size(); ++f)
      EXPECT_EQ(other->frames[f].Pixels()->pixels, otherwant->frames[f].Pixels()->pixels);
  }
}

// Paintings outlive the match that made them: painted alike again they are handed out with no
// frame painted twice; a kit, a sheet or cells that differ paint afresh; the random hair is
// drawn all the same; and a painting still held is never dropped, budget or not.
TEST_F(KitTest, PaintingsAreKeptForTheNextMatchWhileTheKitIsUnchanged) {
  PixelBuffer sheet = CreatePixmap(4, 2);
  for (int k = 0; k < 8; ++k) sheet->WritePixel(k % 4, k / 4, Base(k * 3 % TKit::kBaseColours));
  auto pixels = [](const Image& img) {
    std::vector<std::vector<uint8_t>> v;
    for (auto& f : img->frames) v.push_back(f.Pixels()->pixels);
    return v;
  };
  auto player = [&](const TKit& kit) { return kit.GetPaintedPlayerImage(u"FFFF00", 1, -1, u"2D00EA", 2, 1, 4, 1); };
  auto crowd = [&](const TKit& kit) { return kit.GetPaintedFanImage(2, -1, 2, 1, 4, 1); };
  struct Case {
    const char* what;
    std::function<Image(const TKit&)> paint;
    std::function<Image(const TKit&)> fresh;  // the same painting, never kept
  };
  const Case cases[] = {
      {"footballer", player,
       [](const TKit& kit) { return MakeAnimImage(kit.GetPaintedPlayer(u"FFFF00", 1, -1, u"2D00EA"), 2, 1, 0, 4, 1); }},
      {"crowd", crowd, [](const TKit& kit) { return MakeAnimImage(kit.GetPaintedFan(2, -1), 2, 1, 0, 4, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TKit::ForgetPaintings();
    TKit kit = KitOn(sheet);
    SeedRandom(5);
    Image first = c.paint(kit);
    const int32_t drawn = RandomState();
    ASSERT_TRUE(first);
    const auto painted = pixels(first);
    std::weak_ptr<TImage> held = first;
    first.reset();
    // The next match: the same kit on a sheet loaded again (a new buffer of the same pixels).
    const TPaintedKitStats before = TKit::GetPaintedKitStats();
    SeedRandom(5);
    Image again = c.paint(KitOn(CopyPixmap(sheet)));
    EXPECT_EQ(RandomState(), drawn);
    EXPECT_EQ(again, held.lock());
    EXPECT_EQ(pixels(again), painted);
    const TPaintedKitStats after = TKit::GetPaintedKitStats();
    EXPECT_EQ(after.paintings, before.paintings);
    EXPECT_EQ(after.frames, before.frames);
    EXPECT_EQ(after.reuses, before.reuses + 1);
    SeedRandom(5);
    EXPECT_EQ(pixels(c.fresh(kit)), painted);
    // A changed kit or sheet paints afresh, as a fresh painting of it.
    TKit changed = KitOn(sheet, "123456");
    SeedRandom(5);
    Image other = c.paint(changed);
    EXPECT_EQ(TKit::GetPaintedKitStats().paintings, after.paintings + 1);
    EXPECT_NE(pixels(other), painted);
    SeedRandom(5);
    EXPECT_EQ(pixels(other), pixels(c.fresh(changed)));
    PixelBuffer redrawn = CopyPixmap(sheet);
    redrawn->WritePixel(0, 0, Base(10));
    SeedRandom(5);
    EXPECT_NE(pixels(c.paint(KitOn(redrawn))), painted);
    // No budget: what nobody holds goes; what is held stays and is shared.
    TKit::SetPaintedKitBudget(0);
    EXPECT_EQ(TKit::GetPaintedKitStats().kept, 2u);
    SeedRandom(5);
    EXPECT_EQ(c.paint(kit), again);
    other.reset();
    SeedRandom(5);
    EXPECT_EQ(pixels(c.paint(changed)), pixels(c.fresh(changed)));
    TKit::SetPaintedKitBudget(budget);
  }
}

// A painting nobody draws (a match played without a screen) paints no pixels, yet its frames and
// masks are held: they count against the budget, so week after week of such matches, each painting
// other kits, keep no more than it allows.
TEST_F(KitTest, PaintingsNobodyDrawsStayWithinTheBudget) {
  PixelBuffer sheet = CreatePixmap(8, 8);
  for (int k = 0; k < 64; ++k) sheet->WritePixel(k % 8, k / 8, Base(k * 7 % TKit::kBaseColours));
  struct Case {
    const char* what;
    std::function<Image(const TKit&)> paint;
  };
  const Case cases[] = {
      {"footballer", [](const TKit& kit) { return kit.GetPaintedPlayerImage(u"FFFF00", 1, 2, u"2D00EA", 2, 2, 16, 1); }},
      {"crowd", [](const TKit& kit) { return kit.GetPaintedFanImage(2, 3, 2, 2, 16, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TKit::ForgetPaintings();
    auto kitnumber = [&](int i) {
      char shirt[8];
      std::snprintf(shirt, sizeof shirt, "%06X", 0x102030 + i * 0x010203);
      return KitOn(sheet, shirt);
    };
    ASSERT_TRUE(c.paint(kitnumber(0)));
    const TPaintedKitStats one = TKit::GetPaintedKitStats();
    EXPECT_EQ(one.kept, 1u);
    EXPECT_GT(one.bytes, 0u) << "an undrawn painting weighs nothing";
    TKit::SetPaintedKitBudget(3 * one.bytes);
    for (int i = 1; i < 40; ++i) ASSERT_TRUE(c.paint(kitnumber(i)));
    const TPaintedKitStats after = TKit::GetPaintedKitStats();
    EXPECT_EQ(after.paintings, one.paintings + 39);
    EXPECT_LE(after.bytes, 3 * one.bytes);
    EXPECT_EQ(after.kept, 3u);
    TKit::SetPaintedKitBudget(budget);
  }
}

// Frames are painted when first drawn or read. A drawn frame's texture holds its pixels, so the
// frame lets them go; read again (a new
// renderer, a lock), they are painted again as they were, with the base colours of the first
// painting and without counting a painting or a frame twice. Changed through a lock, they stay.
TEST_F(KitTest, APaintedFrameThatLetsItsPixelsGoIsPaintedAgainAlike) {
  PixelBuffer sheet = CreatePixmap(6, 2);
  for (int k = 0; k < 12; ++k) sheet->WritePixel(k % 6, k / 6, Base(k * 5 % TKit::kBaseColours));
  sheet->WritePixel(5, 1, Hex("123456", 0x80));
  struct Case {
    const char* what;
    std::function<Image(const TKit&)> paint;
  };
  const Case cases[] = {
      {"footballer", [](const TKit& kit) { return kit.GetPaintedPlayerImage(u"FFFF00", 1, 2, u"2D00EA", 2, 1, 6, 1); }},
      {"crowd", [](const TKit& kit) { return kit.GetPaintedFanImage(2, 3, 2, 1, 6, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TKit::ForgetPaintings();
    Image img = c.paint(KitOn(sheet, "FF8800", "0000AA"));
    ASSERT_TRUE(img);
    std::vector<std::vector<uint8_t>> first;
    for (TImageFrame& f : img->frames) {
      EXPECT_FALSE(f.pixmap) << "painted before it was drawn or read";
      first.push_back(f.Pixels()->pixels);
    }
    const TPaintedKitStats before = TKit::GetPaintedKitStats();
    // Other base colours since: the frames still show the painting they were.
    kitstate.basecolint[3] = TKit::ColorInt(1, 2, 3, 255);
    for (size_t f = 0; f < img->frames.size(); ++f) {
      SCOPED_TRACE(f);
      TImageFrame& frame = img->frames[f];
      const std::vector<uint64_t> mask = frame.mask;
      frame.LetPixelsGo();
      EXPECT_FALSE(frame.pixmap) << "kept its pixels";
      EXPECT_EQ(frame.Pixels()->pixels, first[f]);
      EXPECT_EQ(frame.mask, mask);
      frame.LetPixelsGo();
      EXPECT_EQ(frame.Pixels()->pixels, first[f]) << "painted again a second time";
    }
    const TPaintedKitStats after = TKit::GetPaintedKitStats();
    EXPECT_EQ(after.paintings, before.paintings);
    EXPECT_EQ(after.frames, before.frames);
    EXPECT_EQ(after.bytes, before.bytes);
    LockImage(img, 0)->ClearPixels(0xFF010203);
    UnlockImage(img, 0);
    img->frames[0].LetPixelsGo();
    EXPECT_EQ(img->frames[0].Pixels()->ReadPixel(0, 0), 0xFF010203u);
    kitstate.basecolint[3] = Base(3);
  }
  // Two crowds' frames asked for in turn, and a crowd painted where a forgotten one was: each
  // frame is its own crowd's.
  TKit::ForgetPaintings();
  const TKit home = KitOn(sheet, "FF8800", "0000AA"), away = KitOn(sheet, "00AAFF", "AA0000");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Image a = home.GetPaintedFanImage(2, 3, 2, 1, 6, 1), b = away.GetPaintedFanImage(2, 3, 2, 1, 6, 1);
    Image wanta = MakeAnimImage(home.GetPaintedFan(2, 3), 2, 1, 0, 6, 1);
    Image wantb = MakeAnimImage(away.GetPaintedFan(2, 3), 2, 1, 0, 6, 1);
    ASSERT_TRUE(a && b && wanta && wantb);
    for (size_t f = 0; f < 6; ++f) {
      EXPECT_EQ(a->frames[f].Pixels()->pixels, wanta->frames[f].Pixels()->pixels) << f;
      EXPECT_EQ(b->frames[f].Pixels()->pixels, wantb->frames[f].Pixels()->pixels) << f;
    }
    a.reset();
    b.reset();
    TKit::ForgetPaintings();
  }
}

// A sheet read from a file is let go once its frames are cut and read again when asked for: a
// frame painted after that is what it would have been. A file changed on disk since is a sheet of
// its own, and what was painted from the old one never takes the new pixels.
TEST_F(KitTest, ASheetReadFromAFileIsLetGoAndReadAgainAlike) {
  const std::string file = kv::test::ScratchDir("kit") + "/Sheet.png";
  const String path = FromUtf8(file);
  ASSERT_TRUE(SavePixmapPNG(SeededSheet(77), path));
  const auto paint = [](const TKit& kit) { return kit.GetPaintedPlayerImage(u"00FF00", 3, 2, u"2D00EA", 2, 3, 8, 1); };
  const auto whole = [](const TKit& kit) {
    return MakeAnimImage(kit.GetPaintedPlayer(u"00FF00", 3, 2, u"2D00EA"), 2, 3, 0, 8, 1);
  };
  TKit kit = KitOn(nullptr, "FF8800", "0000AA");
  kit.pixmap = TKitSheet::FromFile(path);
  ASSERT_TRUE(kit.pixmap);
  std::weak_ptr<const TPixmap> read = kit.pixmap.Get();
  Image got = paint(kit);
  ASSERT_TRUE(got);
  EXPECT_TRUE(read.expired()) << "the sheet is still held once its frames are cut";
  // The whole painting needs the sheet again: read anew, it paints what the held pixels paint.
  Image want = whole(kit), held = whole(KitOn(SeededSheet(77), "FF8800", "0000AA"));
  ASSERT_TRUE(want && held);
  std::vector<std::vector<uint8_t>> first;
  for (size_t f = 0; f < 8; ++f) {
    first.push_back(LockImage(got, int(f))->pixels);
    UnlockImage(got, int(f));
    EXPECT_EQ(first[f], want->frames[f].Pixels()->pixels) << f;
    EXPECT_EQ(first[f], held->frames[f].Pixels()->pixels) << f;
  }

  // Another cut, none of whose frames is read before the file changes: nothing draws here, so
  // its cells wait for a frame to be painted, and then the file no longer gives the sheet.
  OpenNullRenderer(64, 48);
  Image uncut = kit.GetPaintedPlayerImage(u"00FF00", 3, 2, u"2D00EA", 4, 3, 4, 1);
  ASSERT_TRUE(uncut);
  const std::vector<uint64_t> uncutmask = uncut->frames[1].mask;

  // The file written anew with other pixels.
  ASSERT_TRUE(SavePixmapPNG(SeededSheet(99), path));
  std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(5));
  const PixelBuffer clear = uncut->frames[1].Pixels();
  ASSERT_TRUE(clear);
  EXPECT_EQ(std::tie(clear->width, clear->height), std::make_tuple(4, 3));
  EXPECT_EQ(clear->pixels, std::vector<uint8_t>(4 * 3 * 4, 0)) << "a frame painted after its sheet changed is not clear";
  EXPECT_EQ(uncut->frames[1].mask, uncutmask);
  TKit changed = KitOn(nullptr, "FF8800", "0000AA");
  changed.pixmap = TKitSheet::FromFile(path);
  ASSERT_TRUE(changed.pixmap);
  EXPECT_FALSE(changed.pixmap.SameAs(kit.pixmap));
  Image fresh = paint(changed), freshwant = whole(KitOn(SeededSheet(99), "FF8800", "0000AA"));
  ASSERT_TRUE(fresh && freshwant);
  EXPECT_NE(fresh, got) << "the old sheet's painting handed out for the new file";
  bool differs = false;
  for (size_t f = 0; f < 8; ++f) {
    EXPECT_EQ(fresh->frames[f].Pixels()->pixels, freshwant->frames[f].Pixels()->pixels) << f;
    differs = differs || freshwant->frames[f].Pixels()->pixels != first[f];
  }
  EXPECT_TRUE(differs);
  // The old painting's frames let go and painted again are still the old sheet's; the old kit,
  // asked for its whole sheet, finds other pixels in the file and paints nothing.
  for (size_t f = 0; f < 8; ++f) {
    got->frames[f].LetPixelsGo();
    EXPECT_EQ(got->frames[f].Pixels()->pixels, first[f]) << f;
  }
  EXPECT_FALSE(kit.GetPaintedPlayer(u"00FF00", 3, 2, u"2D00EA"));
}

// A set-up over, the sheets' scans go; a new cut of the sheet and a whole painting made after
// that scan it again (read again from its file, let go since) and paint what they painted before.
TEST_F(KitTest, ASheetsScanLetGoIsMadeAgainAlike) {
  const std::string file = kv::test::ScratchDir("kitscan") + "/Sheet.png";
  ASSERT_TRUE(SavePixmapPNG(SeededSheet(23), FromUtf8(file)));
  TKit kit = KitOn(nullptr, "FF8800", "0000AA");
  kit.pixmap = TKitSheet::FromFile(FromUtf8(file));
  ASSERT_TRUE(kit.pixmap);
  const TKit held = KitOn(SeededSheet(23), "FF8800", "0000AA");
  const PixelBuffer whole = held.GetPaintedPlayer(u"00FF00", 3, 2, u"2D00EA");
  ASSERT_TRUE(whole);
  // Cut into 8 frames of 2 x 3, then into 4 of 4 x 3 (a cut not made before the scans went).
  struct Cut {
    int w, h, n;
  };
  for (const Cut cut : {Cut{2, 3, 8}, Cut{4, 3, 4}}) {
    SCOPED_TRACE(cut.w);
    Image got = kit.GetPaintedPlayerImage(u"00FF00", 3, 2, u"2D00EA", cut.w, cut.h, cut.n, 1);
    Image want = MakeAnimImage(whole, cut.w, cut.h, 0, cut.n, 1);
    ASSERT_TRUE(got && want);
    for (size_t f = 0; f < size_t(cut.n); ++f) EXPECT_EQ(got->frames[f].Pixels()->pixels, want->frames[f].Pixels()->pixels) << f;
    EXPECT_GT(TKit::GetPaintedKitStats().scanbytes, 0u);
    TKit::LetSheetScansGo();
    EXPECT_EQ(TKit::GetPaintedKitStats().scanbytes, 0u);
  }
  const PixelBuffer again = kit.GetPaintedPlayer(u"00FF00", 3, 2, u"2D00EA");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->pixels, whole->pixels);
}

// A process that draws nothing scans a sheet for its painting only when a frame is first painted,
// after the sheet was let go; one that draws scans it while cutting. Either way a frame's shape is
// the cut's at once, and its pixels are the whole painting's cut, for every player on the sheet.
TEST_F(KitTest, FramesPaintAlikeWhetherTheProcessDrawsOrNot) {
  for (const bool drawn : {false, true}) {
    SCOPED_TRACE(drawn ? "drawn" : "nothing drawn");
    TKit::ForgetPaintings();
    if (drawn) {
      ASSERT_TRUE(OpenWindow(u"Kickvale 5", 64, 48, false));
      ASSERT_TRUE(OpenRenderer(GetSDLWindow(), false));
    } else {
      OpenNullRenderer(64, 48);
    }
    const std::string file = kv::test::ScratchDir(drawn ? "kitdrawn" : "kitnull") + "/Sheet.png";
    ASSERT_TRUE(SavePixmapPNG(SeededSheet(41), FromUtf8(file)));
    TKit kit = KitOn(nullptr, "FF8800", "0000AA");
    kit.pixmap = TKitSheet::FromFile(FromUtf8(file));
    ASSERT_TRUE(kit.pixmap);
    std::weak_ptr<const TPixmap> read = kit.pixmap.Get();
    const TKit held = KitOn(SeededSheet(41), "FF8800", "0000AA");
    struct Look {
      const char16_t* boots;
      int skin, hair;
    };
    for (const Look look : {Look{u"00FF00", 3, 2}, Look{u"FF0000", 1, 4}}) {
      Image got = kit.GetPaintedPlayerImage(look.boots, look.skin, look.hair, u"2D00EA", 2, 3, 8, 1);
      Image want = MakeAnimImage(held.GetPaintedPlayer(look.boots, look.skin, look.hair, u"2D00EA"), 2, 3, 0, 8, 1);
      ASSERT_TRUE(got && want);
      EXPECT_TRUE(read.expired()) << "the sheet is still held once its frames are cut";
      for (size_t f = 0; f < 8; ++f) {
        EXPECT_FALSE(got->frames[f].pixmap) << "painted before it was drawn or read: " << f;
        EXPECT_EQ(got->frames[f].mask, want->frames[f].mask) << f;
        EXPECT_EQ(got->frames[f].Pixels()->pixels, want->frames[f].Pixels()->pixels) << f;
      }
    }
    if (drawn) {
      CloseRenderer();
      CloseWindow();
    }
  }
  TKit::ForgetPaintings();
}

// Crowds painted on one sheet read from a file share one cut of it: each keeps the masks and
// boxes of its own sheet, and its frames are its own painting, however the paintings interleave.
TEST_F(KitTest, CrowdsOnOneSheetShareItsCutAndKeepTheirOwnShapes) {
  const std::string dir = kv::test::ScratchDir("crowdcut");
  const String a = FromUtf8(dir + "/A.png"), b = FromUtf8(dir + "/B.png");
  ASSERT_TRUE(SavePixmapPNG(SeededSheet(5), a));
  ASSERT_TRUE(SavePixmapPNG(SeededSheet(6), b));
  TKit::ForgetPaintings();
  struct Case {
    const String* file;
    const char *shirt1, *shirt2;
  };
  const Case cases[] = {{&a, "FF8800", "0000AA"}, {&a, "00AAFF", "AA0000"}, {&b, "FF8800", "0000AA"}};
  std::vector<Image> kept;  // every painting held, so the sheets stay read
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(*c.file) + " " + c.shirt1);
    TKit kit = KitOn(nullptr, c.shirt1, c.shirt2);
    kit.pixmap = TKitSheet::FromFile(*c.file);
    ASSERT_TRUE(kit.pixmap);
    Image got = kit.GetPaintedFanImage(2, 3, 2, 3, 8, 1);
    Image want = MakeAnimImage(kit.GetPaintedFan(2, 3), 2, 3, 0, 8, 1);
    ASSERT_TRUE(got && want);
    ASSERT_EQ(got->frames.size(), want->frames.size());
    for (size_t f = 0; f < want->frames.size(); ++f) {
      SCOPED_TRACE(f);
      const TImageFrame& w = want->frames[f];
      TImageFrame& g = got->frames[f];
      EXPECT_EQ(g.mask, w.mask);
      EXPECT_EQ(std::tie(g.boxx0, g.boxy0, g.boxx1, g.boxy1), std::tie(w.boxx0, w.boxy0, w.boxx1, w.boxy1));
      EXPECT_EQ(g.Pixels()->pixels, w.pixmap->pixels);
    }
    kept.push_back(got);
  }
}
