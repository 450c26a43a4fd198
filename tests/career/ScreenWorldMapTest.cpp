// The world map: the venue and the round's fixtures, the travel tiredness by distance, the
// entertainment bought for the journey, and the career saved once before each match.
#include "MatchDayFixture.h"

namespace kv {
namespace {

using test::MatchDay;

class WorldMap : public MatchDay {
 protected:
  // The user's ground `degrees` east of a venue at 0, 0 in a club competition, as the journey
  // reads them.
  void Journey(float degrees) {
    auto league = std::make_shared<TCompetition>();
    league->level = 0;
    TScreen_WorldMap::state.competition = league;
    careerglobals.venue.longitude = careerglobals.venue.latitude = 0;
    club->stadiumlongitude = degrees;
    club->stadiumlatitude = 0;
  }
};

TEST_F(WorldMap, TravelTirednessByDistanceInBands) {
  TScreen_WorldMap::SetUpScreen();
  ASSERT_EQ(Screen(), "worldmap");
  struct Case {
    float degrees;
    int injury;
    int game, music, film;
    int tiredness;
    const char16_t* band;
    bool shown;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0, u"time_None", false},         // his own ground
      {1.6f, 0, 0, 0, 0, 0, u"time_None", false},      // 5.6 is 5: a tiredness of 5 counts as none
      {1.72f, 0, 0, 0, 0, 6, u"time_VeryShort", true},
      {3.0f, 0, 0, 0, 0, 10, u"time_VeryShort", true},  // 10.5 is 10
      {3.2f, 0, 0, 0, 0, 11, u"time_Short", true},
      {6.0f, 0, 0, 0, 0, 21, u"time_Medium", true},
      {9.0f, 0, 0, 0, 0, 31, u"time_Long", true},
      {12.0f, 0, 0, 0, 0, 40, u"time_VeryLong", true},  // 42 cut to 40
      {12.0f, 0, 1, 1, 1, 10, u"time_VeryLong", true},  // game, music and film take 30 off
      {2.0f, 0, 0, 0, 1, 0, u"time_VeryShort", true},   // 7 less 15 stays at 0; the panel shows the film
      {12.0f, 3, 0, 0, 0, 0, u"time_None", false},      // an injured player does not travel
  };
  for (const Case& c : cases) {
    Journey(c.degrees);
    p->injury = c.injury;
    p->boughtgame = c.game;
    p->boughtmusic = c.music;
    p->boughtfilm = c.film;
    p->energy = 80;
    TScreen_WorldMap::UpdateTravelTime();
    const std::string where = std::to_string(c.degrees) + " degrees";
    EXPECT_EQ(careerglobals.traveltiredness, c.tiredness) << where;
    EXPECT_EQ(ToUtf8(TScreen_WorldMap::state.pan_Travel->txt), T(u"Travel Time") + ": " + T(c.band)) << where;
    EXPECT_EQ(TScreen_WorldMap::state.pan_Travel->hidden, c.shown ? 0 : 1) << where;
    if (c.shown) {
      const auto& bar = TScreen_WorldMap::state.prg_EnergyAfterTravelling;
      EXPECT_FLOAT_EQ(bar->percent, float(80 - c.tiredness)) << where;
      EXPECT_FLOAT_EQ(bar->oldpercent, 80) << where;
      EXPECT_EQ(ToUtf8(bar->txt), T(u"Energy After Travelling") + ": " + std::to_string(80 - c.tiredness) + "%")
          << where;
    }
  }
  // The energy after the journey never falls below 0.
  Journey(12);
  p->injury = p->boughtgame = p->boughtmusic = p->boughtfilm = 0;
  p->energy = 25;
  TScreen_WorldMap::UpdateTravelTime();
  EXPECT_FLOAT_EQ(TScreen_WorldMap::state.prg_EnergyAfterTravelling->percent, 0);
}

TEST_F(WorldMap, NationalTeamsDoNotTravelToATournamentNorWhenLeftOut) {
  auto cup = std::make_shared<TCompetition>();
  cup->level = 1;
  TScreen_WorldMap::state.competition = cup;
  careerglobals.venue.longitude = p->mynation->stadiumlongitude + 6;
  careerglobals.venue.latitude = p->mynation->stadiumlatitude;
  struct Case {
    int locale, compstatus;
    TSelection selected;
    int tiredness;
  };
  for (const Case& c : {Case{1, 0, kSelectedFirstTeam, 21}, Case{1, 0, kNotPickedExperience, 0},
                        Case{2, 0, kSelectedFirstTeam, 0}, Case{1, 1, kSelectedFirstTeam, 0}}) {
    cup->locale = c.locale;
    cup->compstatus = c.compstatus;
    p->selectedformatch = c.selected;
    TScreen_WorldMap::UpdateTravelTime();
    EXPECT_EQ(careerglobals.traveltiredness, c.tiredness) << c.locale << c.compstatus << c.selected;
  }
}

TEST_F(WorldMap, EntertainmentForTheJourneyIsPaidForOnceAndNeedsTheDevice) {
  TScreen_WorldMap::SetUpScreen();
  Journey(12);
  p->energy = 90;
  p->items[1] = 1;  // the games console; no music player, no tablet
  p->items[3] = 1;  // the tablet
  p->bank = 600;
  TScreen_WorldMap::UpdateTravelTime();
  ASSERT_EQ(careerglobals.traveltiredness, 40);
  // The music player is missing: drawn dim, but still pressed to be told why.
  EXPECT_EQ(TScreen_WorldMap::state.btn_Music->alph, 0.5f);
  EXPECT_EQ(TScreen_WorldMap::state.btn_Music->alive, 1);
  EXPECT_EQ(TScreen_WorldMap::state.btn_Game->alph, 1.0f);
  Click(u"btn_Music");
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"msg " + T(u"CMESSAGE_CANNOTBUYMUSIC")});
  EXPECT_EQ(p->bank, 600);

  // The film, exactly the bank: paid, 15 off, the button done for the day.
  p->bank = 500;
  Click(u"btn_Film");
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_EQ(p->bank, 0);
  EXPECT_EQ(p->boughtfilm, 1);
  EXPECT_EQ(careerglobals.traveltiredness, 25);
  EXPECT_EQ(TScreen_WorldMap::state.lbl_cash->txt, FormatMoney(0, 0));
  EXPECT_EQ(TScreen_WorldMap::state.btn_Film->alive, 0);
  EXPECT_EQ(TScreen_WorldMap::state.btn_Film->alph, 0.5f);
  // The game: no money left.
  Click(u"btn_Game");
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"msg " + T(u"CMESSAGE_NOTENOUGHCASH")});
  EXPECT_EQ(p->boughtgame, 0);

  // Entering the map again keeps the film bought for this match day.
  TScreen_WorldMap::SetUpScreen();
  EXPECT_EQ(p->boughtfilm, 1);
  EXPECT_EQ(TScreen_WorldMap::state.btn_Film->alive, 0);

  // Without any tiredness nothing can be bought, and the callback says why.
  Journey(0);
  p->boughtfilm = 0;
  TScreen_WorldMap::UpdateTravelTime();
  for (const ButtonPtr& b : {TScreen_WorldMap::state.btn_Game, TScreen_WorldMap::state.btn_Music, TScreen_WorldMap::state.btn_Film}) {
    EXPECT_EQ(b->alive, 0) << ToUtf8(b->name);
    EXPECT_EQ(b->alph, 0.5f) << ToUtf8(b->name);
  }
  p->bank = 1000;
  TScreen_WorldMap::ButtonGame();
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"msg " + T(u"CMESSAGE_NOTTIRED")});
  EXPECT_EQ(p->bank, 1000);
}

