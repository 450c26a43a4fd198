// What the career's rules ask of the screens: questions, messages, screen changes, alerts and
// bars. The rules never reach a screen themselves; the game binds this to its real dialogs and
// screens, tests and scripted sessions to a responder that records and answers.
#pragma once
#include <memory>

#include "core/String.h"

namespace kv {

struct TContractOffer;
struct TFixture;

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

  // The match day and the contracts. A responder that does not care keeps these as they are.
  // The game menu, landing on the home screen with both panels refreshed.
  virtual void ShowGameMenu() {}
  // The Play button's icon, a file of the icon folder ("PlayBall.png" ...).
  virtual void SetPlayIcon(const String& icon) { (void)icon; }
  // A gadget of the current screen takes the focus ("btn_play").
  virtual void Focus(const String& gadget) { (void)gadget; }
  // A competition's table inside the game menu: the leagues viewer for a national competition
  // (locale 0), else the continental one.
  virtual void ShowCompetition(int locale, int level, int compid) {
    (void)locale;
    (void)level;
    (void)compid;
  }
  // The match of the fixture: the kits screen, whose match ends in TProfile::FixturePlayed.
  virtual void StartMatch(const std::shared_ptr<TFixture>& fixture) { (void)fixture; }
  // The negotiation card game over an offer.
  virtual void Negotiate(const std::shared_ptr<TContractOffer>& offer) { (void)offer; }
  // The contract offer screen shows the raised offer again.
  virtual void RefreshOffer() {}
  // Whether the match day's saves (before the match and after it) go to the disk, for the player
  // to come back to should he quit. A session that never comes back to one (a headless run of
  // whole seasons) keeps only the saves it asks for itself.
  virtual bool KeepsMatchDaySaves() const { return true; }
};

// The binding the rules use; the game's screens unless another was installed.
TCareerUi& CareerUi();
void SetCareerUi(std::shared_ptr<TCareerUi> ui);
// Back to the game's screens.
void ResetCareerUi();

}  // namespace kv
