#include "match/Replay.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "core/Log.h"
#include "core/Text.h"
#include "match/Ball.h"
#include "match/Engine.h"
#include "match/Kit.h"
#include "match/Pitch.h"
#include "match/Team.h"
#include "match/player/Player.h"
#include "platform/FileSystem.h"
#include "platform/Zip.h"
#include "ui/Locale.h"
#include "ui/SaveFiles.h"
#include "ui/Screen.h"

namespace kv {

const char16_t* const kReplayEntryName = u"vudoderozurodaviruvidi";

namespace {

// Highest step a file may name: far beyond any match (a step is 25 ms: 116 hours).
constexpr int kMaxFrameTime = 1 << 24;
// Positions, speeds and angles beyond this are damage, not play.
constexpr float kMaxCoordinate = 1.0e6f;

bool ReadExact(TStream& s, void* dst, size_t n) { return s.Read(dst, n) == n; }

bool ReadInt(TStream& s, int& v) {
  uint8_t b[4];
  if (!ReadExact(s, b, 4)) return false;
  v = static_cast<int32_t>(uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) |
                           (uint32_t(b[3]) << 24));
  return true;
}

// A float that is a number within the game's reach.
bool ReadFloat(TStream& s, float& v) {
  int i = 0;
  if (!ReadInt(s, i)) return false;
  std::memcpy(&v, &i, 4);
  return std::isfinite(v) && std::fabs(v) <= kMaxCoordinate;
}

// One 8-bit line up to its LF (a CR before it dropped). False when the stream ends before the
// LF or the line is longer than a replay ever writes.
bool ReadLine(TStream& s, String& out) {
  std::string line;
  char c = 0;
  for (;;) {
    if (s.Read(&c, 1) != 1) return false;
    if (c == '\n') break;
    if (line.size() >= size_t(kMaxReplayLine)) return false;
    line.push_back(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  out = FromLatin1(line);
  return true;
}

bool ReadIntLine(TStream& s, int& v) {
  String line;
  if (!ReadLine(s, line)) return false;
  v = TextToInt(line);
  return true;
}

void WriteKit(TStream& s, const TKitStrings& k) {
  for (const String* f : {&k.style, &k.shirt1, &k.shirt2, &k.shorts, &k.socks}) s.WriteLine(*f);
}

bool ReadKit(TStream& s, TKitStrings& k) {
  for (String* f : {&k.style, &k.shirt1, &k.shirt2, &k.shorts, &k.socks})
    if (!ReadLine(s, *f)) return false;
  return true;
}

// A team code as it may appear in a file name: ASCII letters and digits only, at most 16.
String SafeCode(const String& tla) {
  String out;
  for (char16_t c : tla) {
    const bool ok = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
    if (ok && out.size() < 16) out.push_back(c);
  }
  return out.empty() ? String(u"X") : out;
}

void AddFrames(ObjectList<TReplayFrame>& to, const std::shared_ptr<ObjectList<TReplayFrame>>& from) {
  if (!from) return;
  for (const TReplayFrame::Ptr& f : *from) to.AddLast(f);
}

}  // namespace

// ---- Frames ---------------------------------------------------------------------------------

TReplayFrame& NextReplayFrame(ObjectList<TReplayFrame>& frames, int oldest) {
  if (TReplayFrame* f =
          frames.RecycleFirst([oldest](const TReplayFrame& r) { return r.frametime < oldest; }))
    return *f;
  auto f = std::make_shared<TReplayFrame>();
  frames.AddLast(f);
  return *f;
}

void TrimReplayFrames(ObjectList<TReplayFrame>& frames, int oldest) {
  while (const TReplayFrame* f = frames.PeekFirst()) {
    if (f->frametime >= oldest) break;
    frames.RemoveFirst();
  }
}

const TReplayFrame* ReplayFrameOfStep(const ObjectList<TReplayFrame>& frames, int step) {
  const TReplayFrame* first = frames.PeekFirst();
  if (!first) return nullptr;
  const int64_t at = int64_t(step) - int64_t(first->frametime);
  if (at >= 0 && uint64_t(at) < frames.Count())
    if (const TReplayFrame* guess = frames.ValueAtIndex(size_t(at)).get(); guess && guess->frametime == step)
      return guess;
  return frames.FindFirst([step](const TReplayFrame& f) { return f.frametime == step; }).get();
}

void TReplayFrame::SaveFrame(TStream& s) const {
  s.WriteInt(frametime);
  s.WriteLine(obtext);
  for (int v : {obtype, id, selno, clubid, skincol, haircol, bootcol, glovecol}) s.WriteInt(v);
  for (float v : {x, y, z, xvel, yvel, zvel}) s.WriteFloat(v);
  s.WriteInt(frame);
  s.WriteInt(facing);
  s.WriteFloat(rotation);
  s.WriteFloat(alph);
  s.WriteInt(active);
}

TReplayFrame::Ptr TReplayFrame::LoadFrame(TStream& s, bool& damaged) {
  damaged = false;
  if (s.Eof()) return nullptr;
  auto f = std::make_shared<TReplayFrame>();
  bool ok = ReadInt(s, f->frametime) && ReadLine(s, f->obtext);
  for (int* v : {&f->obtype, &f->id, &f->selno, &f->clubid, &f->skincol, &f->haircol,
                 &f->bootcol, &f->glovecol})
    ok = ok && ReadInt(s, *v);
  for (float* v : {&f->x, &f->y, &f->z, &f->xvel, &f->yvel, &f->zvel}) ok = ok && ReadFloat(s, *v);
  ok = ok && ReadInt(s, f->frame) && ReadInt(s, f->facing) && ReadFloat(s, f->rotation) &&
       ReadFloat(s, f->alph) && ReadInt(s, f->active);
  // The step and the id say where a frame belongs; numbers the game never writes are damage.
  const int kind = std::abs(f->obtype);
  ok = ok && f->frametime >= 0 && f->frametime <= kMaxFrameTime;
  if (kind == 3) ok = ok && f->id >= 0 && f->id <= kStateTraining && f->clubid >= 0 && f->clubid <= 2;
  if (kind == 1 || kind == 2) ok = ok && f->id >= 0;
  if (!ok) {
    damaged = true;
    return nullptr;
  }
  // Looks outside their tables fall back to the first entry's range instead of indexing past it.
  f->skincol = std::clamp(f->skincol, 0, 5);
  f->haircol = std::clamp(f->haircol, -1, 7);
  f->bootcol = std::clamp(f->bootcol, 0, 10);
  f->glovecol = std::clamp(f->glovecol, 0, 4);
  f->frame = std::clamp(f->frame, 0, 1279);
  f->facing = std::clamp(f->facing, 0, 3);
  f->active = std::clamp(f->active, 0, 1);
  f->alph = std::clamp(f->alph, 0.0f, 1.0f);
  return f;
}

// ---- The header -----------------------------------------------------------------------------

void TReplay::WriteHeader(TStream& s) const {
  s.WriteLine(name);
  s.WriteLine(IntToString(teamid1));
  s.WriteLine(IntToString(teamid2));
  s.WriteLine(teamname1);
  s.WriteLine(teamname2);
  for (int v : {score1, score2, pitchtype, mowtype, doingweather, weathertype})
    s.WriteLine(IntToString(v));
  for (const TKitStrings* k : {&kit1cols, &kit2cols, &keeperkit1cols, &keeperkit2cols}) WriteKit(s, *k);
  s.WriteLine(IntToString(fixlevel) + u"\t" + IntToString(stadiumsize));
}

bool TReplay::ReadHeader(TStream& s) {
  bool ok = ReadLine(s, name) && ReadIntLine(s, teamid1) && ReadIntLine(s, teamid2) &&
            ReadLine(s, teamname1) && ReadLine(s, teamname2);
  for (int* v : {&score1, &score2, &pitchtype, &mowtype, &doingweather, &weathertype})
    ok = ok && ReadIntLine(s, *v);
  for (TKitStrings* k : {&kit1cols, &kit2cols, &keeperkit1cols, &keeperkit2cols})
    ok = ok && ReadKit(s, *k);
  String last;
  ok = ok && ReadLine(s, last);
  if (!ok) return false;
  fixlevel = PopFieldInt(last, u"\t");
  // Files without the ground's size were played in the biggest one.
  stadiumsize = last.empty() ? 3 : TextToInt(last);
  // Everything the engine draws or looks up with stays within the game's own values.
  score1 = std::clamp(score1, 0, 999);
  score2 = std::clamp(score2, 0, 999);
  pitchtype = std::clamp(pitchtype, 0, 2);
  mowtype = std::clamp(mowtype, 0, 5);
  doingweather = std::clamp(doingweather, 0, 1);
  weathertype = std::clamp(weathertype, 0, 1);
  fixlevel = std::clamp(fixlevel, 0, 1);
  stadiumsize = std::clamp(stadiumsize, 0, 3);
  return true;
}

void TReplay::WriteEntry(TStream& s) const {
  WriteHeader(s);
  for (const ObjectList<TReplayFrame>* l : {&matchstateframes, &ballframes, &playerframes})
    for (const TReplayFrame::Ptr& f : *l) f->SaveFrame(s);
}

// ---- Reading --------------------------------------------------------------------------------

std::shared_ptr<TReplay> TReplay::ReadEntry(const String& name, TStream& s) {
  if (s.Size() > kMaxReplayEntryBytes) return nullptr;
  auto r = std::make_shared<TReplay>();
  // The header's first line, the name the file was saved under, takes the place of this one.
  r->name = name;
  if (!r->ReadHeader(s)) return nullptr;
  std::set<int> players, balls;
  int count = 0;
  for (;;) {
    bool damaged = false;
    TReplayFrame::Ptr f = TReplayFrame::LoadFrame(s, damaged);
    if (damaged) return nullptr;
    if (!f) break;
    if (++count > kMaxReplayFrames) return nullptr;
    switch (f->obtype) {
      case 1:
      case -1:
        balls.insert(f->id);
        r->ballframes.AddLast(f);
        break;
      case 2:
      case -2:
        players.insert(f->id);
        r->playerframes.AddLast(f);
        break;
      case 3:
      case -3: r->matchstateframes.AddLast(f); break;
      default: break;  // not a kind the game records
    }
    if (int(players.size()) > kMaxReplayPlayers || int(balls.size()) > kMaxReplayBalls)
      return nullptr;
  }
  // Whoever builds the figures meets each id's frames together and in rising order, as the
  // writer leaves them, even when a file was put together otherwise.
  auto byid = [](const TReplayFrame& a, const TReplayFrame& b) {
    return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
  };
  r->ballframes.SortWith(byid);
  r->playerframes.SortWith(byid);
  return r;
}

std::shared_ptr<TReplay> TReplay::LoadReplayFile(const String& name) {
  WriteLog(u"LoadReplayFile:" + name);
  std::shared_ptr<TReplay> r;
  // Only a plain name in the replay folder is opened.
  if (IsFitSaveName(name)) {
    // Inflating stops at the reader's limit, whatever the archive claims.
    if (StreamPtr entry = OpenZipEntry(ReplayFolder() + name, kReplayEntryName, std::string(),
                                       static_cast<uint64_t>(kMaxReplayEntryBytes))) {
      r = ReadEntry(name, *entry);
      entry->Close();
    }
  }
  if (!r) WriteLog(u"Could not load:" + name);
  return r;
}

// ---- Writing --------------------------------------------------------------------------------

String TReplay::NewReplayName(const String& hometla, const String& awaytla) {
  const String stem = SafeCode(hometla) + u"v" + SafeCode(awaytla) + u"_";
  const std::vector<String> taken = ListDir(ReplayFolder());
  for (int n = 1; n <= 9999; ++n) {
    const String candidate = stem + (n < 10 ? u"0" : u"") + IntToString(n) + u".rep";
    if (std::find(taken.begin(), taken.end(), candidate) == taken.end()) return candidate;
  }
  return String();
}

String TReplay::CreateReplay(const std::shared_ptr<TTeam>& home, const std::shared_ptr<TTeam>& away,
                             int score1, int score2, int pitchtype, int mowtype,
                             int doingweather, int weathertype, int fixlevel) {
  auto notsaved = [] {
    WriteLog("CreateReplay: not saved");
    TScreen::DoMessage(GetLocalisedText("replay_CouldNotSave"), 0, 1);
    return String();
  };
  if (!home || !away) return notsaved();
  TReplay r;
  r.name = NewReplayName(home->tla, away->tla);
  if (r.name.empty()) return notsaved();
  r.teamid1 = home->id;
  r.teamid2 = away->id;
  r.teamname1 = home->tla;
  r.teamname2 = away->tla;
  r.score1 = score1;
  r.score2 = score2;
  r.pitchtype = pitchtype;
  r.mowtype = mowtype;
  r.doingweather = doingweather;
  r.weathertype = weathertype;
  r.fixlevel = fixlevel;
  r.stadiumsize = pitchglobals.stadiumsize;
  auto kitstrings = [](const std::shared_ptr<TKit>& kit, TKitStrings& k) {
    if (!kit) return;
    k.style = kit->style;
    k.shirt1 = kit->newcol[1];
    k.shirt2 = kit->newcol[4];
    k.shorts = kit->newcol[7];
    k.socks = kit->newcol[10];
  };
  kitstrings(home->kitplayer, r.kit1cols);
  kitstrings(away->kitplayer, r.kit2cols);
  kitstrings(home->kitkeeper, r.keeperkit1cols);
  kitstrings(away->kitkeeper, r.keeperkit2cols);

  // Balls and footballers by id. The live lists keep their order: the ball list's order is
  // what the match's ball handles point into, and the footballers' order is the order the
  // match goes on stepping them in.
  AddFrames(r.matchstateframes, matchglobals.matchstateframes);
  std::vector<const TBall*> balls;
  for (const TBall& b : balllist.list) balls.push_back(&b);
  std::stable_sort(balls.begin(), balls.end(),
                   [](const TBall* a, const TBall* b) { return a->id < b->id; });
  for (const TBall* b : balls) AddFrames(r.ballframes, b->replayframes);
  if (playerglobals.players) {
    std::vector<TPlayer::Ptr> players;
    for (const TPlayer::Ptr& p : *playerglobals.players) players.push_back(p);
    std::stable_sort(players.begin(), players.end(),
                     [](const TPlayer::Ptr& a, const TPlayer::Ptr& b) { return a->id < b->id; });
    for (const TPlayer::Ptr& p : players) AddFrames(r.playerframes, p->replayframes);
  }

  TMemoryStream entry;
  r.WriteEntry(entry);
  const String path = ReplayFolder() + r.name;
  if (!WriteZipEntry(path, kReplayEntryName, entry.Data().data(), entry.Data().size()))
    return notsaved();
  WriteLog(u"CreateReplay:" + r.name);
  return r.name;
}

}  // namespace kv
