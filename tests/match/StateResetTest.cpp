// Every named state structure comes back whole from its subsystem's one reset: each field in
// turn is dirtied alone, must show in the structure's comparison and must be gone after the
// reset. The fields are walked, not listed (tests/FieldWalk.h), so a field added later is
// checked without a further line here.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FieldWalk.h"
#include "app/ScreenControls.h"
#include "app/ScreenLanguage.h"
#include "app/ScreenMainMenu.h"
#include "app/ScreenNewPlayer.h"
#include "app/ScreenOptions.h"
#include "career/Achievement.h"
#include "career/ContractOffer.h"
#include "career/Profile.h"
#include "career/ScreenAbilities.h"
#include "career/ScreenAchievements.h"
#include "career/ScreenBootShop.h"
#include "career/ScreenContract.h"
#include "career/ScreenDilemma.h"
#include "career/ScreenFinances.h"
#include "career/ScreenFormation.h"
#include "career/ScreenGameMenu.h"
#include "career/ScreenHome.h"
#include "career/ScreenKits.h"
#include "career/ScreenLeagues.h"
#include "career/ScreenMatchPrep.h"
#include "career/ScreenNegotiate.h"
#include "career/ScreenNewspaper.h"
#include "career/ScreenRelationships.h"
#include "career/ScreenReports.h"
#include "career/ScreenSeasonReview.h"
#include "career/ScreenShop.h"
#include "career/ScreenStable.h"
#include "career/ScreenStats.h"
#include "career/ScreenWorldMap.h"
#include "match/Ball.h"
#include "match/DrawOb.h"
#include "match/Engine.h"
#include "match/Formation.h"
#include "match/Kit.h"
#include "match/MatchRun.h"
#include "match/MatchSounds.h"
#include "match/PanelControls.h"
#include "match/Particle.h"
#include "match/Photographer.h"
#include "match/Pitch.h"
#include "match/PitchDrawing.h"
#include "match/PitchMark.h"
#include "match/ScreenMatchPaused.h"
#include "match/SpeechBubble.h"
#include "match/StatsMatch.h"
#include "match/Weather.h"
#include "match/player/Player.h"
#include "minigames/Horse.h"
#include "minigames/ScreenBlackJack.h"
#include "minigames/ScreenCasino.h"
#include "minigames/ScreenPairs.h"
#include "minigames/ScreenRoulette.h"
#include "minigames/ScreenSlots.h"
#include "minigames/Training.h"
#include "minigames/TrainingProps.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/InputState.h"
#include "platform/System.h"
#include "ui/Gadget.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/MatchFont.h"
#include "ui/Music.h"
#include "ui/Options.h"
#include "ui/PlayScript.h"
#include "ui/SaveFiles.h"
#include "ui/Screen.h"
#include "ui/ScreenMessage.h"
#include "ui/Settings.h"
#include "ui/ToolkitHooks.h"
#include "world/Competition.h"
#include "world/PairingTable.h"
#include "world/ScreenEditor.h"
#include "world/ScreenTest.h"
#include "world/Team.h"
#include "world/WorldTable.h"

// The match's resets stop the channels they let go of: a dirtied channel is a real one.
template <>
struct kvtest::RealShared<kv::TSoundChannel> : std::true_type {
  static kv::SoundChannel Make() { return kv::AllocChannel(); }
};

// The world's lookups are caches with private parts, equal when built from the same list: a
// dirtied one is built over a list of its own.
template <class T>
struct kvtest::DirtiedBy<kv::IdIndex<T>> : std::true_type {
  static void Dirty(kv::IdIndex<T>& index) {
    auto list = std::make_shared<kv::ObjectList<T>>();
    list->AddLast(std::make_shared<T>());
    index.Find(list, 0);
  }
};
template <auto Member>
struct kvtest::DirtiedBy<kv::TClubGroups<Member>> : std::true_type {
  static void Dirty(kv::TClubGroups<Member>& groups) {
    auto kept = std::exchange(kv::TClub::list, std::make_shared<kv::ObjectList<kv::TClub>>());
    kv::TClub::list->AddLast(std::make_shared<kv::TClub>());
    groups.Of(0);
    kv::TClub::list = kept;
  }
};

