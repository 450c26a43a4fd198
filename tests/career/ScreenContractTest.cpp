// The contract screens over our world: the offer beside the current contract (the first contract
// alone), the my-contract page with its renewals, requests, the transfer window's offers and the
// wished move, and the negotiation's card game played on a seeded deck. The pictures of the three
// screens are kept in every language.
#include "ui/ScreenTestSupport.h"

#include <functional>

#include "CareerRulesFixture.h"
#include "career/ContractOffer.h"
#include "career/Profile.h"
#include "career/ScreenContract.h"
#include "career/ScreenGameMenu.h"
#include "career/ScreenHome.h"
#include "career/ScreenNegotiate.h"
#include "career/StatsTeam.h"
#include "core/Random.h"
#include "platform/Image.h"
#include "ui/Combo.h"
#include "ui/HelpBox.h"
#include "ui/MatchFont.h"
#include "platform/Input.h"
#include "ui/GameGlobals.h"
#include "world/Calendar.h"
#include "world/Competition.h"
#include "world/Continent.h"
#include "world/Team.h"
#include "world/WorldTable.h"

namespace kv {
namespace {

// The recording responder, with the negotiation and the refreshed offer on the real screens.
struct ContractUi : test::ScriptedCareerUi {
  void Negotiate(const std::shared_ptr<TContractOffer>& offer) override {
    calls.push_back("negotiate");
    TScreen_Negotiate::SetUpScreen(offer);
  }
  void RefreshOffer() override { TScreen_ContractOffer::UpdateOfferDetails(1, 1); }
  // The last message or question that holds text.
  bool Told(const std::string& text) const {
    for (const std::string& c : calls)
      if (c.find(text) != std::string::npos) return true;
    return false;
  }
};

// The faults of a screen's texts: a missing key ("@") or a text its gadget narrows or shrinks.
void TextFaults(const std::string& where, const ScreenPtr& screen, std::vector<std::string>& faults) {
  auto check = [&](const GadgetPtr& g) {
    if (!g) return;
    const std::string name = where + ToUtf8(g->name);
    if (g->txt.find(u'@') != String::npos) faults.push_back(name + " missing text " + ToUtf8(g->txt));
    if (g->lbl_ToolTip && g->lbl_ToolTip->txt.find(u'@') != String::npos)
      faults.push_back(name + " missing tooltip " + ToUtf8(g->lbl_ToolTip->txt));
    const auto b = std::dynamic_pointer_cast<TButton>(g);
    const int iconwidth = b && b->icon ? ImageWidth(b->icon) : 0;
    if (!g->txt.empty() && g->hidden == 0 && g->FitText(iconwidth) != TGadget::TextFit::FullSize)
      faults.push_back(name + " \"" + ToUtf8(g->txt) + "\" " + std::to_string(int(g->txtw)) + " px in " +
                       std::to_string(int(g->w)));
  };
  std::function<void(const GadgetPtr&)> walk = [&](const GadgetPtr& g) {
    check(g);
    if (const auto c = std::dynamic_pointer_cast<TCombo>(g)) {
      check(c->btn_head);
      for (const ButtonPtr& item : c->buttons) check(item);
      // A list shows its choice centred in its head, clear of the arrow at its left.
      const float room = c->w - 2.0f * float(ImageWidth(gadgetstate.imgCombo) + 2);
      for (const ButtonPtr& item : c->buttons)
        if (item->txtw > room) faults.push_back(where + ToUtf8(c->name) + " \"" + ToUtf8(item->txt) + "\" meets the arrow");
    }
    for (const GadgetPtr& child : g->GetChildren()) walk(child);
  };
  for (const GadgetPtr& g : screen->gadgetlist) walk(g);
  // The help pages wrap their texts: only that they are there.
  for (const auto& page : screen->HelpPages())
    if (page->lbl_Help1->txt.find(u'@') != String::npos) faults.push_back(where + "help page missing text");
}

class ContractScreens : public test::ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    ResetAllScreens();
    // A match font left by an earlier test would draw the screens' opening banners.
    ResetMatchFonts();
    UseGameMedia();
    sharedmedia.iconpath = datapath + u"GameMedia/Images/Icons/";
    user = test::ScratchDir("career");
    std::filesystem::create_directories(user + "/Save");
    saveloc = FromUtf8(user + "/");
    options.language = u"en";
    TLocale::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    TScreen::SetUp();
    TProfile::SetUp();
    TCompetition::SetUpCompetitionsAll();
    SeedRandom(52);
    p = currentprofile.get();
    club = TClub::SelectById(5);  // Estorra of the Valmorian First Division, strength 75
    other = TClub::SelectById(3);  // Castrelle, strength 80
    ASSERT_TRUE(club && other);
    p->name = u"Sam Vale";
    p->myclub = club;
    p->clubid = club->id;
    p->nationid = 62;
    p->mynation = TNation::SelectById(62);
    p->position = 5;
    p->contractwage = 2000;
    p->relationboss = 70;
    p->date.sdate = Day(1, 12, 2);
    p->lasttransferdate = p->date.sdate - 200;
    p->contractexpires = p->date.sdate + 300;
    p->CreateNewClubStats(club->id);
    // A good player: most clubs can afford him and the weaker ones would take him on loan.
    for (int skill = 1; skill <= 7; ++skill) p->SetAbility(skill, 90);
    p->ResetTutorial(1);
    ui = std::make_shared<ContractUi>();
    SetCareerUi(ui);
    Build();
  }
  void TearDown() override {
    ResetCareerUi();
    ResetAllScreens();
    ScreenFixture::TearDown();
  }
  static void ResetAllScreens() {
    TScreen_GameMenu::Reset();
    TScreen_Home::Reset();
    TScreen_ContractOffer::Reset();
    TScreen_MyContract::Reset();
    TScreen_Negotiate::Reset();
    ResetCareer();
    ResetTeams();
    ResetCompetitions();
    TContinent::list.reset();
  }
  // In the program's order: the game menu, the offer (which builds the current contract's
  // column), my contract, the negotiation.
  static void Build() {
    TScreen::ClearAll();
    TScreen_GameMenu::CreateScreen();
    TScreen_ContractOffer::CreateScreen();
    TScreen_MyContract::CreateScreen();
    TScreen_Home::CreateScreen();
    TScreen_Negotiate::CreateScreen();
  }
  static int Day(int day, int week, int year) { return TMyDate::Create(day, week, year)->sdate; }
  void Wait(int ms) {
    for (int t = 0; t < ms; t += timestep) Step();
  }
  void Shot(const std::string& name) {
    for (int i = 0; i < 4; ++i) Step();
    Cls();
    TScreen::Render(0);
    SaveShot(GrabPixmap(0, 0, 800, 600), name.c_str());
  }
  static std::string Screen() { return screensystem.currentscreen ? ToUtf8(screensystem.currentscreen->name) : ""; }
  static std::string T(const char16_t* key) { return ToUtf8(GetLocalisedText(key)); }
  static std::string Text(const GadgetPtr& g) { return ToUtf8(g->txt); }
  // The texts of a combo's items after its "any" entry.
  static std::vector<std::string> Items(const TCombo& c) {
    std::vector<std::string> out;
    for (const auto& b : c.buttons) out.push_back(ToUtf8(b->txt));
    if (!out.empty()) out.erase(out.begin());
    return out;
  }

