/*
 * Runs the pairs game as a small state machine over sixteen buttons and sixteen cards. SetUpScreen
 * deals the cards and starts the clock, Update moves from phase to phase when the time is up, and
 * ClickCard counts the turned cards by raising the phase. Button n shows the card at index n of
 * the shared list, so the list must not be sorted again during a game. Success and Fail both leave
 * for the relationships screen. CreateScreen has to run before SetUpScreen.
 */
#include "minigames/ScreenPairs.h"

#include "career/CareerUi.h"
#include "career/Profile.h"
#include "career/ScreenGameMenu.h"
#include "career/ScreenRelationships.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "minigames/ScreenCasino.h"
#include "minigames/ScreenSlots.h"
#include "platform/Audio.h"
#include "ui/GameGlobals.h"
#include "ui/HelpBox.h"
#include "ui/Locale.h"
#include "ui/MatchFont.h"
#include "ui/Panel.h"
#include "ui/ScreenMessage.h"

namespace kv {

TPair_Icon::TState TPair_Icon::state;

TScreen_Pairs::TState TScreen_Pairs::state;

namespace {

const String kPairsFolder = u"GameMedia/Images/Casino/Pairs/";

// The word of a relationship kind in the pictures' file names.
const char16_t* KindWord(int kind) {
  // The order follows the relationship numbers from 1, so kind 5 gives "Girl" and the file
  // Girl_1.png for its first picture. Any other kind gives an empty word instead of reading
  // outside the table.
  static const char16_t* const words[] = {u"Boss", u"Team", u"Fans", u"Friends", u"Girl", u"Sponsors"};
  return kind >= 1 && kind <= 6 ? words[kind - 1] : u"";
}

// How long each phase lasts before the game moves on.
constexpr int kShowFaces = 2000, kHideFaces = 1000, kShowPair = 1200;

// Centred across the screen; y is in screen pixels, which is why SetUpScreen adds the screen's own
// offset to a place on the virtual layout.
void Banner(const char16_t* key, int duration, int y) {
  TScreenMessage::Create(session.screenwidth / 2, y, GetLocalisedText(key), duration, matchfonts.bmfntMatchL, nullptr, 1, u"FFFFFF");
}

}  // namespace

// ---- The cards -------------------------------------------------------------------------------

int TPair_Icon::Compare(const TPair_Icon& other) const {
  // Sixteen cards draw from only 99 keys, so equal keys are likely. They fall through to the base
  // comparison, which gives them a fixed order.
  if (state.sortmode == 5 && randno != other.randno) return randno < other.randno ? -1 : 1;
  return TObject::Compare(other);
}

std::shared_ptr<TPair_Icon> TPair_Icon::New() {
  auto card = std::make_shared<TPair_Icon>();
  if (!state.list) state.list = std::make_shared<ObjectList<TPair_Icon>>();
  state.list->AddLast(card);
  return card;
}

void TPair_Icon::CreateAll() {
  if (!state.list) state.list = std::make_shared<ObjectList<TPair_Icon>>();
  // Emptying the list first keeps the count at sixteen when the screen is built again.
  state.list->Clear();
  if (!state.backs[0])
    for (int n = 1; n <= 5; ++n)
      state.backs[size_t(n - 1)] = LoadMyImageWhenDrawn(kPairsFolder + u"BG_" + IntToString(n) + u".png", -1);
  for (int i = 0; i < 16; ++i) New()->id = i;
}

// Gives out the pictures in turn and then sorts by random keys, so the deal is always four of each
// picture and only the order is left to chance.
void TPair_Icon::SetUp(int kind) {
  if (!state.list) CreateAll();
  std::array<Image, 4> pictures;
  for (int n = 1; n <= 4; ++n)
    pictures[size_t(n - 1)] =
        LoadMyImageWhenDrawn(kPairsFolder + KindWord(kind) + u"_" + IntToString(n) + u".png", -1);
  int p = 1;
  for (const auto& card : *state.list) {
    card->randno = RandomInt(1, 99);
    card->picked = 0;
    // The back is drawn independently of the front, so it gives no hint of the picture.
    card->back = state.backs[size_t(RandomInt(0, 4))];
    card->front = pictures[size_t(p - 1)];
    card->imgId = p;
    // Runs 1, 2, 3, 4, 1 and so on: before the sort, cards 0, 4, 8 and 12 have picture 1.
    p = p % 4 + 1;
  }
  // Compare looks at randno only in this mode, so it has to be set before the sort.
  state.sortmode = 5;
  state.list->Sort();
  int id = 0;
  // Numbered again after the sort, so that id, list index and button number agree.
  for (const auto& card : *state.list) card->id = id++;
}

std::shared_ptr<TButtonPos> TButtonPos::Create(float x, float y) {
  auto pos = std::make_shared<TButtonPos>();
  pos->randno = RandomInt(1, 99);
  pos->x = x;
  pos->y = y;
  return pos;
}

// ---- The screen ------------------------------------------------------------------------------

void TScreen_Pairs::CreateScreen() {
  state.screen = TScreen::CreateScreen(u"pairs", nullptr, nullptr, Update);
  TPair_Icon::CreateAll();
  if (TScreen_GameMenu::state.pan_title) state.screen->AddGadget(TScreen_GameMenu::state.pan_title);
  state.screen->AddGadget(TPanel::CreatePanel({.name = u"pan_Pairs",
      .text = ToUpper(GetLocalisedText(u"CINSTRUCS_PAIRS")), .x = 185, .y = 80, .w = 425, .h = 30,
      .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 0.8f, .style = 1}));
  state.screen->AddGadget(TPanel::CreatePanel({.name = u"navpanel", .y = virtualheight - 60, .w = virtualwidth,
      .h = 60, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 1.0f, .style = 1}));
  // Frameless buttons: the card's picture is the button's icon, drawn over the whole button.
  for (int n = 0; n < 16; ++n) {
    // Grid steps are 104 and a card is 94 wide, which leaves 10 between cards. Button 5 stands in
    // the second column and second row, at x 298 and y 220.
    state.cards[size_t(n)] = TButton::CreateButton({.name = u"btn_" + IntToString(n), .x = int(GridX(n)), .y = int(GridY(n)),
                                              .w = 94, .h = 94, .fontsize = 2, .colour = u"FFFFFF",
                                              .textcolour = u"FFFFFF", .hit = ClickCard, .alpha = 1.0f, .style = 10});
    state.screen->AddGadget(state.cards[size_t(n)]);
  }
  // The help box points at a card button, so it can only be made after the loop.
  state.screen->lHelp.AddLast(THelpBox::Create(state.cards[9], 0, 0, 0, 0, GetLocalisedText(u"CHELP_PAIRS"), 1, 2));
}

void TScreen_Pairs::SetUpScreen(int kind) {
  TScreen::SetActive(u"pairs", u"");
  state.relationship = kind;
  currentprofile->UpdateEnergy(-20.0f);
  TScreen_GameMenu::UpdateTitlePanel();
  ResetButtonPositions();
  TPair_Icon::SetUp(kind);
  // The phase must be set before UpdateFaces, which shows the fronts only in this phase or on
  // picked cards.
  state.phase = kFacesShown;
  state.tries = 0;
  state.phasetime = frameclock.currenttime;
  UpdateFaces();
  // Over the empty bar below the cards: in the middle it hid two rows of the faces to be learnt.
  Banner(u"Find a pair!", 1500, int(screensystem.offsety) + virtualheight - 30);
  if (currentprofile->helppages[15] == 0) {
    TScreen::Tutorial();
    currentprofile->helppages[15] = 1;
  }
}

void TScreen_Pairs::ResetButtonPositions() {
  for (int n = 0; n < 16; ++n) {
    if (!state.cards[size_t(n)]) continue;
    state.cards[size_t(n)]->SetPosition(GridX(n), GridY(n), 1);
    state.cards[size_t(n)]->alive = 0;
  }
}

// Moves the buttons, not the cards: the places are sorted by random keys and button i takes the
// i-th one. Button n still shows card n, so a user who follows a card with the eye finds the same
// picture there.
void TScreen_Pairs::NewButtonPositions() {
  WriteLog(u"NewButtonPositions");
  ObjectList<TButtonPos> places;
  for (int n = 0; n < 16; ++n) places.AddLast(TButtonPos::Create(GridX(n), GridY(n)));
  EnableAll();
  places.Sort();
  int i = 0;
  for (const auto& place : places) {
    if (state.cards[size_t(i)]) state.cards[size_t(i)]->SetPosition(place->x, place->y, 0);
    ++i;
  }
}

void TScreen_Pairs::UpdateFaces() {
  WriteLog(u"UpdateFaces");
  if (!TPair_Icon::state.list) return;
  size_t i = 0;
  for (const auto& card : *TPair_Icon::state.list) {
    // Relies on the list having the same order as the buttons.
    if (i < state.cards.size() && state.cards[i])
      state.cards[i]->SetIcon(card->picked == 1 || state.phase == kFacesShown ? card->front : card->back);
    ++i;
  }
}

// Each timed step measures from phasetime, which is set again whenever a new wait begins. While no
// card or one card is turned there is no time limit.
void TScreen_Pairs::Update() {
  const int elapsed = frameclock.currenttime - state.phasetime;
  if (state.phase == kFacesShown && elapsed > kShowFaces) {
    state.phase = kFacesHidden;
    state.phasetime = frameclock.currenttime;
    UpdateFaces();
  } else if (state.phase == kFacesHidden && elapsed > kHideFaces) {
    state.phase = kNoneTurned;
    state.phasetime = frameclock.currenttime;
    NewButtonPositions();
  } else if (state.phase == kTwoTurned && elapsed > kShowPair) {
    ++state.tries;
    // Zero means not found yet, which works because pictures count from 1. Two turned cards with
    // picture 3 give first = 3 and second = 3, a win; 3 and 1 cost a try.
    int first = 0, second = 0;
    for (const auto& card : *TPair_Icon::state.list) {
      if (card->picked != 1) continue;
      (first == 0 ? first : second) = card->imgId;
      if (second != 0) break;
    }
    if (first == second) {
      Success(first);
    } else if (state.tries >= 2) {
      Fail();
    } else {
      // After a first miss both cards go face down again. The phase and the picks change before
      // the faces are redrawn, and the buttons come alive again because the second click had
      // disabled them all.
      state.phase = kNoneTurned;
      for (const auto& card : *TPair_Icon::state.list) card->picked = 0;
      UpdateFaces();
      EnableAll();
    }
  }
}

// Turns the pressed card; "btn_7" becomes index 7. Clicks outside the two turning phases are
// dropped, so a third card cannot be turned while a pair is on show.
void TScreen_Pairs::ClickCard() {
  if (state.phase != kNoneTurned && state.phase != kOneTurned) return;
  const String name = TGadget::GetActiveGadgetName();
  if (name.rfind(u"btn_", 0) != 0 || !TPair_Icon::state.list) return;
  const int n = TextToInt(name.substr(4));
  if (n < 0 || n >= int(TPair_Icon::state.list->Count())) return;
  const auto card = TPair_Icon::state.list->ValueAtIndex(size_t(n));
  // Without this check a second click on the same card would count as the second card of a pair.
  if (!card || card->picked == 1) return;
  card->picked = 1;
  // Steps from kNoneTurned to kOneTurned to kTwoTurned, so these values must stay consecutive.
  ++state.phase;
  if (state.phase == kTwoTurned) {
    state.phasetime = frameclock.currenttime;
    DisableAll();
  }
  UpdateFaces();
}

void TScreen_Pairs::DisableAll() {
  for (const ButtonPtr& b : state.cards)
    if (b) b->alive = 0;
}

void TScreen_Pairs::EnableAll() {
  for (const ButtonPtr& b : state.cards)
    if (b) b->alive = 1;
}

void TScreen_Pairs::Success(int picture) {
  PlaySound(TSlotMachine::state.sndWin, gamechannels.fxchannel);
  TScreen_Relationships::SetUpScreen(1);
  currentprofile->UpdateRelationship(state.relationship, 10);
  TScreen_Relationships::SetUpScreen(0);
  // The picture number completes the text key: kind 1 with picture 2 reads CDILEMMA_BOSS2. A kind
  // outside 1 to 6 gives an empty message.
  static const char16_t* const keys[] = {u"CDILEMMA_BOSS",    u"CDILEMMA_TEAM", u"CDILEMMA_FANS",
                                         u"CDILEMMA_FRIENDS", u"CDILEMMA_GIRL", u"CDILEMMA_SPONSORS"};
  const String text = state.relationship >= 1 && state.relationship <= 6
                          ? GetLocalisedText(String(keys[state.relationship - 1]) + IntToString(picture))
                          : String();
  CareerUi().Message(text, 1);
}

void TScreen_Pairs::Fail() {
  // This sound is loaded by TScreen_Casino::CreateScreen, not by this screen.
  PlaySound(TScreen_Casino::state.sndLose, gamechannels.fxchannel);
  Banner(u"Fail!", 1000, session.screenheight / 2);
  TScreen_Relationships::SetUpScreen(1);
}

void TScreen_Pairs::Reset() {
  // Both states go together, since the cards and their backs belong to TPair_Icon. The next build
  // then loads the backs again.
  state = TState();
  TPair_Icon::state = TPair_Icon::TState();
}

}  // namespace kv
