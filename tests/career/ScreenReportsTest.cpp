// The screens the player reads after a match, headless: the newspaper's awards and its one-time
// news, the web page's headline, table and share links, and the reports that spend the
// relationship figures (and a failed doping test) once.
#include "Contrast.h"
#include "ui/ScreenTestSupport.h"

#include "career/Profile.h"
#include "career/ScreenGameMenu.h"
#include "career/ScreenNewspaper.h"
#include "career/ScreenReports.h"
#include "career/StatsTeam.h"
#include "platform/System.h"
#include "ui/BuildSettings.h"
#include "ui/Colour.h"
#include "ui/Label.h"
#include "ui/Locale.h"
#include "ui/MatchFont.h"
#include "platform/Graphics.h"
#include "ui/Media.h"
#include "world/Team.h"

namespace kv {
namespace {

class ReadingScreens : public test::ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    ResetCareer();
    UseGameMedia();
    sharedmedia.iconpath = datapath + u"GameMedia/Images/Icons/";
    options.language = u"en";
    TLocale::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    TScreen::SetUp();
    TScreen_GameMenu::CreateScreen();
    TScreen_Newspaper::CreateScreen();
    TScreen_WebPage::CreateScreen();
    TScreen_ReportPhysio::CreateScreen();
    TScreen_ReportBoss::CreateScreen();
    currentprofile->helppages.fill(1);
    TakeOpenedUrls();
  }
  void TearDown() override {
    ResetCareer();
    ScreenFixture::TearDown();
  }
  static std::string Current() { return screensystem.currentscreen ? ToUtf8(screensystem.currentscreen->name) : ""; }
  static std::string Text(const LabelPtr& l) { return ToUtf8(l->txt); }
  // The bytes behind "%XX" escapes.
  static std::string Decoded(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '%' && i + 2 < s.size() + 0) {
        out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        out += s[i];
      }
    }
    return out;
  }
};

TEST_F(ReadingScreens, TheNewspaperCountsTheStarAwardsAndItsNewsIsReadOnce) {
  TProfile& p = *currentprofile;
  struct Case {
    int awards, motm;
    std::vector<int> unlocked;
  };
  for (const Case& c : {Case{3, 0, {}}, Case{3, 1, {14}}, Case{10, 1, {14, 15}}, Case{25, 1, {14, 15, 16}},
                        Case{50, 1, {14, 15, 16, 17}}}) {
    p.achievements.fill(0);
    p.careerstats->Clear();
    // Awards at club level and for the country count together.
    auto club = TStats_Team::Create(3, 1, 1), country = TStats_Team::Create(4, 0, 1);
    club->manofthematch = c.awards - 2;
    country->manofthematch = 2;
    p.careerstats->AddLast(club);
    p.careerstats->AddLast(country);
    p.newsheadline = u"HARBOURSI 2 - 0 MOSSGATE";
    p.newsmotm = c.motm;
    p.newsrating = 75;
    TScreen_Newspaper::SetUpScreen();
    EXPECT_EQ(Current(), "newspaper");
    EXPECT_TRUE(screensystem.currentscreen->GetGadgetByName(u"pan_nav")) << "the bottom bar of the career's screens";
    for (int id : {14, 15, 16, 17})
      EXPECT_EQ(p.achievements[size_t(id - 1)] > 0, std::count(c.unlocked.begin(), c.unlocked.end(), id) > 0)
          << c.awards << " " << id;
  }
  for (const auto& [rating, shown] : {std::pair{75, "7.5"}, std::pair{100, "10.0"}, std::pair{87, "8.7"}, std::pair{9, "0.9"}})
    EXPECT_EQ(ToUtf8(TScreen_Newspaper::RatingText(rating)), shown);
  // Leaving by the tick spends the news and goes on with the Play steps.
  careerglobals.imgCelebrationPhoto = CreateImage(160, 110, 1, 0);
  TScreen_Newspaper::Play();
  EXPECT_TRUE(p.newsheadline.empty());
  EXPECT_EQ(p.newsmotm, 0);
  EXPECT_EQ(p.newsrating, 0);
  EXPECT_FALSE(careerglobals.imgCelebrationPhoto);
}

