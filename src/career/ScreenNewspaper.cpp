#include "career/ScreenNewspaper.h"

#include <algorithm>

#include "career/Profile.h"
#include "career/ScreenGameMenu.h"
#include "career/ScreenLeagues.h"
#include "career/ScreenRelationships.h"
#include "core/DecimalText.h"
#include "core/Log.h"
#include "core/KeptText.h"
#include "core/Text.h"
#include "platform/Graphics.h"
#include "platform/System.h"
#include "ui/BuildSettings.h"
#include "ui/Colour.h"
#include "ui/GameGlobals.h"
#include "ui/Label.h"
#include "ui/Locale.h"
#include "ui/OpenLink.h"
#include "ui/MatchFont.h"
#include "ui/Media.h"
#include "ui/Music.h"
#include "world/Competition.h"
#include "world/Team.h"

namespace kv {

TScreen_Newspaper::TState TScreen_Newspaper::state;

TScreen_WebPage::TState TScreen_WebPage::state;

namespace {

const String kBackgrounds = u"GameMedia/Images/Backgrounds/";

// The bottom bar of a reading screen: the title panel stays the game menu's, the bar carries
// only this screen's buttons. The newspaper's bar is "pan_nav" as on the other career screens;
// the web page keeps its own "pan_Nav", as the report screens do.
PanelPtr ReadingBar(const ScreenPtr& s, const char16_t* name) {
  if (TScreen_GameMenu::state.pan_title) s->AddGadget(TScreen_GameMenu::state.pan_title);
  auto nav = TPanel::CreatePanel({.name = name, .y = virtualheight - 60, .w = virtualwidth, .h = 60, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 1.0f, .style = 1});
  s->AddGadget(nav);
  return nav;
}

ButtonPtr TickButton(GadgetCallback hit) {
  return TButton::CreateButton({.name = u"btn_play", .x = virtualwidth - 130, .y = virtualheight - 50, .w = 120,
                                .h = 40, .alive = 1, .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                .icon = sharedmedia.imgTick, .hit = std::move(hit), .alpha = 1.0f, .style = 1,
                                .tooltip = GetLocalisedText(u"tt_PlayButton")});
}

// Text for a web address's query: every byte of its UTF-8 form outside the unreserved letters,
// digits and "-._~" becomes "%" and two hexadecimal digits, so that nothing in a headline can
// end the value, start another key or reach the browser unescaped.
String QueryValue(const String& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  String out;
  for (unsigned char c : ToUtf8(text)) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += char16_t(c);
    } else {
      out += u'%';
      out += char16_t(kHex[c >> 4]);
      out += char16_t(kHex[c & 15]);
    }
  }
  return out;
}

}  // namespace

// ---- The newspaper ----------------------------------------------------------------------------

void TScreen_Newspaper::CreateScreen() {
  ScreenPtr s = TScreen::CreateScreen(u"newspaper", nullptr, Draw, nullptr);
  if (!state.imgPage) {
    state.imgPage = LoadMyImageWhenDrawn(kBackgrounds + u"Newspaper.png", -1);
    state.imgPagePhoto = LoadMyImageWhenDrawn(kBackgrounds + u"NewspaperPhoto.png", -1);
    for (int skin = 1; skin <= 5; ++skin)
      state.imgHands[skin - 1] = LoadMyImageWhenDrawn(kBackgrounds + u"Hands_" + IntToString(skin) + u".png", -1);
    state.imgStar = LoadMyImageWhenDrawn(u"GameMedia/Images/Interface/Star128.png", -1);
    if (state.imgStar) MidHandleImage(state.imgStar);
    state.sndNewspaper = LoadMySound(u"GameMedia/Sounds/Newspaper.ogg", 0);
  }
  ReadingBar(s, u"pan_nav");
  state.btn_play = TickButton(Play);
  s->AddGadget(state.btn_play);
}

void TScreen_Newspaper::SetUpScreen() {
  TScreen::SetActive(u"newspaper", u"btn_play");
  if (state.sndNewspaper) PlaySound(state.sndNewspaper, gamechannels.fxchannel);
  TProfile& p = *currentprofile;
  p.NewspaperOpened();
  if (p.helppages[10] == 0) {
    TScreen::Tutorial();
    p.MarkTutorialSeen(10);
  }
}

void TScreen_Newspaper::Play() {
  careerglobals.imgCelebrationPhoto.reset();
  TScreen_GameMenu::SetUpScreen();
  currentprofile->NewspaperRead();
}

