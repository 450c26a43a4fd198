// Building a side: identity, nationality, formation, the squad with its names, painting, and the
// replay form of a side.
#include "core/Geometry.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "match/Engine.h"
#include "match/MatchMode.h"
#include "match/MatchSetup.h"
#include "match/Replay.h"
#include "match/Team.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/Options.h"
#include "ui/Screen.h"
#include "world/Competition.h"
#include "world/Team.h"

namespace kv {

namespace {

// Whether slot i of a side takes the field: every slot in a match, the mode's choice otherwise.
bool SlotPlays(int slot, bool computer) {
  const TMatchMode* mode = ActiveMode();
  return !mode || mode->SlotPlays(slot, computer);
}

// A random entry of a name pool; an empty pool gives an empty name without a draw.
String RandomName(const std::vector<String>& pool) {
  if (pool.empty()) return String();
  return pool[size_t(RandomInt(0, int(pool.size()) - 1))];
}

String InitialsOf(const String& first, const String& last) {
  String out;
  if (!first.empty()) out += first[0];
  if (!last.empty()) out += last[0];
  return out;
}

int CareerYear() { return MatchUser().year; }

}  // namespace

void TTeam::Clear() {
  formation.reset();
  cornerformation.Clear();
  if (kitplayer) kitplayer->Clear();
  if (kitkeeper) kitkeeper->Clear();
  kitplayer.reset();
  kitkeeper.reset();
  squad.Clear();
}

TTeam::Ptr TTeam::CreateTeamSimple(const TTeamDef& def) {
  const int id = def.id;
  const std::shared_ptr<TFixture>& fixture = def.fixture;
  // A side is rebuilt the same from its id every time; the generator then goes on from where
  // the caller left it, so the draws after a side's set-up stay the run's own.
  const int32_t before = RandomState();
  SeedRandom(id);
  Ptr t = New();
  t->id = id;
  t->name = def.name;
  t->tla = def.tla;
  t->rating = def.rating;
  t->controller = def.tamsenslot == -1 ? 0 : def.controller;
  if (t->controller == 1) t->tamsenselno = def.tamsenslot;
  t->kitplayer = def.kit;
  t->kitkeeper = def.keeperkit;

  // Names and skins follow the nationality: the career club's nation by default.
  int n = 0;
  if (MatchUser().hasclub) n = MatchUser().clubnation;
  if (!fixture) {
    if (auto nation = TNation::SelectById(n)) {
      t->skin1 = nation->primaryskin + 1;
      t->skin2 = nation->secondaryskin + 1;
    }
  } else {
    std::shared_ptr<TNation> nation;
    if (fixture->level == 0) {
      if (auto club = TClub::SelectById(id)) nation = TNation::SelectById(club->nationid);
    } else if (fixture->level == 1) {
      nation = TNation::SelectById(id);
    }
    if (nation) {
      n = nation->id;
      t->skin1 = nation->primaryskin + 1;
      t->skin2 = nation->secondaryskin + 1;
    }
  }

  t->formation = TFormation::Create(def.tacticid);
  t->CreateSquadSimple();
  t->PaintSquad(def.paintpart);
  t->GetTunnelPositions(1);

  TNames::SetUp(n);
  for (const TPlayer::Ptr& p : t->squad) {
    const String first = RandomName(localestate.firstnames);
    const String last = RandomName(localestate.lastnames);
    if (p->tamsen) continue;
    p->name = first + u" " + last;
    WriteLog(p->name);
    p->initials = InitialsOf(first, last);
  }
  // Squads change over a career: each year every computer player may have been replaced.
  for (int year = CareerYear(); year >= 2; --year) {
    for (const TPlayer::Ptr& p : t->squad) {
      if (p->tamsen) continue;
      if (RandomInt(1, 6) != 1) continue;
      const String first = RandomName(localestate.firstnames);
      const String last = RandomName(localestate.lastnames);
      const String newname = first + u" " + last;
      WriteLog(newname + u" is replacing " + p->name);
      p->name = newname;
      p->initials = InitialsOf(first, last);
    }
  }
  SetRandomState(before);
  return t;
}

void TTeam::CreateSquadSimple() {
  WriteLog(u"CreateSquad:" + IntToString(id));
  squad.Clear();
  if (tamsenselno == -1) {
    if (options.difficulty == 3) {
      rating += 5;
      ClampInt(rating, 30, 100);
    }
    for (int i = 0; i <= 10; ++i)
      if (SlotPlays(i, true))
        squad.AddLast(TPlayer::CreatePlayerSimple(i, id, rating, 0, skin1, skin2));
  } else {
    for (int i = 0; i <= 10; ++i)
      if (i == tamsenselno || SlotPlays(i, false))
        squad.AddLast(
            TPlayer::CreatePlayerSimple(i, id, rating, i == tamsenselno ? 1 : 0, skin1, skin2));
  }
}

TTeam::Ptr TTeam::CreateReplayTeam(const TReplay& replay, int id, const String& name,
                                   const String& tla, std::shared_ptr<TKit> kit,
                                   std::shared_ptr<TKit> keeperkit, int paintpart) {
  Ptr t = New();
  t->id = id;
  t->name = name;
  t->tla = tla;
  t->rating = 100;
  t->controller = 0;
  t->kitplayer = std::move(kit);
  t->kitkeeper = std::move(keeperkit);
  t->CreateReplaySquad(replay);
  t->PaintSquad(paintpart);
  return t;
}

void TTeam::CreateReplaySquad(const TReplay& replay) {
  squad.Clear();
  int lastid = 0;
  for (const auto& f : replay.playerframes) {
    if (f->clubid != id || f->id <= lastid) continue;
    squad.AddLast(TPlayer::CreateReplayPlayer(*f));
    lastid = f->id;
  }
  for (const auto& f : replay.playerframes)
    for (const TPlayer::Ptr& p : squad)
      if (p->id == f->id) p->replayframes->AddLast(f);
}

void TTeam::PaintSquad(int paintpart) {
  // Painting is what the kick-off's loading screen waits for: the first side fills its bar to
  // half, the second side the rest.
  const float step = squad.IsEmpty() ? 0.0f : 100.0f / float(squad.Count());
  float progress = 0;
  for (const TPlayer::Ptr& p : squad) {
    if (p->imgPlayer || p->selectionno > 10) continue;
    const std::shared_ptr<TKit>& kit = p->selectionno == 0 ? kitkeeper : kitplayer;
    if (kit) p->PaintPlayer(*kit);
    progress += step;
    if (matchglobals.matchminute == 0)
      TScreen::DoProgressBar((paintpart == 1 ? 1.0f : 51.0f) + progress / 2.0f,
                             GetLocalisedText("Create Players"), u"00FF00", -1);
  }
}

void TTeam::UpdateTamsenPosition(int slot) {
  if (tamsenselno > 10 || tamsenselno < 0) return;
  TPlayer::Ptr other = GetPlayerBySelectionNo(slot);
  if (other) other->selectionno = tamsenselno;
  tamsenselno = slot;
  for (const TPlayer::Ptr& p : squad)
    if (p->tamsen) p->selectionno = slot;
}

void TTeam::ChangeFormation(int tacticid, int refresh) {
  formation = TFormation::Create(tacticid);
  if (refresh != 0) GetTunnelPositions(1);
}

TPlayer::Ptr TTeam::GetPlayerBySelectionNo(int n) const {
  for (const TPlayer::Ptr& p : squad)
    if (p->selectionno == n) return p;
  return nullptr;
}

bool TTeam::Eligible(const TPlayer& p) {
  return (!p.matchstats || p.matchstats->reds == 0) && p.selectionno <= 10;
}

}  // namespace kv