// The footballers' reset empties their list before it lets go of it: a dirtied list is a real one.
template <>
struct kvtest::RealShared<kv::ObjectList<kv::TPlayer>> : std::true_type {
  static std::shared_ptr<kv::ObjectList<kv::TPlayer>> Make() {
    return std::make_shared<kv::ObjectList<kv::TPlayer>>();
  }
};

// The scripted dialog answers are a queue: a dirtied one holds an answer.
template <>
struct kvtest::DirtiedBy<std::deque<kv::TDialogAnswer>> : std::true_type {
  static void Dirty(std::deque<kv::TDialogAnswer>& answers) { answers.emplace_back(); }
};

// The input's script of frames is a queue: a dirtied one holds an empty frame.
template <>
struct kvtest::DirtiedBy<std::deque<std::vector<kv::TInputEvent>>> : std::true_type {
  static void Dirty(std::deque<std::vector<kv::TInputEvent>>& frames) { frames.emplace_back(); }
};

// The texts already logged as missing are a set: a dirtied one holds one.
template <>
struct kvtest::DirtiedBy<std::set<kv::String>> : std::true_type {
  static void Dirty(std::set<kv::String>& told) { told.insert(u"en:x"); }
};

// A ball handle keeps its position private: a dirtied one points a few balls further on.
template <>
struct kvtest::DirtiedBy<kv::TBallRef> : std::true_type {
  static void Dirty(kv::TBallRef& ref) { ref = kv::TBallRef(ref.index() + 3); }
};

// A screen's hook is set to do nothing, or let go of when set.
template <class R, class... A>
struct kvtest::DirtiedBy<kv::Hook<R(A...)>> : std::true_type {
  static void Dirty(kv::Hook<R(A...)>& hook) {
    if (hook)
      hook = nullptr;
    else
      hook = [](A...) { return R(); };
  }
};

// A screen's weak handle is taken from an object of the test's own (never read through).
template <class T>
struct kvtest::DirtiedBy<kv::WeakRef<T>> : std::true_type {
  static void Dirty(kv::WeakRef<T>& ref) {
    static const auto owner = std::make_shared<int>(0);
    ref = std::shared_ptr<T>(owner, reinterpret_cast<T*>(&kvtest::dirtyplace[40]));
  }
};

// The drill's reset asks every prop to clear itself off the list: a dirtied list holds a real
// prop, one that draws nothing.
namespace {
struct TQuietProp : kv::TTrainingObject {
  void Update() override {}
  void Render() override {}
};
}  // namespace
template <>
struct kvtest::DirtiedBy<std::vector<kv::TrainingObjectPtr>> : std::true_type {
  static void Dirty(std::vector<kv::TrainingObjectPtr>& props) {
    props.push_back(std::make_shared<TQuietProp>());
  }
};

using namespace kv;
using kvtest::FieldCount;
using kvtest::FieldsTheResetMisses;

namespace {

struct Guard {
  const char* what;
  size_t fields;
  std::function<std::vector<size_t>()> missed;
};

template <class T>
Guard Make(const char* what, T& state, void (*reset)()) {
  return {what, FieldCount<T>(), [&state, reset] { return FieldsTheResetMisses(state, reset); }};
}

void ResetMatch() { TEngine::ResetMatchGlobals(); }
void ResetEngine() { TEngine::Reset(); }
void ResetStatsMatch() { TStats_Match::Reset(); }
void ResetWeather() { TWeather::Reset(); }
void ResetTheOptions() { ResetOptions(); }
void ResetTheScreens() { ResetScreens(); }
void ResetTheCareer() { ResetCareer(); }

std::string Joined(const std::vector<size_t>& v) {
  std::string s;
  for (size_t i : v) s += (s.empty() ? "" : ", ") + std::to_string(i);
  return s;
}

}  // namespace

