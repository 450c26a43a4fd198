// Blackjack: one hand at a time against the dealer for the casino's stake, dealt from one
// 52-card deck shuffled before every deal. The dealer draws a card each time the last card's
// sound has finished and stands on 17, soft 17 too. A win pays twice the stake back, a tie
// returns it; a two-card 21 of the player wins at once.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "core/ObjectList.h"
#include "core/String.h"
#include "platform/Audio.h"
#include "ui/Media.h"
#include "ui/Screen.h"

namespace kv {

struct TCard {
  Image img;       // the face
  int randno = 0;  // the shuffle's sort key
  int num = 0;     // 1 ace .. 11 jack, 12 queen, 13 king
  String suit;     // "heart", "diamond", "club", "spade"

  // By TCard::state.sortmode: 1 suit then number, 5 the shuffle's key, anything else all equal.
  int Compare(const TCard& other) const;

  // What every card shares: one object, so that TBlackJack::Unload brings every field back.
  struct TState {
    // The 52 cards, hearts, diamonds, clubs, spades, each ace to king; never a card removed.
    ObjectList<TCard> deck;
    Image imgBack;
    int sortmode = 0;
    // A deck stacked for a test: the next shuffle keeps its order.
    int stacked = 0;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void SetUp();
  static std::shared_ptr<TCard> CreateCard(int num, const String& suit);
  static void Shuffle();
  // The top card, which goes to the bottom of the deck.
  static std::shared_ptr<TCard> Pull();
  // The listed cards (number, suit) on top in that order, the rest below them; the next
  // shuffle leaves that order alone.
  static void Stack(const std::vector<std::pair<int, String>>& top);
};

using CardPtr = std::shared_ptr<TCard>;

// The states of a hand.
enum TBlackJackState : int { kHandWaiting = 0, kHandPlayer = 1, kHandDealer = 2, kHandOver = 3 };

struct TBlackJack {
  // The table: the hands, the hand's state and the card sound, in one object so that Unload
  // brings every field back.
  struct TState {
    std::vector<CardPtr> playerhand, dealerhand;
    int state = kHandWaiting;
    int winner = 0;  // 0 undecided or tie, 1 player, 2 dealer
    int reveal = 0;  // 1 once the dealer plays: his hidden cards and score show
    Sound sndCardFlip;
    bool operator==(const TState&) const = default;
  };
  static TState table;

  static void SetUp();
  // The screen's step and draw.
  static void Update();
  static void Draw();
  static void Reset();
  static void Deal();
  // The hit button: deals in a new hand, else a card to the player.
  static void Play();
  static void CheckPlayerScore();
  static void DealersTurn();
  static void Hit(std::vector<CardPtr>& hand);
  static void Hold();
  // Hard counts an ace 1; soft is hard + 10 when the hand holds an ace and that is at most 21,
  // else 0. The dealer's stay 0 until he reveals.
  static void GetDealerScore(int& hard, int& soft);
  // The dealer's score as the player sees it: the face-up first card alone until the reveal.
  static void GetDealerShownScore(int& hard, int& soft);
  static void GetPlayerScore(int& hard, int& soft);
  static void Score(const std::vector<CardPtr>& hand, int& hard, int& soft);
  static void ShowResult();
  // Back to before the first set-up (tests).
  static void Unload();
};

struct TScreen_BlackJack {
  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    ScreenPtr screen;
    bool operator==(const TState&) const = default;
  };
  static TState state;
  static void CreateScreen();
  static void SetUpScreen();
  static void ButtonPlay();
  static void ButtonQuit();
  static void UpdateScoreLabels();
  static void Win();
  static void Tie();
  static void Lose();
};

}  // namespace kv
