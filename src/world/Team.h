// Nations and clubs: the shared team record, the two kinds of team, their tables and lookups,
// their sort orders and random picks, and the operations that keep them in shape as a whole.
#pragma once
#include <memory>
#include <vector>

#include "core/CountedInt.h"
#include "core/ObjectList.h"
#include "core/String.h"
#include "match/KitStrings.h"
#include "world/LineStream.h"

namespace kv {

struct TImage;
using Image = std::shared_ptr<TImage>;
struct TFixture;
using FixtureList = ObjectList<TFixture>;

// The sort keys the Compare functions read; SortListBy sets them.
extern int teamsortmode;
extern int nationsortmode;
extern int clubsortmode;

struct TBase_Team : TObject {
  TBase_Team();

  int randno = 0;  // shuffling key, RandomInt(1, 9999) at creation
  int id = 0;
  String name;
  String shortname;
  String tla;
  String labelname;       // what lists show (see the readers)
  String labelshortname;
  int strength = 0;
  int rivalid1 = 0, rivalid2 = 0, rivalid3 = 0;
  String stadiumname;
  int stadiumcapacity = 0;
  float stadiumlongitude = 0;
  float stadiumlatitude = 0;
  KitStrings kitcolsHome, kitcolsAway, kitcolsThird, kitcolsKeeper;
  int formation = 0;
  Image imgFlag;       // nations only
  Image imgFlagSmall;  // the flag at 42x30

  // By teamsortmode: 1 id, 2 labelname, 5 randno, 11 strength; then creation order.
  int Compare(const TBase_Team& other) const;

  // This team's fixtures of the season over the competitions of its kind (locale -1: any;
  // year 0: any), sorted by date. A new list each time.
  virtual std::shared_ptr<FixtureList> GetFixtureList(int locale, int year) = 0;
  // The first unplayed fixture of that year whose two sides are known; null when none.
  std::shared_ptr<TFixture> GetNextFixture(int year);
  // The rows of this team's fixture list (TFixture::GetStringArrayForTeamId), over the
  // competitions of that locale (-1 any); fixtures too far ahead are left out.
  std::vector<std::vector<String>> GetStringArrayFixtureList(int locale);
  // A computer manager's answer to bad form: after a defeat, a one-in-three chance of a new
  // formation when the last five fixtures earned less than 5 points. 1 when it changed.
  int CheckManagerChangeFormation();
  // The home kit's first shirt colour, the second when the first is white; never black.
  String GetPrimaryColour() const;

  virtual ~TBase_Team() = default;
};

struct TNation : TBase_Team {
  String nationality;
  int continent = 0;
  int climate = 0;
  int primaryskin = 0;
  int secondaryskin = 0;

  static std::shared_ptr<ObjectList<TNation>> list;

  // By nationsortmode (1, 2, 5, 11 as for teams; 15 stronger first with noise), then id,
  // then the team order.
  int Compare(const TNation& other) const;
  std::shared_ptr<FixtureList> GetFixtureList(int locale, int year) override;

  static std::shared_ptr<TNation> New();
  static int CreateNation(String row);
  static int LoadData(LineStream stream);
  static int WriteData(TLineStream& stream);
  static int WriteDataMobile(TLineStream& stream);
  static int SaveMaster(int ask, int mobile);
  static std::shared_ptr<TNation> SelectById(int id);
  static std::shared_ptr<TNation> SelectByTLA(const String& tla);
  static std::shared_ptr<TNation> SelectRandomNation(int minstrength);
  static std::shared_ptr<ObjectList<TNation>> SelectListByStartLetter(const String& letter);
  static std::shared_ptr<ObjectList<TNation>> SelectListByContinent(int continent);
  static int ReorderNations();
  // Turns the first frame of a flag into a button face in place; save also writes it as PNG.
  static int ButtonizeFlag(const Image& image, int save);
  // The end of CreateNation: this nation's flag (or the shared default) and its small copy.
  void LoadFlag();
  int HasLeagues() const;
  static int SortListBy(int mode, int ascending);

  // The shared flag of nations without their own, loaded and given its button face once.
  static Image defaultflag;
  static bool defaultflagloaded;
};

struct TClub : TBase_Team {
  String nickname;
  // Counted: the clubs of each nation, league and continental competition are indexed.
  CountedInt<struct TClubNation> nationid = 0;
  CountedInt<struct TClubLeague> leagueid = 0;
  CountedInt<struct TClubContinentalPlace> continentalcompid = 0;
  int bteamofid = 0;

  static std::shared_ptr<ObjectList<TClub>> list;

  // By clubsortmode (1, 2, 5, 11; 20 nation then name; 21 league; 33 capacity; 34 league
  // status then stronger first; 35 strength with the home-country bonus), then id, then the
  // team order.
  int Compare(const TClub& other) const;
  std::shared_ptr<FixtureList> GetFixtureList(int locale, int year) override;
  int Destroy();

  static std::shared_ptr<TClub> New();
  static int CreateClub(String row);
  // A new club whose id is one above the highest (counted from 1, so an empty list gives 2).
  static std::shared_ptr<TClub> NewClub();
  static int LoadData(LineStream stream);
  static int WriteData(TLineStream& stream);
  static int WriteDataMobile(TLineStream& stream);
  static int SaveMaster(int ask, int mobile);
  static std::shared_ptr<TClub> SelectById(int id);
  static std::shared_ptr<TClub> SelectRandomClub(int leagueid);
  int GetActualLeagueId() const;
  static std::shared_ptr<ObjectList<TClub>> SelectListByLeagueId(int leagueid);
  static std::shared_ptr<ObjectList<TClub>> SelectListByNationId(int nationid);
  // The clubs placed in that continental competition, in list order.
  static std::shared_ptr<ObjectList<TClub>> SelectListByContinentalCompId(int compid);
  static int CountTeamsInDivision(int leagueid);
  static int CountTeamsInContinentalComps(int leagueid);
  static int CountTeamsNotInContinentalComps(int leagueid);
  int CountFixturesRemaining();
  // The 17 texts of the editor's club table.
  std::vector<String> GetStringArray() const;
  static int ReorderClubs();
  static int AverageOutStrengthAll();
  static int CheckStadiumSizeAll();
  static int SortListBy(int mode, int ascending);
};

inline auto& nationlist = TNation::list;
inline auto& clublist = TClub::list;

// Empties the team lists, the sort modes and the shared default flag (tests).
void ResetTeams();

}  // namespace kv
