// The whole career on one road, as a player plays it in the real program: a new career from the
// main menu, every screen the game menu reaches, three match days played under the keys, a save,
// a quit to the main menu and a load, and the season played on to its review and into the next
// one, where the club's new offer is negotiated; the game menu, a match and the review again in
// Spanish and German. The scripts are the
// *.txt beside this file and the club trial's lines the front end's tests play
// (tests/app/scripts/club-trial.txt), put together here; the pictures are kept as Road<step>.png.
// A prepared career's match day played live and whole, to the press interview and its answer.
// And career_sim's longest career: twenty seasons on the match engine, to the retirement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "career/Profile.h"
#include "core/Paths.h"
#include "core/Text.h"
#include "platform/Zip.h"
#include "ui/SaveFiles.h"
#include "ui/Settings.h"
#include "world/Competition.h"
#include "world/Continent.h"
#include "world/Team.h"

namespace kv::road {
namespace {

namespace fs = std::filesystem;

// A part of the road: tests/road/<name>.txt, with @DAY@ standing for the match day's number.
std::string Part(const std::string& name, const std::string& day = std::string()) {
  std::string text = test::ReadBytes(std::string(KV_ROAD_SCRIPTS) + "/" + name + ".txt");
  EXPECT_FALSE(text.empty()) << name;
  for (size_t at = text.find("@DAY@"); at != std::string::npos; at = text.find("@DAY@", at))
    text.replace(at, 5, day);
  return text;
}

// The pointer moved off the button just pressed before a picture, as a player moves it to read the
// new screen: the tooltip of the button under it would cover the bottom bar's next opponent.
const std::string kAside = "point 610 535\nwait 20\n";

// The club trial's lines, the same as the front end's tests play.
std::string ClubTrial() {
  const std::string text = test::ReadBytes(std::string(KV_SOURCE_DIR) + "/tests/app/scripts/club-trial.txt");
  EXPECT_FALSE(text.empty());
  return text;
}

// The parts' lines played round after round until the screen is reached.
std::string Until(const std::string& screen, int rounds, std::initializer_list<const char*> parts) {
  std::string text = "until " + screen + " " + std::to_string(rounds) + "\n";
  for (const char* p : parts) text += Part(p);
  return text + "wait 20\nend\n";
}

// A copy of the runnable folder with its log on, its user folder beside it.
fs::path GameCopy(const fs::path& dir) {
  const fs::path copy = dir / "game";
  test::CopyGameFolder(copy);
  fs::remove(copy / "log.txt");
  test::WriteBytes((copy / "Settings" / "Settings.txt").string(),
                   "saveloc=" + (dir / "User").string() + "\r\ndebug=1\r\nopengl=0\r\n");
  return copy;
}

// What a run must never log: a command it could not carry out (a gadget missing from its screen
// among them), a text the language table lacks, a picture or sound not found.
std::vector<std::string> Faults(const std::string& log) {
  std::vector<std::string> faults;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);)
    for (const char* bad : {"Script failed", "no such gadget", "Missing text", "Cannot see"})
      if (line.find(bad) != std::string::npos) faults.push_back(line);
  return faults;
}

// Plays the script in dir with the copy's program and returns its log (a fresh one per run); a
// run that ends with another code than 0, or whose log has faults, fails the test.
std::string Play(const fs::path& dir, const fs::path& copy, const std::string& script, const std::string& what) {
  test::WriteBytes((dir / "script.txt").string(), script);
  fs::remove(copy / "log.txt");
  const std::string cmd = "cd '" + dir.string() + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout -k 5 500 '" +
                          (copy / "rod5_brasko").string() + "' --script script.txt > '" + (dir / "out.txt").string() +
                          "' 2>&1";
  const int status = std::system(cmd.c_str());
  const std::string log = test::ReadBytes((copy / "log.txt").string());
  EXPECT_EQ(status, 0) << what << ": " << test::ReadBytes((dir / "out.txt").string())
                       << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
  for (const std::string& f : Faults(log)) ADD_FAILURE() << what << ": " << f;
  return log;
}

// How often the text stands in the log.
size_t Count(const std::string& log, const std::string& text) {
  size_t n = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
  return n;
}

