// career_sim --data DIR --seed N --seasons S --match skip|quick|engine [--load FILE] [--save FILE]
//            [--save-review FILE] [--days D] [--media DIR] [--game DIR] [--bench] [--debug 0|1|2]
// Lives whole careers without a window: a new career in the world of DIR (or the one in FILE)
// signs its first offer and then presses the game menu's Play button as a player would. The
// reports, the web page and the newspaper are read and left, incidents and questions are
// answered by a policy seeded from N, contracts on the table are weighed, and every match day
// goes through the match preparation (and now and then a drill): the player's matches are
// skipped through the career's rule, played with the quick result as a player plays them (see
// --match quick below), or played whole on the match engine. At every season's end the
// career is saved and, when the run goes on, loaded again; each season prints a digest (date,
// bank, skills, statistics, history, league leaders, the generator and the whole save).
// --save writes the career when the run ends (with --seasons 0 and --load: a load and a save
// and nothing else); --save-review writes the career on the last day of the run's last season,
// just before Play opens its review; --bench adds the time per day, per save, per load and per
// season. A player who retires (after the twentieth season) ends the run with a line that says so.
// After it, a summary of the career (the seasons this run lived) gives a line per season:
// appearances, goals, ratings, cards, bans, moves and money.
// --days D (with --load) plays a stretch of a saved career as a scripted session of the game
// plays it after its "seed N" line: the generator seeded with N once the career is loaded, Play
// pressed until the calendar is D days on, every question answered yes, nothing trained and no
// offer weighed; the presses it took are printed ("presses K") and --save writes the career.
// With --match quick, in a run of seasons as in a run of days, every match day's match is played
// as a session's player plays it: Play on the preparation (watching when he is not picked), the
// kits, and the quick result (F5) at the match's first step, answered yes, pressed again when he
// comes on from the bench.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "career/Achievement.h"
#include "career/CareerUi.h"
#include "career/ContractOffer.h"
#include "career/MatchKits.h"
#include "career/Profile.h"
#include "core/Hash.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/Printf.h"
#include "core/Random.h"
#include "core/KeptText.h"
#include "core/Text.h"
#include "drivers/Args.h"
#include "match/Engine.h"
#include "match/MatchRun.h"
#include "match/MatchSetup.h"
#include "match/Team.h"
#include "minigames/Horse.h"
#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Input.h"
#include "platform/Memory.h"
#include "platform/System.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/Options.h"
#include "ui/Screen.h"
#include "world/Competition.h"
#include "world/Continent.h"
#include "world/Team.h"
#include "world/WorldSim.h"
#include "world/WorldTable.h"

#ifndef KV_MEDIA_DIR
#define KV_MEDIA_DIR ""
#endif
#ifndef KV_GAME_DIR
#define KV_GAME_DIR ""
#endif

namespace {

using namespace kv;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The match's quick result key (F5).
constexpr int kQuickResultKey = 116;

struct TSimArgs {
  String data, media = FromUtf8(KV_MEDIA_DIR), game = FromUtf8(KV_GAME_DIR), load, save, savereview;
  int seed = 1, seasons = 1, debug = 0, days = -1;
  std::string match = "skip";
  bool bench = false;
};

// The player's side of the screens: what he looks at next, and his answers. Its own generator
// keeps his choices out of the game's draws.
struct TSimUi : TCareerUi {
  std::mt19937 policy;
  std::deque<String> pending;  // screens the last press opened, in order
  int questions = 0, messages = 0;
  bool yes = false;  // every question answered yes, as a scripted session answers them
  // Plays the match the career starts (TProfile::PlayNextFixture) as the run's mode does.
  std::function<void(const std::shared_ptr<TFixture>&)> play;

