#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "MatchTestSupport.h"
#include "match/DrawOb.h"
#include "match/DrawTarget.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Window.h"
#include "platform/Image.h"

using namespace kv;

// Counts heap allocations while armed, to hold the draw list and the footballers' step to
// "nothing per frame" (the footballer tests arm it too).
std::atomic<bool> countallocs{false};
std::atomic<long> allocs{0};
void* operator new(std::size_t n) {
  if (countallocs) ++allocs;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// The pair above and below replaces the global allocator, so free matches malloc here; the
// compiler sees only operator new and free and would warn of a mismatch that is not there.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The library's own nothrow requests (a stable sort's buffer) must come from the same heap as the
// deletes above, or a checking allocator sees memory freed through another family.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (countallocs) ++allocs;
  return std::malloc(n ? n : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// Writes every call as one line of text.
class Recorder : public TDrawTarget {
 public:
  std::vector<std::string> calls;
  void SetBlend(int b) override { Add("blend " + std::to_string(b)); }
  void SetScale(float sx, float sy) override { Add("scale " + F(sx) + " " + F(sy)); }
  void SetColourHex(const String& hex) override { Add("colour " + ToUtf8(hex)); }
  void SetColour(int r, int g, int b) override {
    Add("rgb " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b));
  }
  void SetRotation(float d) override { Add("rot " + F(d)); }
  void SetAlpha(float a) override { Add("alpha " + F(a)); }
  void SetLineWidth(float w) override { Add("width " + F(w)); }
  void DrawImage(const Image& img, float x, float y, int frame) override {
    Add("image " + Name(img) + " " + F(x) + " " + F(y) + " f" + std::to_string(frame));
  }
  void DrawImageRect(const Image& img, float x, float y, float w, float h, int frame) override {
    Add("rect " + Name(img) + " " + F(x) + " " + F(y) + " " + F(w) + " " + F(h) + " f" +
        std::to_string(frame));
  }
  void DrawLine(float x1, float y1, float x2, float y2) override {
    Add("line " + F(x1) + " " + F(y1) + " " + F(x2) + " " + F(y2));
  }
  void DrawMyText(const String& txt, float x, float y, int ha, int va, float scale, float alpha,
                  const String& col, int font) override {
    Add("text " + ToUtf8(txt) + " " + F(x) + " " + F(y) + " " + std::to_string(ha) +
        std::to_string(va) + " " + F(scale) + " " + F(alpha) + " " + ToUtf8(col) + " " +
        std::to_string(font));
  }
  // Only the draws, in order.
  std::vector<std::string> Draws() const {
    std::vector<std::string> d;
    for (const auto& c : calls)
      if (c.rfind("image", 0) == 0 || c.rfind("rect", 0) == 0 || c.rfind("line", 0) == 0 ||
          c.rfind("text", 0) == 0)
        d.push_back(c);
    return d;
  }
  std::vector<Image> names;
  bool pixels = true;
  bool MakesPixels() const override { return pixels; }

 private:
  void Add(std::string s) { calls.push_back(std::move(s)); }
  static std::string F(float v) {
    char b[32];
    snprintf(b, sizeof b, "%g", v);
    return b;
  }
  std::string Name(const Image& img) const { return std::to_string(img->width); }
};

// Images told apart by their width.
Image Img(int id) {
  auto i = std::make_shared<TImage>();
  i->width = id;
  return i;
}

void Add(const Image& img, float x, float y, float z, int level) {
  TDrawOb::AddDrawOb({.img = img, .x = x, .y = y, .z = z, .level = level, .alph = 1, .col = u"FFFFFF",
      .sclx = 1, .scly = 1, .blend = 3});
}

class DrawObTest : public ::testing::Test {
 protected:
  void SetUp() override { TDrawOb::ClearAll(); }
  void TearDown() override { TDrawOb::ClearAll(); }
};

}  // namespace

TEST_F(DrawObTest, DrawsByLevelThenGroundYThenHeightThenQueueOrder) {
  Add(Img(1), 0, 50, 0, 3);   // level 3, lower on screen
  Add(Img(2), 0, 10, 0, 3);   // level 3, higher up: drawn first of level 3
  Add(Img(3), 0, 999, 0, 2);  // a shadow level: before every level-3 sprite
  Add(Img(4), 0, 10, 5, 3);   // same level and y as 2 but higher: after 2
  Add(Img(5), 0, 10, 0, 3);   // equal to 2 in every key: after 2, in queue order
  Add(Img(6), 0, -20, 0, 5);
  Recorder r;
  TDrawOb::RenderAll(1, 0, 0, r);
  std::vector<std::string> want = {"image 3 0 999 f0", "image 2 0 10 f0", "image 5 0 10 f0",
                                   "image 4 0 5 f0",   "image 1 0 50 f0", "image 6 0 -20 f0"};
  EXPECT_EQ(r.Draws(), want);
  EXPECT_TRUE(drawqueue.list.empty());
}

