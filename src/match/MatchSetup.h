// What the career hands the match before kick-off and about its player, and what the match hands
// back.
//
// The match knows nothing of the career. Every caller (the career's kick-off, the drills, the
// headless drivers) hands the engine one set-up record (`TMatchSetup`): the fixture, the two
// sides as built (who controls them and the user's slot with them), where the weather comes
// from, whether a crowd watches, the end callback and the career's player as he is at kick-off.
// The career also installs `matchcareer`, which fills the user's record (`TMatchUser`) afresh
// whenever the match asks during play: his energy, relationships, injury and running ratings
// change between steps (the match's own news to the career, the screens of a pause). The match
// tells the career what happens to its player while he plays (energy spent or won back, an
// injury, a relationship changed, an achievement, a rating changed) through the same interface,
// and at the whistle hands it the result (`TMatchResult`), whose consequences are the career's.
// Without a career installed the match plays with no user behind its sides and hands its result
// to nobody.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "core/String.h"
#include "platform/Image.h"

namespace kv {

struct TFixture;
struct TPlayer;
struct TStats_Match;
struct TTeam;

// The career's player as the match reads him. Every value is the career's at the time of asking.
struct TMatchUser {
  bool present = false;  // a career stands behind the match
  int clubid = 0, nationid = 0;
  int slot = 9;                  // his place in the formation
  bool startsonbench = false;    // picked as a substitute, or tired
  int wage = 0;                  // his contract's wage; 0 before his first (the club trial)
  int position = 0;              // formation row 1..5 of his position
  int year = 1;                  // the career's year (1: his first)
  int day = 0;                   // the career's date (sdate)
  // His club, if he has one: its nation and strength.
  bool hasclub = false;
  int clubnation = 0, clubstrength = 0;
  int skin = 2;  // his skin colour, for a substitute figure
  float energy = 0;
  int injury = 0;
  int relationboss = 50, relationteam = 50, relationfans = 50;
  bool captain = false;
  bool painkillers = false;
  int booze = 0, nrg = 0;
  // Set-piece skills, measured against his club's strength.
  int freekicks = 0, corners = 0, penalties = 0;
  // This match's running ratings of his play, by category 1..10 (free kicks, corners, crossing,
  // positioning, short passing, long passing, aggression, long shots, finishing, penalties).
  std::array<int, 10> ratings{};

  bool operator==(const TMatchUser&) const = default;
};

// His figure on the pitch: looks and gifts on the skills' scale (0..100 before the match scales
// them), with what he wears and drinks already counted (boots, shin pads, drinks).
struct TMatchUserFigure {
  String name;
  int age = 0;
  String value;  // his market value as text
  int skin = 2, hair = 1;
  String boots;  // boot colour
  int happiness = 100;
  float pace = 0, dribbling = 0, tackling = 0, passing = 0, heading = 0, shooting = 0, flair = 0;
};

// One footballer's match as the result hands it back.
struct TFootballerResult {
  int id = 0, teamid = 0, selectionno = 0;
  bool user = false;
  String name;
  std::shared_ptr<TStats_Match> stats;  // events, cards, distance, substitutions, rating, mark
};

// A finished match: the fixture (the score, the shoot-out's and how it was decided), the two
// sides, the minute it ended, every footballer's match and the user's figure (null if none).
struct TMatchResult {
  std::shared_ptr<TFixture> fixture;
  std::shared_ptr<TTeam> home, away;
  int minutes = 0;
  std::vector<TFootballerResult> footballers;
  std::shared_ptr<TPlayer> user;
};

struct TMatchCareer {
  virtual ~TMatchCareer() = default;
  // The player as he is now.
  virtual void HandUser(TMatchUser& user) = 0;
  // His energy alone, as HandUser hands it: asked for every footballer each step, where the
  // whole record would cost more than the step's own work.
  virtual float UserEnergy() {
    TMatchUser user;
    HandUser(user);
    return user.energy;
  }
  virtual void HandFigure(TMatchUserFigure& figure) = 0;
  // His appearances this year for his club.
  virtual float ClubAppearances() = 0;
  // A headless run puts him in a club's side at a slot, rested to the given energy.
  virtual void PutInSide(int clubid, int slot, float energy) = 0;
  // What happens to him while he plays.
  virtual void SpendEnergy(float energy) = 0;     // his energy after a step's running
  virtual void RecoverEnergy(float change) = 0;   // a break's rest
  virtual void Injure() = 0;
  virtual int ChangeRelation(int kind, int change) = 0;  // the change made
  virtual void CoachNotes(int kind, int change) = 0;     // a relation's change for the coach's report
  virtual void Achieve(int id) = 0;
  virtual void Rate(int category, int value) = 0;  // a running rating's new value
  // The photo of his celebration the career's newspaper shows; the match takes one while the
  // slot is empty.
  virtual Image& CelebrationPhoto() = 0;
  // The match is over: the career takes its consequences.
  virtual void Apply(TMatchResult& result) = 0;
};

// Everything a match is set up from, handed to TEngine::PrepareMatch / SetUpMatch.
struct TMatchSetup {
  // The match: its competition, level, legs and date. None plays a match of no competition dated
  // by the career's day (tests).
  std::shared_ptr<TFixture> fixture;
  // The sides as built (TTeam::CreateTeamSimple): squads, kits, formations, the side the user
  // controls (TTeam::controller) and his slot in it (TTeam::tamsenselno).
  std::shared_ptr<TTeam> home, away;
  // The nation whose climate brings the weather: kWeatherAtHomeGround takes the home side's
  // ground, or the nation hosting the competition's final; a drill names its club's.
  static constexpr int kWeatherAtHomeGround = -1;
  int weathernation = kWeatherAtHomeGround;
  bool crowd = true;  // fans in the stands and managers on the touchline (a drill has none)
  // Whether the instant replay can be asked for, so that every step is recorded for it. A run
  // that nobody watches or steers (a headless career's matches) has no use for the recording:
  // it plays the same match without it, and no replay starts.
  bool replay = true;
  // The caller's end callback: called once, as the very last thing of the match.
  void (*onend)() = nullptr;
  // The career's player at kick-off (a blank one without a career): whether he starts on the
  // bench, the day when there is no fixture.
  TMatchUser user;
};

// A set-up of a match between two built sides, with the career's player as he is now.
TMatchSetup KickOffSetup(const std::shared_ptr<TFixture>& fixture,
                         const std::shared_ptr<TTeam>& home, const std::shared_ptr<TTeam>& away,
                         void (*onend)());

// The career's side; null in a program without a career.
extern TMatchCareer* matchcareer;

// The player as the career has him now (a blank one without a career).
const TMatchUser& MatchUser();
// His energy now, MatchUser().energy without the rest of the record (0 without a career).
float MatchUserEnergy();
// The career's slot for the celebration photo (one of the match's own without a career).
Image& CelebrationPhoto();

}  // namespace kv
