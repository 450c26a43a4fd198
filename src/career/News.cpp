// The placeholders of news and message texts.
#include "career/Profile.h"
#include "core/Text.h"
#include "world/Team.h"

namespace kv {

namespace {
String StadiumOf(const TBase_Team& t) { return t.stadiumname.empty() ? t.labelshortname : t.stadiumname; }
}  // namespace

String TProfile::DoNews(const String& text, const TBase_Team* team, const TBase_Team* opposing, int years,
                        int num) const {
  String out = text;
  if (team) {
    ReplaceAll(out, u"$clubname", team->labelshortname);
    ReplaceAll(out, u"$clubstadium", StadiumOf(*team));
  }
  if (opposing) {
    ReplaceAll(out, u"$opposingclubname", opposing->labelshortname);
    ReplaceAll(out, u"$opposingclubstadium", StadiumOf(*opposing));
    ReplaceAll(out, u"$offerclubname", opposing->labelshortname);
    ReplaceAll(out, u"$offerclubstadium", StadiumOf(*opposing));
  }
  ReplaceAll(out, u"$playername", GetHashtaglessName());
  ReplaceAll(out, u"$years", IntToString(years));
  ReplaceAll(out, u"$num", IntToString(num));
  ReplaceAll(out, u"$injurylength", IntToString(injury));
  int value = GetValue();
  if (value > 10000) value = value / 10000 * 10000;  // the papers round a big fee
  ReplaceAll(out, u"$value", FormatMoney(value, 1));
  ReplaceAll(out, u"$wage", FormatMoney(contractwage, 1));
  return out;
}

}  // namespace kv
