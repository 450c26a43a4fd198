/*
 * Shows the journey to the next match: a map with both sides' places, the venue, the round's
 * fixtures and the energy left after travelling. SetUpScreen enters the match day in the profile,
 * stores the competition and the two sides in the shared state and resets the zoom; Draw then
 * takes the coordinates from careerglobals.venue and raises the zoom a little with each frame,
 * which drives the map's movement. Buying a pastime goes through Buy, which has the travel
 * tiredness worked out again and the travel panel redrawn. When there is nothing to travel to,
 * control goes to the game menu instead.
 */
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
  // A file name, completed with the shared icon path when CreateScreen loads it.
  const char16_t* icon;
  // A key for the localised text, not the text itself; it is looked up when the buttons are built.
  const char16_t* tooltip;
};
// The index ties this table to kPastimes, state.imgPastime, PastimeButton and the number each
// button method passes to Buy. A change of order has to be made in all of them.
constexpr PastimeLook kLooks[3] = {{u"btn_Game", u"Console.png", u"tt_BuyGames"},
                                   {u"btn_Music", u"MusicPlayer.png", u"tt_BuyMusic"},
                                   {u"btn_Film", u"Tablet.png", u"tt_BuyMovies"}};

// Returns a reference into the state, so CreateScreen can assign the new button through it.
// Indexes other than 0 and 1 give the film button, so i has to stay within 0 to 2.
ButtonPtr& PastimeButton(int i) {
  return i == 0 ? TScreen_WorldMap::state.btn_Game : i == 1 ? TScreen_WorldMap::state.btn_Music : TScreen_WorldMap::state.btn_Film;
}

LabelPtr Label(const String& name, const String& text, int x, int y, int w, int h, int size, const String& colour,
               int align) {
  return TLabel::CreateLabel({.name = name, .text = text, .x = x, .y = y, .w = w, .h = h, .fontsize = size,
                              .colour = colour, .textcolour = u"FFFFFF", .alpha = 1.0f, .style = 10, .alignment = align,
                              .forcetxtalpha = 1});
}

// Nations and clubs are looked up separately, so an id means nothing without the competition's
// level: 1 is for nations, the rest for clubs. Callers have to allow for a null result.
std::shared_ptr<TBase_Team> Side(int level, int id) {
  if (level == 1) return TNation::SelectById(id);
  return TClub::SelectById(id);
}

void Buy(int i) {
  TProfile& p = *currentprofile;
  // A result of 0 means that nothing was bought, so the cash and the travel panel stay as they
  // are.
  if (p.BuyPastime(i) == 0) return;
  if (TScreen_WorldMap::state.lbl_cash) TScreen_WorldMap::state.lbl_cash->SetText(FormatMoney(p.bank, 0), String(), -1, -1);
  TScreen_WorldMap::UpdateTravelTime();
}

using WM = TScreen_WorldMap;

// The other fixtures of the same round, day and leg as f, ours picked out in our colour.
void ListTheRound(TProfile& p, const TFixture& f) {
  WM::state.tbl_fixtures->ClearItems();
  TMyDate fday;
  fday.sdate = f.sdate;
  WM::state.pan_fixtures->SetText(fday.GetString(u"WWWW"), String(), -1, -1);
  // Both branches are cast to the common base because a conditional expression needs one type. The
  // result may be null, which the test in the loop allows for.
  const auto mine = WM::state.competition->level == 1 ? std::static_pointer_cast<TBase_Team>(p.mynation)
                                            : std::static_pointer_cast<TBase_Team>(p.myclub);
  for (const auto& g : *WM::state.competition->lfixturelist) {
    if (g->round != f.round || g->sdate != f.sdate || g->leg != f.leg) continue;
    const auto home = Side(WM::state.competition->level, g->GetHomeTeamId());
    const auto away = Side(WM::state.competition->level, g->GetAwayTeamId());
    // A fixture with an unknown side gets no row, so rows can't be numbered by the position in the
    // fixture list.
    if (!home || !away) continue;
    WM::state.tbl_fixtures->AddItem({TablePlaceText(*WM::state.competition, home->id), home->tla, away->tla,
                           TablePlaceText(*WM::state.competition, away->id)},
                          String(), String());
    if (mine && (home->tla == mine->tla || away->tla == mine->tla)) {
      // The row just added is the last one, so the number of items is its row number.
      WM::state.tbl_fixtures->SelectItemByRow(WM::state.tbl_fixtures->CountItems());
      WM::state.tbl_fixtures->SetHighlightColour(home->GetPrimaryColour());
    }
  }
}

}  // namespace