// The screens a log made current, by name.
bool Visited(const std::string& log, const std::string& screen) {
  return log.find("SetActive:" + screen + "\r\n") != std::string::npos;
}

// The pictures of dir/shots kept as <prefix><name>.png, the folder emptied for the next run.
void Keep(const fs::path& dir, const std::string& prefix) {
  const fs::path keep = test::OutputDir() / "screenshots";
  fs::create_directories(keep);
  if (!fs::exists(dir / "shots")) return;
  for (const auto& e : fs::directory_iterator(dir / "shots"))
    fs::copy_file(e.path(), keep / (prefix + e.path().filename().string()), fs::copy_options::overwrite_existing);
  fs::remove_all(dir / "shots");
}

std::vector<uint8_t> Payload(const fs::path& file) {
  StreamPtr s = OpenZipEntry(FromUtf8(file.string()), kSaveEntryName, savekeys.savepassword);
  return s ? s->ReadAll() : std::vector<uint8_t>();
}

// The first line where two save payloads part, for the failure's message.
std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  const size_t from = at > 80 ? at - 80 : 0;
  auto piece = [&](const std::vector<uint8_t>& v) {
    return std::string(v.begin() + long(std::min(from, v.size())), v.begin() + long(std::min(at + 80, v.size())));
  };
  return "byte " + std::to_string(at) + ":\nsaved:  " + piece(a) + "\nloaded: " + piece(b);
}

// Both languages' runs begin at the language screen of a first start, with a save of the road.
fs::path LanguageRun(const fs::path& road, const std::string& name, const fs::path& save) {
  const fs::path dir = road / name;
  fs::create_directories(dir / "User" / "Save");
  fs::copy_file(save, dir / "User" / "Save" / "Road.sav");
  return dir;
}