TEST_F(WorldMap, TheVenueAndTheRoundsFixturesWithOursPickedOut) {
  const auto f = p->GetNextFixture(0);
  ASSERT_TRUE(f);
  const auto comp = TCompetition::SelectById(f->compid);
  ASSERT_TRUE(comp);
  ASSERT_EQ(comp->level, 0);
  const auto home = TClub::SelectById(f->GetHomeTeamId());
  ASSERT_TRUE(home && !home->stadiumname.empty());
  p->bank = 12345;
  TScreen_WorldMap::SetUpScreen();
  ASSERT_EQ(Screen(), "worldmap");
  EXPECT_EQ(TScreen_WorldMap::state.lbl_Competition->txt, comp->labelname);
  EXPECT_EQ(TScreen_WorldMap::state.lbl_team->txt, home->labelname);
  EXPECT_EQ(TScreen_WorldMap::state.lbl_stadium->txt, home->stadiumname);
  EXPECT_EQ(TScreen_WorldMap::state.lbl_stadcap2->txt, FormatThousands(home->stadiumcapacity));
  EXPECT_EQ(TScreen_WorldMap::state.lbl_cash->txt, FormatMoney(12345, 0));
  TMyDate fday;
  fday.sdate = f->sdate;
  EXPECT_EQ(TScreen_WorldMap::state.pan_fixtures->txt, fday.GetString(u"WWWW"));
  int round = 0;
  for (const auto& g : *comp->lfixturelist)
    if (g->round == f->round && g->sdate == f->sdate && g->leg == f->leg) ++round;
  const auto& t = TScreen_WorldMap::state.tbl_fixtures;
  EXPECT_EQ(t->CountItems(), round);
  ASSERT_GT(t->GetSelectedItem(), 0);
  const String a = t->GetSelectedText(1), b = t->GetSelectedText(2);
  EXPECT_TRUE(a == club->tla || b == club->tla) << ToUtf8(a) << " v " << ToUtf8(b);
  EXPECT_EQ(t->GetSelectedText(1), home->tla);
  EXPECT_EQ(t->highlightcol, home->GetPrimaryColour());
  EXPECT_EQ(t->GetSelectedText(0), comp->GetStringTeamPosition(home->id));
  // The map starts from the visitors' home and its zoom grows frame by frame up to 2.
  EXPECT_FLOAT_EQ(TScreen_WorldMap::state.zoom, 1.0f);
  for (int i = 0; i < 200; ++i) TScreen::Render(0);
  EXPECT_GE(TScreen_WorldMap::state.zoom, 2.0f);
  EXPECT_LT(TScreen_WorldMap::state.zoom, 2.0f * 1.005f + 1e-4f);
  EXPECT_TRUE(TScreen_WorldMap::state.imgMap) << "the map picture is drawn by our tools";
  EXPECT_EQ(ImageHeight(TScreen_WorldMap::state.imgMap), 640) << "the small map on a 600-high screen";
}

