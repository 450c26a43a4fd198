#include "career/Profile.h"

#include <algorithm>

#include "career/Achievement.h"
#include "career/ContractOffer.h"
#include "career/MatchHandover.h"
#include "career/ProfileFacts.h"
#include "career/ScreenGameMenu.h"
#include "career/ScreenStable.h"
#include "core/Files.h"
#include "core/Log.h"
#include "core/Text.h"
#include "minigames/Horse.h"
#include "platform/Window.h"
#include "ui/Locale.h"
#include "ui/Music.h"
#include "ui/SaveFiles.h"
#include "ui/Screen.h"
#include "world/Competition.h"
#include "world/Continent.h"
#include "world/Team.h"

namespace kv {

std::shared_ptr<TProfile> currentprofile = std::make_shared<TProfile>();
// The world reads the day and the user's club through the profile.
[[maybe_unused]] const bool kCareerFactsInstalled = (careerfacts = &ProfileFacts(), true);
// The match is handed the user's player and hands back what happens to him.
[[maybe_unused]] const bool kMatchCareerInstalled = (matchcareer = &CareerForMatch(), true);
TCareerState careerglobals;

namespace {
// The loading screen's tips and the help pages' End Tutorial are the current career's.
[[maybe_unused]] const bool kTipsInstalled = (toolkithooks.careertips = {
    .newtip = [] { return currentprofile->GetNewTip(); },
    .currenttip = [] { return currentprofile->GetCurrentTip(); },
    .endtutorial = [] { currentprofile->ResetTutorial(1); },
}, true);
}  // namespace

void TProfile::ResetCurrent() { currentprofile = std::make_shared<TProfile>(); }

void ResetCareer() {
  TProfile::ResetCurrent();
  careerglobals = TCareerState();
  ResetAchievements();
  contractofferglobals = TContractOfferState();
  ResetHorses();
}

void TProfile::SetUp() {
  const String loading = GetLocalisedText(u"Loading");
  auto step = [&](float percent) { TScreen::DoProgressBar(percent, loading, u"00FF00", 0); };
  // Each loader reads its master file when given no stream.
  TAchievement::LoadData(nullptr);
  step(15);
  TContinent::LoadData(nullptr);
  step(25);
  TNation::LoadData(nullptr);
  step(35);
  TClub::LoadData(nullptr);
  step(65);
  TCompetition::LoadData(nullptr);
  step(75);
  TPromotionPlace::LoadData(nullptr);  // after the competitions: places link them by id
  step(85);
  TScreen_Stable::LoadData(nullptr);
  step(95);
}

void TProfile::StartNewGame() {
  currentprofile->StartCareer();
}

void TProfile::StartCareer() {
  CreateNewInternationalStats();
  TCompetition::SetUpCompetitionsAll();
  // The name is asked until one is accepted; only names the save folder can hold are.
  for (;;) {
    // A game that is closing answers every question with its safe answer: no name, and no to
    // overwriting. Nothing is started and nothing is written over.
    if (PeekCloseRequest()) return;
    // The name as typed: the options screen's save-as takes it so too.
    String name = TScreen::DoMessageGetText(GetLocalisedText(u"CMESSAGE_FILEGETSAVENAME"), 0);
    if (name.empty() || name == u"cancel") name = u"SaveFile";
    if (!IsFitSaveName(name)) {
      RefuseSaveName(name);
      continue;
    }
    if (!MayWriteSaveName(name)) {
      careerglobals.savefilename.clear();
      continue;
    }
    careerglobals.savefilename = name + u".sav";
    break;
  }
  playbuttontype = 2;  // the first step after the start is the web page
  // The trial's skills are the game's own: sealed before the first save, whatever set them.
  UpdateAbility(0, 0);
  SaveGame(String());
  SetPlayButtonIcon();
  TScreen_GameMenu::SetUpScreen();
  if (TScreen_GameMenu::state.showdifficulty) TScreen_GameMenu::state.showdifficulty();
  PlayMusic(2);
}

namespace {
int* Skill(TProfile& p, int skill) {
  switch (skill) {
    case 1: return &p.pace;
    case 2: return &p.dribbling;
    case 3: return &p.tackling;
    case 4: return &p.passing;
    case 5: return &p.heading;
    case 6: return &p.shooting;
    case 7: return &p.flair;
    default: return nullptr;
  }
}
}  // namespace

void TProfile::UpdateAbility(int skill, int change) {
  if (int* s = Skill(*this, skill)) *s += change;
  for (int* s : {&pace, &dribbling, &tackling, &passing, &heading, &shooting, &flair}) *s = *s < 0 ? 0 : *s > 100 ? 100 : *s;
  skillshash = GetSkillHash();
}

void TProfile::SetAbility(int skill, int value) {
  if (int* s = Skill(*this, skill)) *s = value;
  UpdateAbility(0, 0);
}

void TProfile::CreateNewClubStats(int club) {
  const int year = date.GetYear();
  for (int level = 0; level <= 3; ++level) careerstats->AddLast(TStats_Team::Create(level, club, year));
}

void TProfile::CreateNewInternationalStats() {
  careerstats->AddLast(TStats_Team::Create(4, nationid, date.GetYear()));
}

std::shared_ptr<ObjectList<TStats_Team>> TProfile::GetStats(int level, int team, int year) const {
  auto out = std::make_shared<ObjectList<TStats_Team>>();
  for (const auto& s : *careerstats) {
    if (s->statlevel != level) continue;
    if (level != 4 && team != 0 && s->teamid != team) continue;
    if (year != 0 && s->year != year) continue;
    out->AddLast(s);
  }
  return out;
}

float TProfile::GetStat(int kind, int level, int team, int year) const {
  auto stats = GetStats(level, team, year);
  if (kind == kCareerAverageRating) {
    // The mean of the per-record means, over the records that have any rating.
    float sum = 0;
    int records = 0;
    for (const auto& s : *stats) {
      if (s->form.empty()) continue;
      float total = 0;
      for (int r : s->form) total += float(r);
      sum += total / float(s->form.size()) / 10.0f;
      ++records;
    }
    return records ? sum / float(records) : 0.0f;
  }
  float total = 0;
  for (const auto& s : *stats) {
    int v = 0;
    switch (kind) {
      case kCareerDistance: v = s->distance; break;
      case kCareerShots: v = s->shots; break;
      case kCareerPasses: v = s->passes; break;
      case kCareerAssists: v = s->assists; break;
      case kCareerGoals: v = s->goals; break;
      case kCareerHeaders: v = s->headers; break;
      case kCareerYellows: v = s->yellowcards; break;
      case kCareerReds: v = s->redcards; break;
      case kCareerFouls: v = s->fouls; break;
      case kCareerAppearances: v = s->appearances; break;
      case kCareerSubs: v = s->subs; break;
      case kCareerHatTricks: v = s->hattricks; break;
      case kCareerManOfTheMatch: v = s->manofthematch; break;
      case kCareerTackles: v = s->tackles; break;
      default: break;
    }
    total += float(v);
  }
  return total;
}

String TProfile::GetOriginalName() const {
  size_t cut = name.rfind(u'#');
  if (cut == String::npos) cut = name.rfind(u'@');
  return cut == String::npos ? name : name.substr(0, cut);
}

String TProfile::GetHashtaglessName() const {
  String out;
  for (char16_t c : name)
    if (c != u'@' && c != u'#') out += c;
  return out;
}

String TProfile::GetNewTip() {
  ++tipcount;
  if (tipcount > 50) tipcount = 1;
  if (!TLocale::HasText(u"CTIP_" + IntToString(tipcount))) tipcount = 1;
  return GetLocalisedText(u"CTIP_" + IntToString(tipcount));
}

String TProfile::GetCurrentTip() {
  if (tipcount < 1 || tipcount > 50) tipcount = 1;
  return GetLocalisedText(u"CTIP_" + IntToString(tipcount));
}

}  // namespace kv
