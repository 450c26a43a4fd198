/*
 * Keeps the list of achievements and records when the player unlocks them. The state is split:
 * achievementglobals holds the catalogue with id, sort index and text, while the unlock day lives
 * in the profile's array at id - 1, where 0 means locked. LoadData fills both from a table and
 * WriteData puts them back in the same column order, so currentprofile has to exist before either
 * handles a row. CheckAchievement tests no condition itself; its callers decide that an
 * achievement is earned, and it stamps the day, shows the alert and informs Steam.
 */
#include "career/Achievement.h"

#include "career/Profile.h"
#include "core/Log.h"
#include "core/Text.h"
#include "match/Engine.h"
#include "ui/ScreenMessage.h"
#include "platform/Audio.h"
#include "platform/SteamShim.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/Media.h"
#include "ui/Music.h"
#include "ui/Screen.h"
#include "world/WorldTable.h"

namespace kv {

TAchievementState achievementglobals;

namespace {

// Guards each use of id - 1 as an index into the profile's 100 days.
bool ValidId(int id) { return id >= 1 && id <= 100; }

// New has already put the entry in the catalogue, so filling its fields is all that remains;
// adding it again would list it twice.
void AddEntry(int id, int index) {
  auto a = TAchievement::New();
  a->id = id;
  a->index = index;
  a->txt = GetLocalisedText(u"CACHIEVEMENT_" + IntToString(id));
}
}  // namespace

std::shared_ptr<TAchievement> TAchievement::New() {
  if (!achievementglobals.catalogue) achievementglobals.catalogue = std::make_shared<ObjectList<TAchievement>>();
  auto a = std::make_shared<TAchievement>();
  achievementglobals.catalogue->AddLast(a);
  return a;
}

std::string SteamAchievementName(int id) { return "ACHIEVEMENT_" + std::to_string(id); }

// Assigning a fresh state also clears starloaded, so the star icon is requested again at the next
// check.
void ResetAchievements() {
  achievementglobals = TAchievementState();
}

int TAchievement::Compare(const TAchievement& other) const {
  auto three = [](int a, int b) { return a < b ? -1 : a > b ? 1 : 0; };
  // The modes 1, 32 and 17 sort by id, by index and by unlock day. Ties that remain, and any other
  // mode, fall through to the base class comparison.
  switch (achievementglobals.achievementsortmode) {
    case 1:
      if (int c = three(id, other.id)) return c;
      break;
    case 32:
      if (int c = three(index, other.index)) return c;
      break;
    case 17: {
      // Locked entries (day 0) after every unlocked one.
      auto day = [](int i) {
        const int d = ValidId(i) ? currentprofile->achievements[size_t(i - 1)] : 0;
        return d == 0 ? 99999999 : d;
      };
      if (int c = three(day(id), day(other.id))) return c;
      if (int c = three(index, other.index)) return c;
      if (int c = three(id, other.id)) return c;
      break;
    }
    default:
      break;
  }
  return TObject::Compare(other);
}

// Rebuilds the catalogue from the given stream, or from the master table when the stream is null.
// Reading normally ends at the "//" line, and only there is a short catalogue topped up.
void TAchievement::LoadData(LineStream stream) {
  if (achievementglobals.catalogue) achievementglobals.catalogue->Clear();
  if (!stream) stream = OpenMasterTable(kAchievementsMaster);
  WriteLog(u"TAchievement.LoadData");
  stream->ReadLine();  // the header
  // An empty section (or one without a valid row) still leaves a list to walk.
  if (!achievementglobals.catalogue) achievementglobals.catalogue = std::make_shared<ObjectList<TAchievement>>();
  while (!stream->Eof()) {
    if (!TakeTableRow()) return;
    String line = stream->ReadLine();
    if (line == u"//") {
      const size_t n = achievementglobals.catalogue->Count();
      WriteLog(u"Achievements:" + IntToString(int64_t(n)));
      // A catalogue of fewer than 100 entries gets the first ten back.
      if (n < 100) {
        for (int id = 1; id <= 10; ++id) {
          bool found = false;
          for (const auto& a : *achievementglobals.catalogue) found = found || a->id == id;
          // A restored entry uses its id as sort index too, and its day in the profile is left
          // alone.
          if (!found) AddEntry(id, id);
        }
      }
      return;
    }
    // Each call takes one field off the front of the line, so the order of these calls is the
    // column order.
    const int id = PopFieldInt(line, u"\t");
    // Ids outside 1..100 have no place in the profile: such a row is dropped.
    if (!ValidId(id)) continue;
    const int index = PopFieldInt(line, u"\t");
    AddEntry(id, index);
    // A row with only id and index keeps the day the profile already has; a third column
    // overwrites it, even with 0.
    if (!line.empty()) currentprofile->achievements[size_t(id - 1)] = PopFieldInt(line, u"\t");
  }
  if (!achievementglobals.catalogue) achievementglobals.catalogue = std::make_shared<ObjectList<TAchievement>>();
}

void TAchievement::WriteData(TLineStream& stream) {
  stream.WriteLine(HeaderLine({"id", "sortindex", "date"}));
  if (achievementglobals.catalogue) {
    for (const auto& a : *achievementglobals.catalogue) {
      if (a->id <= 0) continue;
      const int day = ValidId(a->id) ? currentprofile->achievements[size_t(a->id - 1)] : 0;
      stream.WriteLine(IntToString(a->id) + u"\t" + IntToString(a->index) + u"\t" + IntToString(day));
    }
  }
  // Written even without a catalogue, because LoadData looks for this line as the end of the
  // section.
  stream.WriteLine(u"//");
}

int TProfile::GetAchievements() const {
  int n = 0;
  for (int day : achievements) n += day > 0 ? 1 : 0;
  return n;
}

void TProfile::CheckAchievement(int id) {
  WriteLog(u"CheckAchievement:" + IntToString(id));
  if (!ValidId(id)) return;
  if (!achievementglobals.starloaded) {
    achievementglobals.starloaded = true;
    achievementglobals.imgStar = LoadMyImageWhenDrawn(sharedmedia.iconpath + u"Star.png", -1);
  }
  // A reference, so that setting day below changes the profile itself.
  int& day = achievements[size_t(id - 1)];
  if (day > 0) {
    // Unlocked once, with its first day and its one alert. These four once failed to reach the
    // store, so a store that still lacks one is told again, quietly.
    if ((id == 1 || id == 73 || id == 74 || id == 75) && session.steamopen == 1) {
      WriteLog(u"Bugged Achievement");
      const std::string store = SteamAchievementName(id);
      if (GetSteamAchievement(store.c_str()) == 0) SetSteamAchievement(store.c_str());
    }
    return;
  }
  // The day doubles as the unlocked flag, so it must be above 0; otherwise the next call would
  // unlock and alert again.
  day = date.sdate;
  // Achievement 80 unlocks without alert or sound but is still reported to Steam.
  if (id != 80) {
    int x = int(screensystem.offsetx + 10), y = int(screensystem.offsety + float(virtualheight) - 118);
    // The comma puts both assignments under the if: outside the tunnel state the alert is placed
    // from the real screen height instead of the virtual layout.
    if (matchglobals.matchstate != kStateTunnel) x = 10, y = session.screenheight - 60;
    TScreenMessage::CreateAlert({.x = x, .y = y, .text = GetLocalisedText(u"CACHIEVEMENT_" + IntToString(id)),
        .duration = 2500, .colour = u"666666", .txtcolour = u"FFFFFF", .icon = achievementglobals.imgStar, .fontsize = 3,
        .style = 1});
    PlaySound(sharedmedia.sndAchievement, gamechannels.fxchannel);
  }
  if (session.steamopen == 1) SetSteamAchievement(SteamAchievementName(id).c_str());
}

// Can be called after any purchase, since CheckAchievement ignores what is already unlocked. Each
// group needs at least one of all ten entries, so nine owned and one at 0 is not enough. The
// result is always 0 and carries no information.
int TProfile::CheckPurchaseAchievements() {
  auto all = [](const std::array<int, 10>& owned) {
    for (int n : owned)
      if (n < 1) return false;
    return true;
  };
  if (all(items)) CheckAchievement(60);
  if (all(vehicles)) CheckAchievement(61);
  if (all(property)) CheckAchievement(62);
  if (GetLifestyle() >= 100) CheckAchievement(63);
  return 0;
}

}  // namespace kv