// The web page's headline reads on its grey face: the face as drawn over the page, measured
// where no text is, against the headline's colour, in the contrast small text needs.
TEST_F(ReadingScreens, TheWebPagesHeadlineReadsOnItsFace) {
  currentprofile->webheadline.clear();
  TScreen_WebPage::SetUpScreen(String(), String());
  for (int i = 0; i < 4; ++i) Step();
  Cls();
  TScreen::Render(0);
  const PixelBuffer shot = GrabPixmap(0, 0, 800, 600);
  const LabelPtr& l = TScreen_WebPage::state.lbl_Headline;
  const uint32_t face = shot->ReadPixel(int(l->x + l->w / 2), int(l->y + l->h / 2)) & 0xFFFFFFu;
  int r = 0, g = 0, b = 0;
  HexToRGB(l->txtcolour, r, g, b);
  EXPECT_GE(test::ContrastRatio(uint32_t(r << 16 | g << 8 | b), face), 4.5)
      << ToUtf8(l->txtcolour) << " on " << std::hex << face;
  // As the player sees it, in every language: kept as WebPage<language>.png.
  for (const char* code : {"en", "de", "es"}) {
    TLocale::SetCurrentLanguage(FromUtf8(code));
    TScreen::ClearAll();
    TScreen_GameMenu::CreateScreen();
    TScreen_WebPage::CreateScreen();
    TScreen_WebPage::SetUpScreen(String(), u"Ada Vale signs for Harboursi: a three-year deal for the forward");
    for (int i = 0; i < 4; ++i) Step();
    Cls();
    TScreen::Render(0);
    const std::string name = code == std::string("en") ? "English" : code == std::string("de") ? "German" : "Spanish";
    SaveShot(GrabPixmap(0, 0, 800, 600), ("WebPage" + name + ".png").c_str());
  }
}

// Share and Tweet on a machine that cannot open a web page say so, as the main menu's links do,
// naming the service's address rather than the long share query.
TEST_F(ReadingScreens, ShareAndTweetThatCannotOpenSaySo) {
  TScreen_WebPage::SetUpScreen(u"home", u"Vale scores twice");
  auto log = OpenMemoryLog();
  SetUrlLauncher("/nonexistent/browser-opener");
  for (const char16_t* button : {u"btn_Twitter", u"btn_Facebook"}) {
    PushDialogAnswer(1);
    Click(button);
    EXPECT_EQ(PendingDialogAnswers(), 0u) << ToUtf8(button) << ": no message was shown";
    ClearDialogAnswers();
    EXPECT_EQ(Current(), "webpage");
  }
  SetUrlLauncher("");
  const std::string text(log->Data().begin(), log->Data().end());
  EXPECT_NE(text.find("Could not open the address: " + ToUtf8(String(build::kTwitterShareUrl)) + "?status="),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Could not open the address: " + ToUtf8(String(build::kFacebookShareUrl)) + "/dialog/feed"),
            std::string::npos)
      << text;
}

// The newspaper's rating of a match and the profile's average after that one match read the
// same, for every rating a match can give.
TEST_F(ReadingScreens, TheNewspaperAndTheProfileShowAMatchsRatingAlike) {
  TProfile& p = *currentprofile;
  for (int rating = 1; rating <= 100; ++rating) {
    p.careerstats->Clear();
    auto season = TStats_Team::Create(3, 1, 1);
    season->form = {rating};
    p.careerstats->AddLast(season);
    const std::string paper = ToUtf8(TScreen_Newspaper::RatingText(rating));
    EXPECT_EQ(ToUtf8(p.GetStringStat(kCareerAverageRating, 3, 1, 1, 1)), paper) << rating;
    EXPECT_EQ(paper, std::to_string(rating / 10) + "." + std::to_string(rating % 10));
  }
}