void TScreen_WorldMap::CreateScreen() {
  state.screen = TScreen::CreateScreen(u"worldmap", nullptr, Draw, nullptr);
  // The pictures are loaded once and kept when the screen is built again; the arrow stands for the
  // whole set in this test.
  if (!state.imgArrow) {
    state.imgArrow = LoadMyImageWhenDrawn(u"GameMedia/Images/Interface/Arrow.png", -1);
    // The arrow's origin is at its left end, 9 pixels down, so Draw can place that end on the
    // visitors' home and then turn and stretch the picture from there.
    if (state.imgArrow) SetImageHandle(state.imgArrow, 0, 9);
    state.imgBlob = LoadMyImageWhenDrawn(u"GameMedia/Images/Interface/Blob.png", -1);
    // Centred on its origin, so that the blob's middle lies exactly on the place it marks.
    if (state.imgBlob) MidHandleImage(state.imgBlob);
    for (int i = 0; i < 3; ++i) state.imgPastime[i] = LoadMyImageWhenDrawn(sharedmedia.iconpath + kLooks[i].icon, -1);
  }
  const int vw = virtualwidth, vh = virtualheight;

  PanelPtr title = TPanel::CreatePanel({.name = u"pan_title", .w = vw, .h = 60, .colour = u"FFFFFF",
      .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 1.0f, .style = 1});
  state.lbl_Competition = Label(u"lbl_Competition", String(), 10, 10, 620, 40, 4, String(), 0);
  title->AddChild(state.lbl_Competition);
  title->AddChild(Label(u"lbl_bank", L(u"Bank"), vw - 160, 10, 100, 20, 1, String(), 0));
  state.lbl_cash = Label(u"lbl_cash", String(), vw - 160, 30, 100, 20, 1, u"888888", 0);
  title->AddChild(state.lbl_cash);
  title->AddChild(TButton::CreateButton({.name = u"btn_help", .x = vw - 50, .y = 10, .w = 40, .h = 40, .alive = 1,
                                         .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = sharedmedia.imgHelp,
                                         .hit = TScreen::ButtonHelp, .alpha = 1.0f, .style = 1,
                                         .tooltip = L(u"tt_Help")}));
  state.screen->AddGadget(title);

  PanelPtr nav = TPanel::CreatePanel({.name = u"pan_nav", .y = vh - 60, .w = vw, .h = 60, .colour = u"FFFFFF",
      .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 1.0f, .style = 1});
  nav->AddChild(TButton::CreateButton({.name = u"btn_quit", .x = 10, .y = vh - 50, .w = 120, .h = 40, .alive = 1,
                                       .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = sharedmedia.imgArrowL,
                                       .hit = TScreen_GameMenu::SetUpScreen, .alpha = 1.0f, .style = 1,
                                       .tooltip = L(u"tt_Back")}));
  nav->AddChild(TButton::CreateButton({.name = u"btn_play", .x = 670, .y = vh - 50, .w = 120, .h = 40, .alive = 1,
                                       .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = sharedmedia.imgTick,
                                       .hit = TScreen_MatchPrep::SetUpScreen, .alpha = 1.0f, .style = 1,
                                       .tooltip = L(u"tt_Proceed")}));
  state.screen->AddGadget(nav);

  // The venue, then the round's fixtures, down the left.
  PanelPtr info =
      TPanel::CreatePanel({.name = u"pan_info", .text = L(u"Stadium"), .x = 10, .y = 70, .w = 220, .h = 30,
          .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 0.8f, .style = 1,
          .bodyheight = 140});
  state.lbl_team = Label(u"lbl_team", L(u"Home Team"), 20, 110, 200, 30, 2, u"888888", 1);
  state.lbl_stadium = Label(u"lbl_stadium", String(), 20, 145, 200, 30, 1, String(), 1);
  info->AddChild(state.lbl_team);
  info->AddChild(state.lbl_stadium);
  info->AddChild(Label(u"lbl_stadcap1", L(u"Capacity"), 20, 180, 200, 20, 1, String(), 1));
  state.lbl_stadcap2 = Label(u"lbl_stadcap2", String(), 20, 200, 200, 30, 2, String(), 1);
  info->AddChild(state.lbl_stadcap2);
  state.screen->AddGadget(info);

  state.pan_fixtures =
      TPanel::CreatePanel({.name = u"pan_fixtures", .text = L(u"Fixtures"), .x = 10, .y = 250, .w = 220,
          .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 0.8f, .style = 1,
          .bodyheight = 250});
  // The columns add up to 217 and run from x 12 to 229, just inside the panel's right edge at 230.
  state.tbl_fixtures = TTable::CreateTable({.name = u"tbl_fixtures", .x = 12, .y = 286, .rows = 12, .rowheight = 20,
                                      .alive = 1, .fontsize = 1, .highlight = u"00FF00", .alpha = 1.0f});
  state.tbl_fixtures->AddColumn(42, String(), u"000000", u"EEEEEE", 1);
  state.tbl_fixtures->AddColumn(67, L(u"Home Team"), u"000000", u"EEEEEE", 1);
  state.tbl_fixtures->AddColumn(67, L(u"Away Team"), u"000000", u"EEEEEE", 1);
  state.tbl_fixtures->AddColumn(41, String(), u"000000", u"EEEEEE", 1);
  state.pan_fixtures->AddChild(state.tbl_fixtures);
  state.screen->AddGadget(state.pan_fixtures);

  // The journey, over the map's lower right.
  state.pan_Travel = TPanel::CreatePanel({.name = u"pan_Travel", .text = L(u"Travel Time"), .x = 405, .y = 390,
      .w = 385, .h = 30, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 0.8f,
      .style = 1, .bodyheight = 110});
  state.prg_EnergyAfterTravelling = TProgressBar::CreateProgressBar({.name = u"prg_EnergyAfterTravelling", .x = 415, .y = 428,
                                                               .w = 365, .h = 40, .fontsize = 1, .colour = u"FFFFFF",
                                                               .fillcolour = u"00FF00", .textcolour = u"FFFFFF",
                                                               .alpha = 0.8f, .framestyle = 3});
  state.pan_Travel->AddChild(state.prg_EnergyAfterTravelling);
  for (int i = 0; i < 3; ++i) {
    const PastimeLook& t = kLooks[i];
    // Each pastime has a method of its own as callback, which passes its index on to Buy.
    GadgetCallback hit = i == 0 ? ButtonGame : i == 1 ? ButtonMusic : ButtonFilm;
    // The buttons start at x 415, 540 and 665; the last ends at 780, level with the energy bar
    // above. The caption is the price, so the icon and the tooltip have to tell what is sold.
    PastimeButton(i) = TButton::CreateButton({.name = t.button, .text = FormatMoney(kPastimes[i].price, 0), .x = 415 + i * 125,
                                              .y = 474, .w = 115, .h = 40, .alive = 1, .fontsize = 1,
                                              .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = state.imgPastime[i],
                                              .hit = hit, .alpha = 1.0f, .style = 1, .tooltip = L(t.tooltip)});
    state.pan_Travel->AddChild(PastimeButton(i));
  }
  state.screen->AddGadget(state.pan_Travel);
}