  std::string user;
  TProfile* p = nullptr;
  std::shared_ptr<TClub> club, other;
  std::shared_ptr<ContractUi> ui;
};

TEST_F(ContractScreens, AFirstContractStandsAloneAndRejectingItAsksFirst) {
  using C = TScreen_ContractOffer;
  int rejected = 0, accepted = 0;
  auto open = [&] { C::SetUpScreen(TContractOffer::GetOffer(other), [&] { ++rejected; }, [&] { ++accepted; }); };
  // A new player: no club, no contract.
  p->myclub.reset();
  p->clubid = 0;
  p->contractwage = 0;
  p->date.sdate = 1;
  open();
  EXPECT_EQ(Screen(), "contractoffer");
  EXPECT_EQ(C::state.current.panel->hidden, 1);
  EXPECT_EQ(C::state.fresh.panel->x, 205.0f) << "the new column in the middle";
  EXPECT_EQ(C::state.fresh.wage->x, 440.0f) << "its values with it";
  EXPECT_EQ(C::state.negotiate->hidden, 1);
  EXPECT_EQ(C::state.btn_help->hidden, 1);
  EXPECT_EQ(Text(C::state.reject), T(u"transfer_Reject"));
  EXPECT_EQ(Text(C::state.fresh.wage), ToUtf8(FormatMoney(1000, 0))) << "the first contract's terms";
  EXPECT_EQ(Text(C::state.fresh.length), "3 " + T(u"Years"));
  ui->answers = {0};
  Click(u"reject");
  EXPECT_EQ(rejected, 0) << "No keeps the offer";
  EXPECT_TRUE(ui->Told(T(u"CMESSAGE_FIRSTCONTRACTREJECT")));
  ui->answers = {1};
  Click(u"reject");
  EXPECT_EQ(rejected, 1);

  // With a club both columns stand side by side and a rejection is only a thought.
  p->myclub = club;
  p->clubid = club->id;
  p->contractwage = 2000;
  p->date.sdate = Day(1, 12, 2);
  ui->calls.clear();
  open();
  EXPECT_EQ(C::state.current.panel->hidden, 0);
  EXPECT_EQ(C::state.fresh.panel->x, 405.0f);
  EXPECT_EQ(C::state.negotiate->hidden, 0);
  EXPECT_EQ(C::state.btn_help->hidden, 0);
  EXPECT_EQ(Text(C::state.reject), T(u"transfer_Consider"));
  EXPECT_EQ(Text(C::state.current.team), ToUtf8(club->labelname));
  EXPECT_EQ(Text(C::state.current.wage), ToUtf8(FormatMoney(2000, 0)));
  EXPECT_EQ(Text(C::state.fresh.team), ToUtf8(other->labelname));
  EXPECT_EQ(C::state.btn_Renew->alive, 0) << "no renewal from inside an offer";
  Click(u"reject");
  EXPECT_EQ(rejected, 2);
  EXPECT_TRUE(ui->calls.empty()) << ui->calls.front();
  // Signing runs the offer's signature, then the caller's next step.
  open();
  Click(u"accept");
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(p->clubid, other->id);
}