  int Draw(int a, int b) { return std::uniform_int_distribution<int>(a, b)(policy); }
  int Ask(const String& text, int style, int grab) override {
    (void)style;
    (void)grab;
    ++questions;
    if (yes) return 1;
    // A chance of the first team is always taken; other questions by a coin.
    if (text.find(u"first team") != String::npos) return 1;
    return Draw(0, 1);
  }
  void Message(const String& text, int grab) override {
    (void)text;
    (void)grab;
    ++messages;
  }
  void ShowScreen(const String& name, int setup) override {
    if (setup) pending.push_back(name);
  }
  void ShowWebPage(const String& text, const String& back) override {
    (void)text;
    (void)back;
  }
  void Alert(const String& text, int up) override {
    (void)text;
    (void)up;
  }
  void SetBar(const String& screen, const String& gadget, float value) override {
    (void)screen;
    (void)gadget;
    (void)value;
  }
  void StartMatch(const std::shared_ptr<TFixture>& fixture) override {
    if (play) play(fixture);
  }
  String CurrentScreen() override { return u"gamemenu"; }
  void RefreshTitle() override {}
  void RefreshNav() override {}
  // The run never comes back to a match day: its own saves at the seasons' ends are the ones it
  // loads.
  bool KeepsMatchDaySaves() const override { return false; }
};

// A season of the career as its summary shows it.
struct TSeasonRow {
  int year = 0;
  std::string club;
  int apps = 0, subs = 0, intapps = 0, goals = 0, assists = 0, yellows = 0, reds = 0;
  double rating = 0, intrating = 0;
  int bansgiven = 0, banssat = 0, moves = 0, renewals = 0;
  int64_t bank = 0, bankchange = 0;
  int wage = 0;
};

struct TBench {
  double play = 0, save = 0, load = 0;
  int days = 0, saves = 0, loads = 0, seasons = 0;
  int matches = 0, steps = 0;  // on the engine
};

class TCareerSim {
 public:
  TCareerSim(const TSimArgs& args, std::string& out) : args_(args), out_(out) {}

  int Run(std::string& error) {
    ui_ = std::make_shared<TSimUi>();
    ui_->play = [this](const std::shared_ptr<TFixture>& f) { Match(f); };
    SetCareerUi(ui_);
    UseScriptedDialogs(true);
    // The virtual clock: the progress bars of saves and loads pace nothing on the real one.
    UseVirtualClock(0);
    frameclock.currenttime = 0;
    work_ = fs::temp_directory_path() / ("career_sim." + std::to_string(ProcessId()));
    fs::remove_all(work_);
    fs::create_directories(work_ / "Save");
    saveloc = FromUtf8(work_.string() + "/");
    datapath = args_.media;
    options.language = u"en";
    TLocale::SetUp();
    const int rc = Career(error);
    fs::remove_all(work_);
    ResetCareerUi();
    return rc;
  }

 private:
  int Career(std::string& error) {
    if (!args_.load.empty()) {
      const auto t0 = Clock::now();
      if (!Load(args_.load)) {
        error = "cannot load " + ToUtf8(args_.load);
        return 1;
      }
      bench_.load += Seconds(t0);
      ++bench_.loads;
    } else if (NewCareer(error) != 0) {
      return 1;
    }
    lastbank_ = currentprofile->bank;
    // The game has its match engine set up from its start, before any of the career's draws; a
    // run of seasons reseeds the generator at each season's start.
    if (args_.match == "quick") OpenEngine();
    if (args_.days >= 0) {
      PlayDays();
      return Finish(error);
    }
    for (int s = 1; s <= args_.seasons && !currentprofile->retired; ++s) {
      const auto t0 = Clock::now();
      const int first = currentprofile->date.sdate;
      PlaySeason(s == args_.seasons);
      bench_.days += currentprofile->date.sdate - first;
      ++bench_.seasons;
      const double seasontime = Seconds(t0);
      bench_.play += seasontime;
      const auto t1 = Clock::now();
      currentprofile->SaveGame(String());
      bench_.save += Seconds(t1);
      ++bench_.saves;
      if (s < args_.seasons && !currentprofile->retired) {
        const auto t2 = Clock::now();
        if (!Load(FromUtf8((work_ / "Save").string() + "/") + careerglobals.savefilename)) {
          error = "cannot load the season's save";
          return 1;
        }
        bench_.load += Seconds(t2);
        ++bench_.loads;
      }
    }
    return Finish(error);
  }