TEST_F(WorldMap, AHomeClubWithoutAGroundPlaysAtItsNationsAndACupFinalIsNeutral) {
  const auto f = p->GetNextFixture(0);
  ASSERT_TRUE(f);
  const auto comp = TCompetition::SelectById(f->compid);
  const auto home = TClub::SelectById(f->GetHomeTeamId()), away = TClub::SelectById(f->GetAwayTeamId());
  ASSERT_TRUE(comp && home && away);
  ASSERT_EQ(comp->locale, 0);
  const auto nation = TNation::SelectById(int(home->nationid));
  ASSERT_TRUE(nation);
  // No ground of its own: the nation's stadium, with the visitors still coming from home.
  const String ground = home->stadiumname;
  home->stadiumname.clear();
  TScreen_WorldMap::SetUpScreen();
  EXPECT_EQ(TScreen_WorldMap::state.lbl_stadium->txt, nation->stadiumname);
  EXPECT_EQ(TScreen_WorldMap::state.lbl_team->txt, nation->labelname);
  EXPECT_EQ(TScreen_WorldMap::state.lbl_stadcap2->txt, FormatThousands(nation->stadiumcapacity));
  EXPECT_FLOAT_EQ(careerglobals.venue.longitude, nation->stadiumlongitude);
  EXPECT_FLOAT_EQ(careerglobals.venue.fromlongitude, away->stadiumlongitude);
  EXPECT_FLOAT_EQ(careerglobals.venue.fromlatitude, away->stadiumlatitude);
  home->stadiumname = ground;
  // A national cup's final (a cup with nowhere to go on to): the nation's stadium, both points
  // on it, so no road is drawn.
  const int comptype = comp->comptype;
  comp->comptype = 1;
  auto places = comp->lpromotionplaces;
  comp->lpromotionplaces = std::make_shared<std::remove_reference_t<decltype(*places)>>();
  ASSERT_TRUE(comp->IsCupFinal());
  TScreen_WorldMap::SetUpScreen();
  comp->comptype = comptype;
  comp->lpromotionplaces = places;
  EXPECT_EQ(TScreen_WorldMap::state.lbl_stadium->txt, nation->stadiumname);
  EXPECT_EQ(TScreen_WorldMap::state.lbl_team->txt, nation->labelname);
  EXPECT_FLOAT_EQ(careerglobals.venue.longitude, nation->stadiumlongitude);
  EXPECT_FLOAT_EQ(careerglobals.venue.fromlongitude, nation->stadiumlongitude);
  EXPECT_FLOAT_EQ(careerglobals.venue.fromlatitude, nation->stadiumlatitude);
}

