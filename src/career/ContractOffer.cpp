/*
 * Makes, keeps, negotiates and signs the contracts clubs offer the player, and works out which
 * clubs want him. The offers live in contractofferglobals.offers: GetOffer finds or makes the one
 * of a club, DoNegotiation and IncreaseOffer change it, and SignForNewClub copies its terms into
 * the profile and empties the list. CheckTransferWindow runs the calendar side, from the window's
 * messages to the renewal of the own club's offer and the search for interested clubs. That search
 * rests on GetPlayerValueStatus, which rates the player on the same scale as club strength. Apart
 * from loading and saving, nearly everything here needs a current profile.
 */
#include "career/ContractOffer.h"

#include <algorithm>
#include <cmath>

#include "career/CareerUi.h"
#include "career/Profile.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "platform/Audio.h"
#include "ui/Locale.h"
#include "ui/Music.h"
#include "world/Competition.h"
#include "world/Team.h"
#include "world/WorldTable.h"

namespace kv {

TContractOfferState contractofferglobals;

namespace {

TProfile& Me() { return *currentprofile; }

// Without a club the placeholder $clubname stays in the text.
String Text(const String& key, const TBase_Team* club) {
  String text = GetLocalisedText(key);
  if (club) ReplaceAll(text, u"$clubname", club->labelname);
  return text;
}

// The league of a club when it is one that plays long enough to count (ten weeks or more).
std::shared_ptr<TCompetition> RealLeague(const TClub& club) {
  auto league = TCompetition::SelectById(int(club.leagueid));
  return league && league->duration >= 10 ? league : nullptr;
}

// The player's wishes for his next club, each narrowing the one before.
bool MatchesDesiredMove(const TProfile& p, const TClub& club, const TCompetition& league) {
  // A level that is not set ends the test with yes: continent 2 with nation 0 accepts every club
  // whose league is based on continent 2. The nation is the one the league is based in, not the
  // club's own.
  if (p.desiredcontinentid <= 0) return true;
  auto nation = TNation::SelectById(league.based);
  if (!nation || nation->continent != p.desiredcontinentid) return false;
  if (p.desirednationid <= 0) return true;
  if (nation->id != p.desirednationid) return false;
  if (p.desiredleagueid <= 0) return true;
  if (league.id != p.desiredleagueid) return false;
  if (p.desiredclubid <= 0) return true;
  return club.id == p.desiredclubid;
}

// Within the 7 days after start (start itself excluded).
bool InSpan(int today, int start) { return start < today && today <= start + 7; }

}  // namespace

void TProfile::SetDesiredMove(int continent, int nation, int league, int club) {
  desiredcontinentid = continent;
  // Each level is kept only if the one above it was, so the order of these lines matters: (1, 0,
  // 5, 9) is stored as 1, 0, 0, 0. MatchesDesiredMove relies on this.
  desirednationid = continent > 0 ? nation : 0;
  desiredleagueid = desirednationid > 0 ? league : 0;
  desiredclubid = desiredleagueid > 0 ? club : 0;
}

// The offer is in the list from the start, so a caller that gives it up has to remove it again, as
// CreateContract does.
std::shared_ptr<TContractOffer> TContractOffer::New() {
  if (!contractofferglobals.offers) contractofferglobals.offers = std::make_shared<ObjectList<TContractOffer>>();
  auto o = std::make_shared<TContractOffer>();
  contractofferglobals.offers->AddLast(o);
  return o;
}

void TContractOffer::LoadData(LineStream stream) {
  WriteLog(u"TContractOffer.LoadData");
  // The old offers go even when there is no stream, which leaves the career without any.
  EmptyList(contractofferglobals.offers);
  if (!stream) return;
  stream->ReadLine();  // the header (seven names for the nine values)
  while (!stream->Eof()) {
    if (!TakeTableRow()) return;
    String line = stream->ReadLine();
    // The section's end mark leaves the stream open, so that the rest of the save can be read from
    // it.
    if (line == u"//") return;
    CreateContract(std::move(line));
  }
  stream->Close();
}

// The order of the values has to match the order in which CreateContract takes them. The end mark
// is written even without offers, because LoadData stops at it.
void TContractOffer::WriteData(TLineStream& stream) {
  stream.WriteLine(HeaderLine({"offerclubid", "wage", "length", "goalbonus", "cleanbonus", "signingfee", "newbossrel"}));
  if (contractofferglobals.offers) {
    for (const auto& o : *contractofferglobals.offers) {
      TRowWriter row;
      row.Int(o->club ? o->club->id : 0).Int(o->wage).Int(o->length).Int(o->goalbonus).Int(o->assistbonus);
      row.Int(o->cleanbonus).Int(o->signingfee).Int(o->newbossrel).Int(o->negotiationsuccess);
      stream.WriteLine(row.Line());
    }
  }
  stream.WriteLine(u"//");
}

// Takes the line by value because each PopFieldInt cuts the first field off it. A row whose club
// is not found is dropped.
void TContractOffer::CreateContract(String line) {
  auto o = New();
  o->club = TClub::SelectById(PopFieldInt(line, u"\t"));
  if (!o->club) {
    contractofferglobals.offers->Remove(o);
    return;
  }
  for (int* f : {&o->wage, &o->length, &o->goalbonus, &o->assistbonus, &o->cleanbonus, &o->signingfee,
                 &o->newbossrel, &o->negotiationsuccess})
    *f = PopFieldInt(line, u"\t");
}

}  // namespace kv