TEST_F(ReadingScreens, TheWebPageShowsTheHeadlineItWasGivenOrTheCareersOwn) {
  TProfile& p = *currentprofile;
  p.webheadline = u"Star turn from Ada Vale";
  TScreen_WebPage::SetUpScreen(String(), String());
  EXPECT_EQ(Current(), "webpage");
  EXPECT_EQ(Text(TScreen_WebPage::state.lbl_Headline), "STAR TURN FROM ADA VALE");
  // Another screen's news: shown, then back there, the career's own headline untouched.
  TScreen_WebPage::SetUpScreen(u"newspaper", u"Ada Vale wins the golden boot");
  EXPECT_EQ(Text(TScreen_WebPage::state.lbl_Headline), "ADA VALE WINS THE GOLDEN BOOT");
  TScreen_WebPage::ButtonPlay();
  EXPECT_EQ(Current(), "newspaper");
  EXPECT_EQ(ToUtf8(p.webheadline), "Star turn from Ada Vale");
  // The Play button's own page spends the headline.
  TScreen_WebPage::SetUpScreen(String(), String());
  TScreen_WebPage::ButtonPlay();
  EXPECT_TRUE(p.webheadline.empty());
  // Nothing to show at all: an empty headline.
  TScreen_WebPage::SetUpScreen(String(), String());
  EXPECT_EQ(Text(TScreen_WebPage::state.lbl_Headline), "");
}

TEST_F(ReadingScreens, SharedHeadlinesAreCutQuotedOutAndEncodedForTheAddress) {
  struct Case {
    const char* headline;
    int shortform;
    const char* message;  // before the link
  };
  const std::string link = " " + ToUtf8(String(build::kShareLink));
  const std::string longtext(130, 'a');
  const Case cases[] = {
      {"Vale \"the wall\" saves it. Fans delighted.", 1, "#ROD5 Vale the wall saves it."},
      {"Vale \"the wall\" saves it. Fans delighted.", 0, "ROD5 News! Vale the wall saves it. Fans delighted."},
      {"No full stop here", 1, "#ROD5 No full stop here"},
      {longtext.c_str(), 1, nullptr},
      {"Günter & co: 3-0 at #1?", 0, "ROD5 News! Günter & co: 3-0 at #1?"},
  };
  for (const Case& c : cases) {
    TScreen_WebPage::SetUpScreen(u"home", FromUtf8(c.headline));
    // A Tweet keeps 140 characters whatever the link: 113 of text with a link of 20.
    const size_t room = std::min<size_t>(113, 140 - 6 - link.size());
    const std::string want = (c.message ? std::string(c.message) : "#ROD5 " + longtext.substr(0, room)) + link;
    const std::string got = ToUtf8(TScreen_WebPage::GetSocialMessage(c.shortform));
    // Only unreserved characters stand as themselves.
    EXPECT_EQ(got.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%"),
              std::string::npos)
        << got;
    EXPECT_EQ(Decoded(got), want) << c.headline;
    if (c.shortform) {
      EXPECT_LE(FromUtf8(Decoded(got)).size(), 140u);
    }
  }
  // The buttons open the services' share pages with the message as the last value.
  TScreen_WebPage::SetUpScreen(u"home", u"Win & joy");
  TScreen_WebPage::ButtonTwitter();
  TScreen_WebPage::ButtonFacebook();
  const std::vector<String> opened = TakeOpenedUrls();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(ToUtf8(opened[0]).rfind("https://twitter.com/?status=%23ROD5%20Win%20%26%20joy%20https%3A%2F%2F", 0), 0u)
      << ToUtf8(opened[0]);
  EXPECT_EQ(ToUtf8(opened[1]).rfind("https://www.facebook.com/dialog/feed?app_id=0&redirect_uri=https%3A%2F%2Fwww.facebook.com&message=ROD5%20News%21%20Win%20%26%20joy", 0), 0u)
      << ToUtf8(opened[1]);
}

