// The colours of a league table's rows: the places that promote or relegate, and, once the
// season is over, the clubs that really move. The table gadget paints the rows with them.
#include "ui/Colour.h"
#include "ui/Table.h"
#include "world/Competition.h"
#include "world/Team.h"

namespace kv {

std::vector<String> TCompetition::GetPromotionPlaceColours(int rowcount) const {
  std::vector<String> colours(static_cast<size_t>(std::max(rowcount, 0)), u"FFFFFF");
  for (const auto& p : *lpromotionplaces) {
    if (p->place < 1 || p->place > rowcount) continue;
    String colour = p->place > rowcount / 2 ? u"FF0000" : u"6666FF";
    auto target = SelectById(p->promotiontoid);
    // A place that leads out of the leagues (a cup, a selection) is shown lighter.
    if (target && target->comptype >= 1 && target->comptype <= 5) colour = ShadeHex(colour, 64);
    colours[static_cast<size_t>(p->place - 1)] = colour;
  }
  return colours;
}

std::vector<String> TCompetition::GetPromotedClubColours() const {
  std::vector<String> colours;
  for (const auto& pool : teampool) colours.resize(colours.size() + pool->list->Count(), u"FFFFFF");
  if (level != 0 || locale != 0 || (comptype != 0 && comptype != 4) || !AllFixturesPlayed())
    return colours;
  size_t row = 0;
  for (const auto& pool : teampool) {
    const int count = static_cast<int>(pool->list->Count());
    int number = 0;
    for (const auto& r : RankedRows(*pool, 4)) {
      ++number;
      auto club = TClub::SelectById(r->teamid);
      if (club && club->leagueid != id) colours[row] = number * 2 < count ? u"6666FF" : u"FF0000";
      ++row;
    }
  }
  return colours;
}

namespace {

void PaintRows(TTable& table, const std::vector<String>& colours) {
  table.SetRowColoursAll(u"FFFFFF");
  for (size_t i = 0; i < colours.size(); ++i)
    if (colours[i] != u"FFFFFF") table.SetRowColour(static_cast<int>(i) + 1, colours[i]);
}

}  // namespace

void TCompetition::PaintPromotionPlaces(TTable& table) const {
  PaintRows(table, GetPromotionPlaceColours(table.CountItems()));
}

void TCompetition::PaintPromotedClubs(TTable& table) const {
  PaintRows(table, GetPromotedClubColours());
}

}  // namespace kv
