// The career of the user's player: the one place the match, the world and the front end read
// career facts from (the date, the user's club, his skills, his relations, his progress). One
// profile exists from start-up to the end of the run, so readers never check for none; a new or
// loaded career fills it in place of the fresh one.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "career/StatsTeam.h"
#include "core/ObjectList.h"
#include "core/Stream.h"
#include "core/String.h"
#include "match/Kit.h"
#include "platform/Image.h"
#include "world/Calendar.h"
#include "world/LineStream.h"

namespace kv {

struct TFormation;
struct THorse;

struct TBase_Team;
struct TClub;
struct TNation;
struct TFixture;
struct TCompetition;

// The career of the user's player, with the values a new career starts from.
// Kinds of career statistic that TProfile::GetStat sums over the season records (and
// GetStringStat shows).
enum TCareerStat : int {
  kCareerDistance = 1,
  kCareerShots = 2,
  kCareerPasses = 3,
  kCareerAssists = 4,
  kCareerGoals = 5,
  kCareerHeaders = 6,
  kCareerYellows = 9,
  kCareerReds = 10,
  kCareerFouls = 11,
  kCareerAppearances = 12,
  kCareerSubs = 13,
  kCareerHatTricks = 14,
  kCareerManOfTheMatch = 15,
  kCareerForm = 16,           // GetStringStat only: the last ratings as text
  kCareerTackles = 17,
  kCareerAverageRating = 18,
};

// The selection for the next match that TProfile::UpdateSelectedForMatch decides
// (selectedformatch): above 0 picked, below 0 left out and why.
enum TSelection : int {
  kSelectionNone = 0,          // not decided yet
  kSelectedFirstTeam = 1,
  kSelectedSubstitute = 2,     // poor form or too little experience
  kSelectedSubTired = 3,       // on the bench through tiredness
  kNotPickedForm = -1,
  kNotPickedClubLevel = -2,    // his club is not in a top division (international match)
  kNotPickedExperience = -3,   // too few appearances (international match)
  kNotPickedBoss = -4,
  kNotPickedInjured = -5,
  kNotPickedBanned = -6,
  kNotPickedTired = -7,
};

// A meeting or an outing takes this much energy out of him.
inline constexpr float kOutingEnergy = 20.0f;

// Where a match is played and where the visitors come from (the home ground, the host's
// ground of a final or a tournament), as the match day's road chooses it.
struct TMatchVenue {
  String owner, name;
  int capacity = 0;
  float longitude = 0, latitude = 0;
  // The visitors' home ground; the venue itself at a neutral ground.
  float fromlongitude = 0, fromlatitude = 0;
  bool operator==(const TMatchVenue&) const = default;
};

// The kit bag's purchases before a match (TProfile::BuyKitBag).
enum TKitBagItem : int { kKitDrugs = 1, kKitBooze, kKitShinPads, kKitNRG, kKitPainKillers };
inline constexpr int kDrugsPrice = 1000, kBoozePrice = 100, kShinPadsPrice = 500, kNRGPrice = 250,
                     kInjuryPrice = 5000;

struct TProfile {
  int gNetStatus = 2;   // opaque; not saved
  String saveversion;   // the first line of the save that was loaded
  TMyDate date = [] {   // a fresh career starts on day 1 of year 1
    TMyDate d;
    d.sdate = 1;
    return d;
  }();
  String name;          // as entered, then followed by a marker "#" or "@" once saved
  String dbName = u"#";  // not saved
  int nationid = 62, clubid = 0;
  TPlayerColours playercols;
  int bank = 0;
  int tamsenselno = 9;
  // His natural line of a formation: 1 defence, 2 defensive midfield, 3 midfield, 4 attacking
  // midfield, 5 attack (a new player picks 1, 3 or 5); 0 not chosen.
  int position = 0;
  int side = 0;      // 0 left, 1 centre, 2 right
  int internationalselno = 9;
  int retired = 0;
  std::shared_ptr<ObjectList<TStats_Team>> careerstats = std::make_shared<ObjectList<TStats_Team>>();
  String newsheadline;
  int newsrating = 0, newsmotm = 0;
  String webheadline, bossreport, physioreport, coachreport;
  int coachrep_boss = 0, coachrep_team = 0, coachrep_fans = 0, coachrep_sponsors = 0, coachrep_fame = 0;
  int contractexpires = 0;  // day number
  int contractwage = 0;     // 0 before the first contract (the club trial)
  int contractgoalbonus = 0, contractassistbonus = 0, contractcleanbonus = 0;
  int lastweeksgoalbonus = 0, lastweeksassistbonus = 0, lastweekscleanbonus = 0;
  int thisweeksgoalbonus = 0, thisweeksassistbonus = 0, thisweekscleanbonus = 0;
  int lastweeksshirtsales = 0;
  // The seven trainable skills, sealed by skillshash.
  int pace = 0, shooting = 0, passing = 0, tackling = 0, heading = 0, dribbling = 0, flair = 0;
  int interviewskill = 0;
  // The ten derived ratings.
  int crossing = 0, freekicks = 0, corners = 0, positioning = 0, shortpassing = 0, longpassing = 0,
      aggression = 0, longshots = 0, finishing = 0, penalties = 0;
  std::array<int, 10> boots{};     // per model 1..10 at index model - 1: matches of wear left
  std::array<int, 10> items{};     // owned per shop item
  std::array<int, 10> vehicles{};  // owned per vehicle
  std::array<int, 10> property{};  // owned per property; property 5 is the stable
  std::array<int, 9> sponsor_amount{};   // per sponsor slot 1..9; 0 = free (slot 1: boots)
  std::array<int, 9> sponsor_expires{};  // day numbers
  int relationboss = 50, relationteam = 50, relationfans = 50, relationfriends = 50;
  int relationgirlfriend = 0, relationsponsors = 0, relationfame = 0;
  int captain = 0;
  int girlscandalrating = 0;
  int lastspendtimefriends = 0, lastspendtimegirlfriend = 0;
  int playbuttontype = 1;
  int transferlisted = 0;
  int desiredcontinentid = 0, desirednationid = 0, desiredleagueid = 0, desiredclubid = 0;
  int onloanfrom = 0, loanexpires = 0;
  int oldbossrel = 0, oldteamrel = 0, oldfansrel = 0;
  float energy = 0;
  int NRG = 0, booze = 0, drugs = 0;
  int gambling = 0;
  int injury = 0;
  int freetime = 0;
  int takenpainkillers = 0;
  int shinpads = 0;
  int boughtmusic = 0, boughtgame = 0, boughtfilm = 0;
  int currentyellowsclub = 0, currentyellowscontinent = 0, currentyellowsinternational = 0;
  int banclub = 0, bancontinent = 0, baninternational = 0;
  std::array<int, 5> interestedclubs{};
  int lasttransferdate = 0;
  String skillshash;
  String passhash, premiumhash;
  String lastconnecthash = u"5e0c7a19b3f2d84a6c1e9b07d3f5a2c48";
  std::array<int, 100> achievements{};  // per id 1..100: the day it was unlocked, 0 locked
  std::shared_ptr<ObjectList<THistory>> history = std::make_shared<ObjectList<THistory>>();
  int tipcount = 0;                 // the last loading tip shown, 1..50
  std::array<int, 30> helppages{};  // per screen with a tutorial: 1 once it was shown
  std::shared_ptr<TNation> mynation;
  std::shared_ptr<TClub> myclub;
  std::shared_ptr<TFixture> mylastfixture;
  // The match day's working values; not saved.
  TSelection selectedformatch = kSelectionNone;
  int matchskipped = 0, interviewchance = 0, formationchanged = 0;
  int matchesleft = 0, matcheswait = 0, timecheck = 0;
  int temp_crossing = 0, temp_freekicks = 0, temp_corners = 0, temp_positioning = 0,
      temp_shortpassing = 0, temp_longpassing = 0, temp_aggression = 0, temp_longshots = 0,
      temp_finishing = 0, temp_penalties = 0;
  int prematchsaved = 0;