TEST_F(WorldMap, TheCareerIsSavedOnceBeforeEachMatch) {
  const std::string file = user + "/Save/Match Day.sav";
  ASSERT_EQ(p->prematchsaved, 0);
  TScreen_WorldMap::SetUpScreen();
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(p->prematchsaved, 1);
  // Back from the match preparation, or in again from the game menu: no second save.
  std::filesystem::remove(file);
  TScreen_WorldMap::SetUpScreen();
  TScreen_MatchPrep::SetUpScreen();
  Click(u"btn_quit");
  EXPECT_EQ(Screen(), "worldmap");
  EXPECT_FALSE(std::filesystem::exists(file));
  // The match over (skipped here), the next match day saves again.
  p->PlayNextFixture(1);
  EXPECT_EQ(p->prematchsaved, 0);
  std::filesystem::remove(file);
  TScreen_WorldMap::SetUpScreen();
  EXPECT_TRUE(std::filesystem::exists(file));
}

// A session that never comes back to a match day writes neither of its saves, before the match
// and after it, yet makes each as a written one is made: its loading bar moves the clock as far.
TEST_F(WorldMap, ASessionThatKeepsNoMatchDaySavesWritesNoneAndItsClockMovesTheSame) {
  const std::string file = user + "/Save/Match Day.sav";
  auto save = [&](bool keep) {
    ui->keepsaves = keep;
    std::filesystem::remove(file);
    const int32_t before = MilliSecs();
    p->SaveMatchDay();
    return std::pair{MilliSecs() - before, std::filesystem::exists(file)};
  };
  save(true);  // the loading bar's frames paced from here on
  const auto [written, there] = save(true);
  const auto [left, notthere] = save(false);
  EXPECT_TRUE(there);
  EXPECT_FALSE(notthere);
  EXPECT_GT(written, 0);
  EXPECT_NEAR(left, written, 1);  // a frame's length is 16 or 17 ms
  // The match day's road: no save before the match nor after it, its flag kept all the same.
  TScreen_WorldMap::SetUpScreen();
  EXPECT_EQ(p->prematchsaved, 1);
  p->PlayNextFixture(1);
  EXPECT_EQ(p->prematchsaved, 0);
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(WorldMap, BackGoesToTheGameMenuAndPlayToThePreparation) {
  TScreen_WorldMap::SetUpScreen();
  Click(u"btn_play");
  EXPECT_EQ(Screen(), "matchprep");
  Click(u"btn_quit");
  EXPECT_EQ(Screen(), "worldmap");
  Click(u"btn_quit");
  EXPECT_EQ(Screen(), "home") << "the game menu lands on home";
}

}  // namespace
}  // namespace kv
