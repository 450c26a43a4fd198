/*
 * Takes the engine from its first set-up to a match or saved replay ready to run, and back to its
 * start. SetUp does the work of one run (fonts, draw target, tunables, icons, scoreboard) and
 * LoadMedia adds sounds and pictures before the first match. PrepareMatch and PrepareReplay then
 * fill matchglobals, choose ground, crowd and weather, and SetUpMatch and SetUpReplay go on into
 * MatchLoop. Order matters throughout, because later steps read the sides, options and labels that
 * earlier ones stored. Reset empties the shared state, after which SetUp does its work again.
 */
#include "match/Engine.h"

#include <algorithm>

#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "match/Ball.h"
#include "match/CameraMan.h"
#include "match/DrawOb.h"
#include "match/DrawTarget.h"
#include "match/Formation.h"
#include "match/GroundCache.h"
#include "match/Kit.h"
#include "match/MatchMode.h"
#include "match/MatchSetup.h"
#include "match/MatchSounds.h"
#include "match/Particle.h"
#include "match/Photographer.h"
#include "match/Pitch.h"
#include "match/PitchDrawing.h"
#include "match/PitchMark.h"
#include "match/Replay.h"
#include "match/ScreenMatchPaused.h"
#include "match/SpeechBubble.h"
#include "match/StatsMatch.h"
#include "match/Team.h"
#include "match/Tunables.h"
#include "match/Weather.h"
#include "match/player/Player.h"
#include "platform/ImageMemory.h"
#include "ui/GameGlobals.h"
#include "ui/Label.h"
#include "ui/Locale.h"
#include "ui/MatchFont.h"
#include "ui/Media.h"
#include "ui/Options.h"
#include "ui/Screen.h"
#include "ui/ScreenMessage.h"
#include "world/Calendar.h"
#include "world/Competition.h"
#include "world/Team.h"

