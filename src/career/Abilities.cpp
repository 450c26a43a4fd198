// The numbers the career judges the player by: skills, the derived ratings, boots, value, status
// and the queries over his season records.
#include <algorithm>
#include <array>

#include "career/Achievement.h"
#include "career/CareerUi.h"
#include "career/Profile.h"
#include "core/DecimalText.h"
#include "core/Random.h"
#include "core/Text.h"
#include "match/Kit.h"
#include "ui/Locale.h"
#include "world/Team.h"

namespace kv {

// The seven outfield skills count equally, and integer division drops the fraction: a sum of 699
// gives 99, not 100. GetValue squares this number, so one point here moves the player's value
// noticeably.
int TProfile::GetSkillRating() const {
  return (pace + dribbling + tackling + passing + heading + shooting + flair) / 7;
}

// No limit below 30, then a steep fall by single years; the default covers 36 and older, which
// stay at 10.
int TProfile::GetPaceCap() const {
  const int age = GetAge();
  if (age < 30) return 100;
  switch (age) {
    case 30: return 90;
    case 31: return 80;
    case 32: return 70;
    case 33: return 60;
    case 34: return 50;
    case 35: return 30;
    default: return 10;
  }
}

// Counters stop at 0, which means worn out or not owned, so calling this with nothing on is
// harmless.
void TProfile::WearBoots() {
  for (int& b : boots)
    if (b > 0) --b;
  if (shinpads > 0) --shinpads;
}

// Clearing the whole array first keeps at most one model in use, and whatever wear the old pair
// had left is lost. Models are numbered from 1 and slots from 0; a model outside 1..10 leaves
// every slot at 0 but still sets the colour.
void TProfile::BuyBoots(int model) {
  boots.fill(0);
  if (model >= 1 && model <= 10) boots[model - 1] = 5;
  playercols.boots = TKit::GetBootColour(model);
}

namespace {
// Pairs a rating with its pending change through member pointers, so that applying and announcing
// walk the same table and cannot disagree about which ratings exist.
struct RatingRef {
  int TProfile::*value;
  int TProfile::*change;
  const char16_t* label;
};
// In the order the alerts are shown.
constexpr RatingRef kRatings[] = {
    {&TProfile::positioning, &TProfile::temp_positioning, u"Positioning"},
    {&TProfile::shortpassing, &TProfile::temp_shortpassing, u"Short Passing"},
    {&TProfile::longpassing, &TProfile::temp_longpassing, u"Long Passing"},
    {&TProfile::finishing, &TProfile::temp_finishing, u"Finishing"},
    {&TProfile::longshots, &TProfile::temp_longshots, u"Long Shots"},
    {&TProfile::crossing, &TProfile::temp_crossing, u"Crossing"},
    {&TProfile::freekicks, &TProfile::temp_freekicks, u"Free Kicks"},
    {&TProfile::corners, &TProfile::temp_corners, u"Corners"},
    {&TProfile::penalties, &TProfile::temp_penalties, u"Penalties"},
    {&TProfile::aggression, &TProfile::temp_aggression, u"Aggression"},
};
}  // namespace

// Applies the pending changes and clears them. ShowRatingChanges reads the same temp fields, so it
// has to run before this or it finds only zeros. Anything past the range is lost: 98 with a change
// of +5 ends at 100.
void TProfile::UpdateMyRatings() {
  for (const RatingRef& r : kRatings) {
    this->*r.value = std::clamp(this->*r.value + this->*r.change, 0, 100);
    this->*r.change = 0;
  }
}

void TProfile::ShowRatingChanges() {
  for (const RatingRef& r : kRatings) {
    const int change = this->*r.change;
    if (change == 0) continue;
    String text = GetLocalisedText(r.label) + u" +" + IntToString(change);
    // The plus sign is added for every change, so a loss of 3 first reads "+-3" and becomes "-3"
    // here.
    ReplaceAll(text, u"+-", u"-");
    CareerUi().Alert(text, change > 0 ? 1 : 0);
  }
}

// Makes count random draws and returns the upper-case names of the skills that were lowered,
// separated by commas. The result is empty when every drawn skill was already too low to lose
// anything.
String TProfile::LoseRandomSkillPoint(int count) {
  struct Loss {
    int skill, above, change;
    const char16_t* key;
  };
  // By the pick 1..7.
  static constexpr Loss kLoss[] = {{1, 10, -10, u"Pace"},    {2, 5, -5, u"Dribbling"},
                                   {3, 5, -5, u"Tackling"},  {7, 10, -10, u"Flair"},
                                   {4, 5, -5, u"Passing"},   {5, 10, -10, u"Heading"},
                                   {6, 5, -5, u"Shooting"}};
  String result;
  int previous = 0;
  for (int i = 1; i <= count; ++i) {
    const int pick = RandomInt(1, 7);
    // The pick is a position in the table, not a skill number: pick 4 is flair, which is skill 7,
    // and pick 5 is passing, skill 4. Reordering the rows changes which skill a draw hits.
    const Loss& l = kLoss[pick - 1];
    String name;
    const int now = l.skill == 1 ? pace : l.skill == 2 ? dribbling : l.skill == 3 ? tackling
                  : l.skill == 4 ? passing : l.skill == 5 ? heading : l.skill == 6 ? shooting : flair;
    // The limit equals the size of the loss, so a skill has to stay above zero: pace 11 can lose
    // 10, pace 10 is spared.
    if (now > l.above) {
      UpdateAbility(l.skill, l.change);
      name = ToUpper(GetLocalisedText(l.key));
    }
    // Only a repeat straight after itself is left out of the text, though its loss still counts.
    // Draws of 1, 2, 1 can name pace twice.
    if (pick != previous && !name.empty()) {
      if (!result.empty() && i != 1) result += u", ";
      result += name;
    }
    previous = pick;
  }
  return result;
}

namespace {
float AgeFactor(int age) {
  if (age >= 16 && age <= 26) return 1.0f;
  switch (age) {
    case 27: return 0.95f;
    case 28: return 0.9f;
    case 29: return 0.85f;
    case 30: return 0.8f;
    case 31: return 0.75f;
    case 32: return 0.7f;
    case 33: return 0.65f;
    case 34: return 0.6f;
    case 35: return 0.55f;
    case 36: return 0.5f;
    case 37: return 0.4f;
    case 38: return 0.3f;
    case 39: return 0.2f;
    default: return 0.1f;
  }
}
}  // namespace

// Rounds down to a step that grows with the amount, with 100 as the floor: 1234567 uses step
// 100000 and gives 1200000. The limits are strict, so exactly 1000 still uses step 10.
int TProfile::CutValue(float v) {
  if (v < 100.0f) return 100;
  const int whole = int(v);
  int step = 10;
  if (v > 1000000.0f) step = 100000;
  else if (v > 100000.0f) step = 10000;
  else if (v > 50000.0f) step = 1000;
  else if (v > 10000.0f) step = 500;
  else if (v > 1000.0f) step = 100;
  return whole / step * step;
}

// The factors are multiplied, so a single zero pulls the result down to CutValue's floor of 100;
// fewer than two achievements do that, since their half is cut to 0. Example: skill 80, 40
// achievements, fame 60 and m at 175 give 67.2; a club strength of 50 makes that 8400000, age 27
// takes it to 7980000, and the cut returns 7900000.
int TProfile::GetValue() const {
  if (!myclub) return 100;
  const float r = float(GetSkillRating());
  const int a = int(float(GetAchievements()) * 0.5f);
  const int f = int(GetFame() * 0.5f);
  const int year = date.GetYear();
  float m = GetStat(kCareerAverageRating, 3, 0, year);
  // Last season counts half, and the first year has no earlier season to ask for.
  if (year >= 2) m += 0.5f * GetStat(kCareerAverageRating, 3, 0, year - 1);
  m += GetStat(kCareerAverageRating, 4, 0, 0);
  m *= 10.0f;
  float v = r * r * float(a) * float(f) * m * 0.0000001f;
  const float s = float(myclub->strength);
  v = v * s * s * s;
  v = v * AgeFactor(GetAge());
  return CutValue(v);
}

float TProfile::GetStatus() const {
  return float(GetAchievements() + GetSkillRating() + GetLifestyle() + GetFame() + GetHappiness()) / 5.0f;
}

String TProfile::GetStringStat(int kind, int level, int team, int year, int decimals) const {
  if (kind == kCareerForm) {
    // The last five ratings, oldest first, as whole tenths of the shown rating.
    std::array<String, 5> window;
    // Kept beside the texts because a recorded 0 and an unused slot both hold 0 here; the text
    // then tells them apart, "0" against empty.
    std::array<int, 5> values{};
    const auto stats = GetStats(level, team, year);  // kept alive for the loop
    for (const auto& s : *stats)
      for (int r : s->form) {
        std::rotate(window.begin(), window.begin() + 1, window.end());
        std::rotate(values.begin(), values.begin() + 1, values.end());
        window[4] = IntToString(r);
        values[4] = r;
      }
    String out;
    for (size_t i = 0; i < window.size(); ++i) {
      if (i > 0) out += u"-";
      out += values[i] > 0 ? FloatToText(float(values[i]) / 10.0f, 0) : window[i];
    }
    // Unused slots leave only their dashes in front: two ratings of 70 and 80 build "---7-8",
    // which is returned as "7-8". With no ratings at all the text becomes empty.
    size_t lead = 0;
    while (lead < out.size() && out[lead] == u'-') ++lead;
    return out.substr(lead);
  }
  const float v = GetStat(kind, level, team, year);
  if (decimals > 0) return DecimalText(v, decimals);
  return FormatThousands(int(v));
}

// Level 4 records match on the year alone, the others also on the current club. A missing level 4
// record is created and then taken from the end of careerstats, so the creation has to append
// there. For other levels the caller must be ready for a null result.
std::shared_ptr<TStats_Team> TProfile::GetCurrentStats(int level) {
  const int year = date.GetYear();
  for (const auto& s : *careerstats)
    if (s->statlevel == level && s->year == year && (level == 4 || s->teamid == clubid)) return s;
  if (level != 4) return nullptr;
  CreateNewInternationalStats();
  return careerstats->Last();
}

float TProfile::GetAverageForm(int level, int team, int unused) const {
  (void)unused;
  auto stats = GetStats(level, team, 0);
  if (stats->Count() == 0 || stats->Last()->form.empty()) return 5.0f;
  const std::vector<int>& form = stats->Last()->form;
  int sum = 0;
  for (int i = 0; i < 5; ++i) {
    // Negative while fewer than five matches are recorded: with two, the positions run from -3 to
    // 1 and the first three count as 60.
    const int at = int(form.size()) - 5 + i;
    sum += at >= 0 ? form[size_t(at)] : 60;  // a missing match counts as an average one
  }
  // The integer division comes first, so the result is cut to one decimal: a sum of 333 gives 66
  // and then 6.6.
  return float(sum / 5) / 10.0f;
}

int TProfile::GetLastMatchRating(int level) const {
  auto stats = GetStats(level, 0, 0);
  if (stats->Count() == 0 || stats->Last()->form.empty()) return 5;
  return stats->Last()->form.back() / 10;
}

}  // namespace kv
