// Texts kept for later read in the language of the moment they are shown.
#include <gtest/gtest.h>

#include "core/KeptText.h"
#include "core/Text.h"

using namespace kv;

namespace {

// A language table of two languages, switched by the test.
struct KeptTextTest : ::testing::Test {
  std::u16string language = u"en";
  void SetUp() override {
    SetCurrencySource(nullptr);
    SetTextLookup([this](StringView key) -> String {
      const bool de = language == u"de";
      if (key == u"Winners") return de ? u"Sieger" : u"Winners";
      if (key == u"tournament_exit") return de ? u"ausgeschieden" : u"exit";
      if (key == u"CNEWS_TRANSFER6") return de ? u"Transfer perfekt: $playername wechselt zu $offerclubname"
                                               : u"Done deal: $playername joins $offerclubname";
      if (key == u"CNEWS_VALUE") return de ? u"$playername ist $value wert" : u"$playername is worth $value";
      if (key == u"sla_Thousand") return de ? u" Tsd." : u"k";
      return u"@" + String(key);
    });
  }
  void TearDown() override { SetTextLookup(nullptr); }
};

TEST_F(KeptTextTest, AKeptTextReadsInTheLanguageOfTheMomentItIsShown) {
  const String trophy = TKeptText().Key(u"Winners").Plain(u" Valmoria Cup Final").Kept();
  const String exit = TKeptText().Plain(u"Brennican Shield Final ").Key(u"tournament_exit").Kept();
  const String news = TKeptText()
                          .Key(u"CNEWS_TRANSFER6", {{u"$playername", u"Sam Vale"}, {u"$offerclubname", u"Harbours"}})
                          .Kept();
  const String worth = TKeptText().Key(u"CNEWS_VALUE", {{u"$playername", u"Sam Vale"}}).Money(u"$value", 250000).Kept();
  struct Case {
    const char16_t* language;
    const char* trophy;
    const char* exit;
    const char* news;
    const char* worth;
  };
  for (const Case& c : {Case{u"en", "Winners Valmoria Cup Final", "Brennican Shield Final exit",
                             "Done deal: Sam Vale joins Harbours", "Sam Vale is worth $250k"},
                        Case{u"de", "Sieger Valmoria Cup Final", "Brennican Shield Final ausgeschieden",
                             "Transfer perfekt: Sam Vale wechselt zu Harbours", "Sam Vale ist $250 Tsd. wert"}}) {
    language = c.language;
    EXPECT_EQ(ToUtf8(ShowKeptText(trophy)), c.trophy);
    EXPECT_EQ(ToUtf8(ShowKeptText(exit)), c.exit);
    EXPECT_EQ(ToUtf8(ShowKeptText(news)), c.news);
    EXPECT_EQ(ToUtf8(ShowKeptText(worth)), c.worth);
  }
}

// A text an older save kept as it was written shows as it stands; a kept form cut short in a save
// shows what is whole of it; a name cannot pass for the form's marks.
TEST_F(KeptTextTest, OldTextsShowAsTheyStandAndBrokenFormsShowWhatIsWhole) {
  for (const char16_t* old : {u"Winners Valmoria Cup Final", u"", u"1st VFD"}) {
    EXPECT_FALSE(IsKeptText(old));
    EXPECT_EQ(ShowKeptText(old), old);
  }
  const String kept = TKeptText().Key(u"Winners").Plain(u" Valmoria Cup Final").Kept();
  EXPECT_TRUE(IsKeptText(kept));
  const String cut = kept.substr(0, kept.size() - 6);
  EXPECT_EQ(ToUtf8(ShowKeptText(cut)), "Winners Valmoria Cup");
  const String odd = TKeptText().Plain(u"A\x1F" u"kWinners\x1E" u"B").Kept();
  EXPECT_EQ(ToUtf8(ShowKeptText(odd)), "A kWinners B");
}

}  // namespace
