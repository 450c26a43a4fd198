// The player's contract business on screen. The contract offer screen shows one offer beside the
// current contract and lets him reject, negotiate or sign it; its caller says what follows a
// rejection and a signature, so the same screen serves the new player's first contract and every
// later offer. The my-contract screen shows the current contract, the transfer and loan status
// with their requests, the move he wishes for, the clubs interested in him and their offers.
#pragma once
#include <functional>
#include <memory>

#include "core/StateFields.h"
#include "ui/Button.h"
#include "ui/Combo.h"
#include "ui/Label.h"
#include "ui/Media.h"
#include "ui/Panel.h"
#include "ui/ProgressBar.h"
#include "ui/Screen.h"

namespace kv {

struct TContractOffer;
struct TBase_Team;
struct TClub;

struct TScreen_ContractOffer {
  // One contract's column: the club, its nation and league, the boss's bar and the terms.
  struct TContractColumn {
    PanelPtr panel;
    LabelPtr team, nation, league;
    ProgressBarPtr boss;
    LabelPtr wage, goal, assist, clean, length, fee;  // the values; fee on the new side only
    bool operator==(const TContractColumn&) const = default;
  };

  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    ScreenPtr screen;
    std::shared_ptr<TContractOffer> offer;
    Sound sndPhone;
    TContractColumn current, fresh;  // pan_ContractCurrent and pan_ContractNew
    ButtonPtr btn_help, reject, negotiate, accept, btn_Renew;
    // Where the screen goes once the offer is turned down or signed (SetUpScreen's).
    Hook<void()> onreject, onaccept;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void CreateScreen();
  static void SetUpScreen(const std::shared_ptr<TContractOffer>& offer, std::function<void()> onreject,
                          std::function<void()> onaccept);
  static void UpdateCurrentContractDetails();
  // instant 1 shows the boss's bar at once; highlight 1 marks the terms a negotiation raised.
  static void UpdateOfferDetails(int instant, int highlight);
  // The first contract: only the new column, moved to the middle.
  static void HideCurrentContract();
  static void ShowCurrentContract();
  static void ButtonReject();
  static void ButtonNegotiate();
  static void ButtonAccept();
  static void Reset();
};

struct TScreen_MyContract {
  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    ScreenPtr screen;
    LabelPtr lbl_Status1, lbl_Status2;  // both named "lbl_Status2": the caption and the value
    LabelPtr lbl_desired, lbl_clubsinterested2, lbl_Offers;
    ButtonPtr btn_RequestTransfer, btn_RequestLoan, btn_play;
    ButtonPtr btn_Offer[5];
    ComboPtr cmb_Continent, cmb_Nation, cmb_Division, cmb_Club;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void CreateScreen();
  static void SetUpScreen();
  // Keeps the wished move and goes home.
  static void ButtonPlay();
  static void UpdateClubsInterestedLabel();
  static void UpdateClubsInterestedLabelForLoan();
  static void UpdateTransferStatus();
  static void UpdateDesiredCombos();
  static void ButtonRequestTransfer();
  static void ButtonRequestLoan();
  static void ComboContinent();
  static void ComboNation();
  static void ComboDivision();
  static void ComboClub();
  static void ButtonRenewContract();
  static void UpdateOfferButtons();
  static void ButtonOffer();
  static void Reset();
};

}  // namespace kv
