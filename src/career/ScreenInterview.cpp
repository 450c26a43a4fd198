// The interview word game (declared with the dilemma in career/ScreenDilemma.h).
#include <cstdlib>

#include "career/Profile.h"
#include "career/ScreenDilemma.h"
#include "career/ScreenGameMenu.h"
#include "core/Random.h"
#include "core/Text.h"
#include "minigames/ScreenCasino.h"
#include "minigames/ScreenSlots.h"
#include "ui/GameGlobals.h"
#include "ui/Locale.h"
#include "ui/MatchFont.h"
#include "ui/ScreenMessage.h"

namespace kv {

TScreen_Interview::TState TScreen_Interview::state;

namespace {


// A flash cycle: the button lights for its last half second.
constexpr int kFlashOn = 750, kFlashCycle = 1250;

// Builds the text key from the number, so 7 reads CLICHE_7.
String Cliche(int n) { return GetLocalisedText(u"CLICHE_" + IntToString(n)); }

void Banner(const char16_t* key) {
  TScreenMessage::Create(session.screenwidth / 2, session.screenheight / 2, GetLocalisedText(key), 1000, matchfonts.bmfntMatchL, nullptr, 1,
                         u"FFFFFF");
}

// Tells whether a text already stands on one of the buttons 1 to below - 1. It compares the texts
// and not their numbers, so two clichés that read the same in a language count as one.
bool Used(const String& text, int below) {
  for (int b = 1; b < below; ++b)
    if (TScreen_Interview::state.words_on[size_t(b)] == text) return true;
  return false;
}

}  // namespace

// Builds the fixed parts only; the words, the number of visible buttons and the sequence are set
// on each visit by SetUpScreen. Update is handed to the screen as its callback and drives the game
// from there.
void TScreen_Interview::CreateScreen() {
  if (!TScreen_Interview::state.imgInterviewBg) {
    TScreen_Interview::state.imgInterviewBg = LoadMyImageWhenDrawn(u"GameMedia/Images/Backgrounds/Interview.png", -1);
    state.sndBeep = LoadMySound(u"GameMedia/Sounds/Beep.ogg", 0);
  }
  state.screen = TScreen::CreateScreen(u"interview", TScreen_Interview::state.imgInterviewBg, nullptr, Update);
  // Only the title panel is borrowed from the game menu. The bottom panel is the screen's own and
  // holds just the OK button, so the usual navigation is not offered during an interview.
  if (TScreen_GameMenu::state.pan_title) state.screen->AddGadget(TScreen_GameMenu::state.pan_title);
  state.pan_Interview = TPanel::CreatePanel({.name = u"pan_Interview", .text = GetLocalisedText(u"Interview"),
      .x = 135, .y = 110, .w = 530, .h = 40, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 3,
      .alpha = 0.8f, .style = 1, .bodyheight = 350});
  state.screen->AddGadget(state.pan_Interview);
  state.lbl_Sentence = TLabel::CreateLabel({.name = u"lbl_Sentence", .x = 145, .y = 160, .w = 510, .h = 80, .fontsize = 2,
                                      .colour = u"888888", .textcolour = u"FFFFFF", .alpha = 1.0f, .style = 1,
                                      .alignment = 1, .forcetxtalpha = 1});
  state.pan_Interview->AddChild(state.lbl_Sentence);
  // All fifteen buttons are made, three to a row, and SetUpScreen hides those not needed. Button 8
  // has row 2 and column 1, so it stands at x 318, y 350. Slot 0 of the array stays empty, so that
  // index and button number agree.
  for (int n = 1; n <= 15; ++n) {
    const int row = (n - 1) / 3, column = (n - 1) % 3;
    // The buttons share one handler, which reads the number back from the gadget name. The "btn_"
    // prefix here and the parsing in ButtonAddText have to change together.
    state.buttons[size_t(n)] = TButton::CreateButton({.name = u"btn_" + IntToString(n), .x = 145 + 173 * column,
                                                .y = 250 + 50 * row, .w = 163, .h = 40, .alive = 1, .fontsize = 1,
                                                .colour = u"FFFFFF", .textcolour = u"FFFFFF", .hit = ButtonAddText,
                                                .alpha = 1.0f, .style = 1});
    state.pan_Interview->AddChild(state.buttons[size_t(n)]);
  }
  PanelPtr nav = TPanel::CreatePanel({.name = u"navpanel", .y = virtualheight - 60, .w = virtualwidth,
      .h = 60, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .fontsize = 2, .alpha = 1.0f, .style = 1});
  state.screen->AddGadget(nav);
  state.btn_ok = TButton::CreateButton({.name = u"btn_ok", .x = 670, .y = virtualheight - 50, .w = 120, .h = 40, .alive = 1,
                                  .fontsize = 2, .colour = u"FFFFFF", .textcolour = u"FFFFFF", .icon = sharedmedia.imgArrowR,
                                  .hit = ButtonOk, .alpha = 1.0f, .style = 1,
                                  .tooltip = GetLocalisedText(u"tt_Proceed")});
  nav->AddChild(state.btn_ok);
}

void TScreen_Interview::SetUpScreen() {
  // Has to be read before SetActive, which makes the interview the current screen; ButtonOk goes
  // back to the name kept here.
  state.returnscreen = screensystem.currentscreen ? screensystem.currentscreen->name : String();
  TScreen::SetActive(u"interview", u"");
  TScreenMessage::Create(session.screenwidth / 2, session.screenheight / 2, GetLocalisedText(u"Interview!"), 1500, matchfonts.bmfntMatchL,
                         nullptr, 1, u"FFFFFF");
  TProfile& p = *currentprofile;
  p.StartInterview();
  // Skill sets the difficulty. Skill 2 gives 3 words, 9 buttons and no decoys; skill 7 gives 5
  // words, 12 buttons and up to 2 decoys; skill 9 gives 5 words, 15 buttons and up to 3. Words and
  // decoys together stay below the button count, so the sequence always holds enough real entries.
  state.words = std::clamp(p.interviewskill, 3, 5);
  state.count = p.interviewskill <= 5 ? 9 : p.interviewskill <= 8 ? 12 : 15;
  state.decoys = std::clamp(p.interviewskill - state.words, 0, 3);
  state.answering = 0;
  state.sentence.clear();
  // Lies in the future, so the time since the last flash starts out negative. The first button
  // lights about 3250 after this moment, which is 2500 plus kFlashOn, and leaves time to read the
  // instructions.
  state.flashtime = frameclock.currenttime + 2500;
  state.step = 1;
  state.beeped = 0;
  if (state.screen) {
    // The grid stays in the middle whatever its size.
    const int body = state.count == 15 ? 350 : state.count == 12 ? 300 : 250;
    // Half of the panel's full height is taken from the middle: 12 buttons need a title of 40 and
    // a body of 300, and half of 340 is 170.
    const int top = virtualheight / 2 - (state.count == 15 ? 195 : state.count == 12 ? 170 : 145);
    state.pan_Interview->CreateBody(body, 1);
    state.pan_Interview->SetPosition(state.pan_Interview->x, float(top), 1);
    state.lbl_Sentence->SetText(GetLocalisedText(u"interview_Instrucs"), String(), -1, -1);
  }
  // Buttons 1 to 3 carry the first three clichés every time; the others draw from 4 to 25.
  for (int n = 1; n <= 3; ++n) state.words_on[size_t(n)] = Cliche(n);
  // Every button a cliché of its own, while the language has texts enough.
  for (int n = 4; n <= 15; ++n) {
    bool fresh = false;
    // Looks for at least one text not yet in use. Without this check the draw below would never
    // end in a language where too many clichés read the same; in that case a repeat is accepted.
    for (int c = 4; c <= 25 && !fresh; ++c) fresh = !Used(Cliche(c), n);
    String text;
    do text = Cliche(RandomInt(4, 25));
    while (fresh && Used(text, n));
    state.words_on[size_t(n)] = text;
  }
  if (state.screen) {
    for (int n = 1; n <= 15; ++n) {
      const ButtonPtr& b = state.buttons[size_t(n)];
      b->SetText(state.words_on[size_t(n)], String(), -1, -1);
      if (n > state.count)
        b->Hide();
      else
        b->Show();
    }
  }
  // Becomes a random order of the visible buttons, each exactly once, where a negative number
  // marks a decoy. Thus 4, -7, 2 flashes buttons 4, 7 and 2 but expects only 4 and 2 as the
  // answer.
  state.sequence.fill(0);
  int allowance = state.decoys;
  for (int i = 1; i <= state.count; ++i) {
    int b = 0;
    bool taken = true;
    while (taken) {
      // Draws again until the button is not yet in the sequence, comparing without the sign
      // because earlier entries may be decoys. It ends because fewer than count buttons are taken
      // at this point.
      b = RandomInt(1, state.count);
      taken = false;
      for (int j = 1; j < i; ++j) taken = taken || std::abs(state.sequence[size_t(j)]) == b;
    }
    state.sequence[size_t(i)] = b;
    // One entry in three becomes a decoy while the allowance lasts, so the allowance is an upper
    // limit. A decoy that falls late in the sequence may never be reached.
    if (RandomInt(1, 3) == 1 && allowance > 0) {
      --allowance;
      state.sequence[size_t(i)] = -b;
    }
  }
  if (!state.screen) return;
  state.btn_ok->Hide();
  // Enabling first wipes the colours left by the previous interview; disabling then blocks presses
  // while the sequence is shown.
  EnableAllButtons();
  DisableAllButtons();
}

// Has two jobs: while answering is 0 it plays the sequence, one flash per cycle, and after a wrong
// answer it blinks the button that was expected.
void TScreen_Interview::Update() {
  if (!state.screen) return;
  const int t = frameclock.currenttime - state.flashtime;
  if (state.answering == 0) {
    const int entry = state.sequence[size_t(std::clamp(state.step, 1, 15))];
    const ButtonPtr& b = state.buttons[size_t(std::clamp(std::abs(entry), 1, 15))];
    if (t > kFlashOn && t < kFlashCycle) {
      // Update runs many times within one flash; beeped limits the sound and the colour change to
      // the first of them.
      if (state.beeped == 0) {
        state.beeped = 1;
        PlaySound(state.sndBeep, gamechannels.fxchannel);
        b->SetColour(entry < 0 ? u"0000FF" : u"00FF00", u"FFFFFF");
        if (state.step == 1) state.lbl_Sentence->SetText(String(), String(), -1, -1);
      }
    } else if (t > kFlashCycle) {
      state.beeped = 0;
      b->SetColour(u"FFFFFF", u"FFFFFF");
      state.flashtime = frameclock.currenttime;
      // After a decoy the rest of the sequence moves up and step stays put. With 4, -7, 2 at step
      // 2 the sequence becomes 4, 2, and step 2 now flashes button 2. By the end the first
      // entries, as many as there are words, are exactly the answer that ButtonAddText checks.
      if (entry < 0) {
        // A decoy is shown once and leaves the answer.
        for (int i = state.step; i < 15; ++i) state.sequence[size_t(i)] = state.sequence[size_t(i + 1)];
        state.sequence[15] = 0;
      } else {
        ++state.step;
      }
      // Step now changes its meaning, from the entry being shown to the entry the player has to
      // give next, so it starts again at 1.
      if (state.step > state.words) {
        state.lbl_Sentence->SetText(GetLocalisedText(u"Go!"), String(), -1, -1);
        state.step = 1;
        state.answering = 1;
        EnableAllButtons();
      }
    }
    return;
  }
  // A negative step marks a failed answer at that position: -3 blinks the button of entry 3, white
  // and green for half a second each. It waits until the banner has gone.
  if (state.step < 0 && TScreenMessage::Count() == 0) {
    const ButtonPtr& b = state.buttons[size_t(std::clamp(std::abs(state.sequence[size_t(std::clamp(-state.step, 1, 15))]), 1, 15))];
    b->SetColour(frameclock.currenttime % 1000 < 500 ? u"FFFFFF" : u"00FF00", u"FFFFFF");
  }
}

void TScreen_Interview::ButtonAddText() {
  // Rejects presses while the sequence is shown, and after a failure, when step is negative.
  if (state.answering == 0 || state.step > 5 || state.step < 1) return;
  const String name = TGadget::GetActiveGadgetName();
  if (name.rfind(u"btn_", 0) != 0) return;
  const int n = TextToInt(name.substr(4));
  if (n < 1 || n > 15) return;
  const ButtonPtr& b = state.buttons[size_t(n)];
  // A button already pressed is at half alpha, and pressing it again is ignored rather than
  // counted as a mistake.
  if (b->alph < 1.0f) return;
  b->SetAlph(0.5f);
  if (n == state.sequence[size_t(state.step)]) {
    b->SetColour(u"00FF00", u"FFFFFF");
    PlaySound(TSlotMachine::state.sndWin, gamechannels.fxchannel);
    // The first cliché keeps its capital, later ones are joined in lower case after a comma, and
    // the last adds the full stop.
    if (state.step == 1) {
      state.sentence = b->txt;
    } else {
      state.sentence += u", " + ToLower(b->txt);
      if (state.step == state.words) state.sentence += u".";
    }
    state.lbl_Sentence->SetText(state.sentence, String(), -1, -1);
    // Taken before step moves on; afterwards the comparison would be one out.
    const bool done = state.step == state.words;
    ++state.step;
    if (done) {
      DisableAllButtons();
      Success();
    }
    return;
  }
  b->SetColour(u"FF0000", u"FFFFFF");
  PlaySound(TScreen_Casino::state.sndLose, gamechannels.fxchannel);
  state.sentence += u"...";
  state.lbl_Sentence->SetText(state.sentence, String(), -1, -1);
  DisableAllButtons();
  // Negating keeps the position of the mistake for Update and at the same time makes this handler
  // ignore further presses.
  state.step = -state.step;
  Fail();
}

void TScreen_Interview::EnableAllButtons() {
  for (int n = 1; n <= 15; ++n) {
    const ButtonPtr& b = state.buttons[size_t(n)];
    b->SetAlph(1.0f);
    b->alive = 1;
    b->SetColour(u"FFFFFF", u"FFFFFF");
  }
}

// Leaves the colours alone, so the green and red picks stay visible after the result.
void TScreen_Interview::DisableAllButtons() {
  for (int n = 1; n <= 15; ++n) {
    state.buttons[size_t(n)]->SetAlph(1.0f);
    state.buttons[size_t(n)]->alive = 0;
  }
}

// The OK button, hidden since SetUpScreen, appears only here and in Fail, so it comes up once the
// answer is settled. The profile is told the outcome here, not when the player presses OK.
void TScreen_Interview::Success() {
  PlaySound(TSlotMachine::state.sndWin, gamechannels.fxchannel);
  Banner(u"Success!");
  state.btn_ok->SetIcon(sharedmedia.imgTick);
  state.btn_ok->Show();
  currentprofile->InterviewAnswered(true);
}

void TScreen_Interview::Fail() {
  PlaySound(TScreen_Casino::state.sndLose, gamechannels.fxchannel);
  Banner(u"Fail!");
  state.btn_ok->SetIcon(sharedmedia.imgArrowR);
  state.btn_ok->Show();
  currentprofile->InterviewAnswered(false);
}

void TScreen_Interview::ButtonOk() { TScreen::SetActive(state.returnscreen, u""); }

void TScreen_Interview::Reset() { state = TState(); }

}  // namespace kv