// The boss on a first contract's offer is the boss the player has once he has signed it: the
// trial's drills moved him, and My Contract shows the same figure.
TEST_F(ContractScreens, AFirstContractsBossIsTheOneMyContractShows) {
  using C = TScreen_ContractOffer;
  for (int boss : {58, 45, 70, 91}) {
    ResetCareer();
    p = currentprofile.get();
    p->name = u"Sam Vale";
    p->ResetTutorial(1);
    p->nationid = 62;
    p->mynation = TNation::SelectById(62);
    p->position = 5;
    p->date.sdate = 1;
    p->relationboss = boss;
    C::SetUpScreen(TContractOffer::GetOffer(club), [] {}, [] { TScreen_MyContract::SetUpScreen(); });
    ASSERT_EQ(Screen(), "contractoffer");
    const float offered = C::state.fresh.boss->percent;
    Click(u"accept");
    ASSERT_EQ(p->clubid, club->id);
    ASSERT_EQ(Screen(), "mycontract");
    EXPECT_EQ(C::state.current.boss->percent, offered) << boss << ": the offer showed " << offered;
    EXPECT_EQ(p->relationboss, boss) << "signing a first contract leaves the boss as he was";
  }
}

TEST_F(ContractScreens, RenewalRefusalsComeInTheirOrder) {
  struct Case {
    int retired, boss, since, listed;
    const char16_t* said;  // none: the club's offer opens
  };
  const Case cases[] = {
      {1, 30, 10, 3, u"CMESSAGE_RETIRED"},       {0, 49, 10, 3, u"CMESSAGE_NORENEWBOSSUNHAPPY"},
      {0, 50, 167, 3, u"CMESSAGE_NORENEWTOOSOON"}, {0, 50, 168, 3, u"CMESSAGE_NORENEWLOANLISTED"},
      {0, 50, 168, 4, u"CMESSAGE_NORENEWONLOAN"},  {0, 50, 168, 1, nullptr},
  };
  for (const Case& c : cases) {
    p->retired = c.retired;
    p->relationboss = c.boss;
    p->lasttransferdate = p->date.sdate - c.since;
    p->transferlisted = c.listed;
    ui->calls.clear();
    TScreen_MyContract::SetUpScreen();
    Click(u"btn_Renew");
    if (c.said) {
      EXPECT_TRUE(ui->Told(T(c.said))) << T(c.said);
      EXPECT_EQ(Screen(), "mycontract");
    } else {
      EXPECT_EQ(Screen(), "contractoffer");
      ASSERT_TRUE(TScreen_ContractOffer::state.offer);
      EXPECT_EQ(TScreen_ContractOffer::state.offer->club, club) << "his own club's offer";
      // Thinking it over goes back to the contract page.
      Click(u"reject");
      EXPECT_EQ(Screen(), "mycontract");
    }
  }
}

