// A club's contract offer to the user's player. So far the record, the list of open offers and
// their section of the career save; the offers' making, negotiation and signing come with the
// contract screens.
#pragma once
#include <memory>

#include "core/ObjectList.h"
#include "world/LineStream.h"

namespace kv {

struct TClub;

struct TContractOffer : TObject {
  std::shared_ptr<TClub> club;
  int wage = 0;    // dollars a week
  int length = 0;  // years
  int goalbonus = 0, assistbonus = 0, cleanbonus = 0;
  int signingfee = 0;
  int newbossrel = 0;  // 0 also marks a club that broke off the negotiation
  int negotiationsuccess = 0;

  // The open offers in the order they were made; made on first use.
  static std::shared_ptr<ObjectList<TContractOffer>> list;

  // A new offer, appended to the list.
  static std::shared_ptr<TContractOffer> New();
  // Replaces the open offers with the save's section. Returns 0.
  static int LoadData(LineStream stream);
  static int WriteData(TLineStream& stream);
  // One offer from a save row; a row naming no known club is dropped. Returns 0.
  static int CreateContract(String line);
};

}  // namespace kv