  // What every run ends with: the retirement's lines, the saves asked for and the bench.
  int Finish(std::string& error) {
    if (currentprofile->retired) {
      const TProfile& p = *currentprofile;
      out_ += Printf("retired: %s retires after %d seasons, aged %d\n", ToUtf8(p.GetOriginalName()).c_str(),
                     p.date.GetYear() - 1, p.GetAge());
      Summary();
    }
    if (!args_.savereview.empty() && !reviewsaved_) {
      error = "the season never reached its review";
      return 1;
    }
    if (!args_.save.empty() && !TProfile::WriteSaveFile(args_.save)) {
      error = "cannot write " + ToUtf8(args_.save);
      return 1;
    }
    if (args_.bench) Bench();
    return 0;
  }

  static double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
  }

  // A season's draws come from the run's seed and the year, so a career saved at a season's end
  // and loaded again goes on as the one that never stopped.
  void Reseed() {
    const int year = currentprofile->date.GetYear();
    // Wrapping as the game's ints do, in unsigned arithmetic (a loaded year can be anything).
    SeedRandom(int32_t(uint32_t(args_.seed) * 7919u + uint32_t(year) * 104729u));
    ui_->policy.seed(uint32_t(args_.seed) * 2654435761u + uint32_t(year));
  }

  bool Load(const String& path) {
    const String name = careerglobals.savefilename.empty() ? String(u"career_sim.sav") : careerglobals.savefilename;
    // Nothing of the career in memory may remain, not even what the save does not carry.
    ResetCareer();
    careerglobals.savefilename = name;
    return TProfile::LoadSaveFile(path) == 1;
  }

  int NewCareer(std::string& error) {
    ResetCareer();
    if (LoadWorldFolder(args_.data, error) != 0) return 1;
    TAchievement::LoadData(nullptr);
    LoadHorseData(nullptr);
    SeedRandom(args_.seed);
    ui_->policy.seed(uint32_t(args_.seed));
    TProfile& p = *currentprofile;
    // A nation with leagues of its own, and a player of the policy's making.
    std::vector<std::shared_ptr<TNation>> homes;
    if (nationlist)
      for (const auto& n : *nationlist)
        if (n->HasLeagues()) homes.push_back(n);
    if (homes.empty()) {
      error = "the world has no nation with leagues";
      return 1;
    }
    p.mynation = homes[size_t(ui_->Draw(0, int(homes.size()) - 1))];
    p.nationid = p.mynation->id;
    p.name = u"Sim Player " + IntToString(args_.seed);
    const int positions[] = {1, 3, 5};
    p.position = positions[ui_->Draw(0, 2)];
    p.side = ui_->Draw(0, 2);
    for (int skill = 1; skill <= 7; ++skill) p.SetAbility(skill, ui_->Draw(25, 45));
    p.UpdateEnergy(100);
    EmptyList(contractofferglobals.offers);
    auto club = TContractOffer::GetInitialClub(p.nationid);
    if (!club) {
      error = "no club invites a trial";
      return 1;
    }
    TContractOffer::GetOffer(club)->SignForNewClub();
    // The start of a career, with the save's name chosen.
    p.CreateNewInternationalStats();
    TCompetition::SetUpCompetitionsAll();
    careerglobals.savefilename = u"career_sim.sav";
    p.playbuttontype = 2;
    p.UpdateAbility(0, 0);
    p.SaveGame(String());
    p.SetPlayButtonIcon();
    return 0;
  }

  // Whether the next press of Play opens the season review: a match-day step with no fixture
  // left this year and nothing the user cares about still to play before the next one.
  static bool ReviewIsNext() {
    TProfile& p = *currentprofile;
    if (p.retired || p.playbuttontype != 4) return false;
    const auto f = p.GetNextFixture(0);
    TMyDate day;
    if (f) day.sdate = f->sdate;
    if (f && day.GetYear() <= p.date.GetYear()) return false;
    int compid = 0;
    return p.SeasonLeftover(TMyDate::Create(1, 1, p.date.GetYear() + 1)->sdate, compid) == 0;
  }