TEST_F(ContractScreens, TheOffersFollowTheTransferWindowsWeeks) {
  using M = TScreen_MyContract;
  TScreen_MyContract::SetUpScreen();
  struct Case {
    int week, listed;
    bool interest;
    const char16_t* key;
    const char* num;  // the week the window opens, when closed
    int buttons;
  };
  const Case cases[] = {
      {20, 1, true, u"transfer_OffersWindowOpens", "26", 0}, {25, 1, true, u"transfer_OffersWindowOpens", "26", 0},
      {26, 1, true, u"transfer_CurrentOffers", nullptr, 2},  {32, 2, true, u"transfer_CurrentOffers", nullptr, 2},
      {33, 1, true, u"transfer_OffersWindowOpens", "1", 0},  {40, 1, true, u"transfer_OffersWindowOpens", "1", 0},
      {10, 1, true, u"transfer_CurrentOffers", nullptr, 2},  {11, 1, true, u"transfer_OffersWindowOpens", "26", 0},
      {1, 0, true, u"transfer_OffersNotListed", nullptr, 0}, {5, 1, false, u"transfer_NoOffers", nullptr, 0},
  };
  for (const Case& c : cases) {
    p->date.sdate = Day(1, c.week, 2);
    p->transferlisted = c.listed;
    p->interestedclubs = {};
    if (c.interest) p->interestedclubs = {other->id, 0, TClub::SelectById(7)->id, 0, 0};
    M::UpdateOfferButtons();
    std::string expected = T(c.key);
    if (c.num) expected.replace(expected.find("$num"), 4, c.num);
    EXPECT_EQ(Text(M::state.lbl_Offers), expected) << "week " << c.week;
    int shown = 0;
    for (const auto& b : M::state.btn_Offer) shown += b->hidden == 0;
    EXPECT_EQ(shown, c.buttons) << "week " << c.week;
    if (c.buttons) {
      EXPECT_EQ(Text(M::state.btn_Offer[0]), ToUtf8(other->tla)) << "each entry keeps its place";
      EXPECT_EQ(M::state.btn_Offer[1]->hidden, 1);
      EXPECT_EQ(M::state.btn_Offer[2]->hidden, 0);
    }
  }
  // On loan the line says until when.
  p->transferlisted = 4;
  p->loanexpires = Day(1, 30, 2);
  M::UpdateOfferButtons();
  EXPECT_NE(Text(M::state.lbl_Offers).find("30"), std::string::npos) << Text(M::state.lbl_Offers);
}

TEST_F(ContractScreens, AnOfferButtonOpensItsClubsOfferUnlessTheClubCannotAffordHim) {
  using M = TScreen_MyContract;
  TScreen_MyContract::SetUpScreen();
  auto poor = TClub::SelectById(15);  // the weakest club of the Valmorian Second Division
  ASSERT_TRUE(poor);
  p->date.sdate = Day(1, 5, 2);
  p->transferlisted = 1;
  p->interestedclubs = {poor->id, other->id, 0, 0, 0};
  M::UpdateOfferButtons();
  ASSERT_EQ(TContractOffer::CheckClubCanAffordPlayer(*poor), 0);
  Click(u"btn_Offer0");
  EXPECT_TRUE(ui->Told(T(u"CMESSAGE_TRANSFERCLUBCANNOTAFFORDYOU")));
  EXPECT_EQ(Screen(), "mycontract");
  Click(u"btn_Offer1");
  EXPECT_EQ(Screen(), "contractoffer");
  ASSERT_TRUE(TScreen_ContractOffer::state.offer);
  EXPECT_EQ(TScreen_ContractOffer::state.offer->club, other) << "the second button is the second entry";
}

