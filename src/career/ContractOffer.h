// A club's contract offer to the user's player, and everything that moves him between clubs:
// the offers' formula, negotiation and signing, the transfer windows and the daily transfer
// rules, renewals, the promotion from a second team, the clubs interested in him (to buy or to
// take on loan), his value status, the trial club of a new player, transfer rumours, and the
// save section of the open offers.
#pragma once
#include <memory>

#include "core/ObjectList.h"
#include "core/String.h"
#include "ui/Media.h"
#include "world/LineStream.h"

namespace kv {

struct TClub;

struct TContractOffer;

// The open offers, and the signing's sound, loaded by the first TContractOffer::GetOffer of the
// run; ResetCareer brings them back.
struct TContractOfferState {
  // The open offers in the order they were made; made on first use.
  std::shared_ptr<ObjectList<TContractOffer>> offers;
  Sound sndSignature;
  bool signatureloaded = false;
  bool operator==(const TContractOfferState&) const = default;
};
extern TContractOfferState contractofferglobals;

struct TContractOffer : TObject {
  std::shared_ptr<TClub> club;
  int wage = 0;    // dollars a week
  int length = 0;  // years
  int goalbonus = 0, assistbonus = 0, cleanbonus = 0;
  int signingfee = 0;
  int newbossrel = 0;  // 0 also marks a club that broke off the negotiation
  int negotiationsuccess = 0;

  // A new offer, appended to the open offers (`contractofferglobals.offers`).
  static std::shared_ptr<TContractOffer> New();
  // Replaces the open offers with the save's section. Returns 0.
  static void LoadData(LineStream stream);
  static void WriteData(TLineStream& stream);
  // One offer from a save row; a row naming no known club is dropped. Returns 0.
  static void CreateContract(String line);

  // The open offer of that club, or a new one made by the formula, listed and returned.
  static std::shared_ptr<TContractOffer> GetOffer(const std::shared_ptr<TClub>& club);
  // Enters the negotiation of this offer: 1 when the offer stays open for a decision, 0 when
  // the club broke off.
  int DoNegotiation();
  // Raises wage, bonuses and fee by percent (of each value's whole hundredths). Returns 0.
  void IncreaseOffer(int percent);
  // The length as text: the number, a blank and "Years".
  String GetStringLength() const;
  // Signs this offer: the first club, a renewal or a transfer. Returns 0.
  void SignForNewClub();

  static void EraseInterestedClubs();
  // 1 in weeks 1 to 10 and 26 to 32 of every year.
  static int TransferWindowOpen();
  // The daily transfer rules, for every game day on which the player has a club. Returns 0.
  static void CheckTransferWindow();
  // The club that invites a new player of that nation to his trial, or null.
  static std::shared_ptr<TClub> GetInitialClub(int nationid);
  // Refills the profile's five interested clubs. Returns 0.
  static void UpdateInterestedClubs();
  // Up to five clubs that would take him on loan.
  static std::shared_ptr<ObjectList<TClub>> GetClubsInterestedInLoan();
  // What clubs' strengths are measured against: up to 90.
  static int GetPlayerValueStatus();
  static int CheckClubCanAffordPlayer(const TClub& club);
  // A second team's player asked up to its first team. Returns 0.
  static void CheckPromoteFromBTeam();
  // A rumour about one of the interested clubs in the web news. Returns 0.
  static void DoTransferRumour();

  // Played when a contract is signed; loaded by the first GetOffer.
};

}  // namespace kv