  // ---- A new career ----
  // Loads the master world data (achievements, world, horses) with the loading screen. Returns 0.
  static void SetUp();
  // The first contract's accept callback: starts the career of currentprofile.
  static void StartNewGame();
  // The fixtures of the first season, the save name, the first save, the game menu.
  void StartCareer();
  // The four club records (levels 0..3) of this year, and the international one.
  void CreateNewClubStats(int clubid);
  void CreateNewInternationalStats();

  // ---- The save (ProfileSave.cpp) ----
  void SaveProfile(TLineStream& stream) const;
  void LoadProfile(const LineStream& stream);
  // 1 when the career was loaded, 0 when it was not (reported, or its backup offered and
  // declined; a backup taken replaces the save and is loaded).
  static int LoadSavedGame(const String& filename);
  // The career saved under its name, or under newname (a save-as); a write that fails is told
  // with the text of failtext ($filename replaced) and leaves the save that was there. True when
  // the career is on the disk.
  bool SaveGame(const String& newname, const char16_t* failtext = u"CMESSAGE_GAMENOTSAVED");
  // The match day's save under the career's name, before the match and after it; written only
  // when the screens keep such saves (TCareerUi::KeepsMatchDaySaves), else built all the same
  // and left, so that its loading bar paces the clock as a written one does.
  void SaveMatchDay();
  // The save's payload (the profile and every section, in order) for the career in memory.
  static std::vector<uint8_t> SavePayload();
  // The career written to, or read from, a save archive at a full path: 1 when it was.
  static int WriteSaveFile(const String& path);
  static int LoadSaveFile(const String& path);
  // tell: a save past the readers' limits is reported (else only refused).
  static int LoadSaveEntry(const StreamPtr& entry, bool tell = true);
  // Recomputes the skills digest; a mismatch resets the seven skills to 1 (with a message).
  void CheckSkillHash();
  // The digest of the current seven trainable skills.
  String GetSkillHash() const;
  // The only ways the game changes a trainable skill (1 pace, 2 dribbling, 3 tackling, 4 passing,
  // 5 heading, 6 shooting, 7 flair): all seven are kept within 0..100 and sealed again.
  void UpdateAbility(int skill, int change);
  void SetAbility(int skill, int value);
  // Saves of version 1.10 carried competitions that never existed.
  static int DeleteCorruptKoreanData();