  // One press of Play and what the player does on the screens it opened; true once a season was
  // reviewed. The player of a run of days only reads and leaves what comes up.
  bool Press() {
    const int bans = Bans(), club = currentprofile->clubid;
    currentprofile->PressPlay();
    Watch(bans, club);
    bool reviewed = false;
    while (!ui_->pending.empty()) {
      const String screen = ui_->pending.front();
      ui_->pending.pop_front();
      const int before = Bans(), clubbefore = currentprofile->clubid;
      reviewed = Visit(screen) || reviewed;
      Watch(before, clubbefore);
    }
    if (args_.days >= 0) return reviewed;
    const int clubbefore = currentprofile->clubid;
    WeighContracts();
    Watch(Bans(), clubbefore);
    Train();
    return reviewed;
  }

  // Play pressed until the calendar is the run's days on from the loaded career's day.
  void PlayDays() {
    SeedRandom(args_.seed);
    ui_->policy.seed(uint32_t(args_.seed));
    ui_->yes = true;
    const int until = currentprofile->date.sdate + args_.days;
    int presses = 0;
    while (currentprofile->date.sdate < until && !currentprofile->retired && presses < 100000) {
      Press();
      ++presses;
    }
    out_ += Printf("presses %d date %d\n", presses, currentprofile->date.sdate);
  }

  // Presses Play until the season review has rolled the career into the next year; in the run's
  // last season the career is written first when --save-review asks for it.
  void PlaySeason(bool last) {
    Reseed();
    const int year = currentprofile->date.GetYear();
    for (int presses = 0; presses < 100000; ++presses) {
      if (last && !args_.savereview.empty() && !reviewsaved_ && ReviewIsNext())
        reviewsaved_ = TProfile::WriteSaveFile(args_.savereview) == 1;
      const bool reviewed = Press();
      if (reviewed || currentprofile->retired || currentprofile->date.GetYear() > year + 1) return;
    }
  }

  static int Bans() {
    const TProfile& p = *currentprofile;
    return p.banclub + p.bancontinent + p.baninternational;
  }
  // What a step changed that the summary counts: bans given and sat out, moves to a new club.
  void Watch(int bans, int club) {
    const int now = Bans();
    if (now > bans) season_.bansgiven += now - bans;
    if (now < bans) season_.banssat += bans - now;
    if (currentprofile->clubid != club && club != 0) ++season_.moves;
  }

  // What the player does on a screen the Play button opened; true once a season was reviewed.
  bool Visit(const String& screen) {
    TProfile& p = *currentprofile;
    if (screen == u"ReportPhysio") {
      p.ReportsRead();
    } else if (screen == u"WebPage") {
      p.WebPageRead();
    } else if (screen == u"Newspaper") {
      p.NewspaperRead();
    } else if (screen == u"WorldMap") {
      MatchDay();
    } else if (screen == u"SeasonReview") {
      // The review records the season in the user's league, as the leagues viewer picks it.
      const auto club = p.myclub ? TClub::SelectById(p.clubid) : nullptr;
      p.ReviewSeason(club ? TCompetition::SelectById(club->GetActualLeagueId()) : nullptr);
      // The season as it ended, before the next one is built.
      Digest(currentprofile->date.GetYear() - 1);
      p.StartNewSeason();
      return true;
    }
    return false;
  }

  // The match day's road as the game walks it: the world map (the selection on today's energy,
  // the venue, the journey and the save before the match), the preparation (the energy at
  // kick-off and the selection made on it), then the match as the run's mode plays it, or the
  // match skipped through the career's rule (with its forfeit when he was picked) in skip mode
  // and where he is not picked.
  void MatchDay() {
    TProfile& p = *currentprofile;
    if (!p.EnterMatchDay()) return;
    p.SaveBeforeMatch();
    p.PrepareMatchEnergy();
    // A player who takes his match days with the quick result presses Play on the preparation
    // even when he is not picked: he watches, and the quick result plays the match out.
    if (args_.match == "quick") p.PlayNextFixture(0);
    else if (args_.match == "skip" || p.selectedformatch <= 0) p.SkipMatch();
    else p.PlayNextFixture(0);
  }

  // The match the career started: the quick result from the kits, or the whole match on the
  // engine.
  void Match(const std::shared_ptr<TFixture>& f) {
    if (args_.match == "quick") {
      QuickResult(f);
      return;
    }
    // He takes the preparation's energy onto the pitch, as the kits screen's kick-off gives it.
    currentprofile->KickOff();
    EngineMatch(f);
  }