TEST(StateReset, EveryFieldOfEveryStateStructureComesBackFromItsReset) {
  const Guard guards[] = {
      Make("TMatchState (one match)", matchglobals, ResetMatch),
      Make("TMatchState (the run)", matchglobals, ResetEngine),
      Make("TPitchState", pitchglobals, ResetEngine),
      Make("TFormationTunables", formationtunables, ResetEngine),
      Make("TPlayerTunables", playertunables, ResetEngine),
      Make("TBallTunables", balltunables, ResetEngine),
      Make("TEngineTunables", enginetunables, ResetEngine),
      Make("TMatchVolumes", matchvolumes, ResetEngine),
      Make("TWeatherState", weatherglobals, ResetWeather),
      Make("TStatsMatchState", statsmatchglobals, ResetStatsMatch),
      Make("TOptionValues", options, ResetTheOptions),
      Make("TScreenSystem", screensystem, ResetTheScreens),
      Make("TCareerState", careerglobals, ResetTheCareer),
      Make("TScreen_Achievements", TScreen_Achievements::state, TScreen_Achievements::Reset),
      Make("TScreen_BootShop", TScreen_BootShop::state, TScreen_BootShop::Reset),
      Make("TScreen_Dilemma", TScreen_Dilemma::state, TScreen_Dilemma::Reset),
      Make("TScreen_Finances", TScreen_Finances::state, TScreen_Finances::Reset),
      Make("TScreen_GameMenu", TScreen_GameMenu::state, TScreen_GameMenu::Reset),
      Make("TScreen_Home", TScreen_Home::state, TScreen_Home::Reset),
      Make("TScreen_Leagues", TScreen_Leagues::state, TScreen_Leagues::Reset),
      Make("TScreen_MatchPrep", TScreen_MatchPrep::state, TScreen_MatchPrep::Reset),
      Make("TScreen_Negotiate", TScreen_Negotiate::state, TScreen_Negotiate::Reset),
      Make("TScreen_Relationships", TScreen_Relationships::state, TScreen_Relationships::Reset),
      Make("TScreen_SeasonReview", TScreen_SeasonReview::state, TScreen_SeasonReview::Reset),
      Make("TScreen_Shop", TScreen_Shop::state, TScreen_Shop::Reset),
      Make("TScreen_Stable", TScreen_Stable::state, TScreen_Stable::Reset),
      Make("TScreen_Stats", TScreen_Stats::state, TScreen_Stats::Reset),
      Make("TScreen_WorldMap", TScreen_WorldMap::state, TScreen_WorldMap::Reset),
      Make("TPlayerState", playerglobals, ResetEngine),
      Make("TBallState", ballglobals, ResetEngine),
      Make("TBallMedia", ballmedia, ResetEngine),
      Make("TMatchSounds", matchsounds, ResetEngine),
      Make("TEngineMedia", enginemedia, ResetEngine),
      Make("TFormationTexts", formationtexts, ResetEngine),
      Make("TAchievementState", achievementglobals, ResetAchievements),
      Make("TContractOfferState", contractofferglobals, ResetTheCareer),
      Make("TWeatherMedia", weathermedia, ResetEngine),
      Make("TPitchMark", TPitchMark::state, ResetEngine),
      Make("TCameraMan", TCameraMan::state, ResetEngine),
      Make("TPhotographer", TPhotographer::state, ResetEngine),
      Make("TBossMessage", TBossMessage::state, ResetEngine),
      Make("TParticle", TParticle::state, ResetEngine),
      Make("TKitState", kitstate, ResetEngine),
      Make("TDrawQueue", drawqueue, ResetEngine),
      Make("TPitchImages", pitchimages, ResetEngine),
      Make("TBallList (one match)", balllist, ResetMatch),
  };
  for (const Guard& g : guards) {
    EXPECT_GT(g.fields, 1u) << g.what;
    EXPECT_EQ(Joined(g.missed()), "") << g.what << ": fields (counted from 0) the reset misses";
  }
  ResetEngine();
}

