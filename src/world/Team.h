// Nations and clubs: the shared team record, the two kinds of team, their tables and lookups,
// their sort orders and random picks, and the operations that keep them in shape as a whole.
#pragma once
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/CountedInt.h"
#include "core/IdIndex.h"
#include "core/ObjectList.h"
#include "core/String.h"
#include "world/KitStrings.h"
#include "world/LineStream.h"

namespace kv {

struct TImage;
using Image = std::shared_ptr<TImage>;
struct TFixture;
using FixtureList = ObjectList<TFixture>;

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
  int formation = 0;  // the tactic preset the match plays
  // A random preset 1..11, for teams whose table value is not a valid formation.
  static int PickRandomFormation();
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
  static void CreateNation(String row);
  static int LoadData(LineStream stream);
  static void WriteData(TLineStream& stream);
  static void WriteDataMobile(TLineStream& stream);
  static void SaveMaster(int ask, int mobile);
  static std::shared_ptr<TNation> SelectById(int id);
  static std::shared_ptr<TNation> SelectByTLA(const String& tla);
  static std::shared_ptr<TNation> SelectRandomNation(int minstrength);
  static std::shared_ptr<ObjectList<TNation>> SelectListByStartLetter(const String& letter);
  static std::shared_ptr<ObjectList<TNation>> SelectListByContinent(int continent);
  static void ReorderNations();
  // Turns the first frame of a flag into a button face in place; save also writes it as PNG.
  static void ButtonizeFlag(const Image& image, int save);
  // The end of CreateNation: this nation's flag (or the shared default) and its small copy.
  void LoadFlag();
  int HasLeagues() const;
  static void SortListBy(int mode, int ascending);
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
  void Destroy();

  static std::shared_ptr<TClub> New();
  static void CreateClub(String row);
  // A new club whose id is one above the highest (counted from 1, so an empty list gives 2).
  static std::shared_ptr<TClub> NewClub();
  static int LoadData(LineStream stream);
  static void WriteData(TLineStream& stream);
  static void WriteDataMobile(TLineStream& stream);
  static void SaveMaster(int ask, int mobile);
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
  static void ReorderClubs();
  static void AverageOutStrengthAll();
  static void CheckStadiumSizeAll();
  static void SortListBy(int mode, int ascending);
};

inline auto& nationlist = TNation::list;
inline auto& clublist = TClub::list;

// The clubs of each league (or nation, or continental competition) by list position, grouped by
// the club field Member. Built again when clubs come, go or move (the list's order revision); a
// club whose field changed in place is moved to its new group from the field's own note of the
// change.
template <auto Member>
class TClubGroups {
 public:
  using Field = std::remove_cvref_t<decltype(std::declval<TClub&>().*Member)>;
  using Group = std::vector<size_t>;  // positions in the club list, ascending

  const Group& Of(int key) {
    const auto& list = TClub::list;
    if (!list) return None();
    const bool complete = Field::TakeChanged(changed_);
    if (list_.lock() != list || order_ != list->OrderRevision() || !complete) {
      Build(list);
    } else {
      for (const Field* f : changed_) {
        auto it = where_.find(f);
        if (it == where_.end()) continue;  // not a club of the list
        const size_t pos = it->second;
        const int now = *f;
        if (keys_[pos] == now) continue;
        Group& from = groups_[keys_[pos]];
        from.erase(std::lower_bound(from.begin(), from.end(), pos));
        Group& to = groups_[now];
        to.insert(std::lower_bound(to.begin(), to.end(), pos), pos);
        keys_[pos] = now;
      }
    }
    changed_.clear();
    auto it = groups_.find(key);
    return it == groups_.end() ? None() : it->second;
  }

  // The club at a position of a group (valid until the next look).
  TClub& At(size_t pos) const { return *clubs_[pos]; }

  std::shared_ptr<ObjectList<TClub>> ListOf(int key) {
    auto out = std::make_shared<ObjectList<TClub>>();
    for (size_t pos : Of(key)) out->AddLast(TClub::list->ValueAtIndex(pos));
    return out;
  }

  // Two groupings are the same when built from the same list at the same order with the same
  // keys: the rest follows from those (never built: no list).
  bool operator==(const TClubGroups& o) const {
    return !list_.owner_before(o.list_) && !o.list_.owner_before(list_) && order_ == o.order_ &&
           keys_ == o.keys_;
  }

 private:
  static const Group& None() {
    static const Group none;
    return none;
  }

  void Build(const std::shared_ptr<ObjectList<TClub>>& list) {
    groups_.clear();
    where_.clear();
    keys_.clear();
    clubs_.clear();
    size_t pos = 0;
    for (const auto& c : *list) {
      const Field& f = (*c).*Member;
      groups_[f].push_back(pos);
      where_[&f] = pos;
      keys_.push_back(f);
      clubs_.push_back(c.get());
      ++pos;
    }
    list_ = list;
    order_ = list->OrderRevision();
  }

  std::weak_ptr<const ObjectList<TClub>> list_;
  uint64_t order_ = 0;
  std::unordered_map<int, Group> groups_;
  std::unordered_map<const Field*, size_t> where_;
  std::vector<int> keys_;
  std::vector<TClub*> clubs_;  // the list holds them while its order revision stands
  std::vector<const Field*> changed_;
};

// What the nations and clubs share besides their lists: the sort keys the Compare functions read
// (SortListBy sets them), the lookups by id and by group that fixtures, tables and reports use
// all season long, and the shared flag of nations without their own, loaded and given its button
// face once. ResetTeams brings it all back; every use names it (`teamglobals.clubsortmode`).
struct TTeamState {
  int teamsortmode = 0;
  int nationsortmode = 0;
  int clubsortmode = 0;
  IdIndex<TNation> nationindex;
  IdIndex<TClub> clubindex;
  TClubGroups<&TClub::leagueid> clubsbyleague;
  TClubGroups<&TClub::nationid> clubsbynation;
  TClubGroups<&TClub::continentalcompid> clubsbycontinentalcomp;
  Image defaultflag, defaultflagsmall;
  bool defaultflagloaded = false;
  bool operator==(const TTeamState&) const = default;
};
extern TTeamState teamglobals;

// Empties the team lists and everything TTeamState holds (tests, a new world).
void ResetTeams();

}  // namespace kv
