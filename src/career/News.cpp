// The placeholders of news and message texts.
#include "career/Profile.h"
#include "core/KeptText.h"
#include "core/Text.h"
#include "world/Team.h"

namespace kv {

namespace {

// Fills news texts with the player's and clubs' facts. NewsValues gathers names and figures once,
// so that DoNews, which replaces them in a finished text, and KeepNews, which hands them on with a
// text key, agree on every figure.
String StadiumOf(const TBase_Team& t) { return t.stadiumname.empty() ? t.labelshortname : t.stadiumname; }

// The values of a news text's placeholders, in the order they are put in; the sums of money are
// the last two.
struct TNewsValues {
  std::vector<std::pair<String, String>> words;
  // Kept as plain numbers: DoNews formats them itself, while KeepNews passes the raw amounts on.
  int value = 0, wage = 0;
};

TNewsValues NewsValues(const TProfile& p, const TBase_Team* team, const TBase_Team* opposing, int years, int num) {
  TNewsValues v;
  // Without a team its placeholders get no entry, so DoNews leaves them standing in the text.
  if (team) {
    v.words.emplace_back(u"$clubname", team->labelshortname);
    v.words.emplace_back(u"$clubstadium", StadiumOf(*team));
  }
  if (opposing) {
    v.words.emplace_back(u"$opposingclubname", opposing->labelshortname);
    v.words.emplace_back(u"$opposingclubstadium", StadiumOf(*opposing));
    // The offer's club is the same team under a second name.
    v.words.emplace_back(u"$offerclubname", opposing->labelshortname);
    v.words.emplace_back(u"$offerclubstadium", StadiumOf(*opposing));
  }
  // The saved name carries a "#" or "@" marker that must not be printed.
  v.words.emplace_back(u"$playername", p.GetHashtaglessName());
  v.words.emplace_back(u"$years", IntToString(years));
  v.words.emplace_back(u"$num", IntToString(num));
  v.words.emplace_back(u"$injurylength", IntToString(p.injury));
  v.value = p.GetValue();
  // Whole division rounds down: 1,234,567 becomes 1,230,000, while 10,000 or less stays exact.
  if (v.value > 10000) v.value = v.value / 10000 * 10000;  // the papers round a big fee
  v.wage = p.contractwage;
  return v;
}

}  // namespace

String TProfile::DoNews(const String& text, const TBase_Team* team, const TBase_Team* opposing, int years,
                        int num) const {
  const TNewsValues v = NewsValues(*this, team, opposing, years, num);
  String out = text;
  for (const auto& [placeholder, value] : v.words) ReplaceAll(out, placeholder, value);
  ReplaceAll(out, u"$value", FormatMoney(v.value, 1));
  ReplaceAll(out, u"$wage", FormatMoney(v.wage, 1));
  return out;
}

String TProfile::KeepNews(StringView key, const TBase_Team* team, const TBase_Team* opposing, int years,
                          int num) const {
  const TNewsValues v = NewsValues(*this, team, opposing, years, num);
  return TKeptText().Key(key, v.words).Money(u"$value", v.value).Money(u"$wage", v.wage).Kept();
}

}  // namespace kv