namespace kv {

TMatchState matchglobals;
TEngineTunables enginetunables;
TEngineMedia enginemedia;

namespace {

constexpr TTunable<TEngineTunables> kEngineTunables[] = {
    Tunable(u"replaylength", &TEngineTunables::replaylength, 0, 100000),
    Tunable(u"gamesecond", &TEngineTunables::gamesecond, 500, 100000),
    Tunable(u"limitscrollx", &TEngineTunables::limitscrollx, 0, 100),
    Tunable(u"limitscrolly1", &TEngineTunables::limitscrolly1, 0, 100),
    Tunable(u"limitscrolly2", &TEngineTunables::limitscrolly2, 0, 100),
};

// The icons of messages and player markers, in load order; each is handled at its centre.
struct TIconFile {
  // Where in enginemedia the picture goes. Reset assigns a fresh TEngineMedia into the same
  // object, so these addresses stay good after it.
  Image* img;
  // Without folder or extension: SetUp adds both.
  const char* name;
};
const TIconFile kIcons[] = {
    {&enginemedia.imgTrophy, "Trophy"},         {&enginemedia.imgYellowCard, "YellowCard"},
    {&enginemedia.imgSecondYellowCard, "SecondYellowCard"}, {&enginemedia.imgRedCard, "RedCard"},
    {&enginemedia.imgInjury, "Injury"},         {&enginemedia.imgSubstitution, "Substitution"},
    {&enginemedia.imgSubOnUp, "SubOnUp"},       {&enginemedia.imgSubOnDown, "SubOnDown"},
    {&enginemedia.imgSubOff, "SubOff"},         {&enginemedia.imgBoozeFace, "BoozeFace"},
    {&enginemedia.imgSadFace, "SadFace"},       {&enginemedia.imgSickFace, "SickFace"},
    {&enginemedia.imgTiredFace, "TiredFace"},
};

const String kMatchOther = u"EngineMedia/Match/Other/";
// A reference, not a copy: when Reset replaces enginemedia the flag goes back with it, and
// LoadMedia loads again.
bool& medialoaded = enginemedia.medialoaded;
const String kMatchSounds = u"EngineMedia/Match/Sounds/";

// Sounds are loaded only while still empty: the options' refresh may have loaded them.
void LoadSoundOnce(Sound& snd, const String& name, int flags = 0) {
  if (!snd) snd = LoadMySound(kMatchSounds + name, flags);
}

// The scoreboard's labels differ in name, box, colour, style and icon; whatever is fixed here
// changes on all of them together.
LabelPtr ScoreLabel(const char16_t* name, int x, int y, int w, int h, const char16_t* colour,
                    int style, const Image& icon) {
  return TLabel::CreateLabel({.name = name, .x = x, .y = y, .w = w, .h = h, .fontsize = 3, .colour = colour,
                              .textcolour = u"FFFFFF", .alpha = 0.8f, .style = style, .split = 1, .border = 1,
                              .alignment = 1, .icon = icon, .forcetxtalpha = 1});
}

// Six hexadecimal digits, or the default kit's colour in its place.
String SafeColour(const String& hex, const String& fallback) {
  // The length is tested first, then each digit. "ff00Aa" comes back as it stands, while "#FF00AA"
  // (seven characters) and "FF00G0" (a G) both give the fallback.
  if (hex.size() != 6) return fallback;
  for (char16_t c : hex)
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
      return fallback;
  return hex;
}

// Each colour is judged alone: a kit with a bad shorts colour keeps its own shirt and socks and
// takes just the shorts of a default TKitStrings.
TKitStrings SafeKit(const TKitStrings& stored) {
  const TKitStrings plain;
  TKitStrings k = stored;
  k.shirt1 = SafeColour(k.shirt1, plain.shirt1);
  k.shirt2 = SafeColour(k.shirt2, plain.shirt2);
  k.shorts = SafeColour(k.shorts, plain.shorts);
  k.socks = SafeColour(k.socks, plain.socks);
  return k;
}

// Side 1 is home and any other number away. The result is null when that side was not given, so
// callers test it.
std::shared_ptr<TTeam> SideOf(int side) { return side == 1 ? matchglobals.matchhometeam : matchglobals.matchawayteam; }

// Each match starts from the match state's one reset, so that nothing of the last match (its
// first-leg scores, a goal's scorer, a replay's cursor) leaks into the next. What belongs to
// the player's session rather than to a match carries over: where the camera looked (the first
// frames ease from there), how he last steered, whether he hid the replay's key hints, the
// scoreboard's fade and the frame counter of the developer overlay.
void StartMatchStateFromItsReset() {
  // A whole copy, taken before the reset wipes the fields read back below. It also holds on to the
  // last match's shared objects until this function returns.
  const TMatchState last = matchglobals;
  matchglobals.Reset();
  matchglobals.viewx = last.viewx;
  matchglobals.viewy = last.viewy;
  matchglobals.oldviewx = last.oldviewx;
  matchglobals.oldviewy = last.oldviewy;
  matchglobals.oldviewzoom = last.oldviewzoom;
  matchglobals.keyboardsteer = last.keyboardsteer;
  matchglobals.showreplaycontrols = last.showreplaycontrols;
  matchglobals.statsalpha = last.statsalpha;
  matchglobals.fps = last.fps;
  matchglobals.fpsframes = last.fpsframes;
  matchglobals.fpstime = last.fpstime;
}

// Colour n of a side's player kit, or "" without one.
String KitColour(const std::shared_ptr<TTeam>& team, int n) {
  // An empty text stands for no colour, so callers need no test of their own for a missing side or
  // kit. The caller keeps n within newcol; the calls here use 1, 4 and 7.
  if (!team || !team->kitplayer) return u"";
  return team->kitplayer->newcol[size_t(n)];
}

}  // namespace

void TEngine::SetUp() {
  // The medium match font doubles as the mark that set-up has run. Reset lets it go, which is what
  // allows a second set-up.
  if (matchfonts.bmfntMatchM) return;
  LoadMatchFonts();
  // Needed again after each Reset, since TDrawOb::Reset drops the target along with the queue.
  InstallGraphicsDrawTarget();
  ReadTunables<TEngineTunables>(enginetunables, kEngineTunables);
  for (const TIconFile& f : kIcons) {
    *f.img = LoadMyImage(kMatchOther + FromUtf8(f.name) + u".png", AUTOIMAGEFLAGS);
    // A picture that did not load leaves its field empty and has no handle to move.
    if (*f.img) MidHandleImage(*f.img);
  }
  // Loaded outside the table because these keep the handle the loader gives them, where the
  // table's icons are centred.
  enginemedia.imgEnergyBack = LoadMyImage(kMatchOther + u"EnergyBack.png", AUTOIMAGEFLAGS);
  enginemedia.imgEnergyBackRed = LoadMyImage(kMatchOther + u"EnergyBackRed.png", AUTOIMAGEFLAGS);
  enginemedia.imgEnergy = LoadMyImage(kMatchOther + u"Energy.png", AUTOIMAGEFLAGS);
  enginemedia.imgBooze28 = LoadMyImage(sharedmedia.iconpath + u"Booze28.png", AUTOIMAGEFLAGS);
  enginemedia.imgNRG28 = LoadMyImage(sharedmedia.iconpath + u"NRG28.png", AUTOIMAGEFLAGS);
  enginemedia.imgRadarPlayer = LoadMyAnimImage(kMatchOther + u"RadarPlayer.png", 8, 8, 0, 2, AUTOIMAGEFLAGS);
  if (enginemedia.imgRadarPlayer) MidHandleImage(enginemedia.imgRadarPlayer);

  // The boxes meet edge to edge: the first column ends at 10 + 60 = 70, where the second starts,
  // and that ends at 70 + 120 = 190, where the time begins. The upper row ends at 10 + 26 = 36,
  // the top of the lower one, so the time label's 52 spans both. Labels 1 and 3 take the sides'
  // short names in PrepareMatch.
  enginemedia.scorelabels[0] = ScoreLabel(u"lbl_Scores0", 10, 10, 60, 26, u"FFFFFF", 6, nullptr);
  enginemedia.scorelabels[1] = ScoreLabel(u"lbl_Scores1", 70, 10, 120, 26, u"c0c0c0", 0, nullptr);
  enginemedia.scorelabels[2] = ScoreLabel(u"lbl_Scores2", 10, 36, 60, 26, u"FFFFFF", 9, nullptr);
  enginemedia.scorelabels[3] = ScoreLabel(u"lbl_Scores3", 70, 36, 120, 26, u"c0c0c0", 0, nullptr);
  enginemedia.timelabel = ScoreLabel(u"lbl_Time", 190, 10, 70, 52, u"FFFFFF", 5, nullptr);
  // Takes the trophy as its icon, so it has to be made after the icon table has been loaded.
  enginemedia.agglabel = ScoreLabel(u"lbl_Agg", 270, 10, 100, 52, u"888888", 1, enginemedia.imgTrophy);

  const String loading = GetLocalisedText("Loading");
  TScreen::DoProgressBar(10, loading, u"00FF00", 0);
  TPitch::SetUp();
  TFormation::SetUp();
  TScreen::DoProgressBar(20, loading, u"00FF00", 0);
  TBall::SetUp();
  TPlayer::SetUp();
  TScreen::DoProgressBar(40, loading, u"00FF00", 0);
  TWeather::SetUp();
  TParticle::SetUp();
  TPitchMark::SetUp();
  TScreen::DoProgressBar(50, loading, u"00FF00", 0);
}

// Called at the start of every match and replay but works once between resets: the flag goes up
// before the first load, so a file that fails is not tried again by the next match.
void TEngine::LoadMedia() {
  if (medialoaded) return;
  medialoaded = true;
  LoadSoundOnce(matchsounds.sndWhistle, u"Whistle.ogg");
  LoadSoundOnce(matchsounds.sndWhistleFinal, u"WhistleFinal.ogg");
  LoadSoundOnce(matchsounds.sndCrowdAmbience, u"CrowdAmbience.ogg", 1);
  // The files count from 1 and the array from 0: element 0 is CrowdChant1.ogg.
  for (size_t i = 0; i < matchsounds.sndCrowdChant.size(); ++i)
    LoadSoundOnce(matchsounds.sndCrowdChant[i], u"CrowdChant" + IntToString(int(i) + 1) + u".ogg");
  LoadSoundOnce(matchsounds.sndCrowdGoal, u"CrowdGoal.ogg");
  LoadSoundOnce(matchsounds.sndCrowdOh, u"CrowdOh.ogg");
  LoadSoundOnce(matchsounds.sndCrowdBoo, u"CrowdBoo.ogg");
  LoadSoundOnce(matchsounds.sndCrowdBooShort, u"CrowdBooShort.ogg");
  LoadSoundOnce(matchsounds.sndCrowdCheer, u"CrowdCheer.ogg");
  TPitch::LoadMedia();
  TBall::LoadMedia();
  TPlayer::LoadMedia();
  TWeather::LoadMedia();
  TParticle::LoadMedia();
  TPitchMark::LoadMedia();
}

// Makes a match ready without running it. The match state is reset first, then come media and
// sound channels, the sides, colours and weather, and last the ground, crowd and scoreboard, which
// depend on the fixture's level and competition.
void TEngine::PrepareMatch(const TMatchSetup& setupin) {
  WriteLog("SetUpMatch");
  // The front end's textures go before the set-up takes its memory: the match draws none of
  // them, and the screens make them again when next drawn.
  ReleaseTexturesMadeBefore(TexturesMade());
  // A caller may hand over the match state's own fixture and sides: held before the reset.
  const TMatchSetup setup = setupin;
  const std::shared_ptr<TFixture>& fixture = setup.fixture;
  const std::shared_ptr<TTeam>& home = setup.home;
  const std::shared_ptr<TTeam>& away = setup.away;
  // Whatever this match writes to matchglobals has to come after this line, or the reset would
  // wipe it.
  StartMatchStateFromItsReset();
  LoadMedia();
  // Measured after LoadMedia, so the figure includes the match's pictures and sounds.
  matchglobals.memalloced = MemoryInUse();
  WriteLog(u">>> MemAlloced = " + IntToString(matchglobals.memalloced));
  SetUpChannels();
  matchglobals.enginemode = kModeMatch;
  // A fresh recording for the instant replay (none for a match that never shows one: the
  // match state's frames stay null, which tells every step to record nothing).
  if (setup.replay) matchglobals.matchstateframes = std::make_shared<ObjectList<TReplayFrame>>();
  matchglobals.fEndMatch = setup.onend;
  matchglobals.matchfixture = fixture;
  if (fixture) {
    // A second leg's first leg was played the other way round: its home score is today's away
    // side's. Without one found both stay at 0.
    fixture->GetFirstLegScore(matchglobals.firstlegaway, matchglobals.firstleghome);
    WriteLog(u"FixtureType:" + IntToString(fixture->matchtype));
  }
  // Stored before SetUpRadarColours and SideOf, which read the sides from the match state and not
  // from the set-up.
  matchglobals.matchhometeam = home;
  matchglobals.matchawayteam = away;
  // This changes the option itself, not a copy for the match, and has to come before the zoom is
  // taken from it on the next line.
  if (options.playercam > 1) options.matchscale = 2.0f;
  matchglobals.viewzoom = options.matchscale;
  matchglobals.matchperiod = 1;
  SetUpRadarColours();
  SetUpWeatherConditions(setup);
  ResumeSounds();
  // The ground when nothing better is known. A home club that is found replaces it with its own
  // capacity, an international keeps it, and the finals further down set 60000 again with a second
  // argument of 1.
  TPitch::SetStadiumSize(60000, 0);
  // The level says what the sides' ids mean: clubs at 0, nations otherwise. Without a fixture they
  // are looked up as clubs.
  const int level = fixture ? fixture->level : 0;
  if (level == 0) {
    auto hc = home ? TClub::SelectById(home->id) : nullptr;
    auto ac = away ? TClub::SelectById(away->id) : nullptr;
    if (hc) matchglobals.imgFlagHome = hc->imgFlag;
    if (ac) matchglobals.imgFlagAway = ac->imgFlag;
    if (hc) TPitch::SetStadiumSize(hc->stadiumcapacity, 0);
    // The labels outlive the match, so both branches set their colours; otherwise a club match
    // after an international would keep the white ones.
    for (const auto& l : {enginemedia.scorelabels[0], enginemedia.scorelabels[2], enginemedia.timelabel, enginemedia.agglabel})
      if (l) l->SetColour(u"666666", u"FFFFFF");
  } else {
    auto hn = home ? TNation::SelectById(home->id) : nullptr;
    auto an = away ? TNation::SelectById(away->id) : nullptr;
    if (hn) matchglobals.imgFlagHome = hn->imgFlag;
    if (an) matchglobals.imgFlagAway = an->imgFlag;
    for (const auto& l : {enginemedia.scorelabels[0], enginemedia.scorelabels[2], enginemedia.timelabel, enginemedia.agglabel})
      if (l) l->SetColour(u"FFFFFF", u"FFFFFF");
  }
  // Hidden first because it may still be showing from the last match; a competition with comptype
  // 1 brings it back.
  if (enginemedia.agglabel) enginemedia.agglabel->Hide();
  auto comp = fixture ? TCompetition::SelectById(fixture->compid) : nullptr;
  // A competition is looked up only for a fixture, so inside this block fixture is not null.
  if (comp && comp->comptype == 1 && enginemedia.agglabel) {
    enginemedia.agglabel->Show();
    enginemedia.agglabel->SetText(GetLocalisedText("tla_CupMatch"), u"", -1, -1);
    if (fixture->leg == 1) enginemedia.agglabel->SetText(GetLocalisedText("tla_Leg") + u" 1", u"", -1, -1);
    // The leg's text replaces the cup text set above, which stays for any other leg number. If
    // today's away side won the first leg 3-1 at its own ground, firstlegaway is 3 and
    // firstleghome 1, and the label ends in "1 3": today's home side comes first.
    if (fixture->leg == 2)
      enginemedia.agglabel->SetText(GetLocalisedText("tla_Aggregate") + u" " + IntToString(matchglobals.firstleghome) +
                            u" " + IntToString(matchglobals.firstlegaway),
                        u"", -1, -1);
    if (comp->IsCupFinal() || (comp->level == 1 && (comp->locale == 2 || comp->compstatus == 1)))
      TPitch::SetStadiumSize(60000, 1);
  }
  // Comes after the last SetStadiumSize, so the ground is settled before its crowd is set up.
  if (setup.crowd) TPitch::SetUpFans(home, away, level);
  // Side 1 writes label 1 and side 2 label 3. Names are cut to eight characters to fit the box,
  // and shorter ones stay whole; a missing side leaves its label as it was.
  for (int side : {1, 2}) {
    const auto team = SideOf(side);
    const auto& l = enginemedia.scorelabels[side == 1 ? 1 : 3];
    if (!team || !l) continue;
    l->SetText(team->tla.substr(0, 8), u"", -1, -1);
    l->SetColour(KitColour(team, 1), u"FFFFFF");
  }
  // Two draws: a 1 out of 1 to 5 picks a minute anywhere from 10 to 65, and the other four results
  // pick one from 55 to 65, so a user on the bench usually comes on late.
  if (setup.user.startsonbench)
    matchglobals.subonminute = RandomInt(1, 5) == 1 ? RandomInt(10, 65) : RandomInt(55, 65);
}

void TEngine::SetUpMatch(const TMatchSetup& setup) {
  PrepareMatch(setup);
  MatchLoop();
}

// Makes a saved replay ready in place of a match: the sides, kits, balls, ground and weather are
// built from the replay's own values rather than from a fixture. It may end the replay before
// returning, so the caller checks enginemode before entering the loop.
void TEngine::PrepareReplay(const std::shared_ptr<TReplay>& replay, void (*onEnd)()) {
  // Set before anything else because a null replay ends a few lines down, and the end needs to
  // know whom to call.
  matchglobals.fEndMatch = onEnd;
  ReleaseTexturesMadeBefore(TexturesMade());
  TScreen::DoProgressBar(1, GetLocalisedText("Loading"), u"00FF00", 0);
  LoadMedia();
  matchglobals.matchfixture = nullptr;
  // The last match's players go before the replay's sides are made.
  if (playerglobals.players) playerglobals.players->Clear();
  // Nothing to show: the end comes at once, so the caller's screen returns.
  if (!replay) return EndMatch();
  // A replay file is outside input: its kit and ground values are checked before use.
  TKitStrings k1 = SafeKit(replay->kit1cols), k2 = SafeKit(replay->kit2cols);
  TKitStrings kk1 = SafeKit(replay->keeperkit1cols), kk2 = SafeKit(replay->keeperkit2cols);
  auto kit1 = TKit::CreateKit(k1, u"EngineMedia/Match/Player/Player.png");
  auto kit2 = TKit::CreateKit(k2, u"EngineMedia/Match/Player/Player.png");
  auto keeper1 = TKit::CreateKit(kk1, u"EngineMedia/Match/Player/Keeper.png");
  auto keeper2 = TKit::CreateKit(kk2, u"EngineMedia/Match/Player/Keeper.png");
  // Both sides have to be in the match state before the crowd and the radar colours are set up,
  // since those read them from there.
  matchglobals.matchhometeam = TTeam::CreateReplayTeam(*replay, replay->teamid1, replay->teamname1,
                                          replay->teamname1, kit1, keeper1, 1);
  matchglobals.matchawayteam = TTeam::CreateReplayTeam(*replay, replay->teamid2, replay->teamname2,
                                          replay->teamname2, kit2, keeper2, 2);
  CreateReplayFrames(*replay);
  SetUpChannels();
  // A home side missing from the loaded world plays in the default ground.
  int capacity = 60000;
  // As in PrepareMatch, the level decides whether the id is a club or a nation, but here a
  // nation's own capacity counts too.
  if (replay->fixlevel == 0) {
    if (auto c = TClub::SelectById(replay->teamid1)) capacity = c->stadiumcapacity;
  } else if (auto n = TNation::SelectById(replay->teamid1)) {
    capacity = n->stadiumcapacity;
  }
  TPitch::SetStadiumSize(capacity, 0);
  TPitch::SetUpFans(matchglobals.matchhometeam, matchglobals.matchawayteam, replay->fixlevel == 1 ? 1 : 0);
  SetUpRadarColours();
  TBall::CreateReplayBalls(*replay);
  // The options are read again first, so that the zoom below comes from the stored scale.
  TOptions::LoadOptions();
  matchglobals.viewzoom = options.matchscale;
  // Clamping moves a value outside the range to the nearest end: a pitch type of 7 becomes 2 and
  // one of -1 becomes 0.
  pitchglobals.pitchtype = std::clamp(replay->pitchtype, 0, 2);
  pitchglobals.mowtype = std::clamp(replay->mowtype, 0, 5);
  TPitchMark::ResetPitchMarks();
  const int wtype = std::clamp(replay->weathertype, 0, 1);
  // The first argument is the start: 0 for a replay that had weather and 250 for one without, the
  // same 250 SetUpWeatherConditions passes when its draw brings none.
  if (replay->doingweather)
    TWeather::SetWeatherTimes(0, 250, wtype);
  else
    TWeather::SetWeatherTimes(250, 250, wtype);
  StartReplay();
  // StartReplay can itself bring the end. The caller's screen is then back in charge, so the
  // sounds must not be resumed under it.
  if (matchglobals.enginemode == kModeStopped) return;
  matchglobals.replaysaved = 1;
  ResumeSounds();
}

void TEngine::SetUpReplay(const std::shared_ptr<TReplay>& replay, void (*onEnd)()) {
  PrepareReplay(replay, onEnd);
  // A replay that ended while it was set up has already handed back to the caller's screen.
  if (matchglobals.enginemode != kModeStopped) MatchLoop();
}

// Fills just the empty channels, so a second match goes on using those of the first. After
// StopChannels all five are allocated anew.
void TEngine::SetUpChannels() {
  for (SoundChannel* c : {&matchsounds.ambiencechannel, &matchsounds.chantchannel, &matchsounds.crowdchannel, &matchsounds.whistlechannel,
                          &matchsounds.rainchannel})
    if (!*c) *c = AllocChannel();
}

void TEngine::StopChannels() {
  for (SoundChannel* c : {&matchsounds.ambiencechannel, &matchsounds.chantchannel, &matchsounds.crowdchannel, &matchsounds.whistlechannel,
                          &matchsounds.rainchannel}) {
    // Stopped before the handle is let go: once reset, there is nothing left here to stop the
    // sound by.
    if (*c) StopChannel(*c);
    c->reset();
  }
}

// Gives the sides two different colours by changing one at a time while they are equal. If both
// have FF0000 as colour 1, home tries its colour 4; if that is 0000FF the later tests change
// nothing. If all the kit colours tried match, away becomes 555555, and home turns white only if
// it was 555555 as well. The two therefore end different in every case, even with both kits
// missing: home stays empty and away is 555555.
void TEngine::SetUpRadarColours() {
  matchglobals.radarcolourhome = KitColour(matchglobals.matchhometeam, 1);
  matchglobals.radarcolouraway = KitColour(matchglobals.matchawayteam, 1);
  if (matchglobals.radarcolourhome == matchglobals.radarcolouraway) matchglobals.radarcolourhome = KitColour(matchglobals.matchhometeam, 4);
  if (matchglobals.radarcolourhome == matchglobals.radarcolouraway) matchglobals.radarcolouraway = KitColour(matchglobals.matchawayteam, 7);
  if (matchglobals.radarcolourhome == matchglobals.radarcolouraway) matchglobals.radarcolouraway = u"555555";
  if (matchglobals.radarcolourhome == matchglobals.radarcolouraway) matchglobals.radarcolourhome = u"FFFFFF";
}

// Works in three steps: the date gives a season, the ground gives a nation and so a climate, and
// the two together give a chance c and a weather type t. The times are then drawn from c.
void TEngine::SetUpWeatherConditions(const TMatchSetup& setup) {
  WriteLog("SetUpWeatherConditions");
  const std::shared_ptr<TFixture>& fixture = setup.fixture;
  const int day = fixture ? fixture->sdate : setup.user.day;
  const int week = TMyDate::Create(day, 1, 1)->GetWeek();
  // Season 1 runs from week 48 over the new year to week 8, season 2 is week 33 alone, and 0 is
  // the rest: week 47 gives 0, week 48 gives 1.
  const int season = week < 9 || week > 47 ? 1 : week == 33 ? 2 : 0;
  const int year = TMyDate::Create(day, 1, 1)->GetYear();
  int nationid = 0;
  // A nation named by the set-up wins over the fixture. With neither, the id stays 0.
  if (setup.weathernation != TMatchSetup::kWeatherAtHomeGround) {
    nationid = setup.weathernation;
  } else if (fixture) {
    auto comp = TCompetition::SelectById(fixture->compid);
    const int homeid = setup.home ? setup.home->id : 0;
    if (fixture->level == 0) {
      if (auto c = TClub::SelectById(homeid)) nationid = c->nationid;
      // A final of this kind is not at the home club's ground, so the competition's nation for
      // that year replaces the club's.
      if (comp && comp->locale == 1 && comp->comptype == 1 && comp->IsCupFinal())
        nationid = comp->GetBasedNationId(year);
    } else {
      // Between nations the home side's id already is the nation's id, unless the competition
      // names a nation of its own.
      nationid = homeid;
      if (comp && (comp->locale == 2 || comp->compstatus == 1))
        nationid = comp->GetBasedNationId(year);
    }
  }
  auto nation = TNation::SelectById(nationid);
  // A nation that is not found gives -1, which falls to the default case and leaves c at 0: no
  // weather.
  const int climate = nation ? nation->climate : -1;
  // c reads as "one match in c": 8 is one in eight, 1 is certain, and 0 means none at all. So
  // climate 2 has weather in one match in ten in season 1 and one in four in season 2.
  int c = 0, t = 0;
  switch (climate) {
    case 0:
      if (season == 2) {
        c = 2;
        t = RandomInt(1, 2) == 2 ? 1 : 0;
      } else {
        c = season == 1 ? 8 : 4;
      }
      break;
    case 1:
      c = season == 0 ? 4 : season == 1 ? 8 : 1;
      t = season == 2 ? 1 : 0;
      break;
    case 2: c = season == 0 ? 8 : season == 1 ? 10 : 4; break;
    case 3: c = season == 2 ? 10 : 0; break;
    default: break;
  }
  WriteLog(u"weatherchance=" + IntToString(c));
  // Zero is dealt with before the draw below, which would otherwise ask for a number from 1 to 0.
  if (c == 0) {
    TWeather::SetWeatherTimes(250, 0, t);
  } else if (c == 1) {
    // The certain case starts at -10, so the weather has already set in at 0.
    TWeather::SetWeatherTimes(-10, RandomInt(30, 200), t);
  } else if (RandomInt(1, c) == 1) {
    // Drawn in a statement of its own because C++ leaves the order of a call's arguments open: two
    // draws inside one call could swap their numbers between compilers, and the same seed would
    // then give different weather.
    const int from = RandomInt(-30, 90);
    TWeather::SetWeatherTimes(from, RandomInt(30, 200), t);
  } else {
    TWeather::SetWeatherTimes(250, 0, t);
  }
}

// The state's number is the index into the table, so the names must keep the order of the states,
// and a new state needs its name in the matching place.
String TEngine::GetStringMatchState() {
  static const char16_t* const kNames[] = {
      u"Tunnel",      u"In Play", u"Centre",  u"Throw-In",  u"Free Kick",
      u"Corner",      u"Goal Kick", u"Penalty", u"Goal!",   u"Shoot-Out",
      u"Shoot-Out Taken", u"Match Over"};
  // Guards the table: a state outside it gives "Error" instead of a read past the ends.
  if (matchglobals.matchstate >= kStateTunnel && matchglobals.matchstate <= kStateMatchOver) return kNames[matchglobals.matchstate];
  return u"Error";
}

// Clears what belongs to one match and leaves pictures, sounds and tunables loaded. Reset starts
// with it and then lets those go too.
void TEngine::ResetMatchGlobals() {
  matchglobals.Reset();
  ClearReplayFrames();
  TBall::ClearAll();
  // Kept with the ball's state and not in matchglobals, so the reset above does not reach it.
  ballglobals.shootoutkicktime = 0;
  if (matchmode) matchmode->Reset();
}

void TEngine::Reset() {
  ResetMatchGlobals();
  if (matchmode) matchmode->ResetMedia();
  balltunables = TBallTunables();
  ballglobals = TBallState();
  // The channel must be stopped while ballmedia still holds it; the next line replaces the handle.
  StopChannel(ballmedia.ballchannel);
  ballmedia = TBallMedia();
  TPitch::Reset();
  pitchimages = TPitchImages();
  groundcache = TGroundCache();
  TFormation::Reset();
  TPlayer::Reset();
  TKit::Reset();
  enginetunables = TEngineTunables();
  matchvolumes = TMatchVolumes();
  // Has to come before matchsounds is replaced below, because the channels it stops are kept
  // there.
  StopChannels();
  // Takes the icons, the scoreboard labels and the medialoaded flag back together, so the next
  // match loads its media again.
  enginemedia = TEngineMedia();
  matchsounds = TMatchSounds();
  weathermedia = TWeatherMedia();
  // Emptying the medium font is what makes the next SetUp run in full instead of returning at its
  // first line.
  matchfonts.bmfntMatchM.reset();
  matchfonts.bmfntMatchL.reset();
  // Drops the installed draw target too; SetUp installs it again.
  TDrawOb::Reset();
  TParticle::Reset();
  TScreenMessage::ClearAll(1);
  TBossMessage::Reset();
  TPitchMark::Reset();
  TCameraMan::Reset();
  TPhotographer::Reset();
  TScreen_MatchPaused::Reset();
  TStats_Match::Reset();
}

}  // namespace kv