  static void OnEngineEnd() { TProfile::FixturePlayed(); }

  void OpenEngine() {
    if (engineopen_) return;
    engineopen_ = true;
    // The engine's media are the runnable folder's; the career's texts stay ours.
    const String media = datapath;
    datapath = args_.game;
    sharedmedia.iconpath = datapath + u"GameMedia/Images/Icons/";
    std::string error;
    if (OpenHeadlessMatch(true, error) != 0) std::fprintf(stderr, "career_sim: %s\n", error.c_str());
    datapath = media;
    TLocale::SetUp();
    datapath = args_.game;
  }

  // The match day's match as a session's player plays it from the kits: the kits set up (their
  // preview skins drawn), Play (the kick-off and both sides built by the kits' rule, his side his
  // to steer), and at the engine's first step the quick result's key, F5: the match is paused,
  // the question answered yes and the minutes played as a quick result to the end. A substitute's
  // quick result stops when he comes on; the key is pressed again at once.
  void QuickResult(const std::shared_ptr<TFixture>& f) {
    OpenEngine();
    const TMatchKits kits = SetUpMatchKits(f);
    std::shared_ptr<TTeam> home, away;
    // The loading screen of the kits' Play shows the next of the career's tips, which the save
    // remembers.
    if (kits.home && kits.away) currentprofile->GetNewTip();
    if (!BuildMatchSides(kits, home, away)) {
      currentprofile->PlayNextFixture(1);
      return;
    }
    TEngine::PrepareMatch(KickOffSetup(f, home, away, OnEngineEnd));
    TEngine::BeginLoop();
    int steps = 0;
    for (; steps < 400000 && matchglobals.enginemode != kModeStopped; ++steps) {
      if (matchglobals.enginemode == kModeMatch) {
        ClearDialogAnswers();
        PushDialogAnswer(1);
        TInputEvent f5;
        f5.kind = TInputEvent::KeyPress;
        f5.code = kQuickResultKey;
        ApplyInputEvent(f5);
      }
      // A pause left standing is left as a player leaves it.
      if (matchglobals.enginemode == kModePaused && frameclock.currenttime >= matchglobals.pausetime + 100) TEngine::PauseEngine();
      AdvanceClock(options.matchspeed);
      TEngine::StepFrame();
    }
    ClearDialogAnswers();
    if (matchglobals.enginemode != kModeStopped) TEngine::EndMatch();
    ++bench_.matches;
    bench_.steps += steps;
  }

  // The match on the engine, both sides computer-controlled, stepped frame by frame on the
  // virtual clock and carried on through every stoppage as a player would; its end hands the
  // fixture back through TProfile::FixturePlayed as the kits screen's match does.
  void EngineMatch(const std::shared_ptr<TFixture>& f) {
    OpenEngine();
    std::shared_ptr<TBase_Team> home, away;
    if (f->level == 0) {
      home = TClub::SelectById(f->GetHomeTeamId());
      away = TClub::SelectById(f->GetAwayTeamId());
    } else {
      home = TNation::SelectById(f->GetHomeTeamId());
      away = TNation::SelectById(f->GetAwayTeamId());
    }
    if (!home || !away) {
      currentprofile->PlayNextFixture(1);
      return;
    }
    // The career player takes his place in his side, played by the computer like the rest, so
    // that the match carries its consequences into the career.
    const int mine = f->level == 0 ? currentprofile->clubid : currentprofile->nationid;
    const int userside = home->id == mine ? 1 : away->id == mine ? 2 : 0;
    auto hometeam = BuildSide(*home, 1, userside, f);
    auto awayteam = BuildSide(*away, 2, userside, f);
    for (const auto& t : {hometeam, awayteam}) t->controller = 0;
    const MatchTally before = Tally(currentprofile->date.GetYear());
    // Nobody watches: the instant replay is never asked for, so nothing is recorded for it.
    TMatchSetup setup = KickOffSetup(f, hometeam, awayteam, OnEngineEnd);
    setup.replay = false;
    TEngine::PrepareMatch(setup);
    TEngine::BeginLoop();
    const int steps = PlayMatchOn(400000);
    // A match that never reached its end is ended as the game would leave it.
    if (matchglobals.enginemode != kModeStopped) TEngine::EndMatch();
    MatchLine(before);
    ++bench_.matches;
    bench_.steps += steps;
  }