  // ---- Achievements (Achievement.cpp) ----
  int GetAchievements() const;
  void CheckAchievement(int id);
  int CheckPurchaseAchievements();

  // ---- Small queries ----
  int GetAge() const { return date.GetYear() + 15; }
  float GetFame() const { return float(relationfame); }
  int GetHappiness() const {
    return int(GetFame() + float(relationboss + relationteam + relationfans + relationfriends +
                                 2 * relationgirlfriend + relationsponsors)) / 8;
  }

  // ---- Skills, ratings, value and status (Abilities.cpp) ----
  // The whole-number mean of the seven trainable skills.
  int GetSkillRating() const;
  // The ceiling that age puts on pace.
  int GetPaceCap() const;
  // One match of wear off every pair of boots and the shin pads.
  void WearBoots();
  // New boots of model 1..10 (five matches), the old ones thrown away.
  void BuyBoots(int model);
  // The match's pending rating changes applied, and shown as alerts beforehand.
  void UpdateMyRatings();
  void ShowRatingChanges();
  // Takes skill points away at random count times; the upper-case names of the skills hit.
  String LoseRandomSkillPoint(int count);
  // The market value in dollars, at least 100.
  int GetValue() const;
  // A raw value cut down to the steps the value is shown in (100 at least).
  static int CutValue(float v);
  float GetStatus() const;
  // GetStat as text: decimals cut, else thousands; kind 16 the form text.
  String GetStringStat(int kind, int level, int team, int year, int decimals) const;
  // This season's record of the level (level 4 made when missing).
  std::shared_ptr<TStats_Team> GetCurrentStats(int level);
  float GetAverageForm(int level, int team, int unused) const;
  int GetLastMatchRating(int level) const;

