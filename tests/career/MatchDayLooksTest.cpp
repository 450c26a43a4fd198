// The match day's three screens in every shipped language: no text missing, every text at its
// font's size, and the pictures kept with the other screenshots as MatchDay<screen><language>.png.
#include "MatchDayFixture.h"

#include "ui/HelpBox.h"
#include "ui/Table.h"

namespace kv {
namespace {

using test::MatchDay;

// Faults are gathered in a list and judged once at the end, so a single run names each text that
// is missing or too wide in all three languages instead of stopping at the first.
TEST_F(MatchDay, EveryTextIsThereAndFitsInEveryLanguage) {
  // The long names, as a player who chose them sees them.
  for (const auto& c : *clublist) c->labelname = c->name;
  for (const auto& c : *competitionlist) c->labelname = c->name;
  // The visitors' side, so that there is a journey to show.
  const auto f = club->GetNextFixture(0);
  ASSERT_TRUE(f);
  const auto away = TClub::SelectById(f->GetAwayTeamId());
  ASSERT_TRUE(away);
  p->myclub = away;
  p->clubid = away->id;
  p->energy = 85;
  p->bank = 123456;
  p->items.fill(1);
  p->boots[4] = 2;
  p->shinpads = 3;
  p->NRG = 50;
  p->booze = 50;
  p->pace = p->flair = p->tackling = p->dribbling = p->passing = p->shooting = p->heading = 62;
  std::vector<std::string> faults;
  // Hidden gadgets are passed over, since nobody sees their text. An "@" in a text or tooltip is
  // taken as the mark of a missing translation, so no shown text may contain that sign on purpose.
  auto check = [&](const std::string& where, const GadgetPtr& g) {
    if (!g || g->hidden) return;
    const std::string name = where + ToUtf8(g->name);
    if (g->txt.find(u'@') != String::npos) faults.push_back(name + " missing text " + ToUtf8(g->txt));
    if (g->lbl_ToolTip && g->lbl_ToolTip->txt.find(u'@') != String::npos)
      faults.push_back(name + " missing tooltip " + ToUtf8(g->lbl_ToolTip->txt));
    const auto b = std::dynamic_pointer_cast<TButton>(g);
    // An icon takes room on the button beside the words, so its width is handed to the fit test;
    // gadgets that are not buttons, and buttons without an icon, count as 0.
    const int iconwidth = b && b->icon ? ImageWidth(b->icon) : 0;
    if (!g->txt.empty() && g->FitText(iconwidth) != TGadget::TextFit::FullSize)
      faults.push_back(name + " \"" + ToUtf8(g->txt) + "\" " + std::to_string(int(g->txtw)) + " px in " +
                       std::to_string(int(g->w)));
    if (const auto t = std::dynamic_pointer_cast<TTable>(g)) {
      // TextWidth is given no font, so the table's own has to be made current before its cells are
      // measured.
      SetImageFont(GadgetFont(t->fntSize));
      std::vector<std::shared_ptr<TColumn>> columns;
      // Copied into a vector so that cell i can be matched with column i; the walk below ends at
      // the shorter of the two.
      for (const auto& c : t->columns) columns.push_back(c);
      for (const auto& r : t->items)
        for (size_t i = 0; i < r->fields.size() && i < columns.size(); ++i)
          if (TextWidth(r->fields[i]) > columns[i]->w)
            faults.push_back(name + " \"" + ToUtf8(r->fields[i]) + "\" wider than its column");
    }
  };
  struct Pass {
    const char16_t* code;
    const char* name;
  };
  for (const Pass& pass : {Pass{u"en", "English"}, Pass{u"de", "German"}, Pass{u"es", "Spanish"}}) {
    // The language is chosen before Build, so that texts fetched while the screens are created
    // come out in it.
    TLocale::SetCurrentLanguage(pass.code);
    Build();
    struct Page {
      void (*setup)();
      const char* shot;
    };
    for (const Page& page : {Page{TScreen_WorldMap::SetUpScreen, "WorldMap"},
                             Page{TScreen_MatchPrep::SetUpScreen, "MatchPrep"},
                             Page{TScreen_BootShop::SetUpScreen, "BootShop"}}) {
      page.setup();
      const std::string where = ToUtf8(pass.code) + " " + ToUtf8(screensystem.currentscreen->name) + ": ";
      for (const GadgetPtr& g : screensystem.currentscreen->GetGadgetList()) check(where, g);
      for (const auto& help : screensystem.currentscreen->HelpPages())
        if (help->lbl_Help1->txt.find(u'@') != String::npos) faults.push_back(where + "help page missing text");
      Shot(std::string("MatchDay") + page.shot + pass.name + ".png");
    }
    // The journey was shown with its panel.
    EXPECT_GT(careerglobals.traveltiredness, 0);
  }
  // The lambda runs when the expectation fails, so the list is joined, one fault a line, just for
  // the failure message.
  EXPECT_TRUE(faults.empty()) << [&] {
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    return all;
  }();
}

}  // namespace
}  // namespace kv