TEST(CareerRoad, FromNewCareerToTheNextSeasonWithoutADeadEnd) {
  const fs::path game = fs::path(KV_BINARY_DIR) / "game" / "rod5_brasko";
  ASSERT_TRUE(fs::exists(game)) << "the game is built with the rest of the tree";
  const fs::path dir = test::ScratchDir("road");
  const fs::path copy = GameCopy(dir);

  // New Career to three match days played, the outings, a save, the main menu and a load.
  std::string script = Part("new-career") + ClubTrial() + Part("first-contract") + Part("hub") +
                       Until("worldmap", 300, {"handlers", "dilemma", "interview", "skip-match"}) + Part("boots");
  for (int day = 1; day <= 3; ++day) {
    if (day > 1) script += Until("worldmap", 300, {"handlers", "dilemma", "interview", "skip-match"});
    script += Part("played-match", std::to_string(day));
  }
  script += Until("home", 60, {"to-home"}) + Part("outings") + Part("save-and-load");
  std::string log = Play(dir, copy, script, "the first match days");
  ASSERT_FALSE(HasFailure());
  // Every screen of the game menu's reach, and the match days' own.
  for (const char* screen : {"newplayer", "contractoffer", "difficulty", "home", "abilities", "mycontract", "finances",
                             "stats", "achievements", "leagues", "continents", "relationships", "casino", "roulette",
                             "slots", "blackjack", "stable", "pairs", "shop", "worldmap", "matchprep", "bootshop",
                             "kits", "formation", "matchpaused", "newspaper", "reportphysio", "reportboss", "webpage"})
    EXPECT_TRUE(Visited(log, screen)) << screen;
  // Three matches begun from the kits and played by him for a while, each skipped to its end.
  size_t matches = 0;
  for (size_t at = log.find("TScreen_Kits.ButtonPlay"); at != std::string::npos;
       at = log.find("TScreen_Kits.ButtonPlay", at + 1))
    ++matches;
  EXPECT_EQ(matches, 3u);
  EXPECT_NE(log.find("SkipMatchTime"), std::string::npos);
  // The career saved on leaving, loaded from the main menu and saved again on leaving: the second
  // save (the first kept as the backup) holds every byte that a load of the first gives, nothing
  // lost or changed on the way through the screens. (A load marks a new career's name as one from
  // a save and evens out the clubs' strengths, the same here as in the game.)
  const fs::path save = dir / "User" / "Save" / "Road.sav", backup = dir / "User" / "Save" / "Road.bak";
  ASSERT_TRUE(fs::exists(save) && fs::exists(backup));
  const fs::path first = dir / "first.sav", reloaded = dir / "reloaded.sav";
  fs::copy_file(backup, first);
  {
    datapath = FromUtf8(copy.string() + "/");
    saveloc = FromUtf8((dir / "User").string() + "/");
    ASSERT_EQ(TProfile::LoadSaveFile(FromUtf8(first.string())), 1);
    EXPECT_EQ(ToUtf8(currentprofile->GetOriginalName()), "Sam Vale");
    ASSERT_EQ(TProfile::WriteSaveFile(FromUtf8(reloaded.string())), 1);
    ResetCareer();
    ResetTeams();
    ResetCompetitions();
    TContinent::list.reset();
    ResetPaths();
  }
  const std::vector<uint8_t> want = Payload(reloaded), got = Payload(save);
  ASSERT_FALSE(want.empty());
  EXPECT_TRUE(want == got) << FirstDifference(want, got);
  Keep(dir, "Road");
  const fs::path midseason = dir / "midseason.sav";
  fs::copy_file(save, midseason);

  // Loaded again and played on to the season's review, training on the way as a player does;
  // the career left there (the last save is the season's last match day).
  log = Play(dir, copy,
             Part("season") +
                 Until("seasonreview", 4000,
                       {"train", "handlers", "dilemma", "interview", "skip-match", "match-handlers"}) +
                 kAside + "shot shots/SeasonReview.png\nquit\n",
             "the season");
  ASSERT_FALSE(HasFailure());
  EXPECT_TRUE(Visited(log, "seasonreview"));
  // Drills won on the way: each one warms the boss.
  EXPECT_GE(Count(log, "\r\nSuccess\r\n"), 10u);
  // The interview comes only after a win with his match rating above 80, and then on a draw of
  // one in ten; a match skipped takes him off the pitch at once, and so short a game rates 50 to
  // 60, so the skipped match days of this season do not lead to it (a whole match played live
  // does: AWholeMatchWonLiveEndsInAnInterview).
  if (!Visited(log, "dilemma")) std::printf("the season went by without a visit to the dilemma screen\n");
  Keep(dir, "Road");
  const fs::path lastday = dir / "lastday.sav";
  fs::copy_file(save, lastday);

  // Once more to the review, whose Play builds the next season; the club's new offer negotiated
  // and signed; on to the season's first match day, and the career saved and left. The last save
  // may still have a match day of his ahead of the review (his nation through to a final played
  // after the league's end): the day is gone through as the season's were.
  log = Play(dir, copy,
             Part("season") +
                 Until("seasonreview", 50, {"handlers", "dilemma", "interview", "skip-match", "match-handlers"}) +
                 Part("next-season") + Part("negotiate") +
                 Until("worldmap", 300, {"handlers", "dilemma", "interview", "skip-match"}) + kAside +
                 "shot shots/NextSeasonMatchDay.png\n" + Until("home", 60, {"to-home"}) + Part("leave"),
             "into the next season");
  ASSERT_FALSE(HasFailure());
  for (const char* line : {"TScreen_SeasonReview.ButtonPlay", "Year:2\r\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  // A boss the season's training kept pleased talks about a new contract: the negotiation is
  // played and the renewal signed.
  EXPECT_EQ(log.find("CMESSAGE_NORENEWBOSSUNHAPPY"), std::string::npos) << "the boss refused to talk";
  EXPECT_TRUE(Visited(log, "negotiate"));
  EXPECT_NE(log.find("Script: shot shots/RenewalSigned.png"), std::string::npos) << "the renewal signed";
  Keep(dir, "Road");

  // The dilemma that the season's match days bring read once its banner has gone, in a run of its
  // own that ends there: the reading's wait would move the draws of the season that follows.
  {
    const fs::path run = LanguageRun(dir, "en-dilemma", midseason);
    const fs::path runcopy = GameCopy(run);
    log = Play(run, runcopy,
               "wait 10\npress en\nwait 40\n" + Part("season") +
                   Until("dilemma", 300, {"handlers", "interview", "skip-match", "match-handlers"}) +
                   Part("dilemma-read"),
               "the dilemma");
    EXPECT_TRUE(Visited(log, "dilemma"));
    Keep(run, "Road");
  }

  // The game menu, a match and the review in Spanish and German: the road's saves loaded after
  // the language screen of a first start.
  for (const std::string code : {"es", "de"}) {
    const std::string name = code == "es" ? "Spanish" : "German";
    const std::string begin = "wait 10\npress " + code + "\nwait 40\n" + Part("season");
    fs::path run = LanguageRun(dir, code + "-match", midseason);
    fs::path runcopy = GameCopy(run);
    // The match's picture once the teams are out and the play goes on; the run ends on the pause
    // screen, so the wait changes nothing that follows.
    log = Play(run, runcopy,
               begin + "shot shots/GameMenu.png\n" +
                   Until("match", 300,
                         {"handlers", "dilemma-read", "dilemma", "interview", "skip-match", "match-handlers"}) +
                   "wait 1200\nshot shots/Match.png\nkey escape\nwait 20\nexpect matchpaused\n"
                   "shot shots/MatchPaused.png\n",
               name + " match");
    Keep(run, "Road" + name);
    run = LanguageRun(dir, code + "-review", lastday);
    runcopy = GameCopy(run);
    log = Play(run, runcopy,
               begin +
                   Until("seasonreview", 50, {"handlers", "dilemma", "interview", "skip-match", "match-handlers"}) +
                   kAside +
                   "shot shots/SeasonReview.png\n",
               name + " review");
    EXPECT_NE(log.find("Language set to: " + code), std::string::npos) << name;
    Keep(run, "Road" + name);
  }
}

// The profile's interview skill in a save, read as the game loads it (-1 when it cannot be).
int InterviewSkill(const fs::path& copy, const fs::path& user, const fs::path& file) {
  int skill = -1;
  datapath = FromUtf8(copy.string() + "/");
  saveloc = FromUtf8(user.string() + "/");
  if (TProfile::LoadSaveFile(FromUtf8(file.string())) == 1) skill = currentprofile->interviewskill;
  ResetCareer();
  ResetTeams();
  ResetCompetitions();
  TContinent::list.reset();
  ResetPaths();
  return skill;
}

// A whole match played live and won with a high rating may end in the press's interview; given
// well, it raises his interview skill by one (and the words grow with it). Our prepared career
// (tests/data/road/Defender.sav, career_sim --data media/GameMedia/Data --seed 11 --seasons 6
// --match quick --save Defender.sav: a defender in a side at the top of its league) loaded from
// the main menu, the shortest matches chosen in the options, the game's generator seeded as a
// session seeds it (kInterviewSeed), and the match days played live until an interview comes: with
// seed 22 the first match day is won and draws the interview. The seed was found for this start,
// the match and the calendar as they stand; another order of the draws plays on through the next
// match days, some six of them, before the run gives up, and the seed is then found again (seeds 1
// and 21 went six match days without one).
constexpr int kInterviewSeed = 22;

TEST(CareerRoad, AWholeMatchWonLiveEndsInAnInterview) {
  const fs::path dir = test::ScratchDir("road");
  const fs::path prepared = fs::path(KV_SOURCE_DIR) / "tests" / "data" / "road" / "Defender.sav";
  fs::create_directories(dir / "User" / "Save");
  fs::copy_file(prepared, dir / "User" / "Save" / "Defender.sav");
  const fs::path copy = GameCopy(dir);
  const std::string log =
      Play(dir, copy,
           "wait 10\npress en\nwait 40\n" + Part("season") + Part("short-matches") + "seed " + std::to_string(kInterviewSeed) + "\n" +
               Until("interview", 300, {"handlers", "dilemma", "match-handlers", "live-match"}) + Part("interview") +
               "wait 20\nexpect leagues\n" + Until("home", 60, {"to-home"}) + Part("leave"),
           "the interview");
  Keep(dir, "RoadInterview");
  ASSERT_FALSE(HasFailure());
  EXPECT_TRUE(Visited(log, "interview"));
  EXPECT_NE(log.find("Script: shot shots/FullTime.png"), std::string::npos) << "a match played to its final whistle";
  const int before = InterviewSkill(copy, dir / "User", prepared);
  const int after = InterviewSkill(copy, dir / "User", dir / "User" / "Save" / "Defender.sav");
  ASSERT_GE(before, 0);
  // Raised to three on entering the game, and one more for the answer given right.
  EXPECT_EQ(after, std::max(before, 3) + 1);
}

// The career's calendar played by the game and by career_sim from the same save: a season's start
// (career_sim --seed 3 --seasons 1 --match quick, whose player has seen every tutorial) loaded
// from the main menu, the generator seeded, and Play pressed as often as career_sim pressed it in
// its --days run from the same save with the same seed, every screen read and left and every
// question answered yes; the career saved and left. Every match day's match is skipped from the
// preparation in one stretch, and played with the quick result in the other (the kits' preview
// figures, both sides built, the weather, ground and crowd set up, F5 in the tunnel). The session's
// F5 lands a few steps into the tunnel and career_sim's at the first: those steps draw nothing and
// change nothing the career keeps. In this stretch he starts every match; a substitute's F5 after
// he comes on follows a stretch of live play whose length is the session's frames. Both programs
// end on the same day with the same career saved, byte for byte.
struct TSameDays {
  const char* name;
  const char* part;    // what the session's player does on each screen
  const char* match;   // career_sim's --match
  int days, rounds;    // the stretch, and the rounds of the part played after each press of Play
  const char* matchscreen;  // a screen each match day of the stretch shows
};

fs::path ParityStart(const fs::path& dir) {
  const std::string data = std::string(KV_SOURCE_DIR) + "/media/GameMedia/Data";
  const fs::path made = dir / "made.sav", start = dir / "Parity.start", out = dir / "made.txt";
  EXPECT_EQ(std::system((std::string(KV_CAREER_SIM) + " --data '" + data + "' --seed 3 --seasons 1 --match quick --save '" +
                         made.string() + "' > '" + out.string() + "' 2>&1")
                            .c_str()),
            0)
      << test::ReadBytes(out.string());
  const fs::path copy = GameCopy(dir);
  datapath = FromUtf8(copy.string() + "/");
  saveloc = FromUtf8((dir / "User").string() + "/");
  EXPECT_EQ(TProfile::LoadSaveFile(FromUtf8(made.string())), 1);
  for (auto& seen : currentprofile->helppages) seen = 1;
  EXPECT_EQ(TProfile::WriteSaveFile(FromUtf8(start.string())), 1);
  ResetCareer();
  ResetTeams();
  ResetCompetitions();
  TContinent::list.reset();
  ResetPaths();
  return start;
}

TEST(CareerRoad, TheGameAndCareerSimPlayTheSameDays) {
  const fs::path top = test::ScratchDir("road");
  const fs::path start = ParityStart(top);
  ASSERT_FALSE(HasFailure());
  constexpr int kSeed = 7676;
  const TSameDays stretches[] = {
      {"skipped", "read-and-leave", "skip", 120, 6, "matchprep"},
      {"quick", "quick-result", "quick", 60, 8, "kits"},
  };
  for (const TSameDays& s : stretches) {
    SCOPED_TRACE(s.name);
    const fs::path dir = top / s.name;
    fs::create_directories(dir / "User" / "Save");
    const fs::path simmed = dir / "simmed.sav", out = dir / "career_sim.txt";
    ASSERT_EQ(std::system((std::string(KV_CAREER_SIM) + " --load '" + start.string() + "' --seed " + std::to_string(kSeed) +
                           " --days " + std::to_string(s.days) + " --match " + s.match + " --save '" + simmed.string() +
                           "' > '" + out.string() + "' 2>&1")
                              .c_str()),
              0)
        << test::ReadBytes(out.string());
    const std::string simout = test::ReadBytes(out.string());
    const size_t at = simout.find("presses ");
    ASSERT_NE(at, std::string::npos) << simout;
    const int presses = std::atoi(simout.c_str() + at + 8);
    ASSERT_GT(presses, 5) << simout;

    const fs::path copy = GameCopy(dir);
    fs::copy_file(start, dir / "User" / "Save" / "Parity.sav");
    std::string script = "wait 10\npress en\nwait 40\n" + Part("season") + "seed " + std::to_string(kSeed) + "\n";
    for (int i = 0; i < presses; ++i) {
      script += "on home press btn_play\non leagues press btn_play\non continents press btn_play\nwait 10\n";
      for (int round = 0; round < s.rounds; ++round) script += Part(s.part) + "wait 10\n";
    }
    script += Until("home", 60, {"to-home"}) + Part("leave");
    const std::string log = Play(dir, copy, script, s.name);
    ASSERT_FALSE(HasFailure());
    EXPECT_GE(Count(log, "SetActive:" + std::string(s.matchscreen) + "\r\n"), 2u) << "match days came in the stretch";
    EXPECT_EQ(Count(log, "CMESSAGE_SKIPTIMESUB\r\n"), 0u) << "he came on from the bench in the stretch";
    // The career each wrote, byte for byte (the archives around it differ by their time stamps
    // and the random bytes that open their encryption, as every two saves do).
    const std::vector<uint8_t> want = Payload(simmed), got = Payload(dir / "User" / "Save" / "Parity.sav");
    ASSERT_FALSE(want.empty());
    EXPECT_TRUE(want == got) << "career_sim's save against the game's from " << FirstDifference(want, got);
    EXPECT_EQ(fs::file_size(simmed), fs::file_size(dir / "User" / "Save" / "Parity.sav"));
    if (want != got) {
      // Both kept beside the run, to be compared line by line.
      test::WriteBytes((dir / "career_sim.payload").string(), std::string(want.begin(), want.end()));
      test::WriteBytes((dir / "game.payload").string(), std::string(got.begin(), got.end()));
    }
  }
}

// career_sim's longest career: twenty seasons with every match of his on the engine end in the
// retirement, and the summary's lines show the career moving: appearances and ratings, goals, a
// move to another club, the money growing.
TEST(CareerRoad, TwentySeasonsOnTheEngineEndInRetirement) {
  const std::string data = std::string(KV_SOURCE_DIR) + "/media/GameMedia/Data";
  const fs::path out = fs::path(test::ScratchDir("road")) / "career_sim.txt";
  const std::string cmd = std::string(KV_CAREER_SIM) + " --data '" + data +
                          "' --seed 11 --seasons 20 --match engine > '" + out.string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << test::ReadBytes(out.string());
  const std::string text = test::ReadBytes(out.string());
  const size_t retired = text.find("retired: ");
  ASSERT_NE(retired, std::string::npos) << text;
  const size_t summary = text.find("== Career summary\n", retired);
  ASSERT_NE(summary, std::string::npos) << text.substr(retired);
  std::istringstream in(text.substr(summary));
  std::string line;
  std::getline(in, line);
  std::getline(in, line);  // the headings
  struct Season {
    int year = 0, apps = 0, goals = 0, moves = 0;
    double rating = 0;
    long long bank = 0;
  };
  std::vector<Season> seasons;
  while (std::getline(in, line) && line.rfind("total", 0) != 0) {
    Season s;
    std::string club, apps, bans;
    int intapps = 0, assists = 0, yellows = 0, reds = 0, renewals = 0, wage = 0;
    double intrating = 0;
    long long change = 0;
    std::istringstream row(line);
    row >> s.year >> club >> apps >> intapps >> s.goals >> assists >> s.rating >> intrating >> yellows >> reds >> bans >>
        s.moves >> renewals >> s.bank >> change >> wage;
    ASSERT_FALSE(row.fail()) << line;
    s.apps = std::atoi(apps.c_str());
    seasons.push_back(s);
  }
  ASSERT_EQ(seasons.size(), 20u) << text.substr(summary);
  int played = 0, goals = 0, moves = 0;
  for (size_t i = 0; i < seasons.size(); ++i) {
    EXPECT_EQ(seasons[i].year, int(i) + 1);
    if (seasons[i].apps > 0) {
      ++played;
      EXPECT_GT(seasons[i].rating, 0.0) << "a season with appearances has its rating, year " << i + 1;
    }
    goals += seasons[i].goals;
    moves += seasons[i].moves;
  }
  EXPECT_GE(played, 15) << text.substr(summary);
  EXPECT_GT(goals, 0);
  EXPECT_GT(moves, 0);
  EXPECT_GT(seasons.back().bank, seasons.front().bank);
}

}  // namespace
}  // namespace kv::road