void TScreen_WorldMap::SetUpScreen() {
  TScreen::SetActive(u"worldmap", u"");
  TProfile& p = *currentprofile;
  // Comes before the bank, the next fixture and the venue are read, so that they are those of the
  // match day just entered.
  const bool road = p.EnterMatchDay();
  if (state.lbl_cash) state.lbl_cash->SetText(FormatMoney(p.bank, 0), String(), -1, -1);

  // The small map serves the 600-high layout (drawn at twice the zoom), the large one the rest.
  const String maps = u"GameMedia/Images/Backgrounds/";
  // The picture's height tells which map is loaded: 640 is the small one. A map that suits the
  // layout is kept from the last visit, and a change of screen height between visits swaps it.
  if (session.screenheight == 600) {
    if (!state.imgMap || ImageHeight(state.imgMap) > 640) state.imgMap = LoadMyImageWhenDrawn(maps + u"WorldMap2.jpg", -1);
  } else if (!state.imgMap || ImageHeight(state.imgMap) == 640) {
    state.imgMap = LoadMyImageWhenDrawn(maps + u"WorldMap4.jpg", -1);
  }
  // Draw works with the position of the map's centre, so the origin has to be there.
  if (state.imgMap) MidHandleImage(state.imgMap);

  // Without a next fixture the competition and both sides become null, so nothing is left over
  // from an earlier match.
  const auto f = p.GetNextFixture(0);
  state.competition = f ? TCompetition::SelectById(f->compid) : nullptr;
  state.hometeam = f ? Side(f->level, f->GetHomeTeamId()) : nullptr;
  state.awayteam = f ? Side(f->level, f->GetAwayTeamId()) : nullptr;
  // Past this point the fixture and the competition are used without a test, so a true result from
  // EnterMatchDay has to mean that both exist.
  if (!road) {
    // Nothing to travel to: the game menu decides the day.
    CareerUi().ShowGameMenu();
    return;
  }
  const TMatchVenue& v = careerglobals.venue;
  state.lbl_Competition->SetText(state.competition->labelname, String(), -1, -1);
  state.lbl_team->SetText(v.owner, String(), -1, -1);
  state.lbl_stadium->SetText(careerglobals.venue.name, String(), -1, -1);
  state.lbl_stadcap2->SetText(FormatThousands(careerglobals.venue.capacity), String(), -1, -1);

  ListTheRound(p, *f);

  // Starts the movement afresh on each visit, as Draw leaves the zoom at about 2.
  state.zoom = 1.0f;
  ShowTravel();

  if (p.helppages[20] == 0) {
    TScreen::Tutorial();
    p.MarkTutorialSeen(20);
  }
  // Comes last, once the match day is entered and the tutorial is marked as seen.
  p.SaveBeforeMatch();
}

