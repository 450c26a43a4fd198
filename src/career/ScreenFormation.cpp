/*
 * Runs the tactics board: the shown side's formation, the slot the user plays in and his requests
 * for another. SetUpScreen picks the side and reads his slot from the profile; the buttons then
 * change the shared state, and RefreshButtons derives from it what can be clicked. A request stays
 * pending in requestedslot until AskBoss or CancelRequest settles it, and meanwhile play is
 * locked. Draw paints the board from the same state, placing figures, marker and arrow through
 * SlotPoint. CreateScreen must run before the gadgets can be found.
 */
#include "career/ScreenFormation.h"

#include <algorithm>
#include <vector>

#include "career/CareerUi.h"
#include "career/Profile.h"
#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Text.h"
#include "match/Engine.h"
#include "match/Formation.h"
#include "match/MatchSounds.h"
#include "match/ScreenMatchPaused.h"
#include "match/StatsMatch.h"
#include "match/Team.h"
#include "match/player/Player.h"
#include "platform/Audio.h"
#include "platform/Graphics.h"
#include "ui/Button.h"
#include "ui/Colour.h"
#include "ui/Gadget.h"
#include "ui/GameGlobals.h"
#include "ui/HelpBox.h"
#include "ui/Label.h"
#include "ui/Locale.h"
#include "ui/Media.h"
#include "ui/Options.h"
#include "ui/Panel.h"
#include "ui/Screen.h"
#include "world/Competition.h"
#include "world/Team.h"