TEST_F(DrawObTest, CompareOrdersTheThreeKeysThenSerial) {
  TDrawOb a, b;
  a.level = 1; b.level = 2; a.y = 100;
  EXPECT_LT(a.Compare(b), 0);
  b.level = 1; b.y = 50;
  EXPECT_GT(a.Compare(b), 0);
  b.y = 100; b.z = 1;
  EXPECT_LT(a.Compare(b), 0);
  b.z = 0; a.serial = 4; b.serial = 3;
  EXPECT_GT(a.Compare(b), 0);
  EXPECT_EQ(a.Compare(a), 0);
}

TEST_F(DrawObTest, ImageEntrySetsItsStateAndAppliesTheView) {
  TDrawOb::AddDrawOb({.img = Img(7), .x = 10, .y = 20, .z = 4, .frame = 3, .level = 2, .alph = 0.5f,
      .rot = 45, .col = u"FF0000", .sclx = 0.5f, .scly = 0.25f, .blend = 4});
  TDrawOb::AddDrawOb({.img = Img(8), .x = 10, .y = 30, .frame = 1, .level = 2, .alph = 1, .col = u"00FF00",
      .sclx = 1, .scly = 1, .blend = 3, .imgrectw = 16, .imgrecth = 8});
  Recorder r;
  TDrawOb::RenderAll(2, 5, 7, r);
  // Screen point: zoom * x - vx, zoom * (y - z) - vy; scale times zoom; a rectangle stretched
  // to zoom times its size.
  std::vector<std::string> want = {
      "blend 4", "scale 1 0.5", "colour FF0000", "rot 45", "alpha 0.5", "image 7 15 25 f3",
      "blend 3", "scale 2 2", "colour 00FF00", "rot 0", "alpha 1", "rect 8 15 53 32 16 f1",
      // The state afterwards.
      "scale 1 1", "rot 0", "alpha 1", "rgb 255 255 255", "width 1"};
  EXPECT_EQ(r.calls, want);
}

TEST_F(DrawObTest, RectangleNeedsBothSizes) {
  TDrawOb::AddDrawOb({.img = Img(9), .alph = 1, .col = u"FFFFFF", .sclx = 1, .scly = 1, .blend = 3,
      .imgrectw = 16});
  Recorder r;
  TDrawOb::RenderAll(1, 0, 0, r);
  EXPECT_EQ(r.Draws(), std::vector<std::string>{"image 9 0 0 f0"});
}

TEST_F(DrawObTest, TextKeepsItsSizeButFollowsTheZoomedPosition) {
  TDrawOb::AddDrawOb({.x = 10, .y = 20, .z = 5, .level = 4, .alph = 0.75f, .rot = 30, .col = u"FFFF00",
      .sclx = 1.5f, .scly = 9, .blend = 3, .txt = u"GOAL"});
  Recorder r;
  TDrawOb::RenderAll(2, 1, 2, r);
  std::vector<std::string> want = {"blend 3", "rot 0", "text GOAL 19 28 11 1.5 0.75 FFFF00 0"};
  EXPECT_EQ(std::vector<std::string>(r.calls.begin(), r.calls.begin() + 3), want);
}

TEST_F(DrawObTest, LinesNeedASecondPointWithNonZeroY) {
  // A line from (x, y) to (z, z2); with z2 = 0 nothing is drawn.
  TDrawOb::AddDrawOb({.x = 1, .y = 2, .z = 30, .level = 1, .alph = 0.5f, .col = u"0000FF", .sclx = 1,
      .scly = 1, .blend = 3, .z2 = 40});
  TDrawOb::AddDrawOb({.x = 1, .y = 2, .z = 30, .level = 1, .alph = 0.5f, .col = u"0000FF", .sclx = 1,
      .scly = 1, .blend = 3});
  Recorder r;
  TDrawOb::RenderAll(2, 1, 1, r);
  std::vector<std::string> want = {"rot 0",   "blend 3", "scale 1 1",       "colour 0000FF",
                                   "alpha 0.5", "width 4", "line 1 3 59 79"};
  EXPECT_EQ(std::vector<std::string>(r.calls.begin(), r.calls.begin() + 7), want);
  EXPECT_EQ(r.Draws().size(), 1u);
}

TEST_F(DrawObTest, ClearAllDropsTheQueueAndItsImages) {
  Image img = Img(3);
  Add(img, 0, 0, 0, 1);
  Add(img, 0, 0, 0, 1);
  EXPECT_EQ(img.use_count(), 3);
  TDrawOb::ClearAll();
  EXPECT_TRUE(drawqueue.list.empty());
  EXPECT_EQ(img.use_count(), 1);
  // Entries queued without a target wait for the next RenderAll, which then empties the queue.
  TDrawOb::SetDrawTarget(nullptr);
  Add(img, 0, 0, 0, 1);
  TDrawOb::RenderAll(1, 0, 0);
  EXPECT_TRUE(drawqueue.list.empty());
}