String TScreen_Newspaper::RatingText(int rating) {
  // Cut as the profile's averages are, so a match's rating reads the same on both.
  return DecimalText(float(std::max(0, rating)) / 10.0f, 1);
}

void TScreen_Newspaper::Draw() {
  const TProfile& p = *currentprofile;
  SetDrawStyle(u"FFFFFF", 1, 1, 0, 3);
  if (careerglobals.imgCelebrationPhoto) {
    DrawImageRect(careerglobals.imgCelebrationPhoto, 92, 250, 320, 220);
    if (state.imgPagePhoto) DrawImage(state.imgPagePhoto, 0, 0);
  } else if (state.imgPage) {
    DrawImage(state.imgPage, 0, 0);
  }
  const int skin = p.playercols.skin;
  if (skin >= 1 && skin <= 5 && state.imgHands[skin - 1]) DrawImage(state.imgHands[skin - 1], 0, 0);
  // Each text made smaller where a language's words would run out of the page's band or box.
  const String rating = ToUpper(GetLocalisedText(u"Your Rating"));
  DrawInMatchFont(p.newsheadline, float(virtualwidth / 2), 200, 1, 0,
                  MatchTextScaleToFit(p.newsheadline, 1, kHeadlineRoom, 0), 1, u"FFFFFF", 0);
  DrawInMatchFont(rating, 545, 260, 1, 0, MatchTextScaleToFit(rating, 1, kRatingRoom, 0), 1, u"FFFFFF", 0);
  DrawInMatchFont(RatingText(p.newsrating), 550, 300, 1, 0, 1, 1, u"FFFFFF", 0);
  if (p.newsmotm) {
    SetDrawStyle(u"FFFFFF", 1, 1, 0, 3);
    if (state.imgStar) DrawImage(state.imgStar, 560, 420);
    const String star = ToUpper(GetLocalisedText(u"Star Man!"));
    DrawInMatchFont(star, 560, 420, 1, 1, MatchTextScaleToFit(star, 1, kStarRoom, 0), 1, u"FFFFFF", 0);
  }
}

// ---- The web page -----------------------------------------------------------------------------

void TScreen_WebPage::CreateScreen() {
  if (!state.imgBackground) {
    state.imgBackground = LoadMyImageWhenDrawn(kBackgrounds + u"WebPage.png", -1);
    state.imgTwitter = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Twitter.png", -1);
    state.imgFacebook = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Facebook.png", -1);
  }
  ScreenPtr s = TScreen::CreateScreen(u"webpage", state.imgBackground, nullptr, nullptr);
  PanelPtr nav = ReadingBar(s, u"pan_Nav");
  state.btn_play = TickButton(ButtonPlay);
  nav->AddChild(state.btn_play);
  state.btn_Twitter = TButton::CreateButton({.name = u"btn_Twitter", .text = GetLocalisedText(u"social_Tweet"),
                                       .x = virtualwidth - 260, .y = virtualheight - 50, .w = 120, .h = 40, .alive = 1,
                                       .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = state.imgTwitter,
                                       .hit = ButtonTwitter, .alpha = 1.0f, .style = 1});
  nav->AddChild(state.btn_Twitter);
  state.btn_Facebook = TButton::CreateButton({.name = u"btn_Facebook", .text = GetLocalisedText(u"social_Share"),
                                        .x = virtualwidth - 390, .y = virtualheight - 50, .w = 120, .h = 40, .alive = 1,
                                        .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF",
                                        .icon = state.imgFacebook, .hit = ButtonFacebook, .alpha = 1.0f, .style = 1});
  nav->AddChild(state.btn_Facebook);
  // White on the grey face: the faces are drawn dark enough for white text, and black on them
  // hardly reads.
  state.lbl_Headline = TLabel::CreateLabel({.name = u"lbl_Headline", .x = 10, .y = 240, .w = 540, .h = 280, .fontsize = 3,
                                      .colour = u"888888", .textcolour = u"FFFFFF", .alpha = 0.8f, .style = 1,
                                      .split = 1, .border = 1, .forcetxtalpha = 1});
  s->AddGadget(state.lbl_Headline);
  state.lbl_League = TLabel::CreateLabel({.name = u"lbl_League", .x = 560, .y = 230, .w = 240, .h = 40, .fontsize = 2,
                                    .colour = u"888888", .textcolour = u"FFFFFF", .alpha = 0.8f, .style = 1,
                                    .border = 1, .alignment = 1, .forcetxtalpha = 1});
  s->AddGadget(state.lbl_League);
  state.tbl_League = TTable::CreateTable({.name = u"tbl_League", .x = 561, .y = 270, .rows = 12, .alive = 1, .fontsize = 1,
                                    .highlight = u"00FF00", .alpha = 1.0f, .showheadings = 1});
  state.tbl_League->AddColumn(30, GetLocalisedText(u"tla_Position"), u"000000", u"EEEEEE", 1);
  state.tbl_League->AddColumn(114, GetLocalisedText(u"Name"), u"000000", u"FFFFFF", 0);
  state.tbl_League->AddColumn(30, GetLocalisedText(u"tla_Played"), u"000000", u"EEEEEE", 1);
  state.tbl_League->AddColumn(30, GetLocalisedText(u"tla_GoalDifference"), u"000000", u"FFFFFF", 1);
  state.tbl_League->AddColumn(30, GetLocalisedText(u"tla_Points"), u"000000", u"EEEEEE", 1);
  s->AddGadget(state.tbl_League);
}

