#include "match/StatsMatch.h"

#include <array>
#include <cstdlib>

#include "core/Geometry.h"
#include "core/Numbers.h"
#include "core/ObjectList.h"
#include "core/Text.h"
#include "match/DrawOb.h"
#include "match/Pitch.h"
#include "match/Tunables.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/MatchFont.h"
#include "ui/Options.h"
#include "ui/Screen.h"

namespace kv {

TStatsMatchState statsmatchglobals;

namespace {

// The weights in the order the file is read.
constexpr std::array<TTunable<TStatsMatchState>, 10> kWeights = {
    Tunable<TStatsMatchState>(u"ratingperminute", &TStatsMatchState::ratingperminute, -1, 1),
    Tunable<TStatsMatchState>(u"ratingpasses", &TStatsMatchState::ratingpasses, -25, 25),
    Tunable<TStatsMatchState>(u"ratingdefensiveheaders",
                              &TStatsMatchState::ratingdefensiveheaders, -25, 25),
    Tunable<TStatsMatchState>(u"ratingshots", &TStatsMatchState::ratingshots, -25, 25),
    Tunable<TStatsMatchState>(u"ratinggoals", &TStatsMatchState::ratinggoals, -25, 25),
    Tunable<TStatsMatchState>(u"ratingassists", &TStatsMatchState::ratingassists, -25, 25),
    Tunable<TStatsMatchState>(u"ratingtackles", &TStatsMatchState::ratingtackles, -25, 25),
    Tunable<TStatsMatchState>(u"ratingfouls", &TStatsMatchState::ratingfouls, -25, 25),
    Tunable<TStatsMatchState>(u"ratingyellows", &TStatsMatchState::ratingyellows, -25, 25),
    Tunable<TStatsMatchState>(u"ratingreds", &TStatsMatchState::ratingreds, -25, 25),
};

Image LoadCentred(const char16_t* path) {
  Image img = LoadMyImageWhenDrawn(path, -1);
  if (img) MidHandleImage(img);
  return img;
}

// The Right control held: its key, or on the first joystick the stick pushed right (when the
// stick steers: Left's joystick code -1) or Right's button.
bool RightHeld() {
  if (KeyDown(options.controlRight[0])) return true;
  if (session.joystickcount < 1) return false;
  if (options.controlLeft[1] == -1) return JoyX(0) > 0.5f;
  return JoyDown(options.controlRight[1], 0) != 0;
}

}  // namespace

TStat TStat::Create(TStatKind stype, int minute, int x, int y, float direction, float distance) {
  TStat s;
  s.stype = stype;
  s.minute = minute;
  s.x = x;
  s.y = y;
  s.direction = direction;
  s.distance = distance;
  s.serial = ++statsmatchglobals.statserial;
  return s;
}

int TStat::Compare(const TStat& other) const {
  auto by = [](int a, int b) { return a < b ? -1 : a > b ? 1 : 0; };
  int c = 0;
  if (statsmatchglobals.statsortmode == kStatSortMinute) {
    c = by(minute, other.minute);
    if (c == 0) c = by(stype, other.stype);
  } else if (statsmatchglobals.statsortmode == kStatSortKind) {
    c = by(stype, other.stype);
    if (c == 0) c = by(minute, other.minute);
  }
  if (c != 0) return c;
  return serial < other.serial ? -1 : serial > other.serial ? 1 : 0;
}

std::shared_ptr<TStats_Match> TStats_Match::Create() {
  auto s = std::make_shared<TStats_Match>();
  if (!statsmatchglobals.setup) SetUp();
  statsmatchglobals.movementhint = 1;
  return s;
}

void TStats_Match::SetUp() {
  if (statsmatchglobals.setup) return;
  statsmatchglobals.setup = true;
  statsmatchglobals.imgStatsPitch = LoadCentred(u"GameMedia/Images/Interface/StatsPitch.png");
  statsmatchglobals.imgBlob = LoadCentred(u"GameMedia/Images/Interface/Blob.png");
  statsmatchglobals.imgArrow = LoadMyImageWhenDrawn(u"GameMedia/Images/Interface/Arrow.png", -1);
  // The arrow starts at its anchor and points along its rotation.
  if (statsmatchglobals.imgArrow) SetImageHandle(statsmatchglobals.imgArrow, 0, 9);
  statsmatchglobals.imgHeatmap = LoadCentred(u"GameMedia/Images/Interface/Heatmap.png");
  ReadTunables<TStatsMatchState>(statsmatchglobals, kWeights);
}

void TStats_Match::Reset() { statsmatchglobals = TStatsMatchState(); }

void TStats_Match::Clear() {
  list.clear();
}

void TStats_Match::AddStat(TStatKind stype, int minute, int x, int y, float direction, int dist) {
  if (stype == kStatMove) {
    distance += float(dist);
    // Every step counts for the distance; the heat map needs no more than four points a second.
    if (frameclock.currenttime - lastdistancetime <= 250) return;
    lastdistancetime = frameclock.currenttime;
  }
  if (stype == kStatYellow) ++yellows;
  if (stype == kStatRed) ++reds;
  list.push_back(TStat::Create(stype, minute, x, y, direction, float(dist)));
}

int TStats_Match::CountStat(TStatKind stype) const {
  int n = 0;
  for (const TStat& e : list)
    if (e.stype == stype ||
        (stype == kStatFoul && (e.stype == kStatYellow || e.stype == kStatRed)))
      ++n;
  return n;
}

int TStats_Match::SortListBy(int mode) {
  statsmatchglobals.statsortmode = mode;
  // Stable and allocation-free once the scratch has grown: the page sorts when it opens.
  static std::vector<TStat> scratch;
  MergeSort(list, scratch, [](const TStat& a, const TStat& b) { return a.Compare(b); });
  return 0;
}

int TStats_Match::GetPlayTime(int matchminutes) const {
  const int on = subbedontime, off = subbedofftime;
  if (on >= 0) return off >= 0 ? off - on : matchminutes - on;
  if (off < 0) return matchminutes;
  return off == 0 ? 1 : off;
}

void TStats_Match::UpdateRating(int postype, int goalsfor, int goalsagainst, int minutes,
                               int ownrating, int opprating) {
  const TStatsMatchState& w = statsmatchglobals;
  // A player who came on starts a little higher, one who came on late or played on past the
  // break higher still (a player never taken off counts as "off before 45": -1).
  rating = 55;
  if (subbedontime >= 0) rating = 60;
  if (subbedontime > 65) rating = 65;
  if (subbedofftime < 45) rating = 65;

  // The result: forwards and midfielders by the margin, defenders and the keeper by the goals
  // let in, with a clean sheet worth more the longer it lasts.
  int margin = goalsfor - goalsagainst;
  if (margin > 3) margin = 3;
  if (postype == 3 || postype == 4 || postype == 5) {
    rating = FloatToInt(float(rating) + float(margin) * 2.5f);
  } else {
    rating += 5;
    if (goalsagainst == 0)
      rating += minutes / 3;
    else
      rating -= goalsagainst * 5;
  }

  // The stronger side has to do more for the same mark.
  float f = float(opprating - ownrating);
  ClampFloat(f, -15, 0);
  if (ownrating > opprating) {
    if (goalsfor == goalsagainst)
      rating = FloatToInt(float(rating) - f * 0.5f);
    else if (goalsfor < goalsagainst)
      rating = FloatToInt(float(rating) - f);
    else
      rating = FloatToInt(float(rating) - f * 0.25f);
  }

  // Time on the pitch, scaled to the match length so a short match rates like a long one.
  float perminute = w.ratingperminute;
  if (options.matchlength == 3)
    perminute = perminute / 5 * 3;
  else if (options.matchlength == 7)
    perminute = perminute / 5 * 7;
  const int playtime = GetPlayTime(minutes);
  rating = FloatToInt(float(rating) + perminute * float(playtime));

  // Events: the good ones count up to a cap each, the bad ones always.
  int goals = 0, shots = 0, passes = 0, assists = 0, headers = 0, tackles = 0;
  const int far = FloatToInt(TPitch::YardsToPixels(30));
  auto add = [&](float weight) { rating = FloatToInt(float(rating) + weight); };
  for (const TStat& e : list) {
    switch (e.stype) {
      case kStatGoal:
        if (++goals <= 3) add(w.ratinggoals);
        break;
      case kStatShot:
        if (++shots <= 10) add(w.ratingshots);
        break;
      case kStatPass:
        if (++passes <= 10) add(w.ratingpasses);
        break;
      case kStatAssist:
        if (++assists <= 3) add(w.ratingassists);
        break;
      case kStatHeader:
        // Headers away from his own box count for a forward only when far from halfway.
        if (++headers <= 10 && (postype == 1 || postype == 2 || std::abs(e.y) > far))
          add(w.ratingdefensiveheaders);
        break;
      case kStatSlide:
      case kStatBlock:
        if (++tackles <= 10) add(w.ratingtackles);
        break;
      case kStatFoul: add(w.ratingfouls); break;
      case kStatYellow: add(w.ratingyellows); break;
      case kStatRed: add(w.ratingreds); break;
      default: break;
    }
  }

  ClampInt(rating, 1, 100);
  // Too short a game to judge: an average mark.
  if (playtime < 10) ClampInt(rating, 50, 60);
}

void TStats_Match::DrawPitch(int x, int y) const {
  TDrawTarget* target = TDrawOb::GetDrawTarget();
  if (target) DrawPitch(x, y, *target);
}

void TStats_Match::DrawPitch(int x, int y, TDrawTarget& t) const {
  const TStatsMatchState& g = statsmatchglobals;
  const bool heat = RightHeld();
  t.SetBlend(ALPHABLEND);
  t.SetColourHex(u"FFFFFF");
  t.SetAlpha(1);
  t.SetRotation(0);
  t.SetScale(1, 1);
  if (g.imgStatsPitch) t.DrawImage(g.imgStatsPitch, float(x), float(y), 0);

  if (heat) statsmatchglobals.movementhint = 0;
  const float arrowh = float(ImageHeight(g.imgArrow));
  int lastx = 0, lasty = 0;
  for (const TStat& e : list) {
    t.SetAlpha(0.75f);
    t.SetRotation(0);
    t.SetScale(1, 1);
    const int px = FloatToInt(float(x) + float(e.x) * 0.4f);
    const int py = FloatToInt(float(y) + float(e.y) * 0.4f);
    const float len = e.distance * 0.4f;
    if (heat) {
      if (e.stype != kStatMove) continue;
      // Points that repeat the last one would only darken the same spot.
      const bool same = px == lastx && py == lasty;
      lastx = px;
      lasty = py;
      if (same) continue;
      t.SetColour(255, 0, 0);
      t.SetAlpha(0.5f);
      if (g.imgHeatmap) t.DrawImage(g.imgHeatmap, float(px), float(py), 0);
      continue;
    }
    auto arrow = [&](const char16_t* col) {
      t.SetAlpha(0.5f);
      t.SetColourHex(col);
      t.SetRotation(e.direction);
      if (g.imgArrow) t.DrawImageRect(g.imgArrow, float(px), float(py), len, arrowh, 0);
    };
    auto blob = [&](const char16_t* col) {
      t.SetColourHex(col);
      if (g.imgBlob) t.DrawImage(g.imgBlob, float(px), float(py), 0);
    };
    switch (e.stype) {
      case kStatShot: {
        bool scored = false;
        for (const TStat& o : list)
          if (o.stype == kStatGoal && o.x == e.x && o.y == e.y && o.minute == e.minute) {
            scored = true;
            break;
          }
        arrow(scored ? u"00FF00" : u"99FF99");
        break;
      }
      case kStatPass: arrow(u"0000FF"); break;
      case kStatAssist: arrow(u"990099"); break;
      case kStatGoal: {
        const bool metres = options.distance == 1;
        const float d = metres ? TPitch::PixelsToMetres(e.distance)
                               : TPitch::PixelsToYards(e.distance);
        const String label =
            FloatToText(d, 1) + u" " + GetLocalisedText(metres ? "tla_Metres" : "tla_Yards");
        t.SetRotation(0);
        t.SetColourHex(u"000000");
        t.DrawFontText(screensystem.fonts[0], label, float(px + 5), float(py - 5));
        t.SetColourHex(u"00FF00");
        t.DrawFontText(screensystem.fonts[0], label, float(px + 6), float(py - 6));
        break;
      }
      case kStatHeader: blob(u"9999FF"); break;
      case kStatSlide:
      case kStatBlock: blob(u"FF0099"); break;
      case kStatFoul: blob(u"FF9900"); break;
      case kStatYellow: blob(u"FFFF00"); break;
      case kStatRed: blob(u"FF0000"); break;
      default: break;
    }
  }

  // Until the user finds the heat map, a blinking hint tells him it is there: at half size,
  // smaller where a language's line is wider than the small pitch (it ran off the screen).
  if (statsmatchglobals.movementhint == 1 && !heat && frameclock.currenttime % 2000 < 1000) {
    const String hint = GetLocalisedText("CMESSAGE_MOVEMENTMAP");
    const float room = float(ImageWidth(g.imgStatsPitch) - 8);
    t.DrawMyText(hint, float(x), float(y), 1, 1, MatchTextScaleToFit(hint, 0.5f, room, 0), 1.0f, u"FFFFFF", 0);
  }

  t.SetLineWidth(1);
  t.SetColourHex(u"FFFFFF");
  t.SetScale(1, 1);
  t.SetAlpha(1);
  t.SetRotation(0);
  t.SetBlend(ALPHABLEND);
}

}  // namespace kv
