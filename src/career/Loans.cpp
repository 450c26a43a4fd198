// A loan to another club for part of a season, and the contract's timing queries.
#include "career/CareerUi.h"
#include "career/Profile.h"
#include "core/Text.h"
#include "ui/Locale.h"
#include "world/Competition.h"
#include "world/Team.h"

namespace kv {

void TProfile::GoOnLoan(int loanclubid) {
  transferlisted = 4;
  onloanfrom = clubid;
  const int today = date.sdate;
  loanexpires = today + 182;
  TMyDate end;
  end.sdate = loanexpires;
  // A loan never runs into the next season.
  if (end.GetYear() > date.GetYear()) loanexpires = TMyDate::Create(1, 52, date.GetYear())->sdate;
  if (loanexpires > contractexpires) loanexpires = contractexpires - 7;
  captain = 0;
  oldbossrel = relationboss;
  oldteamrel = relationteam;
  oldfansrel = relationfans;
  relationboss = 75;
  relationteam = 50;
  relationfans = 50;
  String text = GetLocalisedText(u"CMESSAGE_LOANSTARTED");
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
  if (date.sdate > loanexpires || (next && next->sdate > loanexpires)) {
    CancelLoan();
    return;
  }
  if (relationboss < 30) {
    String text = GetLocalisedText(u"CMESSAGE_LOANENDBOSSUNHAPPY");
    if (myclub) ReplaceAll(text, u"$loanclub", myclub->labelname);
    CareerUi().Message(text, 0);
    CancelLoan();
  }
}

int TProfile::TooSoonSinceLastContract() const {
  const int today = date.sdate;
  return today < 84 || today < lasttransferdate + 84 ? 1 : 0;
}

String TProfile::GetStringContractExpires() const {
  TMyDate d;
  d.sdate = contractexpires;
  return d.GetString(u"YYYY-WWW");
}

}  // namespace kv
