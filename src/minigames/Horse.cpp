#include "minigames/Horse.h"

#include "career/ScreenStable.h"
#include "core/Files.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/Random.h"
#include "core/Text.h"
#include "world/WorldTable.h"

namespace kv {

std::shared_ptr<ObjectList<THorse>> THorse::list;
std::shared_ptr<ObjectList<THorse>> THorse::runners;

void ResetHorses() {
  THorse::list.reset();
  THorse::runners.reset();
}

std::shared_ptr<THorse> THorse::Create(int id, const String& name, float energy, float health, float strength,
                                       const std::array<int, 5>& form, int prize, int owned, int lastran,
                                       int colour) {
  if (!list) list = std::make_shared<ObjectList<THorse>>();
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
  list->AddLast(h);
  return h;
}

int THorse::GetValue() const {
  static constexpr int kPlace[7] = {0, 100000, 80000, 60000, 40000, 20000, 10000};
  int v = 250000 + 10000 * int(strength);
  for (int f : form) v += f >= 1 && f <= 6 ? kPlace[f] : 0;
  v += prize;
  return v < 250000 ? 250000 : v > 3000000 ? 3000000 : v;
}

int THorse::CountHorsesOwned() {
  int n = 0;
  if (list)
    for (const auto& h : *list) n += h->owned == 1 ? 1 : 0;
  return n;
}

int TScreen_Stable::LoadData(LineStream stream) {
  WriteLog(u"LoadHorseData");
  THorse::list = std::make_shared<ObjectList<THorse>>();
  THorse::runners = std::make_shared<ObjectList<THorse>>();
  if (!stream) {
    // A new career: one horse per line of the names file, with random form and condition.
    StreamPtr in = OpenFile(GamePath(kHorseNames));
    if (!in) {
      WriteLog(u"Could not open file: " + String(kHorseNames));
      return 0;
    }
    int i = 0;
    while (!in->Eof()) {
      const String name = in->ReadLineUtf8();
      std::array<int, 5> form{};
      int prize = 0;
      for (int& f : form) {
        f = RandomInt(1, 6);
        prize += f == 1 ? 50000 : f == 2 ? 25000 : f == 3 ? 10000 : 0;
      }
      const int energy = RandomInt(80, 100);
      const int health = RandomInt(80, 100);
      const int strength = RandomInt(40, 100);
      const int colour = RandomInt(1, 4);
      THorse::Create(i++, name, float(energy), float(health), float(strength), form, prize, 0, 0, colour);
    }
    in->Close();
    SetUpHorsesForSale();
    return 0;
  }
  while (!stream->Eof()) {
    if (!TakeTableRow()) break;
    String line = stream->ReadLine();
    if (line == u"//") break;
    if (!line.empty() && line[0] == u';') continue;
    const int id = PopFieldInt(line, u",");
    const String name = PopField(line, u",");
    const float energy = TextToFloat(PopField(line, u","));
    const float health = TextToFloat(PopField(line, u","));
    const float strength = TextToFloat(PopField(line, u","));
    std::array<int, 5> form{};
    for (int& f : form) f = PopFieldInt(line, u",");
    const int prize = PopFieldInt(line, u",");
    const int owned = PopFieldInt(line, u",");
    const int lastran = PopFieldInt(line, u",");
    const int colour = TextToInt(line);  // the rest of the line
    THorse::Create(id, name, energy, health, strength, form, prize, owned, lastran, colour);
  }
  return 0;
}

int TScreen_Stable::WriteData(TLineStream& stream) {
  const size_t n = THorse::list ? THorse::list->Count() : 0;
  WriteLog(u"HorseCount:" + IntToString(int64_t(n)));
  if (THorse::list) {
    for (const auto& h : *THorse::list) {
      // A "," in a name would split the row: it becomes a blank.
      String name = h->name;
      for (char16_t& c : name)
        if (c == u',') c = u' ';
      String line = IntToString(h->id) + u"," + name + u"," + FloatToString(h->energy) + u"," +
                    FloatToString(h->health) + u"," + FloatToString(h->strength);
      for (int f : h->form) line += u"," + IntToString(f);
      line += u"," + IntToString(h->prize) + u"," + IntToString(h->owned) + u"," + IntToString(h->lastran) + u"," +
              IntToString(h->colour);
      stream.WriteLine(line);
    }
  }
  stream.WriteLine(u"//");
  return 0;
}

int TScreen_Stable::SetUpHorsesForSale() {
  WriteLog(u"SetUpHorsesForSale");
  if (THorse::list)
    for (const auto& h : *THorse::list)
      if (h->owned <= 0) h->owned = RandomInt(1, 5) == 1 ? -1 : 0;
  return 0;
}

}  // namespace kv