  // ---- Money (Money.cpp) ----
  // Every payment and receipt: a payment larger than the bank is refused (0) and changes nothing.
  int UpdateBank(int amount);
  // Casino and stable stakes.
  int Bet(int stake);
  // The weekly settlement, on Mondays.
  void UpdateFinances();
  int GetSponsorshipAmount() const;
  int GetTotalSponsorship() const;
  int GotSponsor() const;
  void CheckSponsorExpiry();
  int OfferSponsorship(int kind);
  int GetRentCosts() const;
  int GetPropertyCosts() const;
  int GetVehicleCosts() const;
  int GetLastWeeksShirtSales() const;
  // The share (0..100) of the 30 kinds of possession he owns.
  int GetLifestyle() const;
  int GetPropertyCount() const;
  int GetStableSize() const;
  std::vector<String> GetStringArraySponsor(int kind) const;
  std::vector<String> GetStringArrayItemsOwned(int model) const;
  std::vector<String> GetStringArrayVehiclesOwned(int model) const;
  std::vector<String> GetStringArrayPropertyOwned(int model) const;
  void SellItemByName(const String& name);
  // The shop's goods: a property (kind 0), vehicle (1) or item (2) of number 1..10, asked first
  // with its price and the energy an afternoon's shopping costs; paid, one more owned and the
  // purchase's achievements checked. 1 when bought.
  int BuyShopGoods(int kind, int n);
  // The boot shop's boots of model 1..10: paid after asking (free, with a word, while a sponsor
  // gives them), worn from now on in place of any other pair, with their achievement. 1 when
  // bought, 0 when refused (the money short, the new pair owned already), -1 when he said no.
  int BuyBootsFromShop(int n);
  // The stable, each asked first with its price: a horse bought while the stable has room (a
  // horse must be chosen), sold (it is never for sale again), or treated back to full health
  // at 1,000 a point it lacks. 1 when done. The purchase's achievement is CheckAchievement(82).
  int BuyHorse(THorse* horse);
  int SellHorse(THorse& horse);
  int TreatHorse(THorse& horse);
  // His horse for the stable's next race: refused with a word when it is ill (health under 70)
  // or tired (energy under 10), else asked first. 1 when he said yes.
  int AskToRaceHorse(const THorse& horse);
  // His horse put in the race's field with the next number and the odds drawn again; in a full
  // field (six) the last runner stands down for it and it takes that number. A horse already in
  // the field keeps its number.
  void EnterHorseInRace(const std::shared_ptr<THorse>& horse);
  // A race's pay-outs in the order the field finished: the bet on the winner (the runner's
  // number backed, 0 for none) paid at its price, then each placed horse's prize (50,000, 25,000,
  // 10,000) counted on its record and, for his own horse, paid to him with a word.
  void SettleRace(const std::vector<std::shared_ptr<THorse>>& finish, int backed, int stake);

  // ---- Relationships, energy and health (Relationships.cpp, Health.cpp) ----
  // Kinds 1 boss .. 7 fame; the change made (0 when nothing could change).
  int UpdateRelationship(int kind, int change);
  void UpdateEnergy(float change);
  // The team's night at the casino (0) or the races with friends (1): refused when he is too
  // tired, asked first, then the relationship, the energy and the place. 1 when he went.
  int GoOnOuting(int racing);
  // A meeting asked for with the boss (1), the team (2), the fans (3), his friends (4), his
  // girlfriend (5) or the sponsors (6): whether it can be had (the pairs game is then played for
  // it), or the message of why not, said here. Time with friends or the girlfriend counts as
  // spent even when the meeting is refused.
  int CanMeet(int kind);
  // The girlfriend left, once he says so: the press's news of it (empty when there was none to
  // leave or he thought better of it).
  String LeaveGirlfriend();
  // A dilemma between two relationships (kinds as UpdateRelationship's): the one he chose gains
  // 10, the other loses 10; time given to friends or the girlfriend counts as spent with them.
  void SettleDilemma(int kind1, int kind2, bool firstchosen);
  // A press interview: his skill at them is at least 3 when one starts; a good answer pleases
  // the press and makes him better at them, a poor one lets the press down.
  void StartInterview();
  void InterviewAnswered(bool success);
  // After every match, played or skipped.
  void UpdateHealth();
  void DoInjury();