TEST_F(ContractScreens, TransferRequestsAndComingOffTheList) {
  using M = TScreen_MyContract;
  struct Case {
    const char* what;
    int listed, week, boss, answer;
    bool ranout;
    int listedafter, bossafter;
    const char16_t* said;  // none: nothing said
    const char* week_said;
  };
  const Case cases[] = {
      {"asks in week 20", 0, 20, 70, 1, false, 1, 40, u"CMESSAGE_TRANSFERWINDOWCLOSEDNEXT", "26"},
      {"asks in week 40", 0, 40, 70, 1, false, 1, 40, u"CMESSAGE_TRANSFERWINDOWCLOSEDNEXT", "1"},
      {"asks while the window is open", 0, 5, 70, 1, false, 1, 40, nullptr, nullptr},
      {"thinks better of it", 0, 20, 70, 0, false, 0, 70, nullptr, nullptr},
      {"contract ran out", 1, 20, 90, 1, true, 1, 90, u"CMESSAGE_REQUESTNOTCANCELLEDCONTRACT", nullptr},
      {"a happy boss takes him off", 2, 20, 61, 1, false, 0, 61, u"CMESSAGE_REQUESTCANCELLED", nullptr},
      {"an unhappy boss keeps him listed", 1, 20, 60, 1, false, 1, 60, u"CMESSAGE_REQUESTNOTCANCELLED", nullptr},
  };
  for (const Case& c : cases) {
    p->transferlisted = c.listed;
    p->relationboss = c.boss;
    p->date.sdate = Day(1, c.week, 2);
    p->contractexpires = c.ranout ? p->date.sdate - 1 : p->date.sdate + 300;
    p->webheadline.clear();
    M::SetUpScreen();
    ui->calls.clear();
    ui->answers = {c.answer};
    Click(u"btn_RequestTransfer");
    EXPECT_EQ(p->transferlisted, c.listedafter) << c.what;
    EXPECT_EQ(p->relationboss, c.bossafter) << c.what;
    if (c.said) {
      std::string text = T(c.said);
      if (c.week_said) text.replace(text.find("$transdate"), 10, c.week_said);
      EXPECT_TRUE(ui->Told(text)) << c.what;
    } else {
      for (const std::string& call : ui->calls) EXPECT_NE(call.rfind("msg", 0), 0u) << c.what << ": " << call;
    }
    EXPECT_EQ(p->webheadline.empty(), !(c.listed == 0 && c.answer == 1)) << c.what << ": the news of a request";
    EXPECT_EQ(Text(M::state.lbl_Status2), T(c.listedafter ? u"Yes" : u"No")) << c.what;
  }
  // Loan listed or on loan: the transfer button is dimmed and does nothing.
  p->transferlisted = 3;
  M::SetUpScreen();
  EXPECT_EQ(M::state.btn_RequestTransfer->alph, 0.5f);
  ui->calls.clear();
  Click(u"btn_RequestTransfer");
  EXPECT_EQ(p->transferlisted, 3);
  EXPECT_TRUE(ui->calls.empty());
}

TEST_F(ContractScreens, LoanRequestsAndTheClubsThatWouldTakeHim) {
  using M = TScreen_MyContract;
  p->date.sdate = Day(1, 12, 2);
  // Playing well and often for a boss who likes him: no loan.
  auto season = p->GetStats(3, club->id, p->date.GetYear())->Last();
  ASSERT_TRUE(season);
  season->appearances = 6;
  season->form = {80, 80, 80, 80, 80};
  M::SetUpScreen();
  Click(u"btn_RequestLoan");
  EXPECT_TRUE(ui->Told(T(u"CMESSAGE_LOANREQUESTREJECTED")));
  EXPECT_EQ(p->transferlisted, 0);
  // Fewer than 84 days of contract left: no loan either.
  season->appearances = 5;
  p->contractexpires = p->date.sdate + 83;
  Click(u"btn_RequestLoan");
  EXPECT_TRUE(ui->Told(T(u"CMESSAGE_LOANREQUESTREJECTEDDATE")));
  EXPECT_EQ(p->transferlisted, 0);
  // Otherwise he is loan listed: the label and the offer buttons name the same loan clubs.
  p->contractexpires = p->date.sdate + 84;
  Click(u"btn_RequestLoan");
  EXPECT_EQ(p->transferlisted, 3);
  EXPECT_EQ(Text(M::state.lbl_Status1), T(u"Loan Listed"));
  EXPECT_EQ(Text(M::state.lbl_desired), T(u"Desired Loan"));
  auto loans = TContractOffer::GetClubsInterestedInLoan();
  ASSERT_GT(loans->Count(), 0);
  std::string label = Text(M::state.lbl_clubsinterested2);
  int n = 0;
  for (const auto& c : *loans) {
    EXPECT_NE(label.find(ToUtf8(c->labelshortname)), std::string::npos) << label;
    EXPECT_EQ(Text(M::state.btn_Offer[n]), ToUtf8(c->tla));
    EXPECT_EQ(M::state.btn_Offer[n]->hidden, 0);
    ++n;
  }
  EXPECT_EQ(Text(M::state.lbl_Offers), T(u"transfer_CurrentOffers"));
  // Taking the first loan club after No, then Yes.
  ui->answers = {0, 1};
  Click(u"btn_Offer0");
  EXPECT_EQ(p->transferlisted, 3) << "No keeps him at home";
  Click(u"btn_Offer0");
  EXPECT_EQ(p->transferlisted, 4);
  EXPECT_EQ(p->onloanfrom, club->id);
  EXPECT_EQ(Text(M::state.lbl_Status1), T(u"On Loan"));
  EXPECT_EQ(Text(M::state.lbl_Status2), ToUtf8(loans->First()->labelname));
}

