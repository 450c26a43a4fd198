#include "career/ScreenWorldMap.h"

#include <algorithm>

#include "career/CareerUi.h"
#include "career/Profile.h"
#include "career/ScreenGameMenu.h"
#include "career/ScreenLeagues.h"
#include "career/ScreenMatchPrep.h"
#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Text.h"
#include "platform/Graphics.h"
#include "ui/Colour.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/Media.h"
#include "world/Competition.h"
#include "world/Team.h"

namespace kv {

TScreen_WorldMap::TState TScreen_WorldMap::state;

namespace {

String L(const char16_t* key) { return GetLocalisedText(key); }

// The pastimes' buttons, in the order of the profile's pastimes (kPastimes).
struct PastimeLook {
  const char16_t* button;
  const char16_t* icon;
  const char16_t* tooltip;
};
constexpr PastimeLook kLooks[3] = {{u"btn_Game", u"Console.png", u"tt_BuyGames"},
                                   {u"btn_Music", u"MusicPlayer.png", u"tt_BuyMusic"},
                                   {u"btn_Film", u"Tablet.png", u"tt_BuyMovies"}};

Image (&imgPastime)[3] = TScreen_WorldMap::state.imgPastime;

ButtonPtr& PastimeButton(int i) {
  return i == 0 ? TScreen_WorldMap::btn_Game : i == 1 ? TScreen_WorldMap::btn_Music : TScreen_WorldMap::btn_Film;
}

LabelPtr Label(const String& name, const String& text, int x, int y, int w, int h, int size, const String& colour,
               int align) {
  return TLabel::CreateLabel({.name = name, .text = text, .x = x, .y = y, .w = w, .h = h, .fontsize = size,
                              .colour = colour, .textcolour = u"FFFFFF", .alpha = 1.0f, .style = 10, .alignment = align,
                              .forcetxtalpha = 1});
}

std::shared_ptr<TBase_Team> Side(int level, int id) {
  if (level == 1) return TNation::SelectById(id);
  return TClub::SelectById(id);
}

void Buy(int i) {
  TProfile& p = *currentprofile;
  if (p.BuyPastime(i) == 0) return;
  if (TScreen_WorldMap::lbl_cash) TScreen_WorldMap::lbl_cash->SetText(FormatMoney(p.bank, 0), String(), -1, -1);
  TScreen_WorldMap::UpdateTravelTime();
}

using WM = TScreen_WorldMap;

// The other fixtures of the same round, day and leg as f, ours picked out in our colour.
void ListTheRound(TProfile& p, const TFixture& f) {
  WM::tbl_fixtures->ClearItems();
  TMyDate fday;
  fday.sdate = f.sdate;
  WM::pan_fixtures->SetText(fday.GetString(u"WWWW"), String(), -1, -1);
  const auto mine = WM::competition->level == 1 ? std::static_pointer_cast<TBase_Team>(p.mynation)
                                            : std::static_pointer_cast<TBase_Team>(p.myclub);
  for (const auto& g : *WM::competition->lfixturelist) {
    if (g->round != f.round || g->sdate != f.sdate || g->leg != f.leg) continue;
    const auto home = Side(WM::competition->level, g->GetHomeTeamId());
    const auto away = Side(WM::competition->level, g->GetAwayTeamId());
    if (!home || !away) continue;
    WM::tbl_fixtures->AddItem({TablePlaceText(*WM::competition, home->id), home->tla, away->tla,
                           TablePlaceText(*WM::competition, away->id)},
                          String(), String());
    if (mine && (home->tla == mine->tla || away->tla == mine->tla)) {
      WM::tbl_fixtures->SelectItemByRow(WM::tbl_fixtures->CountItems());
      WM::tbl_fixtures->SetHighlightColour(home->GetPrimaryColour());
    }
  }
}

}  // namespace

void TScreen_WorldMap::CreateScreen() {
  screen = TScreen::CreateScreen(u"worldmap", nullptr, Draw, nullptr);
  if (!imgArrow) {
    imgArrow = LoadMyImageWhenDrawn(u"GameMedia/Images/Interface/Arrow.png", -1);
    if (imgArrow) SetImageHandle(imgArrow, 0, 9);
    imgBlob = LoadMyImageWhenDrawn(u"GameMedia/Images/Interface/Blob.png", -1);
    if (imgBlob) MidHandleImage(imgBlob);
    for (int i = 0; i < 3; ++i) imgPastime[i] = LoadMyImageWhenDrawn(iconpath + kLooks[i].icon, -1);
  }
  const int vw = virtualwidth, vh = virtualheight;

  PanelPtr title = TPanel::CreatePanel({.name = u"pan_title", .w = vw, .h = 60, .colour = u"FFFFFF",
      .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 1.0f, .style = 1});
  lbl_Competition = Label(u"lbl_Competition", String(), 10, 10, 620, 40, 4, String(), 0);
  title->AddChild(lbl_Competition);
  title->AddChild(Label(u"lbl_bank", L(u"Bank"), vw - 160, 10, 100, 20, 1, String(), 0));
  lbl_cash = Label(u"lbl_cash", String(), vw - 160, 30, 100, 20, 1, u"888888", 0);
  title->AddChild(lbl_cash);
  title->AddChild(TButton::CreateButton({.name = u"btn_help", .x = vw - 50, .y = 10, .w = 40, .h = 40, .alive = 1,
                                         .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = imgHelp,
                                         .hit = TScreen::ButtonHelp, .alpha = 1.0f, .style = 1,
                                         .tooltip = L(u"tt_Help")}));
  screen->AddGadget(title);

  PanelPtr nav = TPanel::CreatePanel({.name = u"pan_nav", .y = vh - 60, .w = vw, .h = 60, .colour = u"FFFFFF",
      .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 1.0f, .style = 1});
  nav->AddChild(TButton::CreateButton({.name = u"btn_quit", .x = 10, .y = vh - 50, .w = 120, .h = 40, .alive = 1,
                                       .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = imgArrowL,
                                       .hit = TScreen_GameMenu::SetUpScreen, .alpha = 1.0f, .style = 1,
                                       .tooltip = L(u"tt_Back")}));
  nav->AddChild(TButton::CreateButton({.name = u"btn_play", .x = 670, .y = vh - 50, .w = 120, .h = 40, .alive = 1,
                                       .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = imgTick,
                                       .hit = TScreen_MatchPrep::SetUpScreen, .alpha = 1.0f, .style = 1,
                                       .tooltip = L(u"tt_Proceed")}));
  screen->AddGadget(nav);

  // The venue, then the round's fixtures, down the left.
  PanelPtr info =
      TPanel::CreatePanel({.name = u"pan_info", .text = L(u"Stadium"), .x = 10, .y = 70, .w = 220, .h = 30,
          .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 0.8f, .style = 1,
          .bodyheight = 140});
  lbl_team = Label(u"lbl_team", L(u"Home Team"), 20, 110, 200, 30, 2, u"888888", 1);
  lbl_stadium = Label(u"lbl_stadium", String(), 20, 145, 200, 30, 1, String(), 1);
  info->AddChild(lbl_team);
  info->AddChild(lbl_stadium);
  info->AddChild(Label(u"lbl_stadcap1", L(u"Capacity"), 20, 180, 200, 20, 1, String(), 1));
  lbl_stadcap2 = Label(u"lbl_stadcap2", String(), 20, 200, 200, 30, 2, String(), 1);
  info->AddChild(lbl_stadcap2);
  screen->AddGadget(info);

  pan_fixtures =
      TPanel::CreatePanel({.name = u"pan_fixtures", .text = L(u"Fixtures"), .x = 10, .y = 250, .w = 220,
          .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 0.8f, .style = 1,
          .bodyheight = 250});
  tbl_fixtures = TTable::CreateTable({.name = u"tbl_fixtures", .x = 12, .y = 286, .rows = 12, .rowheight = 20,
                                      .alive = 1, .fontsize = 1, .highlight = u"00FF00", .alpha = 1.0f});
  tbl_fixtures->AddColumn(42, String(), u"000000", u"EEEEEE", 1);
  tbl_fixtures->AddColumn(67, L(u"Home Team"), u"000000", u"EEEEEE", 1);
  tbl_fixtures->AddColumn(67, L(u"Away Team"), u"000000", u"EEEEEE", 1);
  tbl_fixtures->AddColumn(41, String(), u"000000", u"EEEEEE", 1);
  pan_fixtures->AddChild(tbl_fixtures);
  screen->AddGadget(pan_fixtures);

  // The journey, over the map's lower right.
  pan_Travel = TPanel::CreatePanel({.name = u"pan_Travel", .text = L(u"Travel Time"), .x = 405, .y = 390,
      .w = 385, .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 0.8f,
      .style = 1, .bodyheight = 110});
  prg_EnergyAfterTravelling = TProgressBar::CreateProgressBar({.name = u"prg_EnergyAfterTravelling", .x = 415, .y = 428,
                                                               .w = 365, .h = 40, .fontsize = 1, .colour = u"FFFFFF",
                                                               .fillcolour = u"00FF00", .textcolour = u"FFFFFF",
                                                               .alpha = 0.8f, .framestyle = 3});
  pan_Travel->AddChild(prg_EnergyAfterTravelling);
  for (int i = 0; i < 3; ++i) {
    const PastimeLook& t = kLooks[i];
    GadgetCallback hit = i == 0 ? ButtonGame : i == 1 ? ButtonMusic : ButtonFilm;
    PastimeButton(i) = TButton::CreateButton({.name = t.button, .text = FormatMoney(kPastimes[i].price, 0), .x = 415 + i * 125,
                                              .y = 474, .w = 115, .h = 40, .alive = 1, .fontsize = 1,
                                              .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = imgPastime[i],
                                              .hit = hit, .alpha = 1.0f, .style = 1, .tooltip = L(t.tooltip)});
    pan_Travel->AddChild(PastimeButton(i));
  }
  screen->AddGadget(pan_Travel);
}

void TScreen_WorldMap::SetUpScreen() {
  TScreen::SetActive(u"worldmap", u"");
  TProfile& p = *currentprofile;
  const bool road = p.EnterMatchDay();
  if (lbl_cash) lbl_cash->SetText(FormatMoney(p.bank, 0), String(), -1, -1);

  // The small map serves the 600-high layout (drawn at twice the zoom), the large one the rest.
  const String maps = u"GameMedia/Images/Backgrounds/";
  if (screenheight == 600) {
    if (!imgMap || ImageHeight(imgMap) > 640) imgMap = LoadMyImageWhenDrawn(maps + u"WorldMap2.jpg", -1);
  } else if (!imgMap || ImageHeight(imgMap) == 640) {
    imgMap = LoadMyImageWhenDrawn(maps + u"WorldMap4.jpg", -1);
  }
  if (imgMap) MidHandleImage(imgMap);

  const auto f = p.GetNextFixture(0);
  competition = f ? TCompetition::SelectById(f->compid) : nullptr;
  hometeam = f ? Side(f->level, f->GetHomeTeamId()) : nullptr;
  awayteam = f ? Side(f->level, f->GetAwayTeamId()) : nullptr;
  if (!road) {
    // Nothing to travel to: the game menu decides the day.
    CareerUi().ShowGameMenu();
    return;
  }
  const TMatchVenue& v = careerglobals.venue;
  lbl_Competition->SetText(competition->labelname, String(), -1, -1);
  lbl_team->SetText(v.owner, String(), -1, -1);
  lbl_stadium->SetText(venuename, String(), -1, -1);
  lbl_stadcap2->SetText(FormatThousands(venuecapacity), String(), -1, -1);

  ListTheRound(p, *f);

  zoom = 1.0f;
  ShowTravel();

  if (p.helppages[20] == 0) {
    TScreen::Tutorial();
    p.MarkTutorialSeen(20);
  }
  p.SaveBeforeMatch();
}

void TScreen_WorldMap::UpdateTravelTime() {
  currentprofile->UpdateTravelTiredness(competition.get());
  ShowTravel();
}

void TScreen_WorldMap::ShowTravel() {
  const TProfile& p = *currentprofile;
  const float after = std::clamp(p.energy - float(traveltiredness), 0.0f, 100.0f);
  if (!pan_Travel) return;

  pan_Travel->SetText(L(u"Travel Time") + u": " + L(careerglobals.travelband), String(), -1, -1);
  const bool bought = p.boughtgame || p.boughtmusic || p.boughtfilm;
  if (traveltiredness > 0 || bought) {
    pan_Travel->Show();
    prg_EnergyAfterTravelling->SetPercent(after, 1);
    prg_EnergyAfterTravelling->SetOldPercent(p.energy, 0);
    prg_EnergyAfterTravelling->SetText(L(u"Energy After Travelling") + u": " + IntToString(int(after)) + u"%",
                                       String(), -1, -1);
  } else {
    pan_Travel->Hide();
  }
  prg_EnergyAfterTravelling->SetColour(String(), u"00FF00");
  for (int i = 0; i < 3; ++i) {
    const TPastime& t = kPastimes[i];
    const ButtonPtr& b = PastimeButton(i);
    b->SetAlph(1.0f);
    b->alive = 1;
    if (p.items[size_t(t.item - 1)] <= 0) b->SetAlph(0.5f);
    if (traveltiredness == 0 || p.*t.bought) {
      b->SetAlph(0.5f);
      b->alive = 0;
    }
  }
}

void TScreen_WorldMap::ButtonGame() { Buy(0); }
void TScreen_WorldMap::ButtonMusic() { Buy(1); }
void TScreen_WorldMap::ButtonFilm() { Buy(2); }

void TScreen_WorldMap::Draw() {
  SetDrawStyle(u"FFFFFF", 1, 1, 0, ALPHABLEND);
  if (imgMap) {
    float z = zoom;
    if (screenheight == 600) z *= 2;
    const float mw = float(ImageWidth(imgMap)), mh = float(ImageHeight(imgMap));
    const float s = mw / 360;
    float vx = -s * venuelongitude, vy = s * venuelatitude;
    float ax = -s * fromlongitude, ay = s * fromlatitude;
    const float angle = GetAngle(vx, vy, ax, ay);
    const float d = GetDistance(vx, vy, ax, ay);
    const float t = std::min(z - 1, 0.999f);
    // Across the date line the visitors come from one turn further east.
    if (d > 2000) ax = -s * (fromlongitude + 360);
    vx *= z;
    vy *= z;
    ax *= z;
    ay *= z;
    const float cx = float((virtualwidth - 230) / 2 + 230), cy = float(virtualheight / 2);
    float px = cx + ax - (ax - vx) * t, py = cy + ay - (ay - vy) * t;
    // The map always covers the area between the title and the navigation panels.
    px = std::clamp(px, float(virtualwidth) - z * mw / 2, z * mw / 2);
    py = std::clamp(py, float(virtualheight) - 60 - z * mh / 2, 60 + z * mh / 2);
    SetScale(z, z);
    DrawImage(imgMap, px, py);
    SetScale(1, 1);

    // The road from the visitors' home, growing toward the venue; drawn in screen pixels, so
    // that at full length it reaches the venue at any zoom.
    if (d * t > 2.5f && imgArrow) {
      SetAlpha(0.25f);
      SetRotation(angle);
      SetColour(255, 255, 255);
      DrawImageRect(imgArrow, px - ax, py - ay, d * t * z, float(ImageHeight(imgArrow)));
      SetRotation(0);
    }
    SetAlpha(1);
    SetScale(1, 1);
    const float hx = px - vx, hy = py - vy, wx = px - ax, wy = py - ay;
    if (imgBlob && hometeam && awayteam) {
      SetColourHex(hometeam->kitcolsHome ? hometeam->kitcolsHome->shirt1 : String(u"FFFFFF"));
      DrawImage(imgBlob, hx, hy);
      SetColourHex(awayteam->kitcolsHome ? awayteam->kitcolsHome->shirt1 : String(u"FFFFFF"));
      DrawImage(imgBlob, wx, wy);
    }
    if (hometeam && awayteam) {
      SetImageFont(fonts[2]);
      // The southern side's name below its point, the other above, so the two never overlap.
      const bool south = venuelatitude < fromlatitude;
      // A flag (nations have one) sits beyond its name, on the side away from the other point.
      auto name = [](const TBase_Team& team, float x, float y, float shift) {
        const float th = float(TextHeight(team.labelname)), tw = float(TextWidth(team.labelname));
        const float ty = y - th / 2 + shift;
        SetColour(0, 0, 0);
        DrawText(team.labelname, x + 11, ty + 1);
        SetColour(255, 255, 255);
        DrawText(team.labelname, x + 10, ty);
        if (team.imgFlag) {
          const float fw = float(ImageWidth(team.imgFlag)), fh = float(ImageHeight(team.imgFlag));
          DrawImage(team.imgFlag, x + 10 + tw / 2 - fw / 2, shift > 0 ? ty + th + 2 : ty - 2 - fh);
        }
      };
      name(*hometeam, hx, hy, south ? 8.0f : -8.0f);
      name(*awayteam, wx, wy, south ? -8.0f : 8.0f);
    }
  }
  if (zoom < 2.0f) zoom *= 1.005f;
  SetDrawStyle(u"FFFFFF", 1, 1, 0, ALPHABLEND);
}

void TScreen_WorldMap::Reset() { state = TState(); }

}  // namespace kv
