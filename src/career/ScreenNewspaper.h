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
  static ButtonPtr btn_play;
  static Image imgPage, imgPagePhoto, imgStar;
  static Image imgHands[5];  // by skin colour 1..5
  static Sound sndNewspaper;

  static void CreateScreen();
  // The page of the last match; the man of the match's awards are counted here.
  static void SetUpScreen();
  // The news is read: the game menu and the next step of the Play button.
  static void Play();
  static void Draw();
  // The match rating 1..100 as the page prints it, out of ten with one decimal.
  static String RatingText(int rating);
};

struct TScreen_WebPage {
  // The screen to go back to ("" the game menu and the next Play step), and the headline shown.
  static String returnscreen;
  static String headline;
  static ButtonPtr btn_play, btn_Twitter, btn_Facebook;
  static LabelPtr lbl_Headline, lbl_League;
  static TablePtr tbl_League;
  static Image imgBackground, imgTwitter, imgFacebook;

  static void CreateScreen();
  // back "" and headline "": the Play button's web page with the career's own headline.
  static void SetUpScreen(const String& back, const String& text);
  static void ButtonPlay();
  static void ButtonTwitter();
  static void ButtonFacebook();
  // The share message, encoded for a web address: short 1 the 140-character one.
  static String GetSocialMessage(int shortform);
};

}  // namespace kv