TEST_F(ContractScreens, TheWishedMoveListsNarrowDownOurWorld) {
  using M = TScreen_MyContract;
  // Not listed: nothing to wish for, the continent list is empty and switched off.
  M::SetUpScreen();
  EXPECT_EQ(M::state.cmb_Continent->CountItems(), 0);
  EXPECT_EQ(M::state.cmb_Continent->alive, 0);
  EXPECT_EQ(M::state.cmb_Nation->alive, 0);

  p->transferlisted = 1;
  M::SetUpScreen();
  EXPECT_EQ(Items(*M::state.cmb_Continent),
            (std::vector<std::string>{"Orvana", "Sulmara", "Kethrin", "Auralind", "Vessmark", "Brennica"}));
  EXPECT_EQ(M::state.cmb_Continent->alive, 1);
  M::state.cmb_Continent->SelectItemById(6);
  M::ComboContinent();
  // Brennica's nations that have a league, by name: Ellamar has none.
  EXPECT_EQ(Items(*M::state.cmb_Nation), (std::vector<std::string>{"Dravenia", "Karnholt", "Lusveria", "Valmoria"}));
  EXPECT_EQ(M::state.cmb_Nation->alive, 1);
  EXPECT_EQ(M::state.cmb_Division->alive, 0);
  M::state.cmb_Nation->SelectItemById(62);
  M::ComboNation();
  // Leagues and clubs by their short labels (the settings' full names are off): the reserve
  // side of the second division, last by id, first by its label.
  EXPECT_EQ(Items(*M::state.cmb_Division), (std::vector<std::string>{"VFD", "VSD"}));
  M::state.cmb_Division->SelectItemById(2);
  M::ComboDivision();
  EXPECT_EQ(Items(*M::state.cmb_Club),
            (std::vector<std::string>{"ARR", "IST", "JOR", "KES", "LIN", "MAR", "NOR", "OST"}));
  M::state.cmb_Club->SelectItemById(12);
  M::ComboClub();
  EXPECT_EQ(std::vector<int>({p->desiredcontinentid, p->desirednationid, p->desiredleagueid, p->desiredclubid}),
            std::vector<int>({6, 62, 2, 12}));
  // The wish comes back with the page; the "any" entry takes a choice back.
  M::SetUpScreen();
  EXPECT_EQ(M::state.cmb_Club->GetSelectedItemId(), 12);
  EXPECT_EQ(M::state.cmb_Division->GetSelectedItemId(), 2);
  M::state.cmb_Nation->SelectItem(1);
  M::ComboNation();
  EXPECT_EQ(std::vector<int>({p->desiredcontinentid, p->desirednationid, p->desiredleagueid, p->desiredclubid}),
            std::vector<int>({6, 0, 0, 0}));
  EXPECT_EQ(M::state.cmb_Division->alive, 0);
  // Home keeps the wish.
  Click(u"btn_play");
  EXPECT_EQ(Screen(), "home");
  EXPECT_EQ(p->desiredcontinentid, 6);
}

// The deck comes from the game's one generator: a seed gives the same five cards every time, and
// the five always differ.
TEST_F(ContractScreens, TheDeckIsSeededAndItsCardsDiffer) {
  auto offer = TContractOffer::GetOffer(other);
  std::array<int, 6> first{};
  for (int seed : {1, 2, 3, 52, 999}) {
    SeedRandom(seed);
    TScreen_Negotiate::SetUpScreen(offer);
    const auto deck = TScreen_Negotiate::state.cards;
    for (int a = 1; a <= 5; ++a) {
      EXPECT_GE(deck[size_t(a)], 1);
      EXPECT_LE(deck[size_t(a)], 11);
      for (int b = 1; b < a; ++b) EXPECT_NE(deck[size_t(a)], deck[size_t(b)]) << "seed " << seed;
    }
    if (seed == 1) first = deck;
  }
  SeedRandom(1);
  TScreen_Negotiate::SetUpScreen(offer);
  EXPECT_EQ(TScreen_Negotiate::state.cards, first);
}