namespace kv {

// An offer already in the list is returned as it stands, so its random length does not change from
// one look to the next. Fresh terms come only after the old offer has left the list.
std::shared_ptr<TContractOffer> TContractOffer::GetOffer(const std::shared_ptr<TClub>& club) {
  if (!contractofferglobals.signatureloaded) {
    // Set before the loading, so the sound is asked for only once. SignForNewClub plays it.
    contractofferglobals.signatureloaded = true;
    contractofferglobals.sndSignature = LoadMySound(u"GameMedia/Sounds/Signature.ogg", 0);
  }
  if (!club) return nullptr;
  if (contractofferglobals.offers)
    for (const auto& o : *contractofferglobals.offers)
      if (o->club && o->club->id == club->id) return o;
  TProfile& p = Me();
  const bool own = club->id == p.clubid;
  auto o = New();
  o->club = club;
  // A first contract keeps the boss the trial left him with (signing it does not set it), so
  // the offer shows that one rather than a new club's welcome.
  o->newbossrel = own || p.contractwage == 0 ? p.relationboss : 70;
  // A first contract in year 1 has fixed terms that do not depend on the club's strength. In a
  // later year a player without a contract gets the calculated ones below.
  if (p.contractwage == 0 && p.date.GetYear() == 1) {
    o->wage = 1000;
    o->length = 3;
    o->goalbonus = o->assistbonus = o->cleanbonus = 50;
    o->signingfee = 1000;
    return o;
  }
  const int today = p.date.sdate;
  // The day of expiry itself still counts as under contract.
  const bool expired = today > p.contractexpires;
  const int s = club->strength;
  const int m = p.myclub ? p.myclub->strength : 0;

  // Every 6.5 points of strength multiply the wage by 2.25: strength 65 gives 2.25 to the power of
  // 10, cut to 3325, and ends as 3300 after the rounding below.
  int wage = int(std::pow(2.25, double(s) / 6.5));
  if (own) {
    // A boss relation of 75 pays the full wage and 90 pays 1.2 times as much; from 52.5 downwards
    // the factor stays at 0.7.
    wage = int(double(wage) * std::max(double(p.relationboss) / 75.0, 0.7));
  } else if (expired) {
    wage = int(double(wage) * 1.25);
  }

  o->length = RandomInt(3, 5);
  const int age = p.GetAge();
  // Each later test overrides the one before, so they must run from the lowest age up: 31 and 32
  // get three years, 33 gets two and from 34 on it is one.
  if (age > 30) o->length = 3;
  if (age > 32) o->length = 2;
  if (age > 33) o->length = 1;

  const int sm = s * m;
  int goal = 0, assist = 0, clean = 0;
  // The product of both clubs' strengths sets the bonuses. Position 2 with 70 and 70 has 4900, so
  // 295 for assists and 540 for clean sheets, which the scale 0.5 and the rounding below turn into
  // 100 and 200. An unknown position gets none.
  switch (p.position) {
    case 0:
    case 1: clean = sm / 5 + 50; break;
    case 2:
      assist = sm / 20 + 50;
      clean = sm / 10 + 50;
      break;
    case 3: goal = assist = sm / 15 + 50; break;
    case 4:
      goal = sm / 20 + 50;
      assist = sm / 10 + 50;
      break;
    case 5:
      goal = sm / 10 + 50;
      assist = sm / 20;  // a forward's assists carry no base
      break;
    default: break;
  }

  int fee = s * s;
  double feescale = 1, bonusscale = 0.5;
  // Tested from the strongest down, as the first match decides. Strength 84 has a fee of 7056
  // times 4, which is 28224 and is rounded down to 28000.
  if (s >= 90) feescale = 10, bonusscale = 3;
  else if (s >= 86) feescale = 6, bonusscale = 2;
  else if (s >= 83) feescale = 4, bonusscale = 1.5;
  else if (s >= 80) feescale = 2, bonusscale = 1.25;
  else if (s >= 75) feescale = 1.5, bonusscale = 1;
  fee = int(double(fee) * feescale);
  // Cut to whole hundreds after the scaling, so a bonus that comes out below 100 disappears.
  for (int* b : {&goal, &assist, &clean}) *b = int(double(*b) * bonusscale) / 100 * 100;

  // Up to the age of 30 the own club starts from at least the present wage; the rounding and the
  // minimum of 500 are applied afterwards.
  if (own && age < 31) wage = std::max(wage, p.contractwage);
  wage = std::max(wage / 100 * 100, 500);
  // A free player who joins another club gets four times the fee. This comes before the rounding:
  // 28224 becomes 112896 and then 112000.
  if (!own && expired) fee *= 4;
  fee = std::max(fee / 1000 * 1000, 500);

  o->wage = wage;
  o->goalbonus = goal;
  o->assistbonus = assist;
  o->cleanbonus = clean;
  o->signingfee = fee;
  return o;
}

// Returns 1 while the offer stands and 0 when the club has withdrawn. An offer that was raised
// once is not negotiated again. When the new boss thinks too little of the player, his own club
// merely refuses to talk, while another club breaks off.
int TContractOffer::DoNegotiation() {
  const String nonegotiating = Text(u"CMESSAGE_NONEGOTIATING", club.get());
  if (negotiationsuccess == 1) {
    CareerUi().Message(nonegotiating, 0);
    return 1;
  }
  if (newbossrel < 40) {
    if (club && club->id == Me().clubid) {
      CareerUi().Message(nonegotiating, 0);
      return 1;
    }
    CareerUi().Message(Text(u"CMESSAGE_NEGOTIATIONSCANCELLED", club.get()), 0);
    // The 0 marks the broken-off talks: UpdateInterestedClubs passes over a club whose listed
    // offer carries it.
    newbossrel = 0;
    return 0;
  }
  // The list owns every offer; the game passes the listed object on.
  if (contractofferglobals.offers)
    for (const auto& o : *contractofferglobals.offers)
      if (o.get() == this) CareerUi().Negotiate(o);
  return 1;
}

void TContractOffer::IncreaseOffer(int percent) {
  negotiationsuccess = 1;
  // Divides first, so only whole hundreds of an amount earn the percentage: 3300 raised by 10
  // becomes 3630, while anything below 100 stays as it is. The length is not touched.
  for (int* v : {&wage, &goalbonus, &assistbonus, &cleanbonus, &signingfee}) *v += *v / 100 * percent;
  CareerUi().RefreshOffer();
}

String TContractOffer::GetStringLength() const { return IntToString(length) + u" " + GetLocalisedText(u"Years"); }

// Handles three cases, a first contract, a renewal and a move, and then stores the terms common to
// all. The case is told by the wage and club still in the profile, so neither may be changed
// before the tests.
void TContractOffer::SignForNewClub() {
  TProfile& p = Me();
  EraseInterestedClubs();
  // Half his appearances for the club he is leaving, held within 20 to 80: 100 give 50. It has to
  // be read before clubid changes, and only a move uses it.
  const int fansrel = std::clamp(int(p.GetStat(kCareerAppearances, 3, p.clubid, 0) / 2), 20, 80);
  const int today = p.date.sdate;
  String message;
  if (p.contractwage == 0) {
    p.CheckAchievement(81);
    message = Text(u"CMESSAGE_TRANSFERFIRSTCLUB", club.get());
    p.myclub = club;
    p.clubid = club ? club->id : 0;
    p.CreateNewClubStats(p.clubid);
    p.webheadline = p.KeepNews(u"CNEWS_FIRSTCONTRACT", club.get(), nullptr, length, 0);
  } else if (club && club->id == p.clubid) {
    message = Text(u"CMESSAGE_TRANSFERSAMECLUB", club.get());
    p.contractwage = wage;
    p.webheadline = p.KeepNews(u"CNEWS_RENEWCONTRACT", club.get(), nullptr, length, 0);
    p.relationboss = newbossrel;
  } else {
    // Taken while he still has the old club and contract; the message and the achievements below
    // use this value.
    const int value = p.GetValue();
    p.bossreport.clear();
    p.physioreport.clear();
    p.coachreport.clear();
    p.webheadline.clear();
    p.playbuttontype = 4;
    p.SetPlayButtonIcon();
    p.contractwage = wage;
    const auto old = p.myclub;
    // The news waits for the web page: kept as its words and names, read in the language of then.
    p.webheadline = p.KeepNews(u"CNEWS_TRANSFER" + IntToString(RandomInt(1, 10)), old.get(), club.get(), length, 0);
    p.myclub = club;
    p.clubid = club ? club->id : 0;
    p.CreateNewClubStats(p.clubid);
    p.relationboss = newbossrel;
    p.relationteam = 50;
    p.relationfans = fansrel;
    p.captain = 0;
    // Only a contract that is still running makes it a transfer with a value; on the day of expiry
    // or later he leaves free. The value steps add up: 12000000 checks 40, 41, 42 and 43.
    if (today < p.contractexpires) {
      message = Text(u"CMESSAGE_TRANSFERNEWCLUB", club.get());
      ReplaceAll(message, u"$value", FormatMoney(value, 1));
      p.CheckAchievement(40);
      if (value >= 1000000) p.CheckAchievement(41);
      if (value >= 5000000) p.CheckAchievement(42);
      if (value >= 10000000) p.CheckAchievement(43);
      if (value >= 20000000) p.CheckAchievement(44);
    } else {
      message = Text(u"CMESSAGE_TRANSFERNEWCLUBFREE", club.get());
    }
  }
  // Works on a copy, so the career's own date does not move.
  TMyDate expires = p.date;
  expires.AddYears(length);
  p.contractexpires = expires.sdate;
  p.contractwage = wage;
  p.contractgoalbonus = goalbonus;
  p.contractassistbonus = assistbonus;
  p.contractcleanbonus = cleanbonus;
  p.UpdateBank(signingfee);
  p.transferlisted = 0;
  // Set for a renewal too, so CheckTransferWindow counts its yearly offers from the last signing
  // of any kind.
  p.lasttransferdate = today;
  CareerUi().RefreshTitle();
  CareerUi().RefreshNav();
  PlaySound(contractofferglobals.sndSignature, gamechannels.fxchannel);
  CareerUi().Message(message, 0);
  // This object may be one of them: the caller's reference keeps it alive.
  EmptyList(contractofferglobals.offers);
}

void TContractOffer::EraseInterestedClubs() {
  Me().interestedclubs.fill(0);
}

// The weeks at both ends count as open. Week 33, the first closed one after the second span, is
// when CheckTransferWindow announces the closing.
int TContractOffer::TransferWindowOpen() {
  const int week = Me().date.GetWeek();
  return (week >= 1 && week <= 10) || (week >= 26 && week <= 32) ? 1 : 0;
}

// Meant to run once for a date: a second call on the same day 1 would repeat its messages.
void TContractOffer::CheckTransferWindow() {
  WriteLog(u"CheckTransferWindow");
  // Comes first because a promotion changes the club that the steps below work with.
  CheckPromoteFromBTeam();
  TProfile& p = Me();
  const int today = p.date.sdate;
  const int day = p.date.GetDay(), week = p.date.GetWeek();
  if (day == 1 && week == 26) {
    CareerUi().Message(GetLocalisedText(u"CMESSAGE_TRANSFERWINDOWOPEN"), 0);
    if (p.transferlisted == 0 && p.relationboss < 30) {
      CareerUi().Message(GetLocalisedText(u"CMESSAGE_TRANSFERLISTEDBOSSUNHAPPY"), 0);
      p.transferlisted = 2;
    }
  }
  if (day == 1 && week == 33) {
    CareerUi().Message(GetLocalisedText(u"CMESSAGE_TRANSFERWINDOWCLOSED"), 0);
    // The offers lapse with the window, including those kept only as a mark of broken-off talks.
    EmptyList(contractofferglobals.offers);
  }
  if (day == 1) {
    // The spans are 7 days long, so a check on every seventh day meets each of them once. After a
    // signing on day 1000 the first new offer falls within days 1365 to 1371. The others follow
    // two, three and four times 364 days after it, and 182 and 84 days before the expiry.
    const int last = p.lasttransferdate, expires = p.contractexpires;
    if (InSpan(today, expires)) {
      CareerUi().Message(Text(u"CMESSAGE_CONTRACTEXPIRED", p.myclub.get()), 0);
      // Has to come before the next line, which overwrites the 4 that marks a loan.
      if (p.transferlisted == 4) p.CancelLoan();
      p.transferlisted = 2;
    } else if (p.relationboss > 50 &&
               (InSpan(today, last + 364) || InSpan(today, last + 728) || InSpan(today, last + 1092) ||
                InSpan(today, last + 1456) || InSpan(today, expires - 182) || InSpan(today, expires - 84))) {
      // The own club prepares a new offer: the next look at the contract makes it afresh.
      if (contractofferglobals.offers) {
        WriteLog(u"Clear contract offer list");
        for (const auto& o : *contractofferglobals.offers)
          if (o->club && o->club->id == p.clubid) contractofferglobals.offers->Remove(o);
      }
      CareerUi().Message(Text(u"CMESSAGE_CONTRACTNEWOFFER", p.myclub.get()), 0);
    }
  }
  // Runs every 14 days from day 28 on while the window is closed. After day 84 it also needs 84
  // days since the last signing.
  if (today >= 28 && today % 14 == 0 && !TransferWindowOpen() &&
      (today <= 84 || today - p.lasttransferdate >= 84)) {
    UpdateInterestedClubs();
    // The rating is divided as a whole number: a rating of 62 asks for more than 20 appearances.
    if (p.GetStat(kCareerAppearances, 3, 0, 0) > float(p.GetSkillRating() / 3)) DoTransferRumour();
  }
}

// Each suitable club has one chance in six, so those early in the sorted list are favoured: the
// first has 1/6, the second 5/36. If every draw fails, the first club with a real league is taken,
// whatever its nation. Null is left for when there is none.
std::shared_ptr<TClub> TContractOffer::GetInitialClub(int nationid) {
  if (!TClub::list) return nullptr;
  TClub::SortListBy(11, 1);
  for (const auto& c : *TClub::list) {
    auto league = RealLeague(*c);
    if (league && league->based == nationid && RandomInt(1, 6) == 1) return c;
  }
  for (const auto& c : *TClub::list)
    if (RealLeague(*c)) return c;
  return nullptr;
}

void TContractOffer::UpdateInterestedClubs() {
  WriteLog(u"UpdateInterestedClubs");
  TProfile& p = Me();
  // Cleared before the early returns, so a search that stops there leaves no club from the last
  // one.
  p.interestedclubs.fill(0);
  if (p.TooSoonSinceLastContract() == 1) return;
  // A player on loan is judged from the club that owns him, and that club is not listed as
  // interested.
  auto reference = p.transferlisted == 4 ? TClub::SelectById(p.onloanfrom) : p.myclub;
  const int status = GetPlayerValueStatus();
  WriteLog(u"mystatus:" + IntToString(status));
  if (!TClub::list) return;
  // The sort decides who gets in, because the loop stops once the places are full.
  TClub::SortListBy(35, 0);
  const int mycontinent = p.mynation ? p.mynation->continent : 0;
  size_t found = 0;
  for (const auto& c : *TClub::list) {
    if (found == p.interestedclubs.size()) break;
    if (c == reference || c->strength > status) continue;
    auto league = RealLeague(*c);
    if (!league) continue;
    // A low status narrows the search: below 50 only clubs of the reference club's nation pass,
    // below 60 only those of the player's own continent. From 60 on neither limit applies.
    if (status < 50 && (!reference || c->nationid != reference->nationid)) continue;
    if (status < 60) {
      auto nation = TNation::SelectById(int(c->nationid));
      if (!nation || nation->continent != mycontinent) continue;
    }
    if (!MatchesDesiredMove(p, *c, *league)) continue;
    bool brokeoff = false;
    if (contractofferglobals.offers)
      for (const auto& o : *contractofferglobals.offers)
        if (o->club && o->club->id == c->id && o->newbossrel == 0) brokeoff = true;
    if (brokeoff) continue;
    p.interestedclubs[found++] = c->id;
  }
}

// Gives at most five clubs, none stronger than his own and each at least 5 points below his
// status: with a club of 70 and a status of 72 the limit is 67. A club with four fixtures or fewer
// left is passed over, as a loan needs matches to play.
std::shared_ptr<ObjectList<TClub>> TContractOffer::GetClubsInterestedInLoan() {
  WriteLog(u"GetClubsInterestedInLoan");
  auto out = std::make_shared<ObjectList<TClub>>();
  if (!TClub::list) return out;
  TClub::SortListBy(11, 0);
  TProfile& p = Me();
  const int status = GetPlayerValueStatus();
  const int mine = p.myclub ? p.myclub->strength : 0;
  for (const auto& c : *TClub::list) {
    if (out->Count() >= 5) break;
    if (c == p.myclub || c->strength > mine || c->strength > status - 5) continue;
    auto league = RealLeague(*c);
    if (!league || !MatchesDesiredMove(p, *c, *league)) continue;
    if (c->CountFixturesRemaining() > 4) out->AddLast(c);
  }
  return out;
}

// Halves the sum of five times the average rating, the skills, the fame and the club's strength,
// with 90 as the most. An average of 6, skills 50, fame 20 and strength 60 give 160 and so 80.
int TContractOffer::GetPlayerValueStatus() {
  TProfile& p = Me();
  const int week = p.date.GetWeek(), year = p.date.GetYear();
  float avg = 0;
  // Up to week 10 last year's average at the present club is used; in year 1 there is none and it
  // counts as 0.
  if (week <= 10) {
    if (year > 1) avg = p.GetStat(kCareerAverageRating, 3, p.clubid, year - 1);
  } else {
    avg = p.GetStat(kCareerAverageRating, 3, 0, year);
  }
  auto club = p.onloanfrom > 0 ? TClub::SelectById(p.onloanfrom) : p.myclub;
  const int clubstrength = club ? club->strength : 0;
  const float v = avg * 5 + float(p.GetSkillRating()) + p.GetFame();
  WriteLog(u">>> avgrating = " + FloatToString(avg));
  WriteLog(u">>> skills = " + IntToString(p.GetSkillRating()));
  WriteLog(u">>> fame = " + FloatToString(p.GetFame()));
  WriteLog(u">>> clubstrength = " + IntToString(clubstrength));
  return std::min(int((v + float(clubstrength)) * 0.5f), 90);
}

// A player out of contract suits every club. Otherwise the club may be at most 15 points below his
// status: 70 asks for a strength of 55.
int TContractOffer::CheckClubCanAffordPlayer(const TClub& club) {
  TProfile& p = Me();
  if (p.date.sdate > p.contractexpires) return 1;
  const int status = std::clamp(GetPlayerValueStatus(), 10, 90);
  WriteLog(u"Value:" + IntToString(p.GetValue()));
  WriteLog(u"Status:" + IntToString(status));
  WriteLog(u"ClubStrength:" + IntToString(club.strength));
  return club.strength >= status - 15 ? 1 : 0;
}

void TContractOffer::CheckPromoteFromBTeam() {
  WriteLog(u"CheckPromoteFromBTeam");
  TProfile& p = Me();
  if (!p.myclub || p.myclub->bteamofid <= 0 || p.transferlisted != 0) return;
  const int year = p.date.GetYear();
  const int apps = int(p.GetStat(kCareerAppearances, 3, p.clubid, year));
  const float avg = p.GetStat(kCareerAverageRating, 3, p.clubid, year);
  // With more than 8 appearances and a multiple of 8, the question comes at 16, 24, 32 and so on,
  // provided the average is above 7.5.
  if (!(avg > 7.5f && apps > 8 && apps % 8 == 0)) return;
  auto first = TClub::SelectById(p.myclub->bteamofid);
  if (!first) return;
  String question = GetLocalisedText(u"CMESSAGE_PROMOTEFROMBTEAM");
  ReplaceAll(question, u"$clubateam", first->labelname);
  if (CareerUi().Ask(question, 1, 0) != 1) return;
  // Only the club and his standing change; the wage, the bonuses and the expiry of his contract
  // carry over.
  p.myclub = first;
  p.clubid = first->id;
  p.CreateNewClubStats(first->id);
  p.transferlisted = 0;
  p.relationboss = 50;
  p.relationteam = 50;
  CareerUi().Ask(Text(u"CMESSAGE_PROMOTEDTOATEAM", first.get()), 1, 0);
}

// Each club found replaces the one before, and after each the walk ends with one chance in three.
// Of three clubs the first is named in 1/3 of the cases, the second in 2/9 and the last in 4/9.
// Without any club the headline stays as it was.
void TContractOffer::DoTransferRumour() {
  TProfile& p = Me();
  std::shared_ptr<TClub> chosen;
  for (int id : p.interestedclubs) {
    if (id == 0) continue;
    if (auto c = TClub::SelectById(id)) chosen = c;
    if (RandomInt(1, 3) == 1) break;
  }
  if (!chosen) return;
  const String key = u"CNEWS_TRANSFERINTEREST" + IntToString(RandomInt(1, 10));
  p.webheadline = p.KeepNews(key, p.myclub.get(), chosen.get(), 0, 0);
}

}  // namespace kv