// The walker itself: it counts, reaches and changes every field of a structure it was never
// told about, nested structures and arrays included.
TEST(StateReset, TheFieldWalkerReachesEveryField) {
  struct Inner {
    int a = 1;
    float b = 2;
    bool operator==(const Inner&) const = default;
  };
  struct Sample {
    int i = 0;
    bool flag = false;
    TMatchStateKind state = kStateTunnel;
    String text;
    std::array<int, 3> three{};
    float plain[2] = {};
    Inner inner;
    std::shared_ptr<TTeam> team;
    std::vector<int> list;
    void (*callback)() = nullptr;
    bool operator==(const Sample&) const = default;
  };
  static_assert(FieldCount<Sample>() == 10);
  static_assert(FieldCount<Inner>() == 2);
  for (size_t i = 0; i < FieldCount<Sample>(); ++i) {
    Sample s;
    kvtest::DirtyField(s, i);
    EXPECT_FALSE(s == Sample()) << "field " << i;
  }
  // A reset that forgets one field is caught, and only that one.
  static Sample state;
  const auto missed = FieldsTheResetMisses(state, [] {
    const int kept = state.i;
    state = Sample();
    state.i = kept;
  });
  EXPECT_EQ(Joined(missed), "0");
}

// The engine's reset lets go of the run's sound channels and stops each first: a channel let go
// while it plays would go on sounding under whatever the program shows next.
TEST(StateReset, TheEnginesResetStopsEveryChannelItLetsGoOf) {
  auto loop = std::make_shared<TSound>();
  loop->samples.assign(4410, 0);
  loop->loop = true;
  struct Held {
    const char* name;
    SoundChannel* channel;
  };
  const Held held[] = {
      {"ball", &ballmedia.ballchannel},       {"slide", &playerglobals.slidechannel}, {"fall", &playerglobals.fallchannel},
      {"ambience", &matchsounds.ambiencechannel}, {"chant", &matchsounds.chantchannel}, {"crowd", &matchsounds.crowdchannel},
      {"whistle", &matchsounds.whistlechannel}, {"rain", &matchsounds.rainchannel},
  };
  std::vector<SoundChannel> played;
  for (const Held& h : held) {
    *h.channel = PlaySound(loop, AllocChannel());
    played.push_back(*h.channel);
    ASSERT_TRUE(ChannelPlaying(played.back())) << h.name;
  }
  TEngine::Reset();
  for (size_t i = 0; i < played.size(); ++i) {
    EXPECT_FALSE(*held[i].channel) << held[i].name << ": still held";
    EXPECT_FALSE(ChannelPlaying(played[i])) << held[i].name << ": still playing";
  }
}