TEST_F(ReadingScreens, APhysioReportLeadsToTheBossReportOnlyWhenThereIsOne) {
  TProfile& p = *currentprofile;
  p.physioreport = u"A knock on the ankle.";
  TScreen_ReportPhysio::SetUpScreen();
  EXPECT_EQ(Current(), "reportphysio");
  EXPECT_EQ(Text(TScreen_ReportPhysio::state.lbl_Report), "A knock on the ankle.");
  EXPECT_TRUE(p.physioreport.empty());
  TScreen_ReportPhysio::ButtonPlay();
  EXPECT_NE(Current(), "reportboss");
  // With the manager's report waiting the same click opens it; without a physio's report the
  // screen goes there at once.
  p.physioreport = u"Fit again.";
  p.bossreport = u"Well played.";
  TScreen_ReportPhysio::SetUpScreen();
  TScreen_ReportPhysio::ButtonPlay();
  EXPECT_EQ(Current(), "reportboss");
  p.bossreport = u"Well played.";
  TScreen_ReportPhysio::SetUpScreen();
  EXPECT_EQ(Current(), "reportboss");
}

TEST_F(ReadingScreens, TheBossReportSpendsTheFiguresAndAFailedTestOnce) {
  TProfile& p = *currentprofile;
  auto club = std::make_shared<TClub>();
  club->strength = 20;
  p.myclub = club;
  p.relationboss = p.relationteam = p.relationfans = p.relationfriends = p.relationgirlfriend = 80;
  p.relationfame = 40;
  p.bossreport = u"A fine match.";
  p.coachreport = u"Mind the cards.";
  p.coachrep_boss = 3, p.coachrep_team = -2, p.coachrep_fans = 0, p.coachrep_sponsors = 4, p.coachrep_fame = 0;
  p.drugs = 99;
  TScreen_ReportBoss::SetUpScreen();
  EXPECT_EQ(Text(TScreen_ReportBoss::state.lbl_ReportBoss), "A fine match. Mind the cards.");
  EXPECT_EQ(Text(TScreen_ReportBoss::state.lbl_ReportCoachBoss), "BOSS +3%");
  EXPECT_EQ(Text(TScreen_ReportBoss::state.lbl_ReportCoachTeam), "TEAM -2%");
  EXPECT_EQ(Text(TScreen_ReportBoss::state.lbl_ReportCoachFans), "FANS +0%");
  // No sponsor: nothing to show for them.
  EXPECT_EQ(Text(TScreen_ReportBoss::state.lbl_ReportCoachSponsors), "SPONSORS +0%");
  EXPECT_EQ(p.drugs, 0);
  EXPECT_EQ(p.relationboss, 30);
  EXPECT_EQ(p.relationteam, 50);
  EXPECT_EQ(p.relationfans, 50);
  EXPECT_EQ(p.relationfriends, 70);
  EXPECT_EQ(p.relationgirlfriend, 70);
  // No fame from the match: a club of strength 20 lets it fade by 4.
  EXPECT_EQ(p.relationfame, 36);
  EXPECT_TRUE(p.bossreport.empty() && p.coachreport.empty());
  EXPECT_EQ(p.coachrep_boss, 0);
  // Seen again without a report: the figures stay as they were and nothing is spent twice.
  TScreen_ReportBoss::SetUpScreen();
  EXPECT_EQ(Text(TScreen_ReportBoss::state.lbl_ReportCoachBoss), "BOSS +3%");
  EXPECT_EQ(p.relationboss, 30);
  EXPECT_EQ(p.relationfame, 36);
}

