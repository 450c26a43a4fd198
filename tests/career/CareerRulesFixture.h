// The career's rules with a scripted screen side: every question, message, screen change and
// alert is recorded as one line, and questions take queued answers (No when none is left).
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "CareerFixture.h"
#include "career/CareerUi.h"
#include "core/Random.h"
#include "core/Text.h"

namespace kv::test {

struct ScriptedCareerUi : TCareerUi {
  std::vector<std::string> calls;
  std::deque<int> answers;
  int titles = 0, navs = 0;

  int Ask(const String& text, int style, int grab) override {
    calls.push_back("ask " + ToUtf8(text) + " " + std::to_string(style) + std::to_string(grab));
    if (answers.empty()) return 0;
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  void Message(const String& text, int grab) override {
    calls.push_back("msg " + ToUtf8(text) + (grab ? " grab" : ""));
  }
  void ShowScreen(const String& name, int setup) override {
    calls.push_back("screen " + ToUtf8(name) + " " + std::to_string(setup));
  }
  void ShowWebPage(const String& text, const String& back) override {
    calls.push_back("web " + ToUtf8(text) + " > " + ToUtf8(back));
  }
  void Alert(const String& text, int up) override { calls.push_back("alert " + ToUtf8(text) + (up ? " up" : " down")); }
  void SetBar(const String& screen, const String& gadget, float value) override {
    calls.push_back("bar " + ToUtf8(screen) + "." + ToUtf8(gadget) + "=" + std::to_string(int(value)));
  }
  String CurrentScreen() override { return u"GameMenu"; }
  void RefreshTitle() override { ++titles; }
  void RefreshNav() override { ++navs; }
};

// One draw of the generator: RandomInt(a, b) giving a value within lo..hi.
struct Draw {
  int a, b, lo, hi;
};
inline Draw Is(int a, int b, int v) { return {a, b, v, v}; }

// A seed whose first draws are the ones listed, so a table can spell out what the dice say.
inline int SeedWhere(const std::vector<Draw>& draws, int from = 1) {
  for (int seed = from; seed < 5000000; ++seed) {
    SeedRandom(seed);
    bool ok = true;
    for (const Draw& d : draws) {
      const int v = RandomInt(d.a, d.b);
      if (v < d.lo || v > d.hi) {
        ok = false;
        break;
      }
    }
    if (ok) {
      SeedRandom(seed);
      return seed;
    }
  }
  ADD_FAILURE() << "no seed gives these draws";
  return 0;
}

class CareerRulesTest : public CareerTest {
 protected:
  void SetUp() override {
    CareerTest::SetUp();
    ui = std::make_shared<ScriptedCareerUi>();
    SetCareerUi(ui);
    p = currentprofile.get();
  }
  void TearDown() override {
    ResetCareerUi();
    CareerTest::TearDown();
  }
  // A club of its own, outside any world.
  static std::shared_ptr<TClub> LoneClub(int strength) {
    auto c = std::make_shared<TClub>();
    c->id = 9001;
    c->strength = strength;
    c->labelname = c->labelshortname = u"Vale Rovers";
    return c;
  }
  static int Day(int day, int week, int year) { return TMyDate::Create(day, week, year)->sdate; }
  static std::string T(const char* key) { return ToUtf8(GetLocalisedText(std::string_view(key))); }

  std::shared_ptr<ScriptedCareerUi> ui;
  TProfile* p = nullptr;
};

}  // namespace kv::test