  // ---- Incidents and news (Incidents.cpp, News.cpp) ----
  void RandomIncident();
  // The placeholders of a news or message text filled; either team may be none.
  String DoNews(const String& text, const TBase_Team* team, const TBase_Team* opposing, int years,
                int num) const;
  // The same news kept for later (see core/KeptText.h): the language table's text of key, read
  // in the language of the moment it is shown, with the names and figures of now.
  String KeepNews(StringView key, const TBase_Team* team, const TBase_Team* opposing, int years, int num) const;

  // ---- Loans and contract timing (Loans.cpp) ----
  void GoOnLoan(int loanclubid);
  void CancelLoan();
  void CheckLoanEnd();
  // The contract's requests. A transfer request, asked first: listed, the boss let down and the
  // press told (and when the window is shut, told when it opens); while listed, a request to come
  // off the list, granted by a boss who is pleased enough with him. A loan request: granted
  // unless he plays well enough for a pleased boss or too little of his contract is left; while
  // loan-listed, taken back; while on loan, the loan cancelled once he says so. Each answers
  // 1 when the contract changed. The renewal's refusal: the text's key of why his club will not
  // talk about a new contract now, or none.
  int RequestTransfer();
  int RequestLoan();
  const char16_t* RenewalRefusal() const;
  // The wished next club: a continent, then a nation in it, a league in that, a club in that
  // (0 for any); each is kept only under the one above it. He can wish only while listed for a
  // transfer or a loan (MoveWishLocked otherwise: not listed, or away on loan).
  void SetDesiredMove(int continent, int nation, int league, int club);
  void ClearDesiredMove() { SetDesiredMove(0, 0, 0, 0); }
  bool MoveWishLocked() const { return transferlisted == 0 || transferlisted == 4; }
  int TooSoonSinceLastContract() const;
  String GetStringContractExpires() const;

  // The records of careerstats of that level; team (not for level 4) and year 0 match any.
  std::shared_ptr<ObjectList<TStats_Team>> GetStats(int level, int team, int year) const;
  // One counter summed over GetStats (12 appearances, 5 goals ...; 18 the average rating).
  float GetStat(int kind, int level, int team, int year) const;

  // ---- The day loop and the match day (DayLoop.cpp) ----
  // Advances date one day at a time to target, or beyond it to the next day that played a
  // fixture concerning the user, or to the turn of the year; always at least one day. Returns 0.
  void Play(int target);
  // The next unplayed fixture of his club (his parent club once a loan has run out) or nation,
  // of that year (0 any); the club's on a tie. Null when none.
  std::shared_ptr<TFixture> GetNextFixture(int year);
  // The other side of the next fixture, or null; home 1 when his side is at home, international
  // 1 for a national-team fixture.
  std::shared_ptr<TBase_Team> GetNextOpponent(int& home, int& international);
  // The match road of the next fixture, or with skip 1 the skipped match at once.
  void PlayNextFixture(int skip);
  // After the user's match or a skipped one (works on currentprofile).
  static void FixturePlayed();
  // The selection for the next fixture (1 starts, 2 and 3 substitute, -1..-7 not picked) from
  // the energy he will have at kick-off.
  void UpdateSelectedForMatch(float matchenergy);
  // The Play button pressed in the game menu: the step playbuttontype names (the reports, the
  // web page, an incident, the match day or the newspaper), opened through TCareerUi; on a match
  // day the season's end (the review, or first a fixture still to be played elsewhere this
  // season) or the world map. A retired player is told so and nothing changes.
  void PressPlay();
  // The earliest unplayed fixture before seasonstart of a competition still under way that
  // matters to the user (his nation's continental one, his club's continent's, any world one);
  // its day, or 0, with compid its competition.
  int SeasonLeftover(int seasonstart, int& compid) const;
  // What the season review records of the season just over, with the user's league (none
  // without a club): the place in it, the awards and the season's achievements; the news of the
  // last award, or empty.
  String ReviewSeason(const std::shared_ptr<TCompetition>& league);
  // The season review's Play: the retirement after the twentieth season, else the new season
  // (the competitions, fresh statistics, energy and cards, the messages of the years).
  void StartNewSeason();
  // The developer's jump: the day loop played to the first day of that week of this year.
  void PlayToWeek(int week);

