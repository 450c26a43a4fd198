// The sheets our generator draws at build time (tools/sprites), loaded the way the game loads
// them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/Log.h"
#include "core/Paths.h"
#include "match/Kit.h"
#include "platform/Image.h"
#include "MatchTestSupport.h"

using namespace kv;

namespace {

// The same file names are read from two folders: Match/Player, where each sheet is cut into
// animation frames, and Images/Interface, where each is one whole picture. Player_Plain.png is
// also matched by name as the one style without a second shirt colour, so renaming it here means
// changing that test too.
const char* const kStyleSheets[] = {
    "Player_Plain.png",    "Player_Trim.png",   "Player_Stripes.png",  "Player_StripeR.png",
    "Player_StripeLR.png", "Player_StripeC.png", "Player_V.png",        "Player_Sleeves.png",
    "Player_SleeveR.png",  "Player_Hoops.png",  "Player_Hoop.png",     "Player_Split.png",
    "Player_DiagonalSplit.png", "Player_Segments.png", "Player_Chequered.png"};

// Every value the animation tables name.
const int kNamedFrames[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                            16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 34,
                            48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};

// Paths, log and kit state are globals, so they are set up afresh for each test and put back after
// it. Tests load through the game's own loaders and call ExpectNoLoaderWarning last, because it
// sees only what has been logged by then.
class SpriteSheets : public ::testing::Test {
 protected:
  std::shared_ptr<TMemoryStream> log;
  void SetUp() override {
    kvtest::UseEngineIni();
    datapath = FromUtf8(std::string(KV_BINARY_DIR) + "/game/");
    // Opened before TKit::SetUp so that anything logged there is caught as well.
    log = OpenMemoryLog();
    TKit::SetUp();
  }
  void TearDown() override {
    CloseLog();
    ResetPaths();
    TKit::Reset();
  }
  std::string LogText() const { return std::string(log->Data().begin(), log->Data().end()); }
  // The check goes by wording: if the loader's messages change, these two phrases must follow, or
  // a failed load no longer shows up here.
  void ExpectNoLoaderWarning() {
    EXPECT_EQ(LogText().find("Cannot see"), std::string::npos) << LogText();
    EXPECT_EQ(LogText().find("could not be loaded"), std::string::npos) << LogText();
  }
  // Opaque colours of the sheet, as 0xRRGGBB.
  static std::set<uint32_t> Colours(const PixelBuffer& p) {
    std::set<uint32_t> s;
    for (int y = 0; y < p->height; ++y)
      for (int x = 0; x < p->width; ++x) {
        uint32_t c = p->ReadPixel(x, y);
        // The top byte is alpha, and anything above zero counts: 0x80FF0000 adds 0xFF0000, while
        // 0x00FF0000 is skipped.
        if (c >> 24) s.insert(c & 0xFFFFFFu);
      }
    return s;
  }
  // Drops the top byte so the value can be looked up in the set Colours returns.
  static uint32_t BaseRgb(int k) { return uint32_t(kitstate.basecolint[k]) & 0xFFFFFFu; }
};

}  // namespace

TEST_F(SpriteSheets, FootballerSheetsHaveEveryFrameInEveryFacing) {
  std::vector<std::string> sheets(std::begin(kStyleSheets), std::end(kStyleSheets));
  sheets.push_back("Keeper.png");
  sheets.push_back("Player.png");
  for (const auto& name : sheets) {
    SCOPED_TRACE(name);
    // 192 cells are three facings of 64 frames. A named frame is found at its value plus 0, 64 or
    // 128, so 63 in the last facing is cell 191, the final one.
    Image img = LoadMyAnimImage(FromUtf8("EngineMedia/Match/Player/" + name), 64, 64, 0, 192, -1);
    ASSERT_TRUE(img);
    ASSERT_EQ(ImageFrames(img), 192);
    for (int v : kNamedFrames)
      for (int facing : {0, 64, 128}) EXPECT_FALSE(img->frames[v + facing].Empty()) << v + facing;
    // Also covers cells the tables never name, such as 31 to 33 and 35 to 47.
    for (int f = 0; f < 192; ++f) EXPECT_FALSE(img->frames[f].Empty()) << "frame " << f;
  }
  ExpectNoLoaderWarning();
}

TEST_F(SpriteSheets, DrawnInBaseColoursWithoutMarkers) {
  for (const char* name : kStyleSheets) {
    SCOPED_TRACE(name);
    PixelBuffer p = LoadMyPixmap(FromUtf8(std::string("EngineMedia/Match/Player/") + name));
    ASSERT_TRUE(p);
    std::set<uint32_t> cols = Colours(p);
    EXPECT_EQ(cols.count(0x800080u), 0u);
    EXPECT_EQ(cols.count(0xFF00FFu), 0u);
    // A set holds a colour once at most, so a count of 1 means present, however many pixels have
    // it.
    for (int k : {1, 2, 3, 7, 10, 12, 15, 18}) EXPECT_EQ(cols.count(BaseRgb(k)), 1u) << k;
    // Every style but the plain one shows the second shirt colour somewhere.
    bool plain = std::string(name) == "Player_Plain.png";
    // The sum runs from 0 to 3. One of the three colours is enough for a patterned style, and the
    // plain one must have none.
    EXPECT_EQ(cols.count(BaseRgb(4)) + cols.count(BaseRgb(5)) + cols.count(BaseRgb(6)) > 0, !plain);
  }
  PixelBuffer keeper = LoadMyPixmap(u"EngineMedia/Match/Player/Keeper.png");
  ASSERT_TRUE(keeper);
  EXPECT_EQ(Colours(keeper).count(BaseRgb(24)), 1u);  // gloves
  ExpectNoLoaderWarning();
}

