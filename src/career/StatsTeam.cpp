#include "career/StatsTeam.h"

#include <algorithm>

#include "core/Log.h"
#include "core/Text.h"
#include "core/TextLimits.h"
#include "match/Pitch.h"
#include "match/StatsMatch.h"
#include "world/WorldTable.h"

namespace kv {

namespace {
constexpr int kMaxStatCount = 100000000;
}  // namespace

std::shared_ptr<TStats_Team> TStats_Team::Create(int statlevel, int teamid, int year) {
  auto s = std::make_shared<TStats_Team>();
  s->statlevel = statlevel;
  s->teamid = teamid;
  s->year = year;
  return s;
}

void TStats_Team::UpdateStats(const TStats_Match& match) {
  ++appearances;
  if (match.subbedontime >= 0) ++subs;
  int g = 0;
  for (const TStat& e : match.list) {
    switch (e.stype) {
      case kStatShot: ++shots; break;
      case kStatPass: ++passes; break;
      case kStatAssist: ++assists; break;
      case kStatGoal: ++g; break;
      case kStatHeader: ++headers; break;
      case kStatSlide:
      case kStatBlock: ++tackles; break;
      // A booking or a sending-off was a foul too.
      case kStatYellow: ++yellowcards, ++fouls; break;
      case kStatRed: ++redcards, ++fouls; break;
      case kStatFoul: ++fouls; break;
      default: break;
    }
  }
  goals += g;
  hattricks += g / 3;
  // Summed in floats and cut: each match may lose up to a yard.
  distance = int(float(distance) + TPitch::PixelsToYards(match.distance));
  manofthematch += match.motm;
  form.push_back(match.rating);
}

void TStats_Team::WriteData(TLineStream& stream) const {
  WriteLog(u"TStats_Team.WriteData");
  TRowWriter row;
  for (int v : {statlevel, teamid, year, appearances, subs, shots, goals, hattricks, passes, assists,
                headers, tackles, fouls, yellowcards, redcards, distance, manofthematch})
    row.Int(v);
  for (int v : form) row.Int(v);
  stream.WriteLine(row.Line(true));
}

std::shared_ptr<TStats_Team> TStats_Team::CreateFromString(String line) {
  auto s = std::make_shared<TStats_Team>();
  for (int* f : {&s->statlevel, &s->teamid, &s->year, &s->appearances, &s->subs, &s->shots,
                 &s->goals, &s->hattricks, &s->passes, &s->assists, &s->headers, &s->tackles,
                 &s->fouls, &s->yellowcards, &s->redcards, &s->distance, &s->manofthematch})
    *f = PopFieldInt(line, u"\t");
  while (!line.empty()) s->form.push_back(PopFieldInt(line, u"\t"));
  // Read from a save: counts are never negative and stay far from the int's end (no season
  // comes near a hundred million of anything), and a match's rating is 0..100, so the season's
  // sums and averages stay exact.
  for (int* f : {&s->appearances, &s->subs, &s->shots, &s->goals, &s->hattricks, &s->passes, &s->assists,
                 &s->headers, &s->tackles, &s->fouls, &s->yellowcards, &s->redcards, &s->distance,
                 &s->manofthematch})
    *f = std::clamp(*f, 0, kMaxStatCount);
  for (int& r : s->form) r = std::clamp(r, 0, 100);
  return s;
}

std::shared_ptr<THistory> THistory::Create(int year, int clubid, int nationid, const String& text,
                                           int compid, int winner) {
  auto h = std::make_shared<THistory>();
  h->year = year;
  h->clubid = clubid;
  h->nationid = nationid;
  h->text = text;
  h->compid = compid;
  h->winner = winner;
  return h;
}

void THistory::WriteData(TLineStream& stream) const {
  WriteLog(u"THistory.WriteData");
  // A tab in the text would shift the fields after it; the game's own texts never hold one.
  TRowWriter row;
  row.Int(year).Int(clubid).Int(nationid).Text(text).Int(compid).Int(winner);
  stream.WriteLine(row.Line(true));
}

std::shared_ptr<THistory> THistory::CreateFromString(String line) {
  auto h = std::make_shared<THistory>();
  h->year = PopFieldInt(line, u"\t");
  h->clubid = PopFieldInt(line, u"\t");
  h->nationid = PopFieldInt(line, u"\t");
  // A trophy's or an award's line: a place or a title, a nation's and a league's names.
  h->text = PopFieldText(line, u"\t", 4 * kMaxNameText);
  h->compid = PopFieldInt(line, u"\t");
  h->winner = PopFieldInt(line, u"\t");
  return h;
}

}  // namespace kv