TEST_F(ReadingScreens, ACoachsNoteWithoutAManagersReportIsReadOnceAndLeavesThePlayCycle) {
  TProfile& p = *currentprofile;
  p.relationfame = 40;
  p.coachreport = u"One more booking and you miss a match.";
  p.coachrep_boss = 2;
  p.playbuttontype = 5;
  p.NextPlayButton();
  ASSERT_EQ(p.playbuttontype, 1);
  TScreen_ReportPhysio::SetUpScreen();
  EXPECT_EQ(Current(), "reportboss");
  EXPECT_EQ(Text(TScreen_ReportBoss::state.lbl_ReportBoss), "One more booking and you miss a match.");
  EXPECT_TRUE(p.coachreport.empty());
  // No figures of an earlier report beside it.
  EXPECT_EQ(TScreen_ReportBoss::state.lbl_ReportCoachBoss->hidden, 1);
  EXPECT_EQ(TScreen_ReportBoss::state.lbl_ReportCoachFame->hidden, 1);
  // Nothing of a manager's report is spent: no fame fades, the figures wait.
  EXPECT_EQ(p.relationfame, 40);
  EXPECT_EQ(p.coachrep_boss, 2);
  // Read, the reports' step drops out of the Play button's turn.
  TScreen_ReportBoss::ButtonPlay();
  for (int i = 0; i < 5; ++i) {
    EXPECT_NE(p.playbuttontype, 1);
    p.NextPlayButton();
  }
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// The star man's page as the player sees it, with the photo the match took, in every shipped
// language: kept as Newspaper<language>.png.
TEST_F(ReadingScreens, TheStarMansPageWithItsPhotoInEveryLanguage) {
  LoadMatchFonts();
  TProfile& p = *currentprofile;
  PixelBuffer grass = CreatePixmap(160, 110);
  for (int y = 0; y < 110; ++y)
    for (int x = 0; x < 160; ++x) grass->WritePixel(x, y, 0xFF20A040u);
  for (const char* code : {"en", "de", "es"}) {
    TLocale::SetCurrentLanguage(FromUtf8(code));
    TScreen::ClearAll();
    TScreen_GameMenu::CreateScreen();
    TScreen_Newspaper::CreateScreen();
    careerglobals.imgCelebrationPhoto = MakeImage(grass, 0);
    p.newsheadline = u"HARBOURSI 3 - 1 MOSSGATE";
    p.newsrating = 87;
    p.newsmotm = 1;
    p.playercols.skin = 4;
    TScreen_Newspaper::SetUpScreen();
    for (int i = 0; i < 4; ++i) Step();
    Cls();
    TScreen::Render(0);
    const PixelBuffer shot = GrabPixmap(0, 0, 800, 600);
    // The photo shows through the page's window, stretched over all of it.
    for (const auto& [x, y] : {std::pair{100, 258}, std::pair{400, 460}, std::pair{250, 360}})
      EXPECT_EQ(shot->ReadPixel(x, y) & 0xFFFFFFu, 0x20A040u) << code << " " << x << "," << y;
    // The rating's words and figure stay inside its box: nothing of the white text on the paper
    // just left or right of its frame (the page's paper is greyer than the text).
    int outside = 0;
    for (int y = 250; y < 345; ++y)
      for (int x : {417, 418, 419, 420, 421, 422, 423, 667, 668, 669, 670, 671, 672, 673, 674, 675}) {
        const uint32_t c = shot->ReadPixel(x, y);
        outside += ((c >> 16) & 255) > 245 && ((c >> 8) & 255) > 245 && (c & 255) > 245;
      }
    EXPECT_EQ(outside, 0) << code << ": the rating's words run out of their box";
    // The star man's words stay on the page (its right edge at x 740).
    int offpage = 0;
    for (int y = 395; y < 445; ++y)
      for (int x = 742; x < 800; ++x) {
        const uint32_t c = shot->ReadPixel(x, y);
        offpage += ((c >> 16) & 255) > 245 && ((c >> 8) & 255) > 245 && (c & 255) > 245;
      }
    EXPECT_EQ(offpage, 0) << code << ": the star man's words run off the page";
    SaveShot(shot, (std::string("Newspaper") + (code == std::string("en") ? "English" : code == std::string("de") ? "German" : "Spanish") + ".png").c_str());
  }
  careerglobals.imgCelebrationPhoto.reset();
}

}  // namespace
}  // namespace kv
