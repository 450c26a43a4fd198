// The footballer record: the shared tunables, frame tables and media, creation from the career's
// figure or a side's rating, replay figures, sorting and clearing.
#include <initializer_list>

#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "match/Ball.h"
#include "match/Joy.h"
#include "match/Kit.h"
#include "match/MatchMode.h"
#include "match/MatchSetup.h"
#include "match/Replay.h"
#include "match/StatsMatch.h"
#include "match/Tunables.h"
#include "match/player/Player.h"
#include "ui/Media.h"

namespace kv {

// Builds the footballers a match or a replay runs with, and keeps the settings, pictures and
// sounds they share. TPlayer::SetUp reads the tunables and must run before CreatePlayerSimple,
// whose speeds are worked out from the acceleration and slide velocity found there. Each new
// footballer enters the shared list through New; a playing one then gets looks, gifts from 1 to 20
// and match skills in turn, while a replay figure copies its looks from a recorded frame. ClearAll
// empties the list between uses, whereas Reset also drops the list, the tunables and the media, so
// SetUp and LoadMedia are needed again after it.
TPlayerTunables playertunables;

// The players pointer stays null until New first needs it, which is why the walks over the list
// test it before they start.
TPlayerState playerglobals;

// The frame tables never change: built with the program, before any footballer points at one.
const AnimTable animNone;
// The rows are known only by their index, so a row put in anywhere but at the end shifts every row
// after it.
const AnimTable animOnFeet[6] = {
    {0, 0, 0, 0, 0, 1, 1, 1, 1, 1},  // Stand
    {2, 3, 4, 5, 6, 7},  // Run
    {16, -1},  // ThrowInHold
    {48, 48, 48, 48, 48, 49, 49, 49, 49, 49},  // StandGK
    {50},  // StandWithBallGK
    {51, 52, 50, 53, 54, 50},  // WalkWithBallGK
};
const AnimTable animKick = {34, 34, -1};
const AnimTable animHeader = {18, 18, 18, 19, 19, 19, -1};
const AnimTable animSlide = {8, 9, 10, 10, 10, 10, 10, -1};
const AnimTable animDive = {11, 12, 12, 12, 12, 12, 12, 12, -1};
const AnimTable animFall = {13, 14, 14, 14, 14, 14, 14, 14, 14, -1};
const AnimTable animThrowIn = {17, 17, 17, -1};
const AnimTable animCelebrate1 = {15};
const AnimTable animCelebrate2 = {20, 21, 22, 23, 22, 21, 20, 24, 25, 26, 27, 26, 25, 24};
const AnimTable animCelebrate3 = {20, 21, 21};
const AnimTable animCelebrate4 = {24, 25, 26, 27, 28, 29};
const AnimTable animCelebrate5 = {15};
const AnimTable animScratchHead = {20, 21, 21};
const AnimTable animFallOnFace = {30};
const AnimTable animFallOnKnees = {22};
const AnimTable animHoldHead = {23};
const AnimTable animJumpGK = {55, 56, 57, 57, 57, 57, 56, -1};
const AnimTable animJumpWithBallGK = {58, -1};
const AnimTable animDiveGK = {59, 60, 60, 61, 61, 61, 61, 61, 61, 61, -1};
const AnimTable animDiveFallGK = {59, 59, 59, 61, 61, 61, 61, -1};
const AnimTable animCatchGK = {56, 56, 56, 56, 56, 56, -1};
const AnimTable animCatchWithBallGK = {50, 50, 50, 50, 50, 50, -1};
const AnimTable animCatchLowGK = {62, 62, 62, 62, 62, 62, -1};
const AnimTable animCatchLowWithBallGK = {63, 63, 63, 63, 63, 63, -1};

namespace {

using PT = TPlayerTunables;
// In the order the game reads them.
const TTunable<PT> kTunables[] = {
    Tunable(u"spritename_player", &PT::spritename_player),
    Tunable(u"spritewidth_player", &PT::spritewidth_player, 0, 1280),
    Tunable(u"spriteheight_player", &PT::spriteheight_player, 0, 1280),
    Tunable(u"spritecount_player", &PT::spritecount_player, 0, 1280),
    Tunable(u"handlex_player", &PT::handlex_player, 0, 1280),
    Tunable(u"handley_player", &PT::handley_player, 0, 1280),
    Tunable(u"spritescale", &PT::spritescale, 0.1f, 10),
    Tunable(u"jumpframes", &PT::jumpframestext),
    Tunable(u"fallframes", &PT::fallframestext),
    Tunable(u"holdballframes", &PT::holdballframestext),
    Tunable(u"acceleration", &PT::acceleration, 0, 100),
    Tunable(u"keeperaccel", &PT::keeperaccel, 0.5f, 1),
    Tunable(u"playerfriction", &PT::playerfriction, 0, 1),
    Tunable(u"slidefriction", &PT::slidefriction, 0, 1),
    Tunable(u"slidevelocity", &PT::slidevelocity, 0, 10),
    Tunable(u"jumpvelocity", &PT::jumpvelocity, 0, 10),
    Tunable(u"joggingspeed", &PT::joggingspeed, 0, 1),
    Tunable(u"walkingspeed", &PT::walkingspeed, 0, 1),
    Tunable(u"framelength", &PT::framelength, 0, 1000),
    Tunable(u"touchdist_ball", &PT::touchdist_ball, 0, 1000),
    Tunable(u"jumpspotradius", &PT::jumpspotradius, 0, 1000),
    Tunable(u"playerheight", &PT::playerheight, 0, 1000),
    Tunable(u"playerradius", &PT::playerradius, 0, 1000),
    Tunable(u"turningcircle", &PT::turningcircle, 0, 1),
    Tunable(u"powerbarspeed", &PT::powerbarspeed, 0, 10),
    Tunable(u"highlightpass", &PT::highlightpass, 0, 1),
    Tunable(u"shotpowerparry", &PT::shotpowerparry, 1, 100),
    Tunable(u"shotdistanceparry", &PT::shotdistanceparry, 1, 100),
    Tunable(u"injuryfrequency", &PT::injuryfrequency, 1, 100),
    Tunable(u"energydrain", &PT::energydrain, 0.001f, 0.005f),
    Tunable(u"kickdistratio_shoot", &PT::kickdistratio_shoot, 0.01f, 10),
    Tunable(u"kickdistratio_lob", &PT::kickdistratio_lob, 0.01f, 10),
    Tunable(u"kickdistratio_pass", &PT::kickdistratio_pass, 0.01f, 10),
    Tunable(u"kickdistratio_cross", &PT::kickdistratio_cross, 0.01f, 10),
};

// Comma-separated frame numbers; an empty text is an empty table.
std::vector<int> ParseFrameList(const String& text, bool logfields) {
  // Anything already stored is replaced by the returned list, not added to, so reading the same
  // text again does not double the frames.
  std::vector<int> out;
  if (text.empty()) return out;
  for (const String& field : SplitString(text, u",")) {
    if (logfields) WriteLog(u"Adding:" + field);
    out.push_back(TextToInt(field));
  }
  return out;
}

// The footballers' marks only show, so they are decoded when first drawn: a headless match
// never decodes them.
Image LoadCentredImage(const char* path) {
  // The handle is set only on an image that was obtained; a null one goes back to the caller as it
  // is.
  Image img = LoadMyImageWhenDrawn(S(path), AUTOIMAGEFLAGS);
  if (img) MidHandleImage(img);
  return img;
}

Image LoadArrow(const char* path) {
  Image img = LoadMyAnimImageWhenDrawn(S(path), 84, 61, 0, 20, AUTOIMAGEFLAGS);
  if (img) SetImageHandle(img, 14, 31);
  return img;
}

// A sound already held is kept, so running LoadMedia again fetches the images anew but not the
// sounds.
void LoadSoundOnce(Sound& sound, const char* path) {
  if (!sound) sound = LoadMySound(S(path), 0);
}

}  // namespace

// The list shares ownership of the footballer, so he lives on after the caller drops the returned
// pointer, until the list is cleared. He is in the list before any of his fields are filled in.
TPlayer::Ptr TPlayer::New() {
  auto p = std::make_shared<TPlayer>();
  if (!playerglobals.players) playerglobals.players = std::make_shared<ObjectList<TPlayer>>();
  playerglobals.players->AddLast(p);
  THumanHold::Forget();
  return p;
}

// Lets go of what the footballer holds but leaves him in the shared list; ClearAll or Reset takes
// him out of it.
void TPlayer::Delete() {
  imgPlayer.reset();
  joy.reset();
  replayframes.reset();
  matchstats.reset();
}

// Orders by the key that playersortmode picks, smallest first. Equal keys, and modes without a
// case here, fall back to the base class's order.
int TPlayer::Compare(const TPlayer& other) const {
  float a = 0, b = 0;
  switch (playerglobals.playersortmode) {
    case 1: a = float(id), b = float(other.id); break;
    case 9: a = float(selectionno), b = float(other.selectionno); break;
    case 10: a = distancetoball, b = other.distancetoball; break;
    case 12: a = distancetometaball, b = other.distancetometaball; break;
    // A footballer whose goalside is 0 counts as twice as far from the ball: at 30 he is ranked as
    // 60, behind a goalside one at 50.
    case 13:
      a = goalside == 0 ? distancetoball * 2 : distancetoball;
      b = other.goalside == 0 ? other.distancetoball * 2 : other.distancetoball;
      break;
    default: return TObject::Compare(other);
  }
  if (a < b) return -1;
  if (a > b) return 1;
  return TObject::Compare(other);
}

void TPlayer::SetUp() {
  ReadTunables<TPlayerTunables>(playertunables, kTunables);

  // The frame lists are cut from texts that ReadTunables has just filled, so this has to follow
  // it.
  playertunables.jumpframes = ParseFrameList(playertunables.jumpframestext, false);
  playertunables.fallframes = ParseFrameList(playertunables.fallframestext, false);
  playertunables.holdballframes = ParseFrameList(playertunables.holdballframestext, true);

  // Channels are allocated only when none is held, so a repeated SetUp keeps the ones in use.
  if (!playerglobals.slidechannel) playerglobals.slidechannel = AllocChannel();
  if (!playerglobals.fallchannel) playerglobals.fallchannel = AllocChannel();
}

void TPlayer::LoadMedia() {
  playerglobals.imgArrowGreen = LoadArrow("EngineMedia/Match/Player/ArrowGreen.png");
  playerglobals.imgArrowYellow = LoadArrow("EngineMedia/Match/Player/ArrowYellow.png");
  playerglobals.imgHighlight = LoadCentredImage("EngineMedia/Match/Player/Highlight.png");
  playerglobals.imgOffsideFlag = LoadCentredImage("EngineMedia/Match/Player/OffsideFlag.png");
  playerglobals.imgSpeech = LoadCentredImage("EngineMedia/Match/Player/Speech.png");
  LoadSoundOnce(playerglobals.sndSlide, "EngineMedia/Match/Sounds/Slide.ogg");
  LoadSoundOnce(playerglobals.sndOof, "EngineMedia/Match/Sounds/Oof.ogg");
  LoadSoundOnce(playerglobals.sndBoozedUp, "EngineMedia/Match/Sounds/BoozedUp.ogg");
  LoadSoundOnce(playerglobals.sndTrainingError, "EngineMedia/Match/Sounds/TrainingError.ogg");
}

// Each footballer is stripped before the list is emptied, because somebody else may still hold a
// pointer to him and keep him alive. The active ball is let go even when there is no list. The
// list object itself stays and takes the next footballers.
void TPlayer::ClearAll() {
  balllist.active.reset();
  if (!playerglobals.players) return;
  for (const Ptr& p : *playerglobals.players) {
    p->imgPlayer.reset();
    p->joy.reset();
    if (p->matchstats) p->matchstats->Clear();
    p->matchstats.reset();
    if (p->replayframes) p->replayframes->Clear();
  }
  playerglobals.players->Clear();
}

namespace {

// Looks: every draw is taken in this order for every figure, the career player included, so a
// squad repeats from its seed whoever plays in it.
void DrawLooks(TPlayer& p, int skin1, int skin2) {
  // A draw of 1 or 2 gives skin2, anything higher skin1.
  const int skin = RandomInt(1, 5) <= 2 ? skin2 : skin1;
  int hair = RandomInt(1, 7);
  // Colours 4 and 5 get one second draw, which makes them rarer but not impossible, as the second
  // draw may land on them again.
  if (hair == 4 || hair == 5) hair = RandomInt(1, 7);
  // Skins above 1 keep only hair 1 or 2, and skin 5 only hair 1. With skin 5 and hair 6, the
  // redraw may give 2, and the next line turns that into 1 without another draw.
  if (skin > 1 && hair != 1 && hair != 2) hair = RandomInt(1, 2);
  if (skin == 5 && hair != 1) hair = 1;
  p.skincol = skin;
  p.haircol = hair;
  WriteLog(TKit::GetStringSkinCol(skin));
  WriteLog(TKit::GetStringHairCol(hair));
  p.bootcolint = 1;
  p.bootcol = TKit::GetBootColour(1);
  p.glovecolint = RandomInt(1, 4);
  p.glovecol = TKit::GetGloveColour(p.glovecolint);
}

// The career player's own name, age, value and colours.
void TakeCareerLooks(TPlayer& p, const TMatchUserFigure& figure) {
  // Runs after DrawLooks and overwrites its results, so the draws are still used up. The glove
  // colour is not replaced and stays as drawn.
  p.name = figure.name;
  p.initials = p.name;
  p.age = figure.age;
  p.value = figure.value;
  p.skincol = figure.skin;
  p.haircol = figure.hair;
  p.bootcol = figure.boots;
  // The number is worked back from the colour because the replay frames record boots by number.
  p.bootcolint = TKit::GetBootColourInt(p.bootcol);
}

// A figure's gifts, on the skills' scale until they are scaled down.
struct Gifts {
  float pace, dribbling, tackling, passing, heading, shooting, flair, keeping;
};

// The level and a draw for each skill, in this order.
Gifts DrawGifts(int level) {
  // Keeping takes the level without a draw. Adding, dropping or reordering a draw here changes
  // every figure that follows from the same seed.
  Gifts g;
  g.pace = float(level + RandomInt(1, 10));
  g.dribbling = float(level + RandomInt(1, 10));
  g.tackling = float(level + RandomInt(1, 10));
  g.passing = float(level + RandomInt(1, 10));
  g.heading = float(level + RandomInt(1, 10));
  g.shooting = float(level + RandomInt(1, 10));
  g.flair = float(level + RandomInt(1, 10));
  g.keeping = float(level);
  return g;
}

// The career player plays with his own skills, what he wears and drinks counted by the career.
void TakeCareerGifts(Gifts& g, const TMatchUserFigure& figure) {
  // Replaces the drawn gifts except keeping, which stays at the side's level.
  g.pace = figure.pace;
  g.dribbling = figure.dribbling;
  g.tackling = figure.tackling;
  g.passing = figure.passing;
  g.heading = figure.heading;
  g.shooting = figure.shooting;
  g.flair = figure.flair;
}

// Down to the match's scale (1 to 20, flair 3 to 10, keeping 1 to 10), and into the log.
void ScaleGifts(Gifts& g, const TPlayer& p, int selectionno) {
  // Clamping comes after scaling, so the limits are on the match's scale. At level 60 a pace draw
  // of 5 gives 65, then 13; flair with the same draw gives 6.5; keeping gives 12 and is cut to 10.
  // SetMatchSkills relies on these ranges.
  for (float* v : {&g.pace, &g.dribbling, &g.tackling, &g.passing, &g.heading, &g.shooting, &g.keeping})
    *v = *v * 0.2f;
  g.flair = g.flair * 0.1f;
  for (float* v : {&g.pace, &g.dribbling, &g.tackling, &g.passing, &g.heading, &g.shooting})
    ClampFloat(*v, 1, 20);
  ClampFloat(g.flair, 3, 10);
  ClampFloat(g.keeping, 1, 10);

  WriteLog(u"Player:" + IntToString(p.id) + u" Sel:" + IntToString(selectionno) + u" Name:" +
           p.name);
  WriteLog(u"mypace:" + FloatToString(g.pace));
  WriteLog(u"mydribbling:" + FloatToString(g.dribbling));
  WriteLog(u"mytackling:" + FloatToString(g.tackling));
  WriteLog(u"mypassing:" + FloatToString(g.passing));
  WriteLog(u"myheading:" + FloatToString(g.heading));
  WriteLog(u"myshooting:" + FloatToString(g.shooting));
  WriteLog(u"myflair:" + FloatToString(g.flair));
  WriteLog(u"mygoalkeeping:" + FloatToString(g.keeping));
}

// The gifts as the match uses them: speeds, the slide's delay and the kicking skills (smaller is
// better); a drill's kicks are true.
void SetMatchSkills(TPlayer& p, const Gifts& g, int selectionno) {
  const float a = playertunables.acceleration;
  // The worth of one skill point in speed: 20 points add 15 percent to the base acceleration, so
  // pace 20 gives 1.15 times it and pace 1 gives 1.0075 times it.
  const float k = a * 0.15f / 20.0f;
  const bool drill = ActiveMode() != nullptr;
  // Better tacklers wait less: tackling 1 gives 2175, tackling 20 gives 750.
  p.slide_delay = FloatToInt(2250.0f - 75.0f * g.tackling);
  // In a drill, selection number 0 takes his pace from keeping, which stops at 10, so he gets at
  // most 1.075 times the acceleration.
  p.pace = a + k * (drill && selectionno == 0 ? g.keeping : g.pace);
  // Taken off the finished pace, so pace must be set first. The loss runs from 0.75 of a point's
  // worth at dribbling 20 to 15 points' worth at dribbling 1.
  p.dribbling = p.pace - 0.75f * k * (21.0f - g.dribbling);
  // Runs from 0.7625 of the slide velocity at tackling 1 to the full slide velocity at 20.
  p.tackling = 0.75f * playertunables.slidevelocity + (playertunables.slidevelocity * 0.25f / 20.0f) * g.tackling;
  // Turned round, so a gift of 20 becomes 1 and a gift of 1 becomes 20; the clamp to 1 to 20 keeps
  // the result from reaching zero.
  p.passing = 21.0f - g.passing;
  p.heading = 21.0f - g.heading;
  p.shooting = 21.0f - g.shooting;
  p.flair = g.flair;
  // Has to come after the lines above, which it overrides with the value a gift of 20 would give.
  if (drill) {
    p.passing = 1;
    p.heading = 1;
    p.shooting = 1;
  }
}

}  // namespace

// Looks and gifts are drawn for everybody and only then overwritten for the career player, so the
// random sequence does not depend on whether he is in the side.
TPlayer::Ptr TPlayer::CreatePlayerSimple(int selectionno, int teamid, int level, int tamsen,
                                          int skin1, int skin2) {
  Ptr p = New();
  p->tamsen = tamsen;
  THumanHold::Forget();
  // A career player without a career behind the match is built like any other figure.
  TMatchUserFigure figure;
  // A nonzero tamsen is not enough: the career must exist and its user be present. The order
  // matters too, as matchcareer is used only once it is known to be set.
  const bool career = tamsen && matchcareer && MatchUser().present;
  if (career) matchcareer->HandFigure(figure);
  p->happiness = career ? figure.happiness : 100;

  // New has already added him, so the count includes him and the first footballer in an empty list
  // gets id 1.
  p->id = int(playerglobals.players->Count());
  WriteLog(u"CreatePlayerSimple:" + IntToString(p->id));
  p->teamid = teamid;
  p->selectionno = selectionno;
  p->joy = TJoy::CreateJoy();
  p->replayframes = std::make_shared<ObjectList<TReplayFrame>>();

  DrawLooks(*p, skin1, skin2);
  if (career) TakeCareerLooks(*p, figure);

  Gifts g = DrawGifts(level);
  if (career) TakeCareerGifts(g, figure);
  // The career name is in place by now, so the log line written here carries it.
  ScaleGifts(g, *p, selectionno);
  SetMatchSkills(*p, g, selectionno);
  p->matchstats = TStats_Match::Create();
  return p;
}

// Takes identity and looks from the frame and gives him no joy, match statistics or skills. The
// frame holds boots and gloves as numbers, which are turned back into colours here. His own replay
// frames start out empty.
TPlayer::Ptr TPlayer::CreateReplayPlayer(const TReplayFrame& frame) {
  Ptr p = New();
  p->id = frame.id;
  p->selectionno = frame.selno;
  p->teamid = frame.clubid;
  p->skincol = frame.skincol;
  p->haircol = frame.haircol;
  p->replayframes = std::make_shared<ObjectList<TReplayFrame>>();
  p->bootcol = TKit::GetBootColour(frame.bootcol);
  p->glovecol = TKit::GetGloveColour(frame.glovecol);
  return p;
}

// The list is emptied before it is dropped, so anyone else sharing it sees it empty. The channels
// must be stopped before playerglobals is replaced, since that is where they are kept.
void TPlayer::Reset() {
  if (playerglobals.players) playerglobals.players->Clear();
  playerglobals.players.reset();
  playertunables = TPlayerTunables();
  StopChannel(playerglobals.slidechannel);
  StopChannel(playerglobals.fallchannel);
  playerglobals = TPlayerState();
}

}  // namespace kv