  // What an engine match leaves in the career, one line each: the score, his rating, his goals
  // and cards (season totals of every level before and after), and the bans waiting.
  struct MatchTally {
    int year = 0, goals = 0, yellows = 0, reds = 0;
  };
  static MatchTally Tally(int y) {
    const TProfile& p = *currentprofile;
    auto sum = [&](int kind) { return int(p.GetStat(kind, 3, 0, y) + p.GetStat(kind, 4, 0, y)); };
    return {y, sum(kCareerGoals), sum(kCareerYellows), sum(kCareerReds)};
  }
  void MatchLine(const MatchTally& before) {
    const TProfile& p = *currentprofile;
    const MatchTally after = Tally(before.year);
    out_ += Printf("match %s: rating %d%s goals %d yellows %d reds %d bans %d %d %d\n",
                   ToUtf8(p.newsheadline).c_str(), p.newsrating, p.newsmotm ? " star" : "",
                   after.goals - before.goals, after.yellows - before.yellows, after.reds - before.reds,
                   p.banclub, p.bancontinent, p.baninternational);
  }

  // Now and then a drill on the training ground: a point of one skill for 20 energy, as a
  // drill's end costs (the drills themselves are not played here).
  void Train() {
    TProfile& p = *currentprofile;
    if (p.retired || p.energy < 50 || ui_->Draw(1, 6) != 1) return;
    p.UpdateAbility(ui_->Draw(1, 7), 1);
    p.UpdateEnergy(-20);
  }

  // Offers on the table: the own club's renewal near the contract's end, and a better club's
  // offer while the window is open.
  void WeighContracts() {
    TProfile& p = *currentprofile;
    if (!p.myclub || p.retired) return;
    const int today = p.date.sdate;
    if (p.transferlisted != 4 && p.contractexpires - today <= 84) {
      auto offer = TContractOffer::GetOffer(p.myclub);
      if (offer && (today > p.contractexpires || ui_->Draw(1, 4) == 1)) {
        offer->SignForNewClub();
        ++season_.renewals;
        return;
      }
    }
    if (!TContractOffer::TransferWindowOpen() || p.transferlisted == 4) return;
    for (int id : p.interestedclubs) {
      auto club = id ? TClub::SelectById(id) : nullptr;
      if (!club || !TContractOffer::CheckClubCanAffordPlayer(*club)) continue;
      auto offer = TContractOffer::GetOffer(club);
      if (offer && offer->newbossrel > 0 && int64_t(offer->wage) > int64_t(p.contractwage) + p.contractwage / 5 && ui_->Draw(1, 3) == 1) {
        offer->SignForNewClub();
        return;
      }
    }
  }

  static std::string Name(const TBase_Team* t) { return t ? ToUtf8(t->labelname) : std::string("none"); }