TEST_F(ContractScreens, RightCallsRaiseTheOfferAndAWrongOneSoursTheManager) {
  using N = TScreen_Negotiate;
  struct Case {
    const char* what;
    int right;   // right calls before stopping
    bool wrong;  // then a wrong call
    bool take;   // or press Accept
    int raise;   // percent
  };
  const Case cases[] = {
      {"takes 10%", 1, false, true, 10}, {"takes 30%", 3, false, true, 30}, {"four right calls", 4, false, false, 40},
      {"wrong at once", 0, true, false, 0}, {"wrong after two", 2, true, false, 0},
  };
  for (const Case& c : cases) {
    EmptyList(contractofferglobals.offers);
    auto offer = TContractOffer::GetOffer(other);
    const int wage = offer->wage, goal = offer->goalbonus, fee = offer->signingfee, boss = offer->newbossrel;
    TScreen_ContractOffer::SetUpScreen(offer, [] {}, [] {});
    SeedRandom(1000 + c.right * 7 + (c.wrong ? 1 : 0));
    Click(u"negotiate");
    ASSERT_EQ(Screen(), "negotiate") << c.what;
    EXPECT_EQ(N::state.btn_Accept->alive, 0) << c.what << ": nothing to take on the first card";
    EXPECT_EQ(N::state.btn_ok->hidden, 1) << c.what;
    // Each call as the deck says it should go, the clock past the card's turn and the buttons' return.
    auto call = [&](bool right) {
      const int next = N::state.cards[size_t(N::state.cardno + 1)], now_ = N::state.cards[size_t(N::state.cardno)];
      const bool higher = (next > now_) == right;
      Click(higher ? u"btn_higher" : u"btn_lower");
      EXPECT_EQ(N::state.btn_card[N::state.cardno]->icon, N::state.imgBack) << c.what << ": turned too soon";
      EXPECT_EQ(N::state.btn_Accept->alive, 0) << c.what;
      Wait(1100);
    };
    for (int i = 0; i < c.right; ++i) {
      call(true);
      EXPECT_EQ(Text(N::state.lbl_Percent), std::to_string((i + 1) * 10) + "%") << c.what;
      EXPECT_EQ(ToUtf8(N::state.btn_card[i + 2]->colour), "00FF00") << c.what;
    }
    if (c.wrong) call(false);
    if (c.take) {
      EXPECT_EQ(N::state.btn_Accept->alive, 1) << c.what;
      Click(u"btn_Accept");
      EXPECT_EQ(Screen(), "contractoffer") << c.what;
    }
    const int percent = c.raise;
    EXPECT_EQ(offer->wage, wage + wage / 100 * percent) << c.what;
    EXPECT_EQ(offer->goalbonus, goal + goal / 100 * percent) << c.what;
    EXPECT_EQ(offer->signingfee, fee + fee / 100 * percent) << c.what;
    EXPECT_EQ(offer->negotiationsuccess, c.wrong ? 0 : 1) << c.what;
    if (c.wrong) {
      EXPECT_EQ(Text(N::state.lbl_Percent), "0%") << c.what;
      EXPECT_GE(boss - offer->newbossrel, 10) << c.what;
      EXPECT_LE(boss - offer->newbossrel, 20) << c.what;
      EXPECT_EQ(ToUtf8(N::state.btn_card[c.right + 2]->colour), "FF0000") << c.what;
    } else {
      EXPECT_EQ(offer->newbossrel, boss) << c.what;
    }
    if (!c.take) {
      // Four right calls or a wrong one: only the way back is left.
      EXPECT_EQ(N::state.btn_ok->hidden, 0) << c.what;
      EXPECT_EQ(N::state.btn_higher->alive, 0) << c.what;
      Click(u"btn_ok");
      EXPECT_EQ(Screen(), "contractoffer") << c.what;
    }
    // Back on the offer, the raised terms are marked, and a second negotiation is refused.
    if (!c.wrong) {
      EXPECT_EQ(ToUtf8(TScreen_ContractOffer::state.fresh.wage->colour), "00FF00") << c.what;
      EXPECT_EQ(TScreen_ContractOffer::state.negotiate->alph, 0.5f) << c.what;
      ui->calls.clear();
      Click(u"negotiate");
      EXPECT_TRUE(ui->Told(T(u"CMESSAGE_NONEGOTIATING").substr(std::string("$clubname").size())))
          << c.what;
      EXPECT_EQ(Screen(), "contractoffer") << c.what;
      EXPECT_EQ(offer->wage, wage + wage / 100 * percent) << c.what << ": the offer stays";
    }
  }
}