  // ---- The match day's road (MatchDay.cpp) ----
  // The world map: the selection on today's energy, where the next match is played, what the
  // journey costs, and the day's one save before the match. False when there is nothing to
  // travel to.
  bool EnterMatchDay();
  // The match day's one save before the match (prematchsaved, cleared after the match).
  void SaveBeforeMatch();
  // Where fixture f is played (its competition c, the home and away sides).
  TMatchVenue ChooseVenue(const TFixture& f, TCompetition& c, const TBase_Team& home,
                          const TBase_Team& away) const;
  // The energy the journey to the venue costs (careerglobals.traveltiredness, 0..50), less what
  // the pastimes bought take away; the band's text key ("time_None" .. "time_VeryLong"), kept
  // as careerglobals.travelband.
  // The match's competition is the next fixture's unless given.
  const char16_t* UpdateTravelTiredness(const TCompetition* competition = nullptr);
  // A pastime for the journey (0 game, 1 music, 2 film): refused when the journey costs nothing,
  // when he has not the shop's item or the money; 1 when bought.
  int BuyPastime(int pastime);
  // The match preparation: the energy at kick-off (today's less the journey, with the energy
  // drink's boost; careerglobals.matchenergy) and the selection made on it.
  float PrepareMatchEnergy();
  // Whether the kit bag offers the item now (its button is pressed only then).
  int CanBuyKitBag(int item) const;
  // A purchase from the kit bag (TKitBagItem): the money, the question, the payment, the effect,
  // the preparation made again and the purchase's achievement. 1 when bought (the screen shows
  // the preparation again then).
  int BuyKitBag(int item);
  // Skipping the next match: picked, the week's wage is forfeited and his club (or nation), its
  // fans and the press are let down; left out as too tired, staying away costs goodwill. Then
  // the skipped match's day is played.
  void SkipMatch();
  // The kick-off: he takes the energy the preparation gave him onto the pitch.
  void KickOff();
  // Before kick-off the managers answer a run of poor results with a new formation; his own
  // club's boss's change is told on the formation board and blocks his own change this match.
  void ManagersPickFormations(TBase_Team& home, TBase_Team& away, int level);
  // The formation board. The boss's own change before kick-off is told once. A captain asks to
  // change the formation: refused under the difficulty's bar of the boss's relationship, and
  // after the boss's own change (asking again then costs the boss's goodwill once, later asks
  // are ignored); 1 when he may choose it.
  void TellBossFormationChange();
  int AskFormationChange();
  // His place in the match's side: the slot (the national team's or his club's) and, for his
  // club, the line and side that slot plays in the formation. True when the slot changed.
  bool TakeMatchSlot(int slot, bool national, const TFormation* formation);
  // A new slot asked of the boss, on the formation's line: nullptr when granted, else the
  // refusal's text key (the boss's relationship by difficulty; another line only for a player
  // whose best skill suits it or who is good at it anyway).
  const char16_t* PositionRefusal(int line) const;
  // The dressing room's verdict on the captaincy before kick-off: won by a first-team club player
  // liked by all, lost when the boss, fans or team turn against him (or he is listed).
  void ReviewCaptaincy(bool national);
  // The formation his side plays this match stays his club's (or nation's) for its later ones.
  void KeepFormation(int tacticid, bool national);
  // The Play button moves on to its next step that has something to show.
  void NextPlayButton();
  // The reports' pages as they are read in turn. The physio's: his report, taken off the
  // profile. The manager's: his report with the coach's note and the relationship figures of
  // the match (taken and reset, with what reading them does: a failed test for drugs costs his
  // friends, a player out of the headlines is forgotten), or, with no manager's report, the
  // coach's note alone with no figures.
  struct TBossReport {
    String text;
    bool figures = false;
    int boss = 0, team = 0, fans = 0, sponsors = 0, fame = 0;
  };
  String TakePhysioReport();
  TBossReport TakeBossReport();
  // The Play button's reading steps, once read and left: what the reports (the physio's page,
  // then the manager's when he has one; with no physio's report, the manager's page at once), the
  // web page or the newspaper showed is cleared (so the step stays away until there is news
  // again) and the button moves on. The newspaper, opened, counts his man-of-the-match awards.
  void ReportsRead();
  void WebPageRead();
  void NewspaperOpened();
  void NewspaperRead();
  // The Play button's icon for the step. Returns 0.
  void SetPlayButtonIcon();
  // Whether a changed club competition concerns the user: with a club, the continental ones and
  // those of his club's nation; without one, none (the national-team ones always do).
  int ConcernsUser(const TCompetition& competition) const;
  // name without its marker: before the last "#", else before the last "@".
  String GetOriginalName() const;
  // name with every "@" and "#" removed.
  String GetHashtaglessName() const;
  // The next loading tip ("CTIP_n", back to 1 after 50 or at the first missing one).
  String GetNewTip();
  String GetCurrentTip();
  void ResetTutorial(int value) { helppages.fill(value); }
  // A screen's tutorial was shown: it is not shown again on this career.
  void MarkTutorialSeen(int page) { helppages[size_t(page)] = 1; }