TEST_F(SpriteSheets, PaintingLeavesNoBaseColour) {
  TKitStrings ks;
  ks.style = u"CHEQUERED";
  ks.shirt1 = u"123456";
  ks.shirt2 = u"ABCDEF";
  ks.shorts = u"000000";
  ks.socks = u"FEDCBA";
  for (const char* path : {"EngineMedia/Match/Player/Player.png", "EngineMedia/Match/Player/Keeper.png",
                           "GameMedia/Images/Interface/Player.png", "EngineMedia/Match/Pitch/Fans.png"}) {
    SCOPED_TRACE(path);
    Kit kit = TKit::CreateKit(ks, FromUtf8(path));
    ASSERT_TRUE(kit->pixmap);
    bool fans = std::string(path).find("Fans") != std::string::npos;
    // Fans have their own painting call; footballers and the keeper share the other.
    PixelBuffer out = fans ? kit->GetPaintedFan(3, 2) : kit->GetPaintedPlayer(u"FF9933", 4, 5, u"EA0005");
    std::set<uint32_t> cols = Colours(out);
    // Starts at 1, so entry 0 of the base colours is not checked.
    for (int k = 1; k < TKit::kBaseColours; ++k)
      EXPECT_EQ(cols.count(BaseRgb(k)), 0u) << "base colour " << k;
    // The strings ask for 000000 shorts, but 444444 is what must appear, on fans too.
    EXPECT_EQ(cols.count(0x444444u), 1u);  // black shorts painted grey
  }
  ExpectNoLoaderWarning();
}

TEST_F(SpriteSheets, StyleNamesPickTheirSheets) {
  TKitStrings a, b;
  a.style = u"STRIPE_RL";
  b.style = u"STRIPE_LR";
  Kit ka = TKit::CreateKit(a, u"EngineMedia/Match/Player/Player.png");
  Kit kb = TKit::CreateKit(b, u"EngineMedia/Match/Player/Player.png");
  ASSERT_TRUE(ka->pixmap);
  // Compares pixels, not pointers: both stripe directions must end up with the same picture.
  EXPECT_EQ(ka->pixmap.Get()->pixels, kb->pixmap.Get()->pixels);
  EXPECT_EQ(a.GetStyleId_Mobile(), 4);
  // The assignment inside the call wipes the style from a, so the style id has to be checked
  // before this line.
  Kit plain = TKit::CreateKit(a = TKitStrings(), u"EngineMedia/Match/Player/Player.png");
  EXPECT_NE(plain->pixmap.Get()->pixels, ka->pixmap.Get()->pixels);
  // A keeper's path has no "Player.png" and stays.
  TKitStrings k;
  k.style = u"HOOPS";
  Kit keeper = TKit::CreateKit(k, u"EngineMedia/Match/Player/Keeper.png");
  ASSERT_TRUE(keeper->pixmap);
  // The keeper's pixels must equal the file loaded directly, even with HOOPS asked for.
  EXPECT_EQ(keeper->pixmap.Get()->pixels, LoadMyPixmap(u"EngineMedia/Match/Player/Keeper.png")->pixels);
  ExpectNoLoaderWarning();
}

TEST_F(SpriteSheets, CrowdManagerBallAndInterface) {
  // w and h are the size of one cell; count is both the frames asked for and the frames that must
  // come back.
  struct Case { const char* path; int w, h, first, count; };
  const Case cases[] = {{"EngineMedia/Match/Pitch/Fans.png", 64, 128, 0, 30},
                        {"EngineMedia/Match/Pitch/Boss.png", 64, 128, 0, 9},
                        {"EngineMedia/Match/Ball/Ball.png", 20, 20, 0, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Image img = LoadMyAnimImage(FromUtf8(c.path), c.w, c.h, c.first, c.count, -1);
    ASSERT_TRUE(img);
    ASSERT_EQ(ImageFrames(img), c.count);
    for (int f = 0; f < c.count; ++f) EXPECT_FALSE(img->frames[f].Empty()) << f;
  }
  for (const char* path : {"EngineMedia/Match/Ball/Shadow.png", "EngineMedia/Match/Ball/Marker.png",
                           "EngineMedia/Match/Ball/TenYards.png"})
    EXPECT_TRUE(LoadMyImage(FromUtf8(path), -1)) << path;
  for (const char* name : kStyleSheets) {
    Image img = LoadMyImage(FromUtf8(std::string("GameMedia/Images/Interface/") + name), -1);
    ASSERT_TRUE(img) << name;
    EXPECT_EQ(ImageWidth(img), 120);
    EXPECT_EQ(ImageHeight(img), 168);
  }
  ExpectNoLoaderWarning();
}
