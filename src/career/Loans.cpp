// A loan to another club for part of a season, and the contract's timing queries.
#include "career/CareerUi.h"
#include "career/ContractOffer.h"
#include "career/Profile.h"
#include "core/Text.h"
#include "ui/Locale.h"
#include "world/Competition.h"
#include "world/Team.h"

namespace kv {

// Moves the player between his own club and a loan club, and answers whether he may ask for a
// transfer, a loan or a new contract. The methods share transferlisted: 0 is unlisted, 1 and 2 a
// transfer request, 3 loan-listed, 4 on loan. GoOnLoan swaps the club and puts the parent club and
// three relationships aside, CancelLoan puts them back, and CheckLoanEnd decides when that is due.
void TProfile::GoOnLoan(int loanclubid) {
  transferlisted = 4;
  // Must be kept before clubid is overwritten below, since CancelLoan finds the way home through
  // it.
  onloanfrom = clubid;
  const int today = date.sdate;
  loanexpires = today + 182;
  TMyDate end;
  end.sdate = loanexpires;
  // A loan never runs into the next season.
  if (end.GetYear() > date.GetYear()) loanexpires = TMyDate::Create(1, 52, date.GetYear())->sdate;
  // With the contract ending on day 1000, a loan running to day 1100 is cut to day 993.
  if (loanexpires > contractexpires) loanexpires = contractexpires - 7;
  captain = 0;
  // The parent club's relationships are saved before the fresh starting values replace them; what
  // he earns at the loan club is dropped when CancelLoan restores these.
  oldbossrel = relationboss;
  oldteamrel = relationteam;
  oldfansrel = relationfans;
  relationboss = 75;
  relationteam = 50;
  relationfans = 50;
  String text = GetLocalisedText(u"CMESSAGE_LOANSTARTED");
  // The parent's name has to go in now, while myclub still points to it; the loan club's follows
  // after the switch.
  if (myclub) ReplaceAll(text, u"$clubname", myclub->labelname);
  clubid = loanclubid;
  myclub = TClub::SelectById(loanclubid);
  CreateNewClubStats(loanclubid);
  if (myclub) ReplaceAll(text, u"$loanclub", myclub->labelname);
  CareerUi().Message(text, 0);
  CareerUi().RefreshNav();
}

void TProfile::CancelLoan() {
  String text = GetLocalisedText(u"CMESSAGE_LOANENDED");
  if (myclub) ReplaceAll(text, u"$loanclub", myclub->labelname);
  clubid = onloanfrom;
  myclub = TClub::SelectById(onloanfrom);
  if (myclub) ReplaceAll(text, u"$clubname", myclub->labelname);
  CareerUi().Message(text, 0);
  onloanfrom = loanexpires = transferlisted = 0;
  relationboss = oldbossrel;
  relationteam = oldteamrel;
  relationfans = oldfansrel;
  CareerUi().RefreshNav();
}

void TProfile::CheckLoanEnd() {
  if (transferlisted != 4) return;
  auto next = GetNextFixture(0);
  // A next fixture beyond the end date also ends the loan, so he is home before it is played: loan
  // to day 500, today 498, next match 503 ends it now.
  if (date.sdate > loanexpires || (next && next->sdate > loanexpires)) {
    CancelLoan();
    return;
  }
  if (relationboss < 30) {
    String text = GetLocalisedText(u"CMESSAGE_LOANENDBOSSUNHAPPY");
    if (myclub) ReplaceAll(text, u"$loanclub", myclub->labelname);
    // Shown before CancelLoan, which switches myclub and overwrites the relationship that caused
    // this.
    CareerUi().Message(text, 0);
    CancelLoan();
  }
}

int TProfile::TooSoonSinceLastContract() const {
  const int today = date.sdate;
  // Twelve weeks must pass: after a transfer on day 300, day 383 is too soon and day 384 is not.
  return today < 84 || today < lasttransferdate + 84 ? 1 : 0;
}

String TProfile::GetStringContractExpires() const {
  TMyDate d;
  d.sdate = contractexpires;
  return d.GetString(u"YYYY-WWW");
}

int TProfile::RequestTransfer() {
  switch (transferlisted) {
    case 0: {
      if (CareerUi().Ask(GetLocalisedText(u"CMESSAGE_REQUESTCONFIRM"), 1, 1) != 1) return 0;
      transferlisted = 1;
      UpdateRelationship(1, -30);
      webheadline = KeepNews(u"CNEWS_TRANSFERREQUEST", myclub.get(), nullptr, 0, 0);
      if (!TContractOffer::TransferWindowOpen()) {
        String text = GetLocalisedText(u"CMESSAGE_TRANSFERWINDOWCLOSEDNEXT");
        // The next window by week number: asked in week 10 it is week 26, asked in week 30 it is
        // week 1.
        ReplaceAll(text, u"$transdate", date.GetWeek() < 26 ? u"26" : u"1");
        CareerUi().Message(text, 1);
      }
      return 1;
    }
    case 1:
    case 2:
      if (date.sdate > contractexpires) {
        CareerUi().Message(GetLocalisedText(u"CMESSAGE_REQUESTNOTCANCELLEDCONTRACT"), 1);
      } else if (relationboss > 60) {
        CareerUi().Message(GetLocalisedText(u"CMESSAGE_REQUESTCANCELLED"), 1);
        transferlisted = 0;
        return 1;
      } else {
        CareerUi().Message(GetLocalisedText(u"CMESSAGE_REQUESTNOTCANCELLED"), 1);
      }
      return 0;
    default: return 0;
  }
}

int TProfile::RequestLoan() {
  const int year = date.GetYear();
  switch (transferlisted) {
    case 0:
      // All three must hold for a refusal, so a regular in poor form can still be listed.
      if (relationboss > 60 && GetStat(kCareerAppearances, 3, clubid, year) > 5 && GetAverageForm(3, clubid, year) > 7) {
        CareerUi().Message(GetLocalisedText(u"CMESSAGE_LOANREQUESTREJECTED"), 1);
        return 0;
      }
      if (contractexpires - date.sdate < 84) {
        CareerUi().Message(GetLocalisedText(u"CMESSAGE_LOANREQUESTREJECTEDDATE"), 1);
        return 0;
      }
      transferlisted = 3;
      return 1;
    case 3: transferlisted = 0; return 1;
    case 4: {
      String question = GetLocalisedText(u"CMESSAGE_CANCELLOANEARLY");
      if (auto parent = TClub::SelectById(onloanfrom)) ReplaceAll(question, u"$clubname", parent->labelname);
      if (CareerUi().Ask(question, 1, 1) != 1) return 0;
      CancelLoan();
      return 1;
    }
    default: return 0;
  }
}

// Returns the text key of the first reason that applies, or null when nothing stands against a
// renewal.
const char16_t* TProfile::RenewalRefusal() const {
  if (retired) return u"CMESSAGE_RETIRED";
  if (relationboss < 50) return u"CMESSAGE_NORENEWBOSSUNHAPPY";
  if (date.sdate - lasttransferdate < 168) return u"CMESSAGE_NORENEWTOOSOON";
  if (transferlisted == 3) return u"CMESSAGE_NORENEWLOANLISTED";
  if (transferlisted == 4) return u"CMESSAGE_NORENEWONLOAN";
  return nullptr;
}

}  // namespace kv
