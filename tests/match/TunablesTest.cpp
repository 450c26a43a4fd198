/*
 * Checks the tuning values of Engine.ini at three levels: the raw text, the reader functions, and
 * the pitch, formation and kit globals filled from them. The fixture puts the engine's ini in
 * place before each test, and a test then calls the SetUp it needs before looking at the globals.
 * Expected values are mostly read again straight from the ini, so retuning a number breaks a test
 * only when it upsets a relation or a fixed sprite size.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/KeyValue.h"
#include "core/Text.h"
#include "match/Formation.h"
#include "match/Kit.h"
#include "match/Pitch.h"
#include "match/Tunables.h"
#include "ui/Locale.h"
#include "MatchTestSupport.h"

using namespace kv;

namespace {

class Tunables : public ::testing::Test {
 protected:
  void SetUp() override { kvtest::UseEngineIni(); }
  void TearDown() override {
    TPitch::Reset();
    TKit::Reset();
  }
};

}  // namespace

// The reader answers a key with the first line that begins with it, so a key whose name begins
// an earlier line would read that line's value.
TEST_F(Tunables, EveryKeyReadsItsOwnLine) {
  std::istringstream in(kvtest::EngineIniText());
  int keys = 0;
  for (std::string line; std::getline(in, line);) {
    // getline strips only the newline, so a CRLF file would leave a carriage return on the
    // expected value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    size_t eq = line.find('=');
    ASSERT_NE(eq, std::string::npos) << line;
    String key = FromUtf8(line.substr(0, eq));
    // The reader hands text back in lower case, so the expected side is lowered too.
    EXPECT_EQ(LoadVariableString(EngineIniPath(), key), ToLower(FromUtf8(line.substr(eq + 1))))
        << line;
    ++keys;
  }
  // Without a minimum count, an empty or cut-off text would pass with nothing compared.
  EXPECT_GT(keys, 60);
}

// Another Engine.ini put in the asset's place (as the drivers' --ini does) is what the next read
// answers from, with the reader's own rules: the first line that begins with the key in any
// case, the range, 0 for a missing key, "" for a missing text.
TEST_F(Tunables, AReplacedFileIsReadAfresh) {
  // Read before the swap, so a value held over from the first file would show up below, where the
  // same key must give 0.
  const float ours = ReadTunable(u"pitchscale", 0, 10000);
  EXPECT_EQ(ours, LoadVariable(EngineIniPath(), u"pitchscale", 0, 10000));
  // Static, so the bytes behind the registered pointer outlive the test body.
  static const std::string other = "PitchScaleX=7\r\npitchscale=2.5\r\nName=Ab Cd\r\n";
  RegisterAsset(u"Inc/Engine.ini", reinterpret_cast<const uint8_t*>(other.data()), other.size());
  struct Case {
    const char16_t* key;
    float min, max, want;
  };
  // "pitchscale" also begins the PitchScaleX line, which comes first; what is left there, "=7", is
  // no number and gives 0, and the 2.5 is not reached. The range applies last: 7 with a maximum of
  // 5 gives 5, and the missing goalline's 0 is raised to a minimum of 3.
  const Case cases[] = {{u"PITCHSCALEX", 0, 100, 7}, {u"pitchscale", 0, 100, 0},  // the first line: "=7"
                        {u"pitchscalex", 0, 5, 5},
                        {u"goalline", 3, 100, 3},       {u"goalline", -5, 100, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(ReadTunable(c.key, c.min, c.max), c.want) << ToUtf8(c.key);
    EXPECT_EQ(ReadTunable(c.key, c.min, c.max), LoadVariable(EngineIniPath(), c.key, c.min, c.max));
  }
  EXPECT_EQ(ReadTunableString(u"NAME"), u"ab cd");
  EXPECT_EQ(ReadTunableString(u"goalline"), u"");
  kvtest::UseEngineIni();
  EXPECT_EQ(ReadTunable(u"pitchscale", 0, 10000), ours);
  EXPECT_EQ(ReadTunableString(u"NAME"), u"");
}

TEST_F(Tunables, PitchSetUpReadsOurGeometryAndItKeepsTheInvariants) {
  TPitch::SetUp();
  EXPECT_EQ(pitchglobals.pitchscale, LoadVariable(u"Inc/Engine.ini", u"pitchscale", 0, 10000));
  // The globals hold whole numbers, so the fraction is cut off before comparing.
  EXPECT_EQ(pitchglobals.goalline, int(LoadVariable(u"Inc/Engine.ini", u"goalline", 0, 10000)));
  EXPECT_EQ(pitchglobals.sixyardside, int(LoadVariable(u"Inc/Engine.ini", u"sixyardside", 0, 10000)));
  EXPECT_GT(pitchglobals.pitchscale, 0);
  EXPECT_LT(pitchglobals.goalpost + pitchglobals.postwidth, pitchglobals.sideline);
  EXPECT_LT(pitchglobals.penboxd, pitchglobals.goalline);
  // The spot must lie between the box's edge and the goal line.
  EXPECT_GT(pitchglobals.penspoty, pitchglobals.penboxd);
  EXPECT_LT(pitchglobals.penspoty, pitchglobals.goalline);
  EXPECT_GT(pitchglobals.crossbar, 0);
  EXPECT_GT(pitchglobals.netline, 0);
  EXPECT_LT(pitchglobals.penboxside, pitchglobals.sideline);
  EXPECT_LT(pitchglobals.sixyardside, pitchglobals.penboxside);
  // The cut comes after the sum: goalline 500 and scale 2.5 would give 523.75, hence 523.
  EXPECT_EQ(pitchglobals.hoardingline, int(pitchglobals.goalline + 9.5f * pitchglobals.pitchscale));
  EXPECT_EQ(pitchglobals.bossline, -pitchglobals.sideline - 60);
  EXPECT_GE(pitchglobals.pitchtype, 0);
  EXPECT_LE(pitchglobals.mowtype, 5);
}

TEST_F(Tunables, FormationSetUpReadsThePositioningValues) {
  TFormation::SetUp();
  const std::pair<const char16_t*, float*> keys[] = {
      {u"formationheight", &formationtunables.formationheight},
      {u"formationwidth", &formationtunables.formationwidth},
      {u"withoutballformationwidth", &formationtunables.withoutballformationwidth},
      {u"formationdepth", &formationtunables.formationdepth},
      {u"wideplayerpush", &formationtunables.wideplayerpush},
      {u"formationxshift", &formationtunables.formationxshift},
      {u"withoutballformationxshift", &formationtunables.withoutballformationxshift},
      {u"formationyshift", &formationtunables.formationyshift},
      {u"ymarginmultiply", &formationtunables.ymarginmultiply}};
  for (const auto& k : keys) {
    EXPECT_EQ(*k.second, LoadVariable(EngineIniPath(), k.first, 0, 10000)) << ToUtf8(k.first);
    // A missing key reads as 0 and would match a field left at zero, so the text itself must
    // exist.
    EXPECT_NE(LoadVariableString(EngineIniPath(), k.first), u"") << ToUtf8(k.first);
  }
  EXPECT_GT(formationtunables.formationheight, 0);
  EXPECT_GT(formationtunables.formationwidth, 0);
}

TEST_F(Tunables, BaseColoursAreDistinctAndNoMarker) {
  TKit::SetUp();
  std::set<int32_t> seen;
  for (int k = 0; k < TKit::kBaseColours; ++k) {
    const String& c = kitstate.basecol[k];
    EXPECT_EQ(c.size(), 6u) << k;
    // Upper case also makes the two marker comparisons below sufficient, as they are spelt in
    // capitals.
    EXPECT_EQ(c, ToUpper(c)) << k;
    EXPECT_NE(c, u"800080") << k;
    EXPECT_NE(c, u"FF00FF") << k;
    // Each pair of hex digits is one channel: "FF8000" would give 255, 128, 0, with alpha fixed at
    // 255.
    EXPECT_EQ(kitstate.basecolint[k], TKit::ColorInt(HexToInt(Mid(c, 0, 2)), HexToInt(Mid(c, 2, 2)),
                                                   HexToInt(Mid(c, 4, 2)), 255))
        << k;
    seen.insert(kitstate.basecolint[k]);
  }
  // The set drops duplicates, so two equal colours would leave it short.
  EXPECT_EQ(seen.size(), size_t(TKit::kBaseColours));
}

TEST_F(Tunables, SpriteFormatMatchesOurSheets) {
  EXPECT_EQ(LoadVariable(EngineIniPath(), u"spritewidth_player", 0, 1280), 64);
  EXPECT_EQ(LoadVariable(EngineIniPath(), u"spriteheight_player", 0, 1280), 64);
  EXPECT_EQ(LoadVariable(EngineIniPath(), u"spritecount_player", 0, 1280), 192);
  EXPECT_EQ(LoadVariable(EngineIniPath(), u"handlex_player", 0, 1280), 32);
  EXPECT_EQ(LoadVariable(EngineIniPath(), u"handley_player", 0, 1280), 60);
  float scale = LoadVariable(EngineIniPath(), u"spritescale", 0.1f, 10);
  // 0.1 is the lower limit, which a missing key would be raised to; only a larger value proves the
  // key is there.
  EXPECT_GT(scale, 0.1f);
  // The frame lists name frames of the outfield and keeper rows only.
  for (const char16_t* key : {u"jumpframes", u"fallframes", u"holdballframes"}) {
    String list = LoadVariableString(EngineIniPath(), key);
    ASSERT_FALSE(list.empty()) << ToUtf8(key);
    for (const String& f : SplitString(list, u",")) {
      int v = TextToInt(f);
      EXPECT_TRUE(v >= 0 && v < 64) << ToUtf8(key) << " " << v;
    }
  }
}