// A manager soured below 40 breaks off: the offer screen's rejection follows.
TEST_F(ContractScreens, ANegotiationWithASouredManagerEndsTheOffer) {
  auto offer = TContractOffer::GetOffer(other);
  offer->newbossrel = 39;
  int rejected = 0;
  TScreen_ContractOffer::SetUpScreen(offer, [&] { ++rejected; }, [] {});
  EXPECT_EQ(ToUtf8(TScreen_ContractOffer::state.fresh.boss->fillcolour), "FF0000");
  EXPECT_EQ(TScreen_ContractOffer::state.negotiate->alph, 0.5f);
  Click(u"negotiate");
  EXPECT_EQ(rejected, 1);
  EXPECT_TRUE(ui->Told(T(u"CMESSAGE_NEGOTIATIONSCANCELLED").substr(std::string("$clubname").size())));
}

// Every text of the three screens, in every language and every transfer state, is there and
// reads at its font's size.
TEST_F(ContractScreens, EveryTextIsThereAndFitsInEveryLanguage) {
  std::vector<std::string> faults;
  for (const char16_t* code : {u"en", u"de", u"es"}) {
    TLocale::SetCurrentLanguage(code);
    ASSERT_EQ(ToUtf8(localestate.currentlanguage), ToUtf8(code));
    Build();
    const std::string lang = ToUtf8(code) + " ";
    for (int listed = 0; listed <= 4; ++listed) {
      p->transferlisted = listed;
      p->loanexpires = p->date.sdate + 100;
      TScreen_MyContract::SetUpScreen();
      p->interestedclubs = {other->id, 0, 0, 0, 0};
      TScreen_MyContract::UpdateClubsInterestedLabel();
      TextFaults(lang + "mycontract " + std::to_string(listed) + ": ", screensystem.currentscreen, faults);
    }
    p->transferlisted = 0;
    auto offer = TContractOffer::GetOffer(other);
    TScreen_ContractOffer::SetUpScreen(offer, [] {}, [] {});
    TextFaults(lang + "contractoffer: ", screensystem.currentscreen, faults);
    p->myclub.reset();
    TScreen_ContractOffer::SetUpScreen(offer, [] {}, [] {});
    TextFaults(lang + "first contract: ", screensystem.currentscreen, faults);
    p->myclub = club;
    TScreen_Negotiate::SetUpScreen(offer);
    TScreen_Negotiate::state.cardno = 5;  // the longest stake
    TScreen_Negotiate::UpdateInstrucs();
    TextFaults(lang + "negotiate: ", screensystem.currentscreen, faults);
    EmptyList(contractofferglobals.offers);
  }
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

TEST_F(ContractScreens, PicturesInEveryLanguage) {
  for (const char* code : {"en", "de", "es"}) {
    TLocale::SetCurrentLanguage(FromUtf8(code));
    ASSERT_EQ(ToUtf8(localestate.currentlanguage), code);
    Build();
    TScreen_GameMenu::UpdateTitlePanel();
    const std::string L = std::string(code) == "en" ? "English" : std::string(code) == "de" ? "German" : "Spanish";
    p->transferlisted = 1;
    p->date.sdate = Day(1, 5, 2);
    TScreen_MyContract::SetUpScreen();
    p->interestedclubs = {other->id, TClub::SelectById(7)->id, 0, 0, 0};
    TScreen_MyContract::UpdateClubsInterestedLabel();
    TScreen_MyContract::UpdateOfferButtons();
    Shot("MyContract" + L + ".png");
    EmptyList(contractofferglobals.offers);
    auto offer = TContractOffer::GetOffer(other);
    TScreen_ContractOffer::SetUpScreen(offer, [] {}, [] {});
    Shot("ContractOffer" + L + ".png");
    SeedRandom(7);
    Click(u"negotiate");
    const bool higher = TScreen_Negotiate::state.cards[2] > TScreen_Negotiate::state.cards[1];
    Click(higher ? u"btn_higher" : u"btn_lower");
    Wait(1100);
    Shot("Negotiate" + L + ".png");
    p->myclub.reset();
    TScreen_ContractOffer::SetUpScreen(offer, [] {}, [] {});
    Shot("FirstContract" + L + ".png");
    p->myclub = club;
  }
}

}  // namespace
}  // namespace kv
