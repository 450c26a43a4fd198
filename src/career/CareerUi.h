// What the career's rules ask of the screens: questions, messages, screen changes, alerts and
// bars. The rules never reach a screen themselves; the game binds this to its real dialogs and
// screens, tests and scripted sessions to a responder that records and answers.
#pragma once
#include <memory>

#include "core/String.h"

namespace kv {

struct TCareerUi {
  virtual ~TCareerUi() = default;
  // A No/Yes question: 1 for Yes, 0 for No.
  virtual int Ask(const String& text, int style, int grab) = 0;
  // An OK message.
  virtual void Message(const String& text, int grab) = 0;
  // Shows a career screen by name ("Relationships", "Finances", "Dilemma", "Home"); setup 1 builds
  // it at once, 0 refreshes what it shows.
  virtual void ShowScreen(const String& name, int setup) = 0;
  // The web page with a news text; closing it makes the screen named back current again.
  virtual void ShowWebPage(const String& text, const String& back) = 0;
  // A rating change alert at the foot of the screen: up 1 a gain, 0 a loss.
  virtual void Alert(const String& text, int up) = 0;
  // A progress bar of a screen (the match preparation's energy, booze and injury).
  virtual void SetBar(const String& screen, const String& gadget, float value) = 0;
  // The name of the screen the player looks at.
  virtual String CurrentScreen() = 0;
  // The game menu's panels show money, energy and the club.
  virtual void RefreshTitle() = 0;
  virtual void RefreshNav() = 0;
};

// The binding the rules use; the game's screens unless another was installed.
TCareerUi& CareerUi();
void SetCareerUi(std::shared_ptr<TCareerUi> ui);
// Back to the game's screens.
void ResetCareerUi();

}  // namespace kv