TEST_F(DrawObTest, TargetWithoutPixelsOnlyEmptiesTheQueueAndResetsThePen) {
  // The same frame on a target that shows it and on one that shows nothing: the second gets no
  // draws and no per-entry pen changes, and both end with the same pen.
  auto frame = [](Recorder& r) {
    Add(Img(2), 5, 9, 0, 1);
    Add(Img(1), 5, 3, 0, 1);
    TDrawOb::AddDrawOb({.level = 2, .alph = 1, .col = u"FFFFFF", .sclx = 1, .scly = 1, .blend = 3,
        .txt = u"hello"});
    TDrawOb::RenderAll(1, 0, 0, r);
  };
  Recorder shown, unseen;
  unseen.pixels = false;
  frame(shown);
  frame(unseen);
  EXPECT_EQ(shown.Draws().size(), 3u);
  EXPECT_TRUE(unseen.Draws().empty());
  EXPECT_TRUE(drawqueue.list.empty());
  ASSERT_GE(shown.calls.size(), unseen.calls.size());
  const std::vector<std::string> tail(shown.calls.end() - unseen.calls.size(), shown.calls.end());
  EXPECT_EQ(unseen.calls, tail);
  EXPECT_EQ(unseen.calls.size(), 5u);  // scale, rotation, alpha, colour, line width
}

TEST_F(DrawObTest, GraphicsTargetMakesNoPixelsOnlyOnTheNullRenderer) {
  ASSERT_NO_FATAL_FAILURE(kvtest::OpenOverlayScreen());
  EXPECT_TRUE(TGraphicsDrawTarget::Get().MakesPixels()) << RendererName();
  OpenNullRenderer(640, 480);
  EXPECT_FALSE(TGraphicsDrawTarget::Get().MakesPixels());
  ResetDrawState();
  CloseRenderer();
  CloseWindow();
  UseRealClock();
}

TEST_F(DrawObTest, SteadyFramesAllocateNothing) {
  class Null : public TDrawTarget {
   public:
    void SetBlend(int) override {}
    void SetScale(float, float) override {}
    void SetColourHex(const String&) override {}
    void SetColour(int, int, int) override {}
    void SetRotation(float) override {}
    void SetAlpha(float) override {}
    void SetLineWidth(float) override {}
    void DrawImage(const Image&, float, float, int) override {}
    void DrawImageRect(const Image&, float, float, float, float, int) override {}
    void DrawLine(float, float, float, float) override {}
    void DrawMyText(const String&, float, float, int, int, float, float, const String&,
                    int) override {}
  } target;
  Image img = Img(1);
  const String white = u"FFFFFF", empty;
  auto frame = [&](int f) {
    for (int i = 0; i < 300; ++i)
      TDrawOb::AddDrawOb({.img = img, .x = float((i * 37 + f) % 200), .y = float((i * 91 + f) % 300),
          .level = i % 4, .alph = 1, .col = white, .sclx = 1, .scly = 1, .blend = 3, .txt = empty});
    TDrawOb::RenderAll(1, 0, 0, target);
  };
  frame(0);  // the first frame sizes the lists
  allocs = 0;
  countallocs = true;
  for (int f = 1; f < 20; ++f) frame(f);
  countallocs = false;
  EXPECT_EQ(allocs.load(), 0);
}

// Frame after frame the sort starts from the last frame's order: whatever moved since (a little,
// everything at once, entries come and gone), the order is the one Compare gives.
TEST_F(DrawObTest, EachFrameIsInCompareOrderWhateverTheLastFrameWas) {
  struct Case {
    const char* what;
    int count;
    float (*y)(int i, int f);
  };
  const Case frames[] = {
      {"spread", 120, [](int i, int) { return float((i * 91) % 300); }},
      {"moved a little", 120, [](int i, int f) { return float((i * 91) % 300) + float((i * 7 + f) % 5); }},
      {"the same again", 120, [](int i, int f) { return float((i * 91) % 300) + float((i * 7 + f - 1) % 5); }},
      {"turned over", 120, [](int i, int) { return -float((i * 91) % 300); }},
      {"all level", 120, [](int, int) { return 5.0f; }},
      {"fewer", 80, [](int i, int) { return float((i * 13) % 40); }},
      {"more", 150, [](int i, int f) { return float((i * 13 + f) % 40); }},
      {"spread again", 150, [](int i, int) { return float((i * 91) % 300); }},
  };
  int f = 0;
  for (const Case& c : frames) {
    SCOPED_TRACE(c.what);
    ++f;
    for (int i = 0; i < c.count; ++i)
      TDrawOb::AddDrawOb({.x = 0, .y = c.y(i, f), .z = float(i % 3), .level = i % 4, .txt = u"t"});
    std::vector<TDrawOb> want = drawqueue.list;
    std::stable_sort(want.begin(), want.end(), [](const TDrawOb& a, const TDrawOb& b) { return a.Compare(b) < 0; });
    TDrawOb::SortOrder();
    ASSERT_EQ(drawqueue.order.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(drawqueue.list[drawqueue.order[i]].serial, want[i].serial) << i;
    TDrawOb::ClearAll();
  }
}
