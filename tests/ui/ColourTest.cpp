// Colour texts, the drawing style, the palette and the generated interface images.
#include <gtest/gtest.h>

#include "TestSupport.h"

#include <filesystem>

#include "core/Random.h"
#include "platform/Graphics.h"
#include "platform/Window.h"
#include "ui/Colour.h"

namespace kv {
namespace {

TEST(Colour, HexToRGBAndBack) {
  // Texts longer than six characters lose their first three, and missing digits read as 0:
  // "#FF8000" leaves "8000", so red is 0x80 = 128 and the rest 0.
  struct Case { const char* hex; int r, g, b; } cases[] = {
      {"FF8000", 255, 128, 0},
      {"ff8000", 255, 128, 0},
      {"$00FF8000", 255, 128, 0},   // three prefix characters dropped
      {"#00FF8000", 255, 128, 0},
      {"0000FF", 0, 0, 255},
      {"FF80001", 0, 1, 0},         // seven characters: the first three go
      {"GG1234", 0, 18, 52},        // no hex digits read as 0
      {"#FF8000", 128, 0, 0},       // a one-character prefix is not special
  };
  for (const Case& c : cases) {
    // -1 is no colour value, so a component left unwritten shows up as a failure.
    int r = -1, g = -1, b = -1;
    HexToRGB(S(c.hex), r, g, b);
    EXPECT_EQ(r, c.r) << c.hex;
    EXPECT_EQ(g, c.g) << c.hex;
    EXPECT_EQ(b, c.b) << c.hex;
  }
  int r = 7, g = 8, b = 9;
  HexToRGB(S("FF80"), r, g, b);
  HexToRGB(S("FF800"), r, g, b);
  HexToRGB(S(""), r, g, b);
  EXPECT_EQ(r + g + b, 7 + 8 + 9) << "five characters or fewer write nothing";

  EXPECT_EQ(RGBToHex(255, 128, 0), S("FF8000"));
  EXPECT_EQ(RGBToHex(0, 10, 171), S("000AAB"));
  // 256 is 0x100 and keeps 00; 511 is 0x1FF and keeps FF, as does -1.
  EXPECT_EQ(RGBToHex(256, 511, -1), S("00FFFF")) << "only the low byte stays";
}

TEST(Colour, PackShadeAndPalette) {
  EXPECT_EQ(PackARGB(255, 128, 0, 255), (int32_t)0xFFFF8000u);
  EXPECT_EQ(PackARGB(1, 2, 3, 0), 0x010203);
  // Green sits eight bits up, so 256 spills over into red's lowest bit.
  EXPECT_EQ(PackARGB(0, 256, 0, 0), 0x010000) << "arguments are not masked";

  // The amount is added to each component and held to 0..255: 255 + 20 stays 255, 128 + 20 = 148
  // is 94, 0 + 20 is 14. Below, 16 - 32 stops at 0.
  EXPECT_EQ(ShadeHex(S("FF8000"), 20), S("FF9414"));
  EXPECT_EQ(ShadeHex(S("101010"), -32), S("000000"));
  EXPECT_EQ(ShadeHex(S("FF80"), 16), S("101010")) << "a short text shades black";

  EXPECT_EQ(GetColourHex(0), S("000000"));
  EXPECT_EQ(GetColourHex(12), S("FCDB00"));
  EXPECT_EQ(GetColourHex(16), S("800000"));
  // Indices 0 to 16 name colours and -1 asks for a random one; the others tried here give an empty
  // text.
  EXPECT_EQ(GetColourHex(17), S(""));
  EXPECT_EQ(GetColourHex(-2), S(""));
  SeedRandom(99);
  for (int i = 0; i < 50; ++i) {
    int idx = GetColourIndex(GetColourHex(-1));
    EXPECT_GE(idx, 0);
    // Random picks come from 0 to 12 only, though the palette goes on to 16.
    EXPECT_LE(idx, 12);
  }
  // The random pick is one draw of the one generator.
  SeedRandom(5);
  String pick = GetColourHex(-1);
  SeedRandom(5);
  EXPECT_EQ(pick, GetColourHex(RandomInt(0, 12)));

  EXPECT_EQ(GetColourIndex(S("800000")), 16);
  // An unknown text gives 0, which is also black's index, so the result alone cannot tell the two
  // apart.
  EXPECT_EQ(GetColourIndex(S("ff0000")), 0) << "matching is exact";
  EXPECT_EQ(GetColourIndex(S("FF0000")), 2);
  EXPECT_EQ(GetColourIndex(S("123456")), 0);
  EXPECT_EQ(GetColourGreen(), S("00FF00"));
  EXPECT_EQ(GetColourWhite(7), S("FFFFFF"));
}

TEST(Colour, DrawStyleSetsTheWholeState) {
  SetDrawStyle(S("FF8000"), 2.5f, 0.25f, 45, LIGHTBLEND);
  int r, g, b;
  GetColour(r, g, b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 128);
  EXPECT_EQ(b, 0);
  float sx, sy;
  GetScale(sx, sy);
  // One scale argument sets both axes. 2.5 and 0.25 are exact in binary, so the floats can be
  // compared for equality.
  EXPECT_EQ(sx, 2.5f);
  EXPECT_EQ(sy, 2.5f);
  EXPECT_EQ(GetAlpha(), 0.25f);
  EXPECT_EQ(GetRotation(), 45);
  EXPECT_EQ(GetBlend(), LIGHTBLEND);
  // A short colour text keeps the colour; the rest still changes.
  SetDrawStyle(S("FFF"), 1, 1, 0, ALPHABLEND);
  GetColour(r, g, b);
  EXPECT_EQ(g, 128);
  EXPECT_EQ(GetBlend(), ALPHABLEND);
  SetColourHex(S("$000A0B0C"));
  GetColour(r, g, b);
  // Two decimal digits for each component: 10, 11 and 12 read as 101112, with the "$00" prefix
  // dropped.
  EXPECT_EQ(r * 10000 + g * 100 + b, 101112);
  // The drawing state outlives the test, so it is put back for whichever test runs next.
  ResetDrawState();
}

// Colours set again and again, in turns of more of them than are remembered, each time the
// colour the text says; a short text in between keeps the colour.
TEST(DrawStyle, ColourTextsSetInTurnsEachGiveTheirColour) {
  const struct {
    const char* hex;
    int r, g, b;
  } turns[] = {{"FFFFFF", 255, 255, 255}, {"000000", 0, 0, 0},     {"FF8000", 255, 128, 0},
               {"$00102030", 16, 32, 48}, {"0A0B0C", 10, 11, 12},  {"FFFFFF", 255, 255, 255},
               {"123456", 18, 52, 86},    {"000000", 0, 0, 0},     {"FF8000", 255, 128, 0},
               {"0a0b0c", 10, 11, 12},    {"$00102030", 16, 32, 48}, {"FFFFFF", 255, 255, 255}};
  // The later rounds meet texts that were set before, with others in between. "0A0B0C" and
  // "0a0b0c" are different texts for one colour.
  for (int round = 0; round < 3; ++round)
    for (const auto& t : turns) {
      SCOPED_TRACE(t.hex);
      SetColourHex(S(t.hex));
      SetColourHex(S("F0"));
      int r = -1, g = -1, b = -1;
      GetColour(r, g, b);
      // Three decimal digits for each component keep them apart in one number: FF8000 gives
      // 255128000.
      EXPECT_EQ(r * 1000000 + g * 1000 + b, t.r * 1000000 + t.g * 1000 + t.b);
    }
  ResetDrawState();
}

// The pixel reads as ARGB: shifting right by 24 leaves the alpha, and masking with 255 leaves the
// blue.
uint32_t Px(const Image& img, int x, int y) { return LockImage(img)->ReadPixel(x, y); }

TEST(GadgetImage, GreyGradientAndRoundedCorners) {
  // A side below 12 gives no image; 12 by 12 is the smallest accepted here.
  EXPECT_FALSE(CreateGadgetImage(11, 40, 1, 0));
  EXPECT_FALSE(CreateGadgetImage(40, 11, 1, 0));
  EXPECT_TRUE(CreateGadgetImage(12, 12, 1, 0));

  // The grey falls 96 levels over the height, so 96 rows make it exactly one level a row.
  Image img = CreateGadgetImage(100, 96, 0, 0);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->flags, MASKEDIMAGE | FILTEREDIMAGE);
  EXPECT_EQ(Px(img, 0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(Px(img, 50, 95), 0xFFA0A0A0u);  // 160
  EXPECT_EQ(Px(img, 99, 48), 0xFFCFCFCFu);  // 255 - 48

  Image split = CreateGadgetImage(100, 96, 0, 1);
  EXPECT_EQ(Px(split, 0, 47), 0xFFD0D0D0u);  // 255 - 47
  // In the split style the lower half starts ten levels darker, at row 48 of 96.
  EXPECT_EQ(Px(split, 0, 48), 0xFFC5C5C5u);  // 245 - 48
  // Uneven steps truncate: h = 40 gives 2.4 levels a row.
  Image forty = CreateGadgetImage(20, 40, 0, 0);
  EXPECT_EQ(Px(forty, 10, 3) & 255, 247u);  // 255 - 7.2

  Image tl = CreateGadgetImage(100, 40, 6, 0);
  EXPECT_EQ(Px(tl, 0, 0) >> 24, 0u);
  EXPECT_EQ(Px(tl, 99, 0) >> 24, 255u);
  // The corner's edge is soft: alpha is 0 at the very corner, 64 at (1,2) and 128 at (0,4).
  EXPECT_EQ(Px(tl, 0, 4) >> 24, 128u);
  EXPECT_EQ(Px(tl, 1, 2) >> 24, 64u);
  EXPECT_EQ(Px(tl, 0, 5) & 0xFFFFFF, Px(tl, 50, 5) & 0xFFFFFF) << "corners keep their grey";

  // Style 1 rounds all corners, 2 to 5 one side's pair, 6 to 9 a single corner; 0 and 10 round
  // none.
  struct Case { int style; bool tl, tr, bl, br; } cases[] = {
      {1, 1, 1, 1, 1}, {2, 1, 1, 0, 0}, {3, 0, 0, 1, 1}, {4, 1, 0, 1, 0}, {5, 0, 1, 0, 1},
      {6, 1, 0, 0, 0}, {7, 0, 1, 0, 0}, {8, 0, 0, 0, 1}, {9, 0, 0, 1, 0}, {0, 0, 0, 0, 0}, {10, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Image i = CreateGadgetImage(30, 20, c.style, 0);
    EXPECT_EQ(Px(i, 0, 0) >> 24, c.tl ? 0u : 255u) << c.style;
    EXPECT_EQ(Px(i, 29, 0) >> 24, c.tr ? 0u : 255u) << c.style;
    EXPECT_EQ(Px(i, 0, 19) >> 24, c.bl ? 0u : 255u) << c.style;
    EXPECT_EQ(Px(i, 29, 19) >> 24, c.br ? 0u : 255u) << c.style;
    // The mirrored mask: one in from the corner along the edge is still clear.
    EXPECT_EQ(Px(i, 28, 19 - 2) >> 24, c.br ? 64u : 255u) << c.style;
  }
}

TEST(GadgetImage, GreyscaleAndResize) {
  PixelBuffer p = CreatePixmap(2, 1, PF_RGBA8888);
  p->WritePixel(0, 0, 0x80FF0000);
  p->WritePixel(1, 0, 0xFF0A141E);
  // The conversion works in place, so a caller that still needs the colours must keep a copy.
  Image grey = MakeGreyscaleImage(p);
  ASSERT_TRUE(grey);
  // The buffer itself turned grey and lost its alpha.
  EXPECT_EQ(p->format, PF_RGB888);
  EXPECT_EQ(p->ReadPixel(0, 0), 0xFF4C4C4Cu);  // 0.299 * 255 = 76.2
  EXPECT_EQ(p->ReadPixel(1, 0), 0xFF121212u);  // 2.99 + 11.74 + 3.42 = 18.15
  EXPECT_EQ(Px(grey, 0, 0), 0xFF4C4C4Cu);
  EXPECT_FALSE(MakeGreyscaleImage(nullptr));

  Image src = CreateGadgetImage(40, 20, 0, 0);
  Image small = ResizeImage(src, 10, 5);
  ASSERT_TRUE(small);
  EXPECT_EQ(ImageWidth(small), 10);
  EXPECT_EQ(ImageHeight(small), 5);
  EXPECT_EQ(ImageWidth(src), 40) << "the source is unchanged";
  // The source darkens downwards, and the shrunken image must keep that order; the exact greys are
  // left open.
  EXPECT_GT(Px(small, 0, 0) & 255, Px(small, 0, 4) & 255);
  EXPECT_FALSE(ResizeImage(nullptr, 10, 10));
  EXPECT_FALSE(ResizeImage(src, 0, 10));
}

// Each test gets a fresh 200 x 150 window cleared to black. A black pixel therefore means nothing
// was drawn there, and a red one marks a tile's top-left corner.
class Tiling : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(OpenWindow(S("tiles"), 200, 150, false));
    ASSERT_TRUE(OpenRenderer(GetSDLWindow(), false));
    ResetDrawState();
    // Drawn 1:1 in this window, whatever layout size an earlier test left behind.
    SetVirtualResolution(0, 0);
    SetClsColour(0, 0, 0);
    Cls();
    // A 10 x 10 tile, grey with a red top-left texel.
    PixelBuffer p = CreatePixmap(10, 10, PF_RGB888);
    p->ClearPixels(0xFF808080);
    p->WritePixel(0, 0, 0xFFFF0000);
    tile = MakeImage(p, 0);
  }
  void TearDown() override {
    ResetDrawState();
    // The renderer was opened on the window, so it closes first.
    CloseRenderer();
    CloseWindow();
  }
  bool Red(const PixelBuffer& s, int x, int y) { return s->ReadPixel(x, y) == 0xFFFF0000u; }
  bool Black(const PixelBuffer& s, int x, int y) { return s->ReadPixel(x, y) == 0xFF000000u; }
  Image tile;
};

TEST_F(Tiling, CoversTheViewportInStepWithTheAnchor) {
  SetViewport(20, 10, 100, 80);
  TileImageScaled(tile, 3, 4, 0);
  PixelBuffer s = GrabPixmap(0, 0, 200, 150);
  std::filesystem::create_directories(test::OutputDir() / "screenshots");
  SavePixmapPNG(s, FromUtf8((test::OutputDir() / "screenshots" / "tiles.png").string()));
  for (int y = 10; y < 90; ++y)
    for (int x = 20; x < 120; ++x) ASSERT_FALSE(Black(s, x, y)) << x << "," << y;
  EXPECT_TRUE(Black(s, 19, 50));
  EXPECT_TRUE(Black(s, 120, 50));
  // The anchor counts from the viewport's corner: 20 + 3 = 23 and 10 + 4 = 14. Nine tiles right
  // and seven down give (113, 84).
  EXPECT_TRUE(Red(s, 23, 14));
  EXPECT_TRUE(Red(s, 113, 84));
  EXPECT_FALSE(Red(s, 24, 14));
  float ox, oy;
  GetOrigin(ox, oy);
  EXPECT_EQ(ox, 0);
}

TEST_F(Tiling, ScrolledOriginAndScaleKeepTheGrid) {
  SetViewport(0, 0, 200, 150);
  SetOrigin(27, -5);
  SetScale(2, 2);
  TileImageScaled(tile, 0, 0, 0);
  float ox, oy;
  GetOrigin(ox, oy);
  EXPECT_EQ(ox, 27) << "the origin comes back";
  // Tiling left the scrolled origin in place, so it is cleared before the grab.
  SetOrigin(0, 0);
  PixelBuffer s = GrabPixmap(0, 0, 200, 150);
  // Tiles of 20 anchored at x = 27 mod 20 = 7, y = -5 mod 20 = -5 (a whole tile, 15).
  EXPECT_TRUE(Red(s, 7, 15));
  // At scale 2 the red texel covers 2 x 2 pixels, x 7 to 8 and y 15 to 16, so x = 9 is grey again.
  EXPECT_TRUE(Red(s, 8, 16));
  EXPECT_TRUE(Red(s, 187, 135));
  EXPECT_FALSE(Red(s, 9, 15));
  for (int x = 0; x < 200; ++x) ASSERT_FALSE(Black(s, x, 0)) << x;
}

TEST_F(Tiling, AnchorWholeTilesBehindCoversTheFirstColumn) {
  // Anchored a whole number of tiles before the first tile position, the first column of the
  // viewport must still be covered.
  SetViewport(0, 0, 200, 150);
  // Tiles of 10 start at -19, -9, 1 and so on: the one at -9 has to cover column 0, and the next
  // puts its red texel at 1.
  TileImageScaled(tile, -19, -19, 0);
  PixelBuffer s = GrabPixmap(0, 0, 200, 150);
  for (int y = 0; y < 150; ++y) ASSERT_FALSE(Black(s, 0, y)) << y;
  for (int x = 0; x < 200; ++x) ASSERT_FALSE(Black(s, x, 0)) << x;
  EXPECT_TRUE(Red(s, 1, 1));
}

TEST_F(Tiling, NothingToTile) {
  SetViewport(0, 0, 200, 150);
  TileImageScaled(nullptr, 0, 0, 0);
  SetScale(0, 1);
  TileImageScaled(tile, 0, 0, 0);  // would never reach the edge: draws nothing
  SetScale(1, 1);
  // Still the black of SetUp's Cls, so neither call drew over this pixel.
  EXPECT_TRUE(Black(GrabPixmap(0, 0, 200, 150), 5, 5));
}

}  // namespace
}  // namespace kv