  // A fresh profile in place of the current one (start-up, leaving a career, tests).
  static void ResetCurrent();
};

// Entertainment for the journey to a match: the shop item it needs, its price, the tiredness
// it takes away, the profile's flag that keeps it bought until the match is over, and the
// message when he has not the item.
struct TPastime {
  int item;
  int price;
  int relief;
  int TProfile::*bought;
  const char16_t* missing;
};
inline constexpr TPastime kPastimes[3] = {
    {2, 100, 5, &TProfile::boughtgame, u"CMESSAGE_CANNOTBUYGAME"},
    {3, 250, 10, &TProfile::boughtmusic, u"CMESSAGE_CANNOTBUYMUSIC"},
    {4, 500, 15, &TProfile::boughtfilm, u"CMESSAGE_CANNOTBUYFILM"},
};

// The version every save is written with (its first line is "#VERSION:" and this).
inline constexpr char16_t gameversion[] = u"1.15";

// Never empty: a fresh profile from start-up; ResetCurrent puts a fresh one back.
extern std::shared_ptr<TProfile> currentprofile;
// What a career holds beside its profile: one object, so that ResetCareer brings every field
// back with one assignment. Every use names it (`careerglobals.savefilename`).
struct TCareerState {
  // The career player's goal celebration as the match photographed it, for the newspaper;
  // empty until the match grabs one (once per match).
  Image imgCelebrationPhoto;
  // The career's save file in Save/, with ".sav"; empty before a career was saved.
  String savefilename;
  // Matches played on the easy and the hard difficulty, carried in the save.
  int easymatches = 0, hardmatches = 0;
  // The kind (1..6) of the last random incident drawn, so that none comes twice in a row; 0
  // at start.
  int lastincident = 0;
  // The match day's road, carried from the world map to the kick-off: the venue, the energy
  // the journey costs (0..50) and the energy he takes onto the pitch.
  TMatchVenue venue;
  int traveltiredness = 0;
  // The journey's length as the travel panel names it ("time_None" .. "time_VeryLong").
  const char16_t* travelband = u"time_None";
  float matchenergy = 0;

  bool operator==(const TCareerState&) const = default;
};
extern TCareerState careerglobals;

// Everything a career holds in memory back to a fresh start: the profile, the save name, the
// difficulty counts, the achievement catalogue, the open offers and the horses (tests, leaving
// a career).
void ResetCareer();

}  // namespace kv