  void Digest(int year) {
    TProfile& p = *currentprofile;
    out_ += Printf("== Season %d\n", year);
    out_ += Printf("date %d %s\n", p.date.sdate, ToUtf8(p.date.GetString(u"YYYY-WW-D")).c_str());
    out_ += Printf("bank %d wage %d expires %d listed %d\n", p.bank, p.contractwage, p.contractexpires,
                 p.transferlisted);
    out_ += Printf("club %s nation %s\n", Name(p.myclub.get()).c_str(), Name(p.mynation.get()).c_str());
    out_ += Printf("skills %d %d %d %d %d %d %d rating %d energy %d\n", p.pace, p.dribbling, p.tackling, p.passing,
                 p.heading, p.shooting, p.flair, p.GetSkillRating(), int(p.energy));
    out_ += Printf("club season: apps %d goals %d assists %d average %.2f; international apps %d; career apps %d\n",
                 int(p.GetStat(kCareerAppearances, 3, 0, year)), int(p.GetStat(kCareerGoals, 3, 0, year)), int(p.GetStat(kCareerAssists, 3, 0, year)),
                 double(p.GetStat(kCareerAverageRating, 3, 0, year)), int(p.GetStat(kCareerAppearances, 4, 0, year)), int(p.GetStat(kCareerAppearances, 3, 0, 0)));
    out_ += Printf("achievements %d\n", p.GetAchievements());
    for (const auto& h : *p.history)
      if (h->year == year) out_ += Printf("history %s (%d)\n", ToUtf8(ShowKeptText(h->text)).c_str(), h->winner);
    if (competitionlist)
      for (const auto& c : *competitionlist) {
        if (c->locale != 0 || c->level != 0 || c->comptype != 0 || !c->IsTopDivision()) continue;
        auto pool = c->GetTeamPool(1);
        if (!pool || pool->list->IsEmpty()) continue;
        pool->SortTableBy(4);
        auto top = TClub::SelectById(pool->list->First()->teamid);
        out_ += Printf("leader %s: %s %d\n", ToUtf8(c->labelname).c_str(), Name(top.get()).c_str(),
                     pool->list->First()->points);
      }
    SeasonRow(year);
    const std::vector<uint8_t> payload = TProfile::SavePayload();
    out_ += Printf("random %d\n", int(RandomState()));
    out_ += "save " + DigestHex(Sha256Buffer(payload.data(), payload.size())) + "\n";
  }

  // The season's line of the summary, and a fresh count for the next one.
  void SeasonRow(int year) {
    const TProfile& p = *currentprofile;
    TSeasonRow r = season_;
    r.year = year;
    r.club = Name(p.myclub.get());
    auto both = [&](int kind) { return int(p.GetStat(kind, 3, 0, year) + p.GetStat(kind, 4, 0, year)); };
    r.apps = int(p.GetStat(kCareerAppearances, 3, 0, year));
    r.subs = int(p.GetStat(kCareerSubs, 3, 0, year));
    r.intapps = int(p.GetStat(kCareerAppearances, 4, 0, year));
    r.goals = both(kCareerGoals);
    r.assists = both(kCareerAssists);
    r.yellows = both(kCareerYellows);
    r.reds = both(kCareerReds);
    r.rating = double(p.GetStat(kCareerAverageRating, 3, 0, year));
    r.intrating = double(p.GetStat(kCareerAverageRating, 4, 0, year));
    r.bank = p.bank;
    r.bankchange = int64_t(p.bank) - lastbank_;
    r.wage = p.contractwage;
    lastbank_ = p.bank;
    rows_.push_back(r);
    season_ = TSeasonRow{};
  }

  // The whole career, a season a line: appearances (as substitute) and international ones,
  // goals and assists of every level, the average ratings, cards, bans given and sat out, moves
  // to a new club and renewals, and the money at the season's end with its change and the wage.
  void Summary() {
    out_ += "== Career summary\n";
    out_ += Printf("%-6s %-5s %9s %4s %5s %4s %6s %6s %3s %3s %9s %5s %5s %12s %12s %8s\n", "season", "club", "apps(sub)",
                   "int", "goals", "asst", "rating", "intrtg", "yel", "red", "bans(sat)", "moves", "renew", "bank", "change",
                   "wage");
    TSeasonRow t;
    // "a(b)" pairs as one word each, so that the lines split on spaces.
    auto pair = [](int a, int b) { return Printf("%d(%d)", a, b); };
    for (const TSeasonRow& r : rows_) {
      out_ += Printf("%-6d %-5s %9s %4d %5d %4d %6.2f %6.2f %3d %3d %9s %5d %5d %12lld %12lld %8d\n", r.year,
                     r.club.c_str(), pair(r.apps, r.subs).c_str(), r.intapps, r.goals, r.assists, r.rating, r.intrating,
                     r.yellows, r.reds, pair(r.bansgiven, r.banssat).c_str(), r.moves, r.renewals,
                     static_cast<long long>(r.bank), static_cast<long long>(r.bankchange), r.wage);
      t.apps += r.apps, t.subs += r.subs, t.intapps += r.intapps, t.goals += r.goals, t.assists += r.assists;
      t.yellows += r.yellows, t.reds += r.reds, t.bansgiven += r.bansgiven, t.banssat += r.banssat;
      t.moves += r.moves, t.renewals += r.renewals;
    }
    out_ += Printf("%-6s %-5s %9s %4d %5d %4d %6s %6s %3d %3d %9s %5d %5d\n", "total", "", pair(t.apps, t.subs).c_str(),
                   t.intapps, t.goals, t.assists, "", "", t.yellows, t.reds, pair(t.bansgiven, t.banssat).c_str(),
                   t.moves, t.renewals);
  }

