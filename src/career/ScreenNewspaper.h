// What the player reads after a match: the newspaper's back page about his last match, and the
// news web page with its headline, his league's table and the two share buttons.
#pragma once
#include "core/String.h"
#include "platform/Audio.h"
#include "platform/Image.h"
#include "ui/Button.h"
#include "ui/Panel.h"
#include "ui/Screen.h"
#include "ui/Table.h"

namespace kv {

struct TScreen_Newspaper {
  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    ButtonPtr btn_play;
    Image imgPage, imgPagePhoto, imgStar;
    Image imgHands[5];  // by skin colour 1..5
    Sound sndNewspaper;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void CreateScreen();
  // The page of the last match; the man of the match's awards are counted here.
  static void SetUpScreen();
  // The news is read: the game menu and the next step of the Play button.
  static void Play();
  static void Draw();
  // The match rating 1..100 as the page prints it, out of ten with one decimal.
  static String RatingText(int rating);
  // The widths the page's words are fitted into: the band behind the headline and the inside
  // of the rating's box, each centred where the words are drawn.
  static constexpr float kHeadlineRoom = 660;
  static constexpr float kRatingRoom = 226;
  static constexpr float kStarRoom = 340;  // the star's words, centred at x 560, within the page
  // Back to before the first build (tests).
  static void Reset();
};

struct TScreen_WebPage {
  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    // The screen to go back to ("" the game menu and the next Play step), and the headline shown.
    String returnscreen;
    String headline;
    ButtonPtr btn_play, btn_Twitter, btn_Facebook;
    LabelPtr lbl_Headline, lbl_League;
    TablePtr tbl_League;
    Image imgBackground, imgTwitter, imgFacebook;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void CreateScreen();
  // back "" and headline "": the Play button's web page with the career's own headline.
  static void SetUpScreen(const String& back, const String& text);
  static void ButtonPlay();
  static void ButtonTwitter();
  static void ButtonFacebook();
  // The share message, encoded for a web address: short 1 the 140-character one.
  static String GetSocialMessage(int shortform);
  // Back to before the first build (tests).
  static void Reset();
};

}  // namespace kv