// The front end's, the career's other screens', the editor's, the small games' and the pause
// menu's state. A game's objects share one reset (its Unload). A structure of one field is
// named so: any other counted as one would mean the walker stopped early.
TEST(StateReset, EveryScreenStateComesBackFromItsReset) {
  const Guard guards[] = {
      Make("TScreen_Interview", TScreen_Interview::state, TScreen_Interview::Reset),
      Make("TScreen_Kits", TScreen_Kits::state, TScreen_Kits::Reset),
      Make("TScreen_Formation", TScreen_Formation::state, TScreen_Formation::Reset),
      Make("TScreen_ContractOffer", TScreen_ContractOffer::state, TScreen_ContractOffer::Reset),
      Make("TScreen_MyContract", TScreen_MyContract::state, TScreen_MyContract::Reset),
      Make("TScreen_Newspaper", TScreen_Newspaper::state, TScreen_Newspaper::Reset),
      Make("TScreen_WebPage", TScreen_WebPage::state, TScreen_WebPage::Reset),
      Make("TScreen_ReportPhysio", TScreen_ReportPhysio::state, TScreen_ReportPhysio::Reset),
      Make("TScreen_ReportBoss", TScreen_ReportBoss::state, TScreen_ReportBoss::Reset),
      Make("TScreen_Abilities", TScreen_Abilities::state, TScreen_Abilities::Reset),
      Make("TScreen_Continents", TScreen_Continents::state, TScreen_Continents::Reset),
      Make("TScreen_NewPlayer", TScreen_NewPlayer::state, TScreen_NewPlayer::Reset),
      Make("TScreen_Difficulty", TScreen_Difficulty::state, TScreen_Difficulty::Reset),
      Make("TScreen_MainMenu", TScreen_MainMenu::state, TScreen_MainMenu::Reset),
      Make("TScreen_Options", TScreen_Options::state, TScreen_Options::Reset),
      Make("TScreen_Controls", TScreen_Controls::state, TScreen_Controls::Reset),
      Make("TScreen_Language", TScreen_Language::state, TScreen_Language::Reset),
      Make("TScreen_EditMenu", TScreen_EditMenu::state, ResetEditorScreens),
      Make("TScreen_EditContinents", TScreen_EditContinents::state, ResetEditorScreens),
      Make("TScreen_EditNations", TScreen_EditNations::state, ResetEditorScreens),
      Make("TScreen_Clubs", TScreen_Clubs::state, ResetEditorScreens),
      Make("TScreen_EditClubs", TScreen_EditClubs::state, ResetEditorScreens),
      Make("TScreen_EditKits", TScreen_EditKits::state, ResetEditorScreens),
      Make("TScreen_Calendar", TScreen_Calendar::state, ResetEditorScreens),
      Make("TScreen_EditCompetition", TScreen_EditCompetition::state, ResetEditorScreens),
      Make("TScreen_Promotions", TScreen_Promotions::state, ResetEditorScreens),
      Make("TScreen_ContinentalComps", TScreen_ContinentalComps::state, ResetEditorScreens),
      Make("TScreen_TestFixtures", TScreen_TestFixtures::state, ResetEditorScreens),
      Make("TScreen_TestTournaments", TScreen_TestTournaments::state, ResetEditorScreens),
      Make("TScreen_Casino", TScreen_Casino::state, TScreen_Casino::Reset),
      Make("TPair_Icon", TPair_Icon::state, TScreen_Pairs::Reset),
      Make("TScreen_Pairs", TScreen_Pairs::state, TScreen_Pairs::Reset),
      Make("TSlotStrip", TSlotStrip::state, TSlotMachine::Unload),
      Make("TSlotMachine", TSlotMachine::state, TSlotMachine::Unload),
      Make("TScreen_Slots", TScreen_Slots::state, TSlotMachine::Unload),
      Make("TRouletteWheel", TRouletteWheel::state, TRoulette::Unload),
      Make("TRouletteBall", TRouletteBall::state, TRoulette::Unload),
      Make("TRoulette", TRoulette::state, TRoulette::Unload),
      Make("TScreen_Roulette", TScreen_Roulette::state, TRoulette::Unload),
      Make("TCard", TCard::state, TBlackJack::Unload),
      Make("TBlackJack", TBlackJack::table, TBlackJack::Unload),
      Make("TScreen_BlackJack", TScreen_BlackJack::state, TBlackJack::Unload),
      Make("TScreen_MatchPaused", TScreen_MatchPaused::state, TScreen_MatchPaused::Reset),
      Make("TPanel_Controls", TPanel_Controls::state, TPanel_Controls::Reset),
  };
  const std::set<std::string> onefield = {
      "TScreen_Language", "TScreen_EditContinents", "TScreen_EditNations", "TScreen_Clubs",
      "TScreen_Promotions", "TRouletteBall", "TScreen_BlackJack"};
  for (const Guard& g : guards) {
    if (onefield.count(g.what))
      EXPECT_EQ(g.fields, 1u) << g.what;
    else
      EXPECT_GT(g.fields, 1u) << g.what;
    EXPECT_EQ(Joined(g.missed()), "") << g.what << ": fields (counted from 0) the reset misses";
  }
}

// The world's and the small games' shared state outside their screens: the nations' and clubs'
// sort keys, lookups and default flag, the competitions' sort keys, lookups, clash buckets,
// promotion chain and host folder, the table readers' row limit, the pairing cursor, the horses
// and their sprites, and the drills' run and media.
TEST(StateReset, TheWorldsAndTheSmallGamesStateComesBackFromItsReset) {
  const Guard guards[] = {
      Make("TTeamState", teamglobals, ResetTeams),
      Make("TCompetitionState", competitionglobals, ResetCompetitions),
      Make("TWorldTableState", worldtables, ResetWorldTables),
      Make("TPairingCursor", fixturetablecursor, ResetPairingCursor),
      Make("THorseState", horseglobals, ResetHorses),
      Make("THorseMedia", horsemedia, ResetHorseMedia),
      Make("TDrillRun", TTraining::run, TTraining::Reset),
      Make("TTrainingMedia", TTraining::media, TTraining::ResetMedia),
      Make("TTrainingPropMedia", propmedia, TTraining::ResetMedia),
  };
  for (const Guard& g : guards) {
    EXPECT_GT(g.fields, 1u) << g.what;
    EXPECT_EQ(Joined(g.missed()), "") << g.what << ": fields (counted from 0) the reset misses";
  }
}

