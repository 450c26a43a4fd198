// Decisions put to the player.
//
// The dilemma: two of his relationships ask for his time at once, each shown by a picture of
// what they want to do, with their bars and a button each. The one he picks gains 10 and the
// other loses 10; then the relationships screen shows the change. A choice is the only way on.
//
// The interview after a match: a memory game of football clichés. A few buttons light up in
// turn, green for the words of the answer and blue for decoys; the user then clicks the green
// ones in the order shown and so builds his answer. A right answer raises his fame and his
// interview skill; a wrong word costs fame and shows which word was wanted. The game grows with
// his skill: more words, more buttons, more decoys.
#pragma once
#include <array>
#include <vector>

#include "platform/Audio.h"
#include "platform/Image.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ProgressBar.h"
#include "ui/Screen.h"

namespace kv {

struct TScreen_Dilemma {
  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    ScreenPtr screen;
    ProgressBarPtr prg_Relationship1, prg_Relationship2;
    ButtonPtr btn_relationship1, btn_relationship2;
    // The two relationship kinds asking (1 boss .. 6 sponsors, never the same) and their pictures
    // (empty once the player has chosen).
    int kind1 = 0, kind2 = 0;
    Image picture1, picture2;
    // The pictures a dilemma shows, by name ("boss", "training_ground", ...).
    std::array<Image, 10> pictures;
    bool operator==(const TState&) const = default;
  };
  static TState state;

  static void CreateScreen();
  // A new dilemma.
  static void SetUpScreen();
  static void ButtonRelationship();
  static void Draw();
  // The picture names a kind may show (its words in the picture list), for a kind 1..6.
  static std::vector<int> PictureChoices(int kind);
  static const char16_t* PictureName(int index);
  // Back to before the first build (tests).
  static void Reset();
};

struct TScreen_Interview {
  // The screen's gadgets and state: one object, so that Reset brings every field back.
  struct TState {
    ScreenPtr screen;
    PanelPtr pan_Interview;
    LabelPtr lbl_Sentence;
    std::array<ButtonPtr, 16> buttons;  // 1..15
    ButtonPtr btn_ok;
    Sound sndBeep;
    String returnscreen;
    int words = 3;  // the words of the answer, 3..5
    int count = 9;  // the buttons in play: 9, 12 or 15
    int decoys = 0;  // decoys still allowed, 0..3
    int answering = 0;  // 0 while the sequence is shown, 1 while the user answers
    int flashtime = 0;
    String sentence;
    int step = 1;  // position in the sequence from 1; minus the failed step after a wrong word
    int beeped = 0;
    std::array<int, 16> sequence{};  // 1..count: button numbers, negative for a decoy
    // The words on the buttons, 1..15: drawn whether or not a screen shows them, so a run
    // without screens draws the same numbers as one with.
    std::array<String, 16> words_on;
    // The background, loaded by the first build.
    Image imgInterviewBg;
    bool operator==(const TState&) const = default;
  };
  static TState state;


  static void CreateScreen();
  // A new interview; OK goes back to the screen current now.
  static void SetUpScreen();
  static void Update();
  static void ButtonAddText();
  static void EnableAllButtons();
  static void DisableAllButtons();
  static void Success();
  static void Fail();
  static void ButtonOk();
  // Back to before the first build (tests).
  static void Reset();
};

}  // namespace kv