namespace kv {

TScreen_Formation::TState TScreen_Formation::state;

namespace {

constexpr const char16_t* kChosen = u"00FF00";  // the front end's colour of a chosen value
// The presets in their order on the screen (tactic ids 1 to 11).
constexpr const char16_t* kPresets[] = {u"3-4-3",   u"3-5-2 A", u"3-5-2 B", u"4-2-2-2", u"4-2-4", u"4-3-3",
                                        u"4-4-1-1", u"4-4-2 A", u"4-4-2 B", u"4-5-1",   u"5-3-2"};

String L(const char16_t* key) { return GetLocalisedText(key); }

// Yields null when the screen does not exist or is gone, as the state holds only a weak handle to
// it. Enable and ShowIf accept that null, so callers can pass the result straight on.
GadgetPtr Gadget(const String& name) {
  ScreenPtr s = TScreen_Formation::state.screen.lock();
  return s ? s->GetGadgetByName(name) : nullptr;
}

// False when no fixture is set. It decides which of the profile's two slot numbers counts, and in
// such a match the presets cannot be clicked.
bool National() { return matchglobals.matchfixture && matchglobals.matchfixture->level == 1; }

// The user's side: the one he steers.
std::shared_ptr<TTeam> UserSide() {
  // The home side is tried first, so when both sides have controller 1 this one is returned;
  // ButtonPlay later passes the board on to the away side.
  if (matchglobals.matchhometeam && matchglobals.matchhometeam->controller == 1) return matchglobals.matchhometeam;
  if (matchglobals.matchawayteam && matchglobals.matchawayteam->controller == 1) return matchglobals.matchawayteam;
  return nullptr;
}

// A disabled gadget stays in view at half opacity, whereas ShowIf takes it off the screen.
void Enable(const GadgetPtr& g, bool on) {
  if (!g) return;
  g->SetAlph(on ? 1.0f : 0.5f);
  g->alive = on ? 1 : 0;
}

void ShowIf(const GadgetPtr& g, bool on) {
  if (!g) return;
  if (on)
    g->Show();
  else
    g->Hide();
}

// A footballer's name as the tactics board shows it under his figure: cut to 16 characters, and
// his surname alone when the whole name would have to shrink to fit the label.
String BoardName(const String& name) {
  String text = name.substr(0, 16);
  const RasterFont& font = GadgetFont(1);
  // The last space counts, so "Anna de Vries" would become "Vries". A name without a space, or
  // with no font to measure it, keeps its first 16 characters. The limit of 74 leaves a little
  // room in the 80-wide label.
  const size_t gap = text.rfind(u' ');
  if (font && gap != String::npos && font->TextWidth(text) > 74) text = text.substr(gap + 1);
  return text;
}

}  // namespace

void TScreen_Formation::CreateScreen() {
  // The pitch image stands for the whole set: once it is there, a later build neither loads the
  // images nor sets their handles again.
  if (!state.imgTacticsPitch) {
    state.imgStar = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Star.png", -1);
    state.imgMarker = LoadMyImageWhenDrawn(u"GameMedia/Images/Interface/Star52.png", -1);
    state.imgMarkerGrey = LoadMyImageWhenDrawn(u"GameMedia/Images/Interface/Star52Grey.png", -1);
    state.imgTacticsPitch = LoadMyImageWhenDrawn(u"GameMedia/Images/Interface/TacticsPitch.png", -1);
    state.imgArrow = LoadMyImageWhenDrawn(u"GameMedia/Images/Interface/Arrow.png", -1);
    // Centred handles let Draw pass a slot's point as it is and have the marker sit in the middle
    // of it.
    if (state.imgMarker) MidHandleImage(state.imgMarker);
    if (state.imgMarkerGrey) MidHandleImage(state.imgMarkerGrey);
    // The handle at the arrow's left end makes it turn and stretch from the user's own slot
    // towards the requested one.
    if (state.imgArrow) SetImageHandle(state.imgArrow, 0, 9);
  }
  ScreenPtr s = TScreen::CreateScreen(u"formation", nullptr, Draw, nullptr);
  TScreen_Formation::state.screen = s;
  const int vw = virtualwidth, vh = virtualheight;
  PanelPtr title = TPanel::CreatePanel({.name = u"pan_title", .text = L(u"Formation"), .w = vw, .h = 60,
      .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 1.0f, .style = 1});
  s->AddGadget(title);
  title->AddChild(TButton::CreateButton({.name = u"btn_help", .x = vw - 50, .y = 10, .w = 40, .h = 40, .alive = 1,
                                         .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = sharedmedia.imgHelp,
                                         .hit = TScreen::ButtonHelp, .alpha = 1.0f, .style = 1,
                                         .tooltip = L(u"tt_Help")}));
  PanelPtr nav = TPanel::CreatePanel({.name = u"nav", .y = vh - 60, .w = vw, .h = 60, .colour = u"FFFFFF",
      .textcolour = u"FFFFFF", .fontsize = 3, .alpha = 1.0f, .style = 1});
  s->AddGadget(nav);
  // A plain name plate: it has no callback and is not alive. SetUpScreen gives it the shown side's
  // name and kit colour.
  s->AddGadget(TButton::CreateButton({.name = u"btn_team", .x = 10, .y = 79, .w = 600, .h = 40, .fontsize = 3,
                                      .colour = u"FFFFFF", .textcolour = u"FFFFFF", .alpha = 1.0f, .style = 1}));
  // Positions are screen coordinates although the buttons are children of nav: y = vh - 50 puts
  // them 10 below the top of that panel.
  auto button = [&](const char16_t* name, const String& text, int x, int w, const Image& icon, GadgetCallback hit) {
    nav->AddChild(TButton::CreateButton({.name = name, .text = text, .x = x, .y = vh - 50, .w = w, .h = 40, .alive = 1,
                                         .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = icon,
                                         .hit = std::move(hit), .alpha = 1.0f, .style = 1}));
  };
  button(u"btn_position", L(u"Change Position"), 10, 200, state.imgStar, ChangePosition);
  button(u"btn_ask", String(), 220, 60, sharedmedia.imgTick, AskBoss);
  button(u"btn_cancel", String(), 290, 60, sharedmedia.imgCross, CancelRequest);
  button(u"btn_opponent", L(u"View Opponent"), vw - 340, 200, sharedmedia.imgArrowR, ButtonViewOpponent);
  button(u"btn_play", String(), 670, 120, sharedmedia.imgTick, ButtonPlay);
  for (size_t i = 0; i < std::size(kPresets); ++i) {
    // One string serves as gadget name, caption and formation name. RefreshButtons finds the
    // button by it and ButtonFormation looks up the tactic with it, so an entry of kPresets must
    // match the formation's name exactly. The callback holds its own copy, as this one ends with
    // the loop pass.
    const String name = kPresets[i];
    s->AddGadget(TButton::CreateButton({.name = name, .text = name, .x = vw - 180, .y = 80 + 41 * int(i), .w = 170,
                                        .h = 31, .alive = 1, .fontsize = 2, .colour = u"FFFFFF",
                                        .textcolour = u"FFFFFF", .hit = [name] { ButtonFormation(name); },
                                        .alpha = 1.0f, .style = 1}));
  }
  // Moved under each figure and drawn by Draw, so it is on no gadget list.
  state.lbl_Name = TLabel::CreateLabel({.name = u"lbl_Name", .w = 80, .h = 14, .fontsize = 1, .colour = u"FFFFFF",
                                  .textcolour = u"FFFFFF", .alpha = 1.0f, .alignment = 1, .forcetxtalpha = 1});
  // Has to follow the loop above, because it looks up the first preset's button by name.
  s->lHelp.AddLast(THelpBox::Create(s->GetGadgetByName(kPresets[0]), 0, 0, 0, 0, L(u"CHELP_FORMATIONBUTTONS"), 2, 2));
}

// view 0 shows the user's own side, 1 the opponent. Both ways in reload his slot from the profile,
// so a slot changed on the board must have reached the profile to survive a look at the opponent.
void TScreen_Formation::SetUpScreen(int view) {
  WriteLog(u"TScreen_Formation.SetUpScreen");
  state.viewopponent = view;
  TProfile& p = *currentprofile;
  state.myslot = National() ? p.internationalselno : p.tamsenselno;
  // Cleared first, so that it stays null when neither side is the user's; the screen is then not
  // made active.
  state.shownteam = nullptr;
  GadgetPtr play = Gadget(u"btn_play");
  auto playbutton = std::dynamic_pointer_cast<TButton>(play);
  const std::shared_ptr<TTeam> mine = UserSide();
  if (view == 0) {
    if (playbutton) playbutton->SetIcon(sharedmedia.imgTick);
    state.shownteam = mine;
  } else {
    // A pending request does not outlive the switch to the opponent, where the buttons to settle
    // it are hidden.
    state.requestedslot = 0;
    if (playbutton) playbutton->SetIcon(sharedmedia.imgArrowL);
    if (mine) state.shownteam = mine == matchglobals.matchhometeam ? matchglobals.matchawayteam : matchglobals.matchhometeam;
  }
  if (state.shownteam) {
    if (GadgetPtr team = Gadget(u"btn_team")) {
      team->SetText(state.shownteam->name, String(), -1, -1);
      team->SetColour(state.shownteam->kitplayer ? state.shownteam->kitplayer->newcol[4] : String(u"888888"), u"FFFFFF");
    }
    TScreen::SetActive(u"formation", u"btn_play");
    // Needed even though CheckPosition may refresh as well: it does so only when it moves the user
    // to another slot.
    RefreshButtons();
    if (view == 0) CheckPosition();
  }
  if (p.helppages[19] == 0) {
    TScreen::Tutorial();
    p.MarkTutorialSeen(19);
  }
  p.TellBossFormationChange();
}

// Works out each button from requestedslot, viewopponent and shownteam alone, so it has to run
// after any of them changes. While a request is pending, ask and cancel are open, and play,
// opponent and the presets are locked.
void TScreen_Formation::RefreshButtons() {
  const bool pending = state.requestedslot != 0;
  const bool mine = state.viewopponent == 0;
  Enable(Gadget(u"btn_play"), !pending);
  ShowIf(Gadget(u"btn_position"), mine && state.shownteam && state.shownteam->tamsenselno > 0);
  for (const char16_t* name : {u"btn_ask", u"btn_cancel"}) {
    ShowIf(Gadget(name), mine);
    Enable(Gadget(name), pending);
  }
  ShowIf(Gadget(u"btn_opponent"), mine);
  Enable(Gadget(u"btn_opponent"), !pending);
  ShowIf(Gadget(u"btn_help"), mine);
  // Without a formation this is empty and matches no preset, so none is coloured as chosen.
  const String current = state.shownteam && state.shownteam->formation ? state.shownteam->formation->name : String();
  const bool choosable = !National() && mine && !pending;
  for (const char16_t* name : kPresets) {
    GadgetPtr g = Gadget(name);
    if (!g) continue;
    g->SetColour(name == current ? kChosen : u"FFFFFF", u"FFFFFF");
    // Set directly instead of through Enable, so locked presets keep their full opacity and the
    // current one stays easy to read.
    g->alive = choosable ? 1 : 0;
  }
}

// The profile is asked before anything changes, and 0 means no. After the change the user's slot
// may lie elsewhere on the pitch, so CheckPosition runs next; the refresh then recolours the
// presets even if his slot stayed.
void TScreen_Formation::ButtonFormation(const String& name) {
  if (state.viewopponent == 1 || !state.shownteam) return;
  if (currentprofile->AskFormationChange() == 0) return;
  const int id = TFormation::GetTacticIdByName(name);
  if (id < 1) return;
  state.shownteam->ChangeFormation(id, 0);
  CheckPosition();
  RefreshButtons();
}

// Finds the user a slot that suits his position in the shown formation. It keeps his slot if line
// and side both fit; otherwise it looks for an exact match, then for a looser one, and if that
// fails too leaves him where he is.
void TScreen_Formation::CheckPosition() {
  if (!state.shownteam || !state.shownteam->formation) return;
  const TProfile& p = *currentprofile;
  WriteLog(u"CheckPosition:" + IntToString(state.myslot) + u" " + TFormation::GetStringPosition(p.position, p.side));
  // A user who was not picked has no slot in this match to keep.
  if (state.myslot < 0) return;
  const TFormation& f = *state.shownteam->formation;
  if (f.GetPosFromSelectionNo(state.myslot) == p.position && f.GetSideFromSelectionNo(state.myslot) == p.side) {
    WriteLog(u"PosOK:" + TFormation::GetStringPosition(p.position, p.side));
    return;
  }
  // Searches from 10 down to 1, so the highest fitting slot wins. The keeper's slot 0 is not
  // tried, which leaves 0 free to mean that none fits.
  auto first = [&f](auto fits) {
    for (int slot = 10; slot >= 1; --slot)
      if (fits(f.GetPosFromSelectionNo(slot), f.GetSideFromSelectionNo(slot))) return slot;
    return 0;
  };
  int slot = first([&p](int line, int side) { return line == p.position && side == p.side; });
  if (slot == 0 && (p.position == 1 || p.position == 5))
    slot = first([&p](int line, int) { return line == p.position; });
  else if (slot == 0)
    slot = first([&p](int line, int side) { return line >= 2 && line <= 4 && side == p.side; });
  if (slot > 0) UpdatePosition(slot);
}

// Moves the user to a slot. The team's own record follows only if the profile accepts the slot,
// but the request is closed either way. CheckPosition and AskBoss make sure there is a formation
// before they call.
void TScreen_Formation::UpdatePosition(int slot) {
  if (state.viewopponent == 1 || !state.shownteam) return;
  state.myslot = slot;
  if (currentprofile->TakeMatchSlot(slot, National(), state.shownteam->formation.get()))
    state.shownteam->UpdateTamsenPosition(slot);
  CancelRequest();
}

// Each click moves the request one slot on; nothing is settled until AskBoss. With 4 as his own
// slot the clicks give 5 to 10, then 1, 2, 3 and, passing over 4, 5 again. Without a human player,
// or after his red card, the click does nothing.
void TScreen_Formation::ChangePosition() {
  const TPlayer::Ptr me = TPlayer::GetHumanPlayer();
  if (!me || (me->matchstats && me->matchstats->reds > 0)) return;
  if (state.requestedslot == 0) state.requestedslot = state.myslot;
  state.requestedslot += 1;
  if (state.requestedslot == state.myslot) state.requestedslot += 1;
  if (state.requestedslot > 10) state.requestedslot = 1;
  RefreshButtons();
  WriteLog(u"tamsenselno:" + IntToString(state.myslot));
}

// 0 stands for no request, so the refresh opens play and the opponent's view again. UpdatePosition
// ends here as well.
void TScreen_Formation::CancelRequest() {
  state.requestedslot = 0;
  RefreshButtons();
}

void TScreen_Formation::AskBoss() {
  if (state.requestedslot == 0 || !state.shownteam || !state.shownteam->formation) return;
  if (options.difficulty == 1) WriteLog(u"Easy");
  // The answer is a text key for the reason of a refusal, or null when the boss agrees. What he
  // judges is the line of the requested slot, not its number.
  if (const char16_t* refusal =
          currentprofile->PositionRefusal(state.shownteam->formation->GetPosFromSelectionNo(state.requestedslot))) {
    CareerUi().Message(L(refusal), 1);
    CancelRequest();
    return;
  }
  CareerUi().Message(L(u"CMESSAGE_NEWPOSITIONSUCCESS"), 1);
  // The slot goes in by value, so it is still known after CancelRequest has set requestedslot back
  // to 0.
  UpdatePosition(state.requestedslot);
}

void TScreen_Formation::ButtonViewOpponent() { SetUpScreen(1); }

// One button with two uses: from the opponent's view it leads back to the user's own side, and
// from there it goes on to the match. Nothing is stored on the way back.
void TScreen_Formation::ButtonPlay() {
  state.requestedslot = 0;
  if (state.viewopponent == 1) {
    SetUpScreen(0);
    return;
  }
  TProfile& p = *currentprofile;
  // The dressing room's verdict on the captaincy, before kick-off only.
  if (matchglobals.matchminute == 0) p.ReviewCaptaincy(National());
  // The formation chosen stays the side's for its later matches.
  if (state.shownteam && state.shownteam->formation)
    p.KeepFormation(TFormation::GetTacticIdByName(state.shownteam->formation->name), National());
  // With both sides under controller 1, the first press keeps the home formation and turns the
  // board to the away side. The next press finds shownteam no longer the home side and goes on.
  if (state.shownteam && state.shownteam == matchglobals.matchhometeam && matchglobals.matchawayteam && matchglobals.matchawayteam->controller == 1) {
    state.shownteam = matchglobals.matchawayteam;
    return;
  }
  // Once the match is under way the board was a stop during play, so it returns to the pause
  // screen instead.
  if (matchglobals.matchminute > 0) {
    TScreen_MatchPaused::SetUpScreen(nullptr);
  } else {
    TEngine::PauseEngine();
    PlaySound(matchsounds.sndCrowdGoal, matchsounds.crowdchannel);
  }
}

// Gives the point on the board for a slot, 0 being the keeper. On false, for want of a formation
// or a cell, x and y are left as they were, so callers must test the result.
bool TScreen_Formation::SlotPoint(int slot, float& x, float& y) {
  if (!state.shownteam || !state.shownteam->formation) return false;
  if (slot == 0) {
    // The keeper in his goal, under the centre column.
    x = float(82 * 4 - 16);
    y = float(kKeeperLineY);
    return true;
  }
  const int cell = state.shownteam->formation->GetCellFromSelectionNo(slot);
  if (cell < 0) return false;
  // Defence at the foot of the pitch, attack at its head.
  const int row = TFormation::kRows - TFormation::GetRow(cell), col = TFormation::GetCol(cell) + 1;
  // Columns are 82 apart and rows 78. Column 4 gives 82 * 4 - 16 = 312, the keeper's x as well.
  x = float(82 * col - 16);
  y = float(78 * row + 94);
  return true;
}

void TScreen_Formation::Draw() {
  SetDrawStyle(u"FFFFFF", 1, 1, 0, ALPHABLEND);
  if (state.imgTacticsPitch) DrawImage(state.imgTacticsPitch, 10, 120);
  if (!state.shownteam || !state.shownteam->formation) return;
  const bool mine = state.viewopponent == 0;
  // Figures are gathered before they are drawn, because they must be sorted by y first. A slot
  // without a player keeps a null image and an empty name, and both loops below skip it.
  struct Figure {
    float x, y;
    int slot;
    Image img;
    String name;
  };
  std::vector<Figure> figures;
  for (int slot = 0; slot <= TFormation::kOutfieldPlayers; ++slot) {
    float x = 0, y = 0;
    if (!SlotPoint(slot, x, y)) continue;
    // Drawn while the figures are still being gathered, so the marker lies beneath all of them.
    if (mine && slot == state.myslot) {
      const Image& marker = state.shownteam->tamsenselno > 10 ? state.imgMarkerGrey : state.imgMarker;
      if (marker) DrawImage(marker, x, y);
    }
    Figure f{x, y, slot, nullptr, String()};
    if (TPlayer::Ptr pl = state.shownteam->GetPlayerBySelectionNo(slot)) {
      f.img = pl->imgPlayer;
      f.name = BoardName(pl->name);
    }
    figures.push_back(std::move(f));
  }
  // Back to front, as the pitch draws its players.
  std::stable_sort(figures.begin(), figures.end(), [](const Figure& a, const Figure& b) { return a.y < b.y; });
  SetScale(0.7f, 0.7f);
  const int stand = animStand.empty() ? 0 : animStand.front();
  for (const Figure& f : figures)
    if (f.img) DrawImage(f.img, f.x, f.y, 128 + stand);
  // The smaller scale is for the figures only; names and arrow need full size to match their
  // computed positions.
  SetScale(1, 1);
  if (state.lbl_Name)
    for (const Figure& f : figures) {
      if (f.name.empty()) continue;
      // Half the label's width of 80 centres the name under the figure, so x = 312 gives 272. The
      // casts cut to whole pixels. One label is moved and redrawn for each name.
      state.lbl_Name->SetPosition(float(int(f.x - 40)), float(int(f.y + 5)), 1);
      state.lbl_Name->SetText(f.name, String(), -1, -1);
      state.lbl_Name->Draw();
    }
  float mx = 0, my = 0, rx = 0, ry = 0;
  // The two SlotPoint calls stand last because they also fill in the points; the arrow is drawn
  // only if both slots have a place.
  if (mine && state.requestedslot != 0 && state.requestedslot != state.myslot && state.imgArrow && SlotPoint(state.myslot, mx, my) &&
      SlotPoint(state.requestedslot, rx, ry)) {
    SetAlpha(0.25f);
    SetRotation(GetAngle(mx, my, rx, ry));
    // Stretched to the exact distance, so the tip meets the requested slot: one column across in
    // the same row makes it 82 long.
    DrawImageRect(state.imgArrow, mx, my, GetDistance(mx, my, rx, ry), float(ImageHeight(state.imgArrow)));
    // Repeats the call from the top of Draw, since opacity and rotation were changed for the
    // arrow.
    SetDrawStyle(u"FFFFFF", 1, 1, 0, ALPHABLEND);
  }
}

// The images go too, so the next CreateScreen finds no pitch image and loads the set again.
void TScreen_Formation::Reset() { state = TState(); }

}  // namespace kv