void TScreen_WebPage::SetUpScreen(const String& back, const String& text) {
  const TProfile& p = *currentprofile;
  state.returnscreen = back;
  WriteLog(u"Temp headline: " + text);
  WriteLog(u"Player webheadline: " + p.webheadline);
  TScreen::SetActive(u"webpage", u"btn_play");
  // A headline kept since it was made reads in the language of now.
  state.headline = ShowKeptText(text.empty() ? p.webheadline : text);
  if (state.lbl_Headline) state.lbl_Headline->SetText(ToUpper(state.headline), String(), -1, -1);
  const std::shared_ptr<TClub> club = TClub::SelectById(p.clubid);
  const std::shared_ptr<TCompetition> league = club ? TCompetition::SelectById(club->GetActualLeagueId()) : nullptr;
  if (!league || league->teampool.empty() || !league->teampool[0] || !state.tbl_League) return;
  state.lbl_League->SetText(league->name, String(), -1, -1);
  state.tbl_League->ClearItems();
  const auto& pool = league->teampool[0];
  int position = 0;
  for (const auto& row : RankedRows(*pool, league->comptype == 2 || league->comptype == 3 ? 16 : 4)) state.tbl_League->AddItem(row->GetStringArray(++position, 1), String(), String());
  league->PaintPromotionPlaces(*state.tbl_League);
  // The club by the name the table shows, whichever form that is.
  for (const String* name : {&club->labelshortname, &club->labelname, &club->tla})
    if (state.tbl_League->GetSelectedItem() == 0) state.tbl_League->SelectItemByText(*name, 2);
}

void TScreen_WebPage::ButtonPlay() {
  if (!state.returnscreen.empty()) {
    if (ToLower(state.returnscreen) == u"relationships")
      TScreen_Relationships::SetUpScreen(0);
    else
      TScreen::SetActive(state.returnscreen, String());
    return;
  }
  TScreen_GameMenu::SetUpScreen();
  currentprofile->WebPageRead();
}

String TScreen_WebPage::GetSocialMessage(int shortform) {
  String text = state.headline;
  std::erase(text, u'"');
  String message;
  if (shortform) {
    // Up to the first full stop (a headline without one is shared whole), 113 characters at
    // most: with the prefix and a link of 20 a Tweet stays within 140, and a longer link set
    // for the build shortens the text instead.
    const size_t stop = text.find(u'.');
    if (stop != String::npos) text = text.substr(0, stop + 1);
    const size_t room = std::min<size_t>(113, 140 - std::min<size_t>(133, 7 + String(build::kShareLink).size()));
    message = u"#ROD5 " + text.substr(0, room);
  } else {
    message = u"ROD5 News! " + text;
  }
  message += u" " + String(build::kShareLink);
  return QueryValue(message);
}

void TScreen_WebPage::ButtonTwitter() {
  OpenLink(String(build::kTwitterShareUrl) + u"?status=" + GetSocialMessage(1), build::kTwitterShareUrl);
}

void TScreen_WebPage::ButtonFacebook() {
  OpenLink(String(build::kFacebookShareUrl) + u"/dialog/feed?app_id=" + QueryValue(build::kFacebookAppId) +
                        u"&redirect_uri=" + QueryValue(build::kFacebookShareUrl) + u"&message=" + GetSocialMessage(0),
                    build::kFacebookShareUrl);
}

void TScreen_Newspaper::Reset() { state = TState(); }

void TScreen_WebPage::Reset() { state = TState(); }

}  // namespace kv
