// The player's one account: payments, stakes, the weekly settlement, sponsorships, the costs of
// what he owns and selling it. Every change of bank goes through UpdateBank or Bet.
#include <algorithm>

#include "career/CareerUi.h"
#include "career/Profile.h"
#include "core/Capped.h"
#include "core/Random.h"
#include "core/Text.h"
#include "career/Catalogue.h"
#include "minigames/Horse.h"
#include "platform/Audio.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "world/Team.h"

namespace kv {

namespace {
void RefuseForCash() { CareerUi().Message(GetLocalisedText(u"CMESSAGE_NOTENOUGHCASH"), 0); }
}  // namespace

// Returns 1 when the amount is booked and 0 when it is refused, leaving bank as it was. Spending
// exactly what is there is allowed and leaves 0. The comparison is made in 64 bits because
// negating the lowest int would overflow.
int TProfile::UpdateBank(int amount) {
  if (amount < 0 && -int64_t(amount) > int64_t(bank)) {
    RefuseForCash();
    return 0;
  }
  // A win that would pass the largest amount the bank holds fills it instead.
  bank = AddCapped(bank, amount);
  // Checked on the balance after booking, and strictly above each limit: 10,000,000 meets the
  // first two conditions, 9,999,999 only the first.
  if (bank > 999999) CheckAchievement(57);
  if (bank > 9999999) CheckAchievement(58);
  if (bank > 24999999) CheckAchievement(59);
  CareerUi().RefreshTitle();
  return 1;
}

// Takes the stake only; a race win is paid separately through UpdateBank in SettleRace.
int TProfile::Bet(int stake) {
  if (stake > bank) {
    RefuseForCash();
    return 0;
  }
  bank = AddCapped(bank, -int64_t(stake));
  // A stake of 0 goes through without raising gambling. Otherwise it rises by 2 and stops at 100,
  // so 99 becomes 100.
  if (stake > 0) gambling = std::min(gambling + 2, 100);
  CareerUi().RefreshTitle();
  return 1;
}

// Settles one week in a fixed order: shirt sales first, because the net sum reads them, then the
// bank, then the bonuses moved to last week's fields. Without a club nothing happens at all: no
// costs are taken and last week's figures stay.
void TProfile::UpdateFinances() {
  if (clubid == 0) return;
  int wage = contractwage;
  // The contract's last day still pays in full; from the day after, the wage is halved and rounded
  // down, so 1,001 gives 500.
  if (date.sdate > contractexpires) wage /= 2;
  const int sponsorship = GetSponsorshipAmount();
  const int64_t bonuses = int64_t(thisweeksassistbonus) + thisweeksgoalbonus + thisweekscleanbonus;
  if (relationfans < 20) {
    lastweeksshirtsales = 0;
  } else {
    // With fans at 60 and fame at 40 this gives 48, plus a draw from 1 to 15. Since fans are at
    // least 20 here, the draw's upper bound is never below 5.
    lastweeksshirtsales = int(float(relationfans) * GetFame() / 50.0f);
    lastweeksshirtsales += RandomInt(1, relationfans / 4);
  }
  if (lastweeksshirtsales > 100) CheckAchievement(84);
  // Summed in 64 bits and clamped only when booked, so large incomes and costs can offset each
  // other before the limit applies.
  const int64_t net = int64_t(wage) + sponsorship + bonuses + GetLastWeeksShirtSales() -
                      (int64_t(GetRentCosts()) + GetPropertyCosts() + GetVehicleCosts());
  // A loss the bank cannot cover is refused with its message; the week is settled regardless.
  UpdateBank(ClampToInt(net));
  // The copies must come before the reset on the last line, or last week's bonuses would all read
  // 0.
  lastweeksgoalbonus = thisweeksgoalbonus;
  lastweeksassistbonus = thisweeksassistbonus;
  lastweekscleanbonus = thisweekscleanbonus;
  thisweeksgoalbonus = thisweeksassistbonus = thisweekscleanbonus = 0;
}

int TProfile::GetSponsorshipAmount() const {
  int total = 0;
  // Yearly amounts become weekly ones, and the fraction is cut after each sponsor. Two deals of
  // 100 give 1, then 2, although 200 / 52 would give 3.
  for (int amount : sponsor_amount) total = int(float(total) + float(amount) / 52.0f);
  return total;
}

int TProfile::GetTotalSponsorship() const {
  // The yearly total is summed in 64 bits, then clamped to what an int holds.
  int64_t total = 0;
  for (int amount : sponsor_amount) total += amount;
  return ClampToInt(total);
}

int TProfile::GotSponsor() const {
  return std::any_of(sponsor_amount.begin(), sponsor_amount.end(), [](int a) { return a > 0; }) ? 1 : 0;
}

namespace {
String SponsorText(const char16_t* key, int kind) {
  return Replace(GetLocalisedText(key), u"$sponsor", ToUpper(GetSponsorName(kind)));
}
}  // namespace

// Ends the deals that have run out, then lets poor relations cost him one more, and finally resets
// the relationship if no deal is left.
void TProfile::CheckSponsorExpiry() {
  if (!GotSponsor()) return;
  for (int i = 0; i < 9; ++i) {
    // A deal ends on its expiry day, not the day after.
    if (sponsor_amount[size_t(i)] < 1 || date.sdate < sponsor_expires[size_t(i)]) continue;
    CareerUi().Message(SponsorText(u"CMESSAGE_SPONSOREXPIRED", i + 1), 0);
    sponsor_amount[size_t(i)] = sponsor_expires[size_t(i)] = 0;
  }
  if (relationsponsors < 20) {
    // One of the nine slots is drawn whether or not it holds a deal, so drawing an empty one costs
    // him nothing.
    const int slot = RandomInt(1, 9);
    if (sponsor_amount[size_t(slot - 1)] > 0) {
      CareerUi().Message(SponsorText(u"CMESSAGE_SPONSORCANCEL", slot), 0);
      sponsor_amount[size_t(slot - 1)] = sponsor_expires[size_t(slot - 1)] = 0;
    }
  }
  // Back at 0, the relationship starts afresh at 50 with the next accepted offer.
  if (!GotSponsor()) relationsponsors = 0;
}

int TProfile::OfferSponsorship(int kind) {
  if (kind < 1 || kind > 9) return 0;
  // For kind 2 with relations at 40, lifestyle 10 and fame 20: 30,000 + 100,000 + 15,000 + 30,000
  // = 175,000 a year.
  const int amount = int(float(kind * 15000 + relationsponsors * 2500 + GetLifestyle() * 1500) +
                         GetFame() * 1500.0f);
  String text = SponsorText(u"CMESSAGE_SPONSOROFFER", kind);
  ReplaceAll(text, u"$cash", FormatMoney(amount, 0));
  if (CareerUi().Ask(text, 1, 0) == 0) return 0;
  // Accepting replaces any deal already running for this kind. The term is 364 days, exactly 52
  // weeks, matching the weekly share in GetSponsorshipAmount.
  sponsor_amount[size_t(kind - 1)] = amount;
  sponsor_expires[size_t(kind - 1)] = date.sdate + 364;
  const char16_t* key = kind == 1   ? u"CMESSAGE_SPONSORSHIPACCEPTBOOTS"
                        : kind == 2 ? u"CMESSAGE_SPONSORSHIPACCEPTDRINK"
                        : kind == 3 ? u"CMESSAGE_SPONSORSHIPACCEPTSHINPADS"
                                    : u"CMESSAGE_SPONSORSHIPACCEPT";
  CareerUi().Message(GetLocalisedText(key), 0);
  // Only a relationship of 0 is lifted; an existing one keeps its value through further deals.
  if (relationsponsors == 0) relationsponsors = 50;
  CheckAchievement(52);
  if (std::all_of(sponsor_amount.begin(), sponsor_amount.end(), [](int a) { return a > 0; })) CheckAchievement(53);
  CareerUi().ShowScreen(u"Finances", 1);
  return 0;
}

// Rent is due each week until he owns a property; from then on GetPropertyCosts applies instead.
int TProfile::GetRentCosts() const { return GetPropertyCount() == 0 ? 250 : 0; }

namespace {
// The weekly upkeep: half a percent of the list price of everything owned, cut at every step.
int Upkeep(const std::array<int, 10>& owned, int (*price)(int)) {
  // One model at 10,150 costs 50.75, cut to 50; a second at that price brings 100.75, cut to 100.
  int total = 0;
  for (int model = 1; model <= 10; ++model)
    total = FloatToIntCapped(float(total) + float(owned[size_t(model - 1)]) * float(price(model)) * 0.005f);
  return total;
}
}  // namespace

int TProfile::GetPropertyCosts() const { return Upkeep(property, GetPropertyPrice); }
int TProfile::GetVehicleCosts() const { return Upkeep(vehicles, GetVehiclePrice); }

int TProfile::GetLastWeeksShirtSales() const {
  // His share of the shirt money is 70% of the club's strength, held between 20 and 70 percent.
  // Strength 85 gives 59.5%, so sales of 150 bring 89. Without a club the strength is 0 and the
  // share is the lowest, 20%.
  float p = float(myclub ? myclub->strength : 0) * 0.7f;
  p = std::clamp(p, 20.0f, 70.0f);
  return int(p * 0.01f * float(lastweeksshirtsales));
}

// The percentage of the 30 models across the three arrays that he owns; 15 give 50. Owning several
// of one model counts once.
int TProfile::GetLifestyle() const {
  int points = 0;
  for (const auto* owned : {&items, &vehicles, &property})
    for (int n : *owned)
      if (n > 0) ++points;
  return int(float(points) / 30.0f * 100.0f);
}

int TProfile::GetPropertyCount() const {
  // Counts models, not units: two of the same property count as one.
  return int(std::count_if(property.begin(), property.end(), [](int n) { return n > 0; }));
}

// Index 4 is property model 5, and each one owned houses two horses. Without it the size is 0 and
// BuyHorse refuses.
int TProfile::GetStableSize() const { return property[4] * 2; }

std::vector<String> TProfile::GetStringArraySponsor(int kind) const {
  if (kind < 1 || kind > 9) return {};
  const int ends = sponsor_expires[size_t(kind - 1)];
  String end = u"-";
  // An expiry of 0 means no deal, shown as a dash instead of a date.
  if (ends >= 1) {
    TMyDate d;
    d.sdate = ends;
    end = d.GetString(u"YYYY-WWWW");
  }
  return {GetSponsorName(kind), FormatMoney(sponsor_amount[size_t(kind - 1)], 1), end};
}

namespace {
std::vector<String> OwnedRow(String name, int count, int price) {
  // The last column is the list price times the count, so 3 at 2,000 show 6,000; selling pays only
  // half the price of each.
  return {std::move(name), IntToString(count), FormatMoney(int(int64_t(price) * count), 0)};
}
}  // namespace

std::vector<String> TProfile::GetStringArrayItemsOwned(int model) const {
  if (model < 1 || model > 10) return {};
  return OwnedRow(GetItemName(model), items[size_t(model - 1)], GetItemPrice(model));
}
std::vector<String> TProfile::GetStringArrayVehiclesOwned(int model) const {
  if (model < 1 || model > 10) return {};
  return OwnedRow(GetVehicleName(model), vehicles[size_t(model - 1)], GetVehiclePrice(model));
}
std::vector<String> TProfile::GetStringArrayPropertyOwned(int model) const {
  if (model < 1 || model > 10) return {};
  return OwnedRow(GetPropertyName(model), property[size_t(model - 1)], GetPropertyPrice(model));
}

// Finds the goods by displayed name, so the name must equal what the catalogue functions return.
// The first match ends the search, whatever the outcome; a name that matches nothing does nothing.
void TProfile::SellItemByName(const String& name) {
  if (name.empty()) return;
  struct Kind {
    std::array<int, 10>* owned;
    String (*label)(int);
    int (*price)(int);
  };
  const Kind kinds[] = {{&items, GetItemName, GetItemPrice},
                        {&vehicles, GetVehicleName, GetVehiclePrice},
                        {&property, GetPropertyName, GetPropertyPrice}};
  for (int model = 1; model <= 10; ++model)
    for (const Kind& k : kinds) {
      if (k.label(model) != name) continue;
      // A reference into the profile's own array, so the decrement below changes what he owns.
      int& count = (*k.owned)[size_t(model - 1)];
      if (count == 0) {
        CareerUi().Message(GetLocalisedText(u"CMESSAGE_ITEMNOTOWNED"), 0);
        return;
      }
      // Half the list price, rounded down: 2,501 sells for 1,250.
      const int price = k.price(model) / 2;
      if (CareerUi().Ask(Replace(GetLocalisedText(u"CMESSAGE_SELLITEM"), u"$value", FormatMoney(price, 0)), 1, 0) == 1) {
        --count;
        UpdateBank(price);
      }
      return;
    }
}

// Kind 0 is property, 1 vehicles and 2 items, in the order of kGoods. Energy and cash are checked
// before the question, so he is asked only about a purchase he can make. Returns 1 only when he
// has bought.
int TProfile::BuyShopGoods(int kind, int n) {
  struct Goods {
    int (*price)(int);
    std::array<int, 10> TProfile::*owned;
  };
  static constexpr Goods kGoods[3] = {{GetPropertyPrice, &TProfile::property},
                                      {GetVehiclePrice, &TProfile::vehicles},
                                      {GetItemPrice, &TProfile::items}};
  constexpr float kShoppingEnergy = 10.0f;
  if (kind < 0 || kind > 2 || n < 1 || n > 10) return 0;
  // Exactly 10 energy is enough, and the purchase then uses all of it.
  if (energy < kShoppingEnergy) {
    CareerUi().Message(GetLocalisedText(u"CMESSAGE_NOSHOPPINGTIRED"), 0);
    return 0;
  }
  const Goods& g = kGoods[kind];
  const int price = g.price(n);
  if (bank < price) {
    CareerUi().Message(GetLocalisedText(u"CMESSAGE_NOTENOUGHCASH"), 0);
    return 0;
  }
  String question = Replace(GetLocalisedText(u"CMESSAGE_CONFIRMPURCHASEENERGYCOST"), u"$cash", FormatMoney(price, 1));
  question = Replace(question, u"$energy", IntToString(int(kShoppingEnergy)));
  if (CareerUi().Ask(question, 1, 0) != 1) return 0;
  UpdateEnergy(-kShoppingEnergy);
  UpdateBank(-price);
  (this->*g.owned)[size_t(n - 1)] += 1;
  // Comes after the count is raised, so the check sees the new purchase.
  CheckPurchaseAchievements();
  return 1;
}

// Returns 1 for a purchase, 0 for a refusal and -1 when he declines the question himself.
int TProfile::BuyBootsFromShop(int n) {
  if (n < 1 || n > 10) return 0;
  const int price = GetBootsPrice(n);
  // Free boots skip the cash test, the question and the payment.
  if (price > 0 && bank < price) {
    CareerUi().Message(GetLocalisedText(u"CMESSAGE_NOTENOUGHCASH"), 0);
    return 0;
  }
  // A worn pair of the same model may be bought again; a new one may not.
  if (boots[size_t(n - 1)] == 5) {
    CareerUi().Message(GetLocalisedText(u"CMESSAGE_BOOTALREADYOWNED"), 0);
    return 0;
  }
  if (price > 0) {
    String question = GetLocalisedText(u"CMESSAGE_CONFIRMPURCHASE");
    ReplaceAll(question, u"$cash", FormatMoney(price, 0));
    if (CareerUi().Ask(question, 1, 1) != 1) return -1;
    if (UpdateBank(-price) == 0) return 0;
  } else {
    CareerUi().Message(GetLocalisedText(u"CMESSAGE_FREEBOOTS"), 0);
  }
  // All earlier pairs go, so he keeps one model at a time. Clearing has to come before BuyBoots,
  // or it would wipe out the new pair as well.
  boots.fill(0);
  BuyBoots(n);
  CheckAchievement(91);
  return 1;
}

int TProfile::BuyHorse(THorse* horse) {
  // Room is tested before the choice, so a full stable is reported even when no horse is selected.
  if (THorse::CountHorsesOwned() >= GetStableSize()) {
    CareerUi().Message(GetLocalisedText(u"CMESSAGE_STABLE_NOROOM"), 1);
    return 0;
  }
  if (!horse) {
    CareerUi().Message(GetLocalisedText(u"CMESSAGE_SELECTHORSE"), 1);
    return 0;
  }
  const int value = horse->GetValue();
  if (!CareerUi().Ask(Replace(GetLocalisedText(u"CMESSAGE_BUYHORSE"), u"$cash", FormatMoney(value, 1)), 1, 1))
    return 0;
  // UpdateBank shows its own message when cash is short, so ownership changes only once the price
  // is paid.
  if (!UpdateBank(-value)) return 0;
  horse->owned = 1;
  return 1;
}

int TProfile::SellHorse(THorse& horse) {
  // Sold at its full value, unlike goods, which fetch half.
  const int value = horse.GetValue();
  if (!CareerUi().Ask(Replace(GetLocalisedText(u"CMESSAGE_SELLHORSE"), u"$cash", FormatMoney(value, 1)), 1, 1))
    return 0;
  UpdateBank(value);
  horse.owned = 0;  // it stays in the world, and is never for sale again
  return 1;
}

int TProfile::TreatHorse(THorse& horse) {
  if (horse.health >= 99.5f) {
    CareerUi().Message(GetLocalisedText(u"CMESSAGE_HORSEHEALTHY"), 1);
    return 0;
  }
  // Each missing health point costs 1,000: health of 87.5 costs 12,500.
  const int cost = int((100 - horse.health) * 1000);
  if (!CareerUi().Ask(Replace(GetLocalisedText(u"CMESSAGE_TREATHORSE"), u"$cash", FormatMoney(cost, 1)), 1, 1))
    return 0;
  if (!UpdateBank(-cost)) return 0;
  // Full health is given only after the payment has gone through.
  horse.health = 100;
  return 1;
}

// Only checks and asks; it neither enters the horse nor takes energy. Health of exactly 70 and
// energy of exactly 10 still pass, and illness is reported before tiredness.
int TProfile::AskToRaceHorse(const THorse& horse) {
  if (horse.health < 70) {
    CareerUi().Message(GetLocalisedText(u"CMESSAGE_HORSEILL"), 1);
    return 0;
  }
  if (horse.energy < 10) {
    CareerUi().Message(GetLocalisedText(u"CMESSAGE_HORSETIRED"), 1);
    return 0;
  }
  return CareerUi().Ask(GetLocalisedText(u"CMESSAGE_RACEHORSE"), 1, 1) ? 1 : 0;
}

// Adds the horse to a field of at most six, creating the list on first use. A horse already
// entered keeps its number and race values.
void TProfile::EnterHorseInRace(const std::shared_ptr<THorse>& horse) {
  if (!horseglobals.runners) horseglobals.runners = std::make_shared<ObjectList<THorse>>();
  if (!horseglobals.runners->Contains(horse)) {
    const auto field = THorse::RunnersInOrder();
    // With four runners the newcomer gets 5. In a full field the last in RunnersInOrder leaves,
    // and its number is saved before being cleared so that the newcomer can take it over.
    int number = int(field.size()) + 1;
    if (field.size() >= 6) {
      const auto out = field.back();
      number = out->racenum;
      out->betamount = out->racenum = out->betprice = out->raceposition = 0;
      horseglobals.runners->Remove(out);
    }
    horse->betamount = horse->betprice = horse->raceposition = 0;
    horse->racenum = number;
    horseglobals.runners->AddLast(horse);
  }
  // Odds are set last, once the field is final, and also when the horse was already in it.
  THorse::SetRaceOdds();
}

void TProfile::SettleRace(const std::vector<std::shared_ptr<THorse>>& finish, int backed, int stake) {
  for (const auto& h : finish) {
    // A backed value of 0 means no bet. The test matters because horses taken out of a race carry
    // the number 0 too.
    if (h->raceposition == 1 && backed != 0 && h->racenum == backed) {
      // A stake of 50 at a betprice of 4 pays 200 in all.
      UpdateBank(stake * h->betprice);
      CheckAchievement(72);
    }
    // Every placed horse has the prize added to its own record, but only an owned one brings money
    // to the bank. Fourth place and below earn nothing.
    const int prize = h->raceposition == 1 ? 50000 : h->raceposition == 2 ? 25000 : h->raceposition == 3 ? 10000 : 0;
    // A horse's winnings stop at the largest amount they can hold.
    h->prize = AddCapped(h->prize, prize);
    if (h->owned == 1 && prize > 0) {
      PlaySound(sharedmedia.sndCash, gamechannels.fxchannel);
      CareerUi().Message(Replace(GetLocalisedText(u"CMESSAGE_HORSEPRIZE"), u"$cash", FormatMoney(prize, 1)), 1);
      // Separate from the bet, so backing his own winner pays him twice.
      UpdateBank(prize);
      if (h->raceposition == 1) CheckAchievement(83);
    }
  }
}

}  // namespace kv
