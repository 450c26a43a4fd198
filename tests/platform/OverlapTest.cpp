// The pixel-accurate overlap of two placed images, built from synthetic masks.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/Overlap.h"

namespace kv {
namespace {

// An image from a picture of characters: '#' solid, '.' empty, 'a' alpha 127, 'A' alpha 128.
Image Picture(std::initializer_list<const char*> rows, float hx = 0, float hy = 0) {
  int h = (int)rows.size(), w = (int)std::strlen(*rows.begin());
  PixelBuffer pm = CreatePixmap(w, h, PF_RGBA8888);
  int y = 0;
  for (const char* row : rows) {
    for (int x = 0; x < w; ++x) {
      uint32_t a = row[x] == '#' ? 255 : row[x] == 'A' ? 128 : row[x] == 'a' ? 127 : 0;
      pm->WritePixel(x, y, a << 24 | 0xFFFFFF);
    }
    ++y;
  }
  Image img = MakeImage(pm, 0);
  SetImageHandle(img, hx, hy);
  return img;
}

Image Square(int side, uint32_t alpha = 255) {
  PixelBuffer pm = CreatePixmap(side, side, PF_RGBA8888);
  pm->ClearPixels(alpha << 24 | 0x336699);
  return MakeImage(pm, 0);
}

Image Dot() { return Square(1); }

// Overlap with both images unrotated at scale 1.
int Plain(const Image& a, float ax, float ay, const Image& b, float bx, float by) {
  return ImagesOverlap(a, ax, ay, 0, 0, 1, 1, b, bx, by, 0, 0, 1, 1);
}

TEST(Overlap, SquaresMeetOnlyWhenTheyShareAPixel) {
  Image a = Square(10), b = Square(10);
  struct Case { float bx, by; int want; const char* what; } cases[] = {
      {9, 0, 1, "one shared column"},
      {9, 9, 1, "one shared corner pixel"},
      {10, 0, 0, "edge to edge, no shared pixel"},
      {11, 0, 0, "one pixel apart"},
      {0, 10, 0, "edge to edge below"},
      {-9, -9, 1, "corner from above left"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Plain(a, 0, 0, b, c.bx, c.by), c.want) << c.what;
    EXPECT_EQ(Plain(b, c.bx, c.by, a, 0, 0), c.want) << c.what << " (swapped)";
  }
}

TEST(Overlap, NegativeScaleMirrorsAboutTheHandle) {
  // Only the first column is solid; mirrored, it lies just left of the handle.
  Image bar = Picture({"#...", "#...", "#...", "#..."});
  Image dot = Dot();
  EXPECT_EQ(ImagesOverlap(bar, 20, 0, 0, 0, 1, 1, dot, 20, 2, 0, 0, 1, 1), 1);
  EXPECT_EQ(ImagesOverlap(bar, 20, 0, 0, 0, -1, 1, dot, 20, 2, 0, 0, 1, 1), 0);
  EXPECT_EQ(ImagesOverlap(bar, 20, 0, 0, 0, -1, 1, dot, 19, 2, 0, 0, 1, 1), 1);
  // Mirrored vertically only: the column now runs upwards from the handle.
  EXPECT_EQ(ImagesOverlap(bar, 20, 10, 0, 0, 1, -1, dot, 20, 7, 0, 0, 1, 1), 1);
  EXPECT_EQ(ImagesOverlap(bar, 20, 10, 0, 0, 1, -1, dot, 20, 11, 0, 0, 1, 1), 0);
  // With the handle at the centre, mirroring keeps the image in place but swaps its sides.
  SetImageHandle(bar, 2, 2);
  EXPECT_EQ(ImagesOverlap(bar, 20, 20, 0, 0, 1, 1, dot, 18, 20, 0, 0, 1, 1), 1);
  EXPECT_EQ(ImagesOverlap(bar, 20, 20, 0, 0, -1, 1, dot, 18, 20, 0, 0, 1, 1), 0);
  EXPECT_EQ(ImagesOverlap(bar, 20, 20, 0, 0, -1, 1, dot, 21, 20, 0, 0, 1, 1), 1);
}

TEST(Overlap, LShapeTurnedAQuarterClockwise) {
  Image ell = Picture({"#...", "#...", "#...", "####"});
  Image dot = Dot();
  struct Case { float rot, dx, dy; int want; } cases[] = {
      {0, 0, 2, 1},   {0, 2, 3, 1},   {0, 2, 1, 0},
      // Turned 90 degrees about (0, 0): the upright bar lies along y = 0 to the left,
      // the foot runs down at x = -4.
      {90, -2, 0, 1}, {90, -4, 2, 1}, {90, 0, 2, 0}, {90, 2, 3, 0},
      {-270, -2, 0, 1}, {450, -4, 2, 1},
      {180, -1, -2, 1}, {180, -3, -4, 1}, {180, 0, 2, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ImagesOverlap(ell, 0, 0, 0, c.rot, 1, 1, dot, c.dx, c.dy, 0, 0, 1, 1), c.want)
        << "rotation " << c.rot << " dot " << c.dx << "," << c.dy;
}

TEST(Overlap, AnyAngleAndScale) {
  Image bar = Picture({"####################", "####################"});
  Image dot = Dot();
  // 45 degrees about the left end: the bar's middle passes near (6, 7).
  EXPECT_EQ(ImagesOverlap(bar, 0, 0, 0, 45, 1, 1, dot, 6, 7, 0, 0, 1, 1), 1);
  EXPECT_EQ(ImagesOverlap(bar, 0, 0, 0, 0, 1, 1, dot, 6, 7, 0, 0, 1, 1), 0);
  // A dot scaled up reaches from afar.
  EXPECT_EQ(ImagesOverlap(dot, 0, 5, 0, 0, 6, 6, bar, 5, 10, 0, 0, 1, 1), 1);
  EXPECT_EQ(ImagesOverlap(dot, 0, 5, 0, 0, 4, 4, bar, 5, 10, 0, 0, 1, 1), 0);
  // A shrunk image whose texels are a quarter pixel still meets what lies under them.
  Image column = Picture({"....#...", "....#...", "....#...", "....#..."});
  EXPECT_EQ(ImagesOverlap(column, 0, 0, 0, 0, 0.25f, 0.25f, dot, 1, 0, 0, 0, 1, 1), 1);
  EXPECT_EQ(ImagesOverlap(column, 0, 0, 0, 0, 0.25f, 0.25f, dot, 0, 0, 0, 0, 1, 1), 0);
  // A zero scale has no area.
  EXPECT_EQ(ImagesOverlap(dot, 0, 0, 0, 0, 0, 1, dot, 0, 0, 0, 0, 1, 1), 0);
}

TEST(Overlap, TexelCountsFromAlpha128) {
  Image solid = Square(4);
  EXPECT_EQ(Plain(Picture({"a"}), 1, 1, solid, 0, 0), 0);
  EXPECT_EQ(Plain(Picture({"A"}), 1, 1, solid, 0, 0), 1);
  EXPECT_EQ(Plain(Square(4, 127), 0, 0, solid, 0, 0), 0);
  // Only the solid texel of a mixed picture counts.
  Image mixed = Picture({"a.", ".A"});
  EXPECT_EQ(Plain(mixed, 0, 0, Dot(), 0, 0), 0);
  EXPECT_EQ(Plain(mixed, 0, 0, Dot(), 1, 1), 1);
}

TEST(Overlap, HandleOffsetMovesTheImage) {
  Image a = Square(10), dot = Dot();
  EXPECT_EQ(Plain(a, 10, 10, dot, 5, 5), 0);
  EXPECT_EQ(Plain(a, 10, 10, dot, 19, 19), 1);
  SetImageHandle(a, 5, 5);
  EXPECT_EQ(Plain(a, 10, 10, dot, 5, 5), 1);
  EXPECT_EQ(Plain(a, 10, 10, dot, 15, 15), 0);
  EXPECT_EQ(Plain(a, 10, 10, dot, 14, 14), 1);
  // A negative handle (glyph offsets use them) puts the picture right of and below the point.
  SetImageHandle(a, -3, -3);
  EXPECT_EQ(Plain(a, 0, 0, dot, 2, 2), 0);
  EXPECT_EQ(Plain(a, 0, 0, dot, 3, 3), 1);
}

TEST(Overlap, ImageWithoutAlphaCountsWhole) {
  // Black and the mask colour, no alpha channel.
  PixelBuffer rgb = CreatePixmap(2, 1, PF_RGB888);
  rgb->WritePixel(0, 0, 0xFF000000);
  rgb->WritePixel(1, 0, 0xFF08846B);
  Image whole = MakeImage(rgb, 0);
  EXPECT_EQ(Plain(whole, 0, 0, Dot(), 0, 0), 1);
  EXPECT_EQ(Plain(whole, 0, 0, Dot(), 1, 0), 1);
  // Masked, the texel of the mask colour is empty.
  Image masked = MakeImage(rgb, MASKEDIMAGE);
  EXPECT_EQ(Plain(masked, 0, 0, Dot(), 0, 0), 1);
  EXPECT_EQ(Plain(masked, 0, 0, Dot(), 1, 0), 0);
  Image automatic = MakeImage(rgb, AUTOIMAGEFLAGS);
  EXPECT_EQ(Plain(automatic, 0, 0, Dot(), 1, 0), 0);
}

TEST(Overlap, NothingToMeetGivesZero) {
  Image a = Square(8), b = Square(8);
  PixelBuffer strip = CreatePixmap(16, 8, PF_RGBA8888);
  strip->ClearPixels(0xFFFFFFFF);
  Image anim = MakeAnimImage(strip, 8, 8, 0, 2, 0);
  ASSERT_EQ(ImageFrames(anim), 2);
  EXPECT_EQ(ImagesOverlap(anim, 0, 0, 1, 0, 1, 1, b, 0, 0, 0, 0, 1, 1), 1);
  EXPECT_EQ(ImagesOverlap(anim, 0, 0, 2, 0, 1, 1, b, 0, 0, 0, 0, 1, 1), 0);
  EXPECT_EQ(ImagesOverlap(a, 0, 0, -1, 0, 1, 1, b, 0, 0, 0, 0, 1, 1), 0);
  EXPECT_EQ(ImagesOverlap(a, 0, 0, 0, 0, 1, 1, b, 0, 0, -1, 0, 1, 1), 0);
  EXPECT_EQ(ImagesOverlap(nullptr, 0, 0, 0, 0, 1, 1, b, 0, 0, 0, 0, 1, 1), 0);
  EXPECT_EQ(ImagesOverlap(a, 0, 0, 0, 0, 1, 1, nullptr, 0, 0, 0, 0, 1, 1), 0);
  EXPECT_EQ(ImagesOverlap(a, 0, 0, 0, 0, 1, 1, Square(8, 0), 0, 0, 0, 0, 1, 1), 0);
}

TEST(Overlap, EditedPixelsTakeEffectOnUnlock) {
  Image a = Square(4, 0), dot = Dot();
  EXPECT_EQ(Plain(a, 0, 0, dot, 2, 1), 0);
  LockImage(a)->WritePixel(2, 1, 0xFFFFFFFF);
  UnlockImage(a);
  EXPECT_EQ(Plain(a, 0, 0, dot, 2, 1), 1);
  EXPECT_EQ(Plain(a, 0, 0, dot, 1, 1), 0);
}

}  // namespace
}  // namespace kv
