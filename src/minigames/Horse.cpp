/*
 * Keeps a career's stable of horses and runs their races. LoadHorseData fills the shared list from
 * a save's rows or, without a stream, from the names file, and WriteData writes the same rows
 * back. For a race, SelectRunners draws the field from that list, SetRaceOdds prices it,
 * UpdateAllRunners moves it a frame at a time and RenderAllRunners queues its sprites between the
 * last two positions. PostRaceUpdate and DoHealthUpdate then change form and condition. The
 * runners are the same objects as in the full list, so what a race does to a horse is there when
 * the list is saved.
 */
#include "minigames/Horse.h"

#include <algorithm>

#include "career/CareerUi.h"
#include "career/Profile.h"
#include "career/ScreenStable.h"
#include "core/Files.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/Random.h"
#include "core/Text.h"
#include "core/TextLimits.h"
#include "match/DrawOb.h"
#include "platform/Image.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "world/WorldTable.h"

namespace kv {

// Holds the full list, the current runners and the sort mode that Compare reads. Either list may
// be null before the first load or race, so the functions test for it.
THorseState horseglobals;
THorseMedia horsemedia;

namespace {

// The strip is cut into eight frames, 128 wide and h high, which matches the 0 to 7 that Update
// cycles through.
Image RaceSprite(const String& path, int h) {
  Image img = LoadMyAnimImageWhenDrawn(path, 128, h, 0, 8, -1);
  if (img) SetImageHandle(img, 128, 0);  // the nose: a runner's x is the front of its sprite
  return img;
}

void LoadRaceSprites() {
  THorseMedia& m = horsemedia;
  m.loaded = true;
  const String dir = u"GameMedia/Images/Stable/";
  m.shadow = RaceSprite(dir + u"Horse/Shadow.png", 100);
  for (int i = 0; i < 4; ++i) m.coats[size_t(i)] = RaceSprite(dir + u"Horse/Horse_0" + IntToString(i + 1) + u".png", 80);
  for (int i = 0; i < 6; ++i)
    m.jockeys[size_t(i)] = RaceSprite(dir + u"Jockey/Jockey_0" + IntToString(i + 1) + u".png", 80);
  m.arrow = LoadMyImageWhenDrawn(dir + u"ArrowD.png", -1);
  m.star = LoadMyImageWhenDrawn(dir + u"Star.png", -1);
}

// v within lo..hi; what is not a number becomes lo.
float InRange(float v, float lo, float hi) { return v >= lo ? (v <= hi ? v : hi) : lo; }

// Gives 0 when either value is not a number, since both tests fail; the caller's next key then
// decides.
int Cmp(float a, float b) { return a < b ? -1 : a > b ? 1 : 0; }

// A name as the save's comma-separated row can hold it: a "," would split the row and a tab or a
// line break would end up in the table's columns or lines, so each becomes a blank.
String SaveableName(String name) {
  for (char16_t& c : name)
    if (c == u',' || c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
  return name;
}

}  // namespace

void ResetHorses() { horseglobals = THorseState(); }

void ResetHorseMedia() { horsemedia = THorseMedia(); }

// The order depends on the shared sortmode, so whoever sorts must set it just before calling Sort.
// An unknown mode, or a tie on its keys, falls through to the base class's order.
int THorse::Compare(const THorse& other) const {
  int c = 0;
  switch (horseglobals.sortmode) {
    case 5: c = randno < other.randno ? -1 : randno > other.randno ? 1 : 0; break;
    case 7: c = Cmp(other.x, x); break;  // furthest on first
    case 11:
      c = Cmp(strength, other.strength);
      if (c == 0) c = name < other.name ? -1 : name > other.name ? 1 : 0;
      break;
    case 30: {
      // Value is capped at both ends, so several horses can share one; strength then separates
      // them.
      const int a = GetValue(), b = other.GetValue();
      c = a < b ? -1 : a > b ? 1 : 0;
      if (c == 0) c = Cmp(strength, other.strength);
      break;
    }
    case 31: c = racenum < other.racenum ? -1 : racenum > other.racenum ? 1 : 0; break;
    default: break;
  }
  return c != 0 ? c : TObject::Compare(other);
}

// Adds the horse to the shared list as well as returning it, creating the list and loading the
// sprites on first use. The caller must not add it again.
std::shared_ptr<THorse> THorse::Create(int id, const String& name, float energy, float health, float strength,
                                       const std::array<int, 5>& form, int prize, int owned, int lastran,
                                       int colour) {
  if (!horseglobals.list) horseglobals.list = std::make_shared<ObjectList<THorse>>();
  if (!horsemedia.loaded) LoadRaceSprites();
  auto h = std::make_shared<THorse>();
  h->id = id;
  h->name = name;
  h->energy = energy;
  h->health = health;
  h->strength = strength;
  h->form = form;
  h->prize = prize;
  h->owned = owned;
  h->lastran = lastran;
  h->colour = colour;
  // A colour from a save may be anything; outside 1 to 4 the horse is still created, with no coat
  // image set, rather than indexing past the array.
  if (colour >= 1 && colour <= 4) h->image = horsemedia.coats[size_t(colour - 1)];
  horseglobals.list->AddLast(h);
  return h;
}

String THorse::GetStringEnergy() const { return IntToString(int(energy)) + u"%"; }
String THorse::GetStringHealth() const { return IntToString(int(health)) + u"%"; }

String THorse::GetStringForm() const {
  String s;
  for (size_t i = 0; i < form.size(); ++i) s += (i ? u"-" : u"") + IntToString(form[i]);
  return s;
}

// Base 250000, plus 10000 per whole point of strength, plus an amount for each placing, plus prize
// money. Strength 60.8 with form 1-1-2-6-6 and a prize of 50000 gives 250000 + 600000 + 300000 +
// 50000 = 1200000. The sum is 64-bit so that a huge saved prize cannot overflow before the result
// is held to 250000..3000000.
int THorse::GetValue() const {
  static constexpr int kPlace[7] = {0, 100000, 80000, 60000, 40000, 20000, 10000};
  int64_t v = 250000 + 10000 * int64_t(strength);
  // Form read from a save is not range checked, so a placing outside 1 to 6 adds nothing instead
  // of reading outside the table.
  for (int f : form) v += f >= 1 && f <= 6 ? kPlace[f] : 0;
  v += prize;
  return v < 250000 ? 250000 : v > 3000000 ? 3000000 : int(v);
}

int THorse::CountHorsesOwned() {
  int n = 0;
  if (horseglobals.list)
    for (const auto& h : *horseglobals.list) n += h->owned == 1 ? 1 : 0;
  return n;
}

String THorse::GetHorseColour(int n) {
  static constexpr const char16_t* kColours[6] = {u"FF0000", u"FFFF00", u"00FF00", u"0000FF", u"FF00FF", u"00FFFF"};
  return n >= 1 && n <= 6 ? String(kColours[n - 1]) : String(u"000000");
}

void THorse::ResetRands() {
  if (horseglobals.list)
    for (const auto& h : *horseglobals.list) h->randno = RandomInt(1, 1000);
}

// Draws the field by shuffling: each horse gets a random number, the list is sorted on it and the
// first eligible ones are taken. With the order A (owned), B, C (for sale), D and a count of 2, B
// becomes number 1 and D number 2. Fewer run when too few are eligible. A current profile must
// exist, as its date is read.
void THorse::SelectRunners(int count) {
  WriteLog(u"SelectRunners");
  WriteLog(u"Horselist = " + IntToString(count));
  if (!horseglobals.list) horseglobals.list = std::make_shared<ObjectList<THorse>>();
  horseglobals.runners = std::make_shared<ObjectList<THorse>>();
  // Cleared on the whole list, not just the old field, so a horse left out this time carries no
  // number or bet over from an earlier race.
  for (const auto& h : *horseglobals.list) h->betamount = h->racenum = h->betprice = h->raceposition = 0;
  ResetRands();
  horseglobals.sortmode = 5;
  horseglobals.list->Sort();
  const int today = currentprofile->date.sdate;
  int n = 0;
  for (const auto& h : *horseglobals.list) {
    if (n >= count) break;
    // The player's horses and those for sale run only when he enters one; a horse that ran
    // today stays in its box (no race records a day yet, so none is kept out for it).
    if (h->owned != 0 || h->lastran == today) continue;
    h->racenum = ++n;
    horseglobals.runners->AddLast(h);
  }
  WriteLog(u"Total Horses:" + IntToString(int64_t(horseglobals.list->Count())));
  WriteLog(u"Total Runners:" + IntToString(int64_t(horseglobals.runners->Count())));
}

// Sorts the shared runners list in place by race number and leaves sortmode at 31; the vector
// returned is a separate copy of the pointers.
std::vector<std::shared_ptr<THorse>> THorse::RunnersInOrder() {
  std::vector<std::shared_ptr<THorse>> v;
  if (!horseglobals.runners) return v;
  horseglobals.sortmode = 31;
  horseglobals.runners->Sort();
  for (const auto& h : *horseglobals.runners) v.push_back(h);
  return v;
}

void THorse::SetRaceOdds() {
  if (!horseglobals.list) return;
  horseglobals.sortmode = 11;
  horseglobals.list->Sort(false);
  for (const auto& h : *horseglobals.list) h->betprice = 0;
  if (!horseglobals.runners) return;
  int odds = 0;
  for (const auto& h : *horseglobals.runners) {
    // The first runner gets 2 and each later one 1 to 3 more than the one before, for example 2,
    // 4, 5, 8, so no two runners share a price.
    odds = odds == 0 ? 2 : odds + RandomInt(1, 3);
    h->betprice = odds;
  }
}

void THorse::UpdateAllRunners() {
  if (horseglobals.runners)
    for (const auto& h : *horseglobals.runners) h->Update();
}

// One step of the race. The old position is kept first because Render blends from it to the new
// one.
void THorse::Update() {
  oldx = x;
  oldy = y;
  if (++framecounter >= 3) {
    framecounter = 0;
    frame = frame >= 7 ? 0 : frame + 1;
  }
  // Stronger horses tire faster: at strength 60 roughly 59 frames in 100 cost 0.1 energy.
  if (RandomInt(1, 100) < strength) energy -= 0.1f;
  if (energy < 1) energy = 1;
  // With energy left, speed drifts up or down with equal chance, by 0.12 at strength 60. Once
  // energy is at its floor of 1 it can only drop, by 0.3 at that strength, about one frame in a
  // hundred.
  if (energy > 1) {
    const int r = RandomInt(1, 50);
    if (r == 1) xvel += strength / 500;
    if (r == 2) xvel -= strength / 500;
  } else if (RandomInt(1, 100) == 1) {
    xvel -= strength / 200;
  }
  // The speed each stretch of the track allows: the field bunches early and spreads late.
  static constexpr float kMin[8] = {9, 9, 9.5f, 10, 10.5f, 11, 11, 11};
  // Indexed by zone, where 0 is the far end of the track and 7 lies behind x = -41. At x = 5000
  // the first boundary passed is 3799, so zone 4 applies and speed is held to 10.5..13.
  static constexpr float kMax[8] = {15, 14.5f, 14, 13.5f, 13, 12.5f, 12.5f, 12.5f};
  int zone = 7;
  for (int n = 0; n <= 6; ++n)
    if (x > 11479 - 1920 * n) {
      zone = n;
      break;
    }
  // Limited before the move, so a horse starting at speed 0 is lifted to its zone's minimum at
  // once and always gets forward.
  xvel = InRange(xvel, kMin[zone], kMax[zone]);
  x += xvel;
}

void THorse::RenderAllRunners(float tween, float ox, float oy) {
  if (horseglobals.runners)
    for (const auto& h : *horseglobals.runners) h->Render(tween, ox, oy);
}

// A tween of 0 draws the old position and 1 the new. Shadow, horse and jockey share one position
// and frame so that they stay in step, and their levels 2, 3 and 4 keep them apart in the stack.
void THorse::Render(float tween, float ox, float oy) {
  const float dx = oldx + (x - oldx) * tween + ox, dy = oldy + (y - oldy) * tween + oy;
  TDrawOb::AddDrawOb({.img = horsemedia.shadow, .x = dx, .y = dy, .frame = frame, .level = 2, .alph = 0.5f,
      .col = u"FFFFFF", .sclx = 1, .scly = 1, .blend = 3});
  TDrawOb::AddDrawOb({.img = image, .x = dx, .y = dy, .frame = frame, .level = 3, .alph = 1, .col = u"FFFFFF",
      .sclx = 1, .scly = 1, .blend = 3});
  TDrawOb::AddDrawOb({.img = img_myjockey, .x = dx, .y = dy, .frame = frame, .level = 4, .alph = 1,
      .col = u"FFFFFF", .sclx = 1, .scly = 1, .blend = 3});
  // The test for a number above 0 matters: selectedhorse is 0 when none is chosen, which would
  // otherwise match a horse without a race number. The clock test makes the arrow blink.
  if (racenum > 0 && racenum == TScreen_Stable::state.selectedhorse && frameclock.currenttime % 1000 > 500)
    TDrawOb::AddDrawOb({.img = horsemedia.arrow, .x = dx - 64, .y = dy - 24, .level = 4, .alph = 0.7f,
        .col = GetHorseColour(racenum), .sclx = 1, .scly = 1, .blend = 3});
  if (owned == 1)
    TDrawOb::AddDrawOb({.img = horsemedia.star, .x = dx - 16, .y = dy + 24, .level = 4, .alph = 0.7f,
        .col = u"FFFFFF", .sclx = 0.5f, .scly = 0.5f, .blend = 3});
}

// Null when there are no runners; on equal x the earlier one in the list stays leader.
std::shared_ptr<THorse> THorse::GetLeadingHorse() {
  std::shared_ptr<THorse> lead;
  if (horseglobals.runners)
    for (const auto& h : *horseglobals.runners)
      if (!lead || h->x > lead->x) lead = h;
  return lead;
}

// Form runs oldest to newest: 3-1-4-2-6 followed by a win becomes 1-4-2-6-1. Only the player's
// horses gain strength or suffer for finishing with energy below 20.
void THorse::PostRaceUpdate(int place) {
  for (size_t i = 0; i + 1 < form.size(); ++i) form[i] = form[i + 1];
  form.back() = place;
  if (owned == 1) {
    strength += float(RandomReal(0.5, 2.5));
    if (energy < 20) {
      health -= float(RandomReal(25, 50));
      CareerUi().Message(Replace(GetLocalisedText(u"CMESSAGE_HORSEEXHAUSTED"), u"$name", name), 1);
    }
  }
  strength = std::clamp(strength, 30.0f, 100.0f);
  health = std::clamp(health, 1.0f, 100.0f);
  energy = std::clamp(energy, 1.0f, 100.0f);
}

void THorse::DoHealthUpdate() {
  TScreen_Stable::state.racenumber = 0;
  if (!horseglobals.list) return;
  for (const auto& h : *horseglobals.list) {
    // owned is -1 for a horse on sale, 1 for the player's and 0 for the rest. Those on sale drift
    // at random, the player's regain energy but lose 1 to 5 health, and the rest recover both.
    if (h->owned == -1) {
      h->energy += float(RandomReal(-5, 5));
      h->health += float(RandomReal(-0.5, 0.5));
    } else if (h->owned == 1) {
      const float before = h->health;
      h->energy += float(RandomInt(50, 75));
      h->health -= float(RandomInt(1, 5));
      // Judged after this update's loss: health 72 losing 4 is 68, so strength 60 falls to 57.5.
      if (h->health < 70) {
        h->strength -= 2.5f;
        if (before > 50)
          CareerUi().Message(Replace(GetLocalisedText(u"CMESSAGE_HORSEBECOMESILL"), u"$name", h->name), 1);
      }
    } else {
      h->energy += float(RandomInt(50, 80));
      h->health += 0.5f;
    }
    h->energy = std::clamp(h->energy, 1.0f, 100.0f);
    h->health = std::clamp(h->health, 1.0f, 100.0f);
    h->strength = std::clamp(h->strength, 30.0f, 100.0f);
  }
}

void TScreen_Stable::LoadData(LineStream stream) { LoadHorseData(std::move(stream)); }

void LoadHorseData(LineStream stream) {
  WriteLog(u"LoadHorseData");
  horseglobals.list = std::make_shared<ObjectList<THorse>>();
  horseglobals.runners = std::make_shared<ObjectList<THorse>>();
  // Another career's horses: a race set up over the old ones is gone with them.
  TScreen_Stable::state.racestate = 0;
  TScreen_Stable::state.selectedhorse = 0;
  if (!stream) {
    // A new career: one horse per line of the names file, with random form and condition.
    StreamPtr in = OpenFile(GamePath(kHorseNames));
    if (!in) {
      WriteLog(u"Could not open file: " + String(kHorseNames));
      return;
    }
    int i = 0;
    while (!in->Eof()) {
      const String name = CutText(in->ReadLineUtf8(), kMaxNameText);
      std::array<int, 5> form{};
      int prize = 0;
      for (int& f : form) {
        f = RandomInt(1, 6);
        // Prize money is made to agree with the random form: 1-3-3-5-2 gives 50000 + 10000 + 10000
        // + 25000 = 95000.
        prize += f == 1 ? 50000 : f == 2 ? 25000 : f == 3 ? 10000 : 0;
      }
      const int energy = RandomInt(80, 100);
      const int health = RandomInt(80, 100);
      const int strength = RandomInt(40, 100);
      const int colour = RandomInt(1, 4);
      THorse::Create(i++, name, float(energy), float(health), float(strength), form, prize, 0, 0, colour);
    }
    in->Close();
    // Comes after the loop because it walks the finished list; each horse was created with owned
    // 0.
    TScreen_Stable::SetUpHorsesForSale();
    return;
  }
  while (!stream->Eof()) {
    if (!TakeTableRow()) break;
    String line = stream->ReadLine();
    if (line == u"//") break;
    if (!line.empty() && line[0] == u';') continue;
    // Each pop takes the next field off the front of the line, so this order must stay the same as
    // the one WriteData writes.
    const int id = PopFieldInt(line, u",");
    const String name = PopFieldText(line, u",", kMaxNameText);
    // A save is outside input: a value outside its range (or not a number at all) would give a
    // runner no speed to finish on, so each comes back within the horse's ranges.
    const float energy = InRange(TextToFloat(PopField(line, u",")), 1, 100);
    const float health = InRange(TextToFloat(PopField(line, u",")), 1, 100);
    const float strength = InRange(TextToFloat(PopField(line, u",")), 30, 100);
    std::array<int, 5> form{};
    for (int& f : form) f = PopFieldInt(line, u",");
    const int prize = PopFieldInt(line, u",");
    const int owned = PopFieldInt(line, u",");
    const int lastran = PopFieldInt(line, u",");
    const int colour = TextToInt(line);  // the rest of the line
    THorse::Create(id, name, energy, health, strength, form, prize, owned, lastran, colour);
  }
}

void TScreen_Stable::WriteData(TLineStream& stream) {
  const size_t n = horseglobals.list ? horseglobals.list->Count() : 0;
  WriteLog(u"HorseCount:" + IntToString(int64_t(n)));
  if (horseglobals.list) {
    for (const auto& h : *horseglobals.list) {
      const String name = SaveableName(h->name);
      String line = IntToString(h->id) + u"," + name + u"," + FloatToString(h->energy) + u"," +
                    FloatToString(h->health) + u"," + FloatToString(h->strength);
      for (int f : h->form) line += u"," + IntToString(f);
      line += u"," + IntToString(h->prize) + u"," + IntToString(h->owned) + u"," + IntToString(h->lastran) + u"," +
              IntToString(h->colour);
      stream.WriteLine(line);
    }
  }
  // Written even when there are no horses, since it is the row on which LoadHorseData stops.
  stream.WriteLine(u"//");
}

void TScreen_Stable::SetUpHorsesForSale() {
  WriteLog(u"SetUpHorsesForSale");
  if (horseglobals.list)
    for (const auto& h : *horseglobals.list)
      if (h->owned <= 0) h->owned = RandomInt(1, 5) == 1 ? -1 : 0;
}

}  // namespace kv
