// The boot shop: the ten pairs with their prices or the life left on the pair owned, a pair
// bought, worn and refused, the boots sponsor's free pairs, and the way back.
#include "MatchDayFixture.h"

#include "career/Catalogue.h"
#include "match/Kit.h"

namespace kv {
namespace {

using test::MatchDay;

// Drives the boot shop through its screen and then checks the profile's bank and its boots array,
// where entry n - 1 holds the matches left on pair n and 0 means the pair is not owned. The tests
// set the profile first and open the screen afterwards, since the prices and life bars shown are
// those of the moment of entry. Answers to questions are queued in ui->answers before a click, and
// TakeCalls hands back the questions and messages the click raised.
class BootShop : public MatchDay {
 protected:
  void Enter() {
    TScreen_BootShop::SetUpScreen();
    ASSERT_EQ(Screen(), "bootshop");
  }
  static String Pair(int n) { return u"btn_boots" + IntToString(n); }
};

TEST_F(BootShop, PricesBonusesAndTheLifeOfThePairOwned) {
  p->boots[0] = 1;  // worn out after one more match
  Enter();
  // Both references stay bound to the static state, so lives[0] below shows the new values after
  // each later Enter().
  const auto& prices = TScreen_BootShop::state.prices;
  const auto& lives = TScreen_BootShop::state.lives;
  EXPECT_EQ(prices[0]->hidden, 1);
  EXPECT_EQ(lives[0]->hidden, 0);
  // A new pair lasts five matches, so one match left is 1 / 5 = 20 percent.
  EXPECT_FLOAT_EQ(lives[0]->percent, 20);
  EXPECT_EQ(ToUtf8(lives[0]->fillcolour), "FF0000");
  EXPECT_EQ(ToUtf8(lives[0]->txt), "1 " + T(u"Match"));
  for (int n = 2; n <= 10; ++n) {
    EXPECT_EQ(prices[size_t(n - 1)]->hidden, 0) << n;
    EXPECT_EQ(prices[size_t(n - 1)]->txt, FormatMoney(GetBootsPrice(n), 0)) << n;
    EXPECT_EQ(lives[size_t(n - 1)]->hidden, 1) << n;
  }
  EXPECT_EQ(ToUtf8(Text(u"lbl_shooting10")), T(u"Shooting") + " +2");
  EXPECT_EQ(ToUtf8(Text(u"lbl_tackling8")), T(u"Dribbling") + " +2");
  EXPECT_EQ(ToUtf8(Text(u"lbl_passing1")), T(u"Passing") + " +0");
  for (const auto& b : TScreen_BootShop::state.buttons) EXPECT_EQ(b->alph, 1.0f);
  struct Case {
    int left;
    float percent;
    const char* fill;
  };
  // The bar is red at one match, orange at two and green from three up; the word beside it turns
  // plural from two.
  for (const Case& c : {Case{2, 40, "FF6600"}, Case{3, 60, "00FF00"}, Case{5, 100, "00FF00"}}) {
    p->boots[0] = c.left;
    Enter();
    EXPECT_FLOAT_EQ(lives[0]->percent, c.percent) << c.left;
    EXPECT_EQ(ToUtf8(lives[0]->fillcolour), c.fill) << c.left;
    EXPECT_EQ(ToUtf8(lives[0]->txt), std::to_string(c.left) + " " + T(u"Matches"));
  }
}

TEST_F(BootShop, ANewPairIsPaidForAndThrowsTheOldOneAway) {
  p->boots[6] = 2;
  p->bank = 1500;  // exactly the price of pair 3
  TScreen_MatchPrep::SetUpScreen();
  Click(u"btn_Boots");
  ASSERT_EQ(Screen(), "bootshop");
  // The answer must be waiting before the click, because the question is asked and answered within
  // it.
  ui->answers.push_back(1);
  Click(Pair(3));
  const auto calls = TakeCalls();
  ASSERT_FALSE(calls.empty());
  String question = GetLocalisedText(u"CMESSAGE_CONFIRMPURCHASE");
  ReplaceAll(question, u"$cash", FormatMoney(1500, 0));
  EXPECT_EQ(calls[0], "ask " + ToUtf8(question) + " 11");
  EXPECT_EQ(p->bank, 0);
  // Pair 7 loses its two remaining matches and pair 3 starts with the full five.
  const std::array<int, 10> only3{0, 0, 5, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(p->boots, only3);
  EXPECT_EQ(p->playercols.boots, TKit::GetBootColour(3));
  EXPECT_NE(p->achievements[90], 0);
  EXPECT_EQ(Screen(), "matchprep") << "a purchase ends the visit";
  EXPECT_FLOAT_EQ(TScreen_MatchPrep::state.prg_Boots->percent, 100);
}

TEST_F(BootShop, RefusalsLeaveEverythingAsItWas) {
  struct Case {
    int pair;
    int owned;  // matches left on that pair beforehand
    int bank;
    int answer;  // -1: not asked
    const char16_t* message;
    int cost;
  };
  const Case cases[] = {
      {5, 0, 2499, -1, u"CMESSAGE_NOTENOUGHCASH", 0},
      {4, 5, 9000, -1, u"CMESSAGE_BOOTALREADYOWNED", 0},  // a new pair is not sold twice
      {4, 4, 9000, 1, nullptr, 2000},                     // a worn one is, at the full price
      {9, 0, 9000, 0, nullptr, 0},                        // No: back with nothing bought
  };
  for (const Case& c : cases) {
    const std::string where = "pair " + std::to_string(c.pair) + " owned " + std::to_string(c.owned);
    p->boots.fill(0);
    p->boots[size_t(c.pair - 1)] = c.owned;
    p->bank = c.bank;
    Enter();
    // Nothing is queued for a pair that must be refused before any question.
    if (c.answer >= 0) ui->answers.push_back(c.answer);
    Click(Pair(c.pair));
    const auto calls = TakeCalls();
    if (c.message) {
      EXPECT_EQ(calls, std::vector<std::string>{"msg " + T(c.message)}) << where;
      EXPECT_EQ(Screen(), "bootshop") << where;
    } else {
      ASSERT_FALSE(calls.empty()) << where;
      EXPECT_EQ(calls[0].substr(0, 4), "ask ") << where;
      EXPECT_EQ(Screen(), "matchprep") << where;
    }
    EXPECT_EQ(p->bank, c.bank - c.cost) << where;
    // The cost doubles as the mark of a purchase: pair 4 with four matches left goes back to five,
    // and the bank from 9000 to 7000.
    EXPECT_EQ(p->boots[size_t(c.pair - 1)], c.cost ? 5 : c.owned) << where;
  }
}

TEST_F(BootShop, WithABootsSponsorEveryPairIsFree) {
  p->sponsor_amount[0] = 20000;
  p->bank = 0;
  p->boots[1] = 3;
  Enter();
  for (int n = 1; n <= 10; ++n) {
    if (n == 2) continue;  // the pair owned shows its life instead
    EXPECT_EQ(ToUtf8(TScreen_BootShop::state.prices[size_t(n - 1)]->txt), T(u"price_Free")) << n;
  }
  // A sponsored pair is handed over with a message and no question, yet it still throws the old
  // pair 2 away.
  Click(Pair(10));
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"msg " + T(u"CMESSAGE_FREEBOOTS")});
  EXPECT_EQ(p->boots[9], 5);
  EXPECT_EQ(p->boots[1], 0);
  EXPECT_EQ(p->bank, 0);
  EXPECT_EQ(Screen(), "matchprep");
}

}  // namespace
}  // namespace kv