  void Bench() {
    auto per = [](double total, int n) { return n ? total * 1000.0 / n : 0.0; };
    out_ += Printf("bench: %d seasons, %d days, %.3f s playing\n", bench_.seasons, bench_.days, bench_.play);
    out_ += Printf("bench: per day %.4f ms, per season %.1f ms, per save %.2f ms, per load %.2f ms\n",
                 per(bench_.play, bench_.days), per(bench_.play, bench_.seasons), per(bench_.save, bench_.saves),
                 per(bench_.load, bench_.loads));
    if (bench_.matches)
      out_ += Printf("bench: %d matches on the engine, %d steps\n", bench_.matches, bench_.steps);
  }

  const TSimArgs& args_;
  std::string& out_;
  std::shared_ptr<TSimUi> ui_;
  fs::path work_;
  TBench bench_;
  bool engineopen_ = false;
  bool reviewsaved_ = false;
  TSeasonRow season_;
  std::vector<TSeasonRow> rows_;
  int64_t lastbank_ = 0;
};

int Usage() {
  std::fprintf(stderr,
               "usage: career_sim --data DIR --seed N --seasons S --match skip|quick|engine\n"
               "                  [--load FILE] [--save FILE] [--save-review FILE] [--days D] [--media DIR] [--game DIR]\n"
               "                  [--bench] [--debug 0|1|2]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  kv::TuneMemoryForPictures();
  TSimArgs args;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--bench") {
      args.bench = true;
      continue;
    }
    if (i + 1 >= argc) return Usage();
    const char* v = argv[++i];
    if (a == "--data") {
      args.data = FromUtf8(v);
    } else if (a == "--game") {
      args.game = FromUtf8(std::string(v) + "/");
    } else if (a == "--media") {
      args.media = FromUtf8(std::string(v) + "/");
    } else if (a == "--seed") {
      if (!ArgToInt(v, args.seed)) return Usage();
    } else if (a == "--seasons") {
      if (!ArgToInt(v, args.seasons) || args.seasons < 0) return Usage();
    } else if (a == "--match") {
      args.match = v;
      if (args.match != "skip" && args.match != "quick" && args.match != "engine") return Usage();
    } else if (a == "--load") {
      args.load = FromUtf8(v);
    } else if (a == "--save") {
      args.save = FromUtf8(v);
    } else if (a == "--save-review") {
      args.savereview = FromUtf8(v);
    } else if (a == "--days") {
      if (!ArgToInt(v, args.days) || args.days < 0) return Usage();
    } else if (a == "--debug") {
      if (!ArgToInt(v, args.debug)) return Usage();
    } else {
      return Usage();
    }
  }
  if (args.data.empty() && args.load.empty()) return Usage();
  if (args.days >= 0 && args.load.empty()) return Usage();
  if (args.debug == 1 || args.debug == 2) {
    const auto log = fs::absolute(argv[0]).parent_path() / "log.txt";
    OpenLog(FromUtf8(log.string()));
  }
  // Headless: SDL's offscreen video and no sound device, should a match open them.
  SetEnvironmentDefault("SDL_VIDEODRIVER", "offscreen");
  SetEnvironmentDefault("SDL_AUDIODRIVER", "dummy");
  InstallFileSystem();
  RegisterEmbeddedAssets();
  std::string out, error;
  TCareerSim sim(args, out);
  const int rc = sim.Run(error);
  std::fwrite(out.data(), 1, out.size(), stdout);
  if (rc != 0) std::fprintf(stderr, "career_sim: %s\n", error.c_str());
  CloseLog();
  return rc;
}