// For changes made while the screen is open. SetUpScreen calls ShowTravel directly and so shows
// the tiredness as it stands.
void TScreen_WorldMap::UpdateTravelTime() {
  currentprofile->UpdateTravelTiredness(state.competition.get());
  ShowTravel();
}

void TScreen_WorldMap::ShowTravel() {
  const TProfile& p = *currentprofile;
  // Energy 80 with tiredness 15 leaves 65; energy 10 with tiredness 25 leaves 0, not a negative
  // percentage.
  const float after = std::clamp(p.energy - float(careerglobals.traveltiredness), 0.0f, 100.0f);
  if (!state.pan_Travel) return;

  state.pan_Travel->SetText(L(u"Travel Time") + u": " + L(careerglobals.travelband), String(), -1, -1);
  // A purchase keeps the panel open even if the tiredness is then 0, so that the player still sees
  // its result.
  const bool bought = p.boughtgame || p.boughtmusic || p.boughtfilm;
  if (careerglobals.traveltiredness > 0 || bought) {
    state.pan_Travel->Show();
    state.prg_EnergyAfterTravelling->SetPercent(after, 1);
    // The bar also receives the present energy, so the loss can be set against the energy left.
    state.prg_EnergyAfterTravelling->SetOldPercent(p.energy, 0);
    state.prg_EnergyAfterTravelling->SetText(L(u"Energy After Travelling") + u": " + IntToString(int(after)) + u"%",
                                       String(), -1, -1);
  } else {
    state.pan_Travel->Hide();
  }
  state.prg_EnergyAfterTravelling->SetColour(String(), u"00FF00");
  for (int i = 0; i < 3; ++i) {
    const TPastime& t = kPastimes[i];
    const ButtonPtr& b = PastimeButton(i);
    // The buttons keep their look between calls, so each is first set back to fully visible and
    // usable before the rules below dim it.
    b->SetAlph(1.0f);
    b->alive = 1;
    // Items are numbered from 1, hence the subtraction. A player without the item sees the button
    // dimmed, but it still reacts.
    if (p.items[size_t(t.item - 1)] <= 0) b->SetAlph(0.5f);
    // With no tiredness, or with this pastime already bought, the button is dimmed and also
    // switched off. The bought flag is reached through a member pointer held in the pastime's
    // table entry.
    if (careerglobals.traveltiredness == 0 || p.*t.bought) {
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
  if (state.imgMap) {
    float z = state.zoom;
    if (session.screenheight == 600) z *= 2;
    const float mw = float(ImageWidth(state.imgMap)), mh = float(ImageHeight(state.imgMap));
    // Pixels per degree: the map's width stands for the full 360 degrees, and the same scale is
    // used for latitude. A picture 1440 wide gives 4.
    const float s = mw / 360;
    // These are offsets from a place to the map's centre, so the longitude is negated. At 4 pixels
    // per degree, 10 east and 50 north give -40 and 200: the centre lies 40 left of the place and
    // 200 below it.
    float vx = -s * careerglobals.venue.longitude, vy = s * careerglobals.venue.latitude;
    float ax = -s * careerglobals.venue.fromlongitude, ay = s * careerglobals.venue.fromlatitude;
    const float angle = GetAngle(vx, vy, ax, ay);
    // Measured before the zoom is applied, so d is in unscaled map pixels and has to be multiplied
    // by z wherever a screen length is needed.
    const float d = GetDistance(vx, vy, ax, ay);
    // The share of the way covered: at z 1.5 it is 0.5. It stops just short of 1.
    const float t = std::min(z - 1, 0.999f);
    // Across the date line the visitors come from one turn further east.
    if (d > 2000) ax = -s * (careerglobals.venue.fromlongitude + 360);
    vx *= z;
    vy *= z;
    ax *= z;
    ay *= z;
    // The middle of the area right of the information panels, which end at x 230. With a virtual
    // width of 800 this is 515.
    const float cx = float((virtualwidth - 230) / 2 + 230), cy = float(virtualheight / 2);
    // At t 0 the map's centre is at cx + ax, which brings the visitors' home to the middle of the
    // view; as t nears 1 the venue takes its place.
    float px = cx + ax - (ax - vx) * t, py = cy + ay - (ay - vy) * t;
    // The map always covers the area between the title and the navigation panels.
    px = std::clamp(px, float(virtualwidth) - z * mw / 2, z * mw / 2);
    // Both clamps need a lower bound no greater than the upper one, so the zoomed map must be at
    // least as wide as the screen and as high as the space between the panels.
    py = std::clamp(py, float(virtualheight) - 60 - z * mh / 2, 60 + z * mh / 2);
    SetScale(z, z);
    DrawImage(state.imgMap, px, py);
    SetScale(1, 1);

    // The road from the visitors' home, growing toward the venue; drawn in screen pixels, so
    // that at full length it reaches the venue at any zoom.
    if (d * t > 2.5f && state.imgArrow) {
      SetAlpha(0.25f);
      SetRotation(angle);
      SetColour(255, 255, 255);
      // d * z is the full length on screen and t the part drawn so far: d 100 at z 1.5 and t 0.5
      // gives 75 of 150.
      DrawImageRect(state.imgArrow, px - ax, py - ay, d * t * z, float(ImageHeight(state.imgArrow)));
      // The rotation has to be cleared here, or the blobs and names that follow would be turned
      // too.
      SetRotation(0);
    }
    SetAlpha(1);
    SetScale(1, 1);
    // Taken from the clamped map position, so the points stay on their places even where the map's
    // edge keeps them from the middle of the view.
    const float hx = px - vx, hy = py - vy, wx = px - ax, wy = py - ay;
    if (state.imgBlob && state.hometeam && state.awayteam) {
      // A side without a home kit gets a white blob.
      SetColourHex(state.hometeam->kitcolsHome ? state.hometeam->kitcolsHome->shirt1 : String(u"FFFFFF"));
      DrawImage(state.imgBlob, hx, hy);
      SetColourHex(state.awayteam->kitcolsHome ? state.awayteam->kitcolsHome->shirt1 : String(u"FFFFFF"));
      DrawImage(state.imgBlob, wx, wy);
    }
    if (state.hometeam && state.awayteam) {
      // Set before the names are drawn, because the lambda measures their width and height in the
      // current font.
      SetImageFont(screensystem.fonts[2]);
      // The southern side's name below its point, the other above, so the two never overlap.
      const bool south = careerglobals.venue.latitude < careerglobals.venue.fromlatitude;
      // A flag (nations have one) sits beyond its name, on the side away from the other point.
      auto name = [](const TBase_Team& team, float x, float y, float shift) {
        const float th = float(TextHeight(team.labelname)), tw = float(TextWidth(team.labelname));
        const float ty = y - th / 2 + shift;
        SetColour(0, 0, 0);
        // A black copy one pixel right and down serves as a shadow, to keep the white name
        // readable on the map.
        DrawText(team.labelname, x + 11, ty + 1);
        SetColour(255, 255, 255);
        DrawText(team.labelname, x + 10, ty);
        if (team.imgFlag) {
          const float fw = float(ImageWidth(team.imgFlag)), fh = float(ImageHeight(team.imgFlag));
          // Centred on the name's width; the sign of shift puts the flag below a lowered name and
          // above a raised one.
          DrawImage(team.imgFlag, x + 10 + tw / 2 - fw / 2, shift > 0 ? ty + th + 2 : ty - 2 - fh);
        }
      };
      // The two shifts have opposite signs in either case. At equal latitudes the home side's name
      // goes up and the visitors' down.
      name(*state.hometeam, hx, hy, south ? 8.0f : -8.0f);
      name(*state.awayteam, wx, wy, south ? -8.0f : 8.0f);
    }
  }
  // Grows by half a percent per drawn frame, so the pace follows the frame rate. From 1 it takes
  // about 139 frames to reach 2, and the last step may end slightly above it.
  if (state.zoom < 2.0f) state.zoom *= 1.005f;
  SetDrawStyle(u"FFFFFF", 1, 1, 0, ALPHABLEND);
}

// Also drops the pictures and the map, so the next build and visit load them again.
void TScreen_WorldMap::Reset() { state = TState(); }

}  // namespace kv
