// The negotiation of an offer, played as higher or lower: five different cards of 1 to 11 are
// dealt face down and the first is turned; each right call on the next card raises the offer's
// stake by 10 percent, up to 40 after four. The player may stop after any right call and take
// the raise; one wrong call ends it with nothing and sours the club's manager.
#pragma once
#include <array>
#include <memory>

#include "platform/Image.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Media.h"
#include "ui/Screen.h"

namespace kv {

struct TContractOffer;

struct TScreen_Negotiate {
  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    ScreenPtr screen;
    std::shared_ptr<TContractOffer> offer;
    std::array<int, 6> cards{};  // 1..5 dealt, distinct values of 1 to 11
    int cardno = 1;                // the card called last: 1..5 while playing, 99 after a wrong call
    int pending = 0;               // the call waiting to be shown: -1 lower, 1 higher, 0 none
    int calltime = 0;              // when the last call was made
    Image imgBack, imgFaces[12], imgHigher, imgLower;
    ButtonPtr btn_card[6], btn_lower, btn_higher, btn_Accept, btn_ok;
    LabelPtr lbl_Percent, lbl_Instrucs;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  // The raise the right calls so far are worth: 0 to 40.
  static int Stake();

  static void CreateScreen();
  static void SetUpScreen(const std::shared_ptr<TContractOffer>& offer);
  static void ButtonLower();
  static void ButtonHigher();
  static void Update();
  static void Success();
  static void Fail();
  static void UpdateInstrucs();
  static void ButtonOk();
  static void ButtonAccept();
  static void Reset();
};

}  // namespace kv