// The toolkit's queue of screen messages: a structure of one field.
TEST(StateReset, TheScreenMessageQueueComesBackFromItsReset) {
  EXPECT_EQ(FieldCount<TScreenMessageQueue>(), 1u);
  EXPECT_EQ(Joined(FieldsTheResetMisses(screenmessages, ResetScreenMessages)), "");
}

// A headless run's count of the match's end calls, back to none before each match it starts.
TEST(StateReset, TheHeadlessRunsTallyComesBackFromItsReset) {
  static_assert(FieldCount<TMatchRunState>() == 1);
  EXPECT_EQ(Joined(FieldsTheResetMisses(matchrunglobals, ResetMatchRun)), "");
}

// The toolkit's and the platform's state. They serve the whole test program as they serve the
// game (the virtual clock, the scripted dialogs, the hooks installed as the program starts, the
// open joysticks), so each is kept and put back around its guard. The input's reset keeps the
// open joysticks: the guard checks that it keeps them and renews the rest.
TEST(StateReset, TheToolkitsAndThePlatformsStateComesBackFromItsReset) {
  const TClockState clock = clockstate;
  const TSystemState system = systemstate;
  const TImageSettings images = imagesettings;
  const TFrameClock frame = frameclock;
  const TSharedMedia media = sharedmedia;
  const TSettings set = settings;
  const TLocaleState locale = localestate;
  const TMusicState tracks = musicstate;
  const TGadgetState gadgets = gadgetstate;
  const TSessionState sessionwas = session;
  const TGameChannels channels = gamechannels;
  const TToolkitHooks hooks = toolkithooks;
  const TMatchFonts fonts = matchfonts;
  const TJoyPictures joys = joypictures;
  const TSaveKeys keys = savekeys;
  const TPlayScript script = playscript;
  const TPlayScriptHooks scripthooks = playscripthooks;
  const TInputState inputwas = input;
  const String folder = saveloc;
  const Guard guards[] = {
      Make("TClockState", clockstate, ResetClock),
      Make("TSystemState", systemstate, ResetSystem),
      Make("TImageSettings", imagesettings, ResetImageSettings),
      Make("TFrameClock", frameclock, ResetFrameClock),
      Make("TSharedMedia", sharedmedia, ResetSharedMedia),
      Make("TSettings", settings, ResetSettings),
      Make("TLocaleState", localestate, TLocale::Reset),
      Make("TMusicState", musicstate, ResetMusic),
      Make("TGadgetState", gadgetstate, ResetGadgets),
      Make("TSessionState", session, ResetSession),
      Make("TGameChannels", gamechannels, ResetGameChannels),
      Make("TToolkitHooks", toolkithooks, ResetToolkitHooks),
      Make("TMatchFonts", matchfonts, ResetMatchFonts),
      Make("TJoyPictures", joypictures, ResetJoyPictures),
      Make("TSaveKeys", savekeys, ResetSettings),
      Make("TPlayScript", playscript, ResetPlayScript),
      Make("TPlayScriptHooks", playscripthooks, ResetPlayScriptHooks),
      Make("TInputState", input, ResetInput),
  };
  for (const Guard& g : guards) {
    EXPECT_GT(g.fields, 1u) << g.what;
    EXPECT_EQ(Joined(g.missed()), "") << g.what << ": fields (counted from 0) the reset misses";
  }
  clockstate = clock;
  systemstate = system;
  imagesettings = images;
  frameclock = frame;
  sharedmedia = media;
  settings = set;
  localestate = locale;
  musicstate = tracks;
  gadgetstate = gadgets;
  session = sessionwas;
  gamechannels = channels;
  toolkithooks = hooks;
  matchfonts = fonts;
  joypictures = joys;
  savekeys = keys;
  playscript = script;
  playscripthooks = scripthooks;
  input = inputwas;
  saveloc = folder;
}
