// Two sides built as a match builds them (squads painted in their kits) and lined up for the
// kick-off by the game's positioning on the whole pitch; the frame is written to the build folder
// (screenshots/match_lineup.png).
#include <gtest/gtest.h>

#include "TestSupport.h"

#include <filesystem>

#include "PlayerTestSupport.h"
#include "match/DrawOb.h"
#include "match/DrawTarget.h"
#include "match/Kit.h"
#include "platform/Graphics.h"
#include "platform/Window.h"

using namespace kv;

namespace {

class TeamLineUpScreenshot : public kvtest::PlayerTest {};

void QueueLine(float x1, float y1, float x2, float y2) {
  TDrawOb::AddDrawOb({.x = x1, .y = y1, .z = x2, .alph = 0.8f, .col = u"FFFFFF", .sclx = 1, .scly = 1,
      .blend = 3, .z2 = y2});
}

void QueuePitch() {
  const float s = float(pitchglobals.sideline), g = float(pitchglobals.goalline), bs = float(pitchglobals.penboxside),
              bd = float(pitchglobals.penboxd);
  QueueLine(-s, -g, s, -g);
  QueueLine(-s, g, s, g);
  QueueLine(-s, -g, -s, g);
  QueueLine(s, -g, s, g);
  QueueLine(-s, 0, s, 0);
  for (float end : {-1.0f, 1.0f}) {
    QueueLine(-bs, end * bd, bs, end * bd);
    QueueLine(-bs, end * bd, -bs, end * g);
    QueueLine(bs, end * bd, bs, end * g);
  }
}

}  // namespace

TEST_F(TeamLineUpScreenshot, BothSidesInTheirFormationsAndKits) {
  datapath = FromUtf8(std::string(KV_BINARY_DIR) + "/game/");
  TFormation::SetUp();
  // A window the height of the whole pitch at zoom 1, so the figures show at match size.
  const int w = 800, h = 1140;
  ASSERT_TRUE(OpenWindow(S("Kickvale 5"), w, h, false));
  ASSERT_TRUE(OpenRenderer(GetSDLWindow(), false));
  ResetDrawState();
  InstallGraphicsDrawTarget();

  using kvtest::MakeKit;
  const char* sheet = "EngineMedia/Match/Player/Player.png";
  const char* keepersheet = "EngineMedia/Match/Player/Keeper.png";
  Kit homekit = kvtest::MakeKit("STRIPES", "D01010", "FFFFFF", "000000", "D01010", sheet);
  Kit homekeeper = kvtest::MakeKit("", "20B040", "101010", "101010", "20B040", keepersheet);
  Kit awaykit = kvtest::MakeKit("HOOPS", "1030C0", "F0D020", "FFFFFF", "1030C0", sheet);
  Kit awaykeeper = kvtest::MakeKit("", "F08000", "101010", "101010", "F08000", keepersheet);
  ASSERT_TRUE(homekit->pixmap && awaykit->pixmap && homekeeper->pixmap && awaykeeper->pixmap);

  // Home (4-4-2) attacks up the screen in the first half, away (another preset) down.
  matchglobals.matchhometeam = TTeam::CreateTeamSimple({.id = 21, .name = u"Reds", .tla = u"RED", .rating = 60,
                                           .kit = homekit, .keeperkit = homekeeper, .tacticid = 1});
  matchglobals.matchawayteam = TTeam::CreateTeamSimple({.id = 22, .name = u"Blues", .tla = u"BLU", .rating = 60,
                                           .kit = awaykit, .keeperkit = awaykeeper, .tacticid = 4,
                                           .paintpart = 2});
  matchglobals.matchperiod = 1;
  for (const Team& t : {matchglobals.matchhometeam, matchglobals.matchawayteam}) {
    ASSERT_EQ(t->squad.Count(), 11u);
    for (const TPlayer::Ptr& p : t->squad) {
      ASSERT_TRUE(p->imgPlayer) << p->name.size();
      p->currentanim = p->selectionno == 0 ? &animStandGK : &animStand;
      p->facing = t->GetShootingDirection() < 0 ? 2 : 3;
    }
  }
  // The kick-off: the game's own spots for both sides.
  matchglobals.matchstate = kStateCentre;
  balllist.active = TBall::CreateBall(0, 0, 0);
  balllist.active->SetUpSetPieceBall(0, 0, matchglobals.matchhometeam->id);
  balllist.active->teaminpossession = matchglobals.matchhometeam->id;
  matchglobals.matchhometeam->GetSetPieceTakers(kStateCentre, *balllist.active);
  kvtest::PlaceBothSides();

  const float zoom = 1;
  SetClsColour(46, 128, 52);
  Cls();
  QueuePitch();
  kvtest::QueueSquad(matchglobals.matchhometeam);
  kvtest::QueueSquad(matchglobals.matchawayteam);
  TDrawOb::RenderAll(zoom, -w / 2.0f, -h / 2.0f);

  PixelBuffer shot = GrabPixmap(0, 0, w, h);
  ASSERT_TRUE(shot);
  std::filesystem::path dir = test::OutputDir() / "screenshots";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(SavePixmapPNG(shot, FromUtf8((dir / "match_lineup.png").string())));

  // Each side's shirts stand only in its own half, and both keepers' shirts are there.
  auto rows = [&](uint32_t colour, int& top, int& bottom) {
    top = h, bottom = -1;
    for (int y = 0; y < shot->height; ++y)
      for (int x = 0; x < shot->width; ++x)
        if ((shot->ReadPixel(x, y) & 0xFFFFFFu) == colour) top = std::min(top, y), bottom = y;
  };
  int top, bottom;
  const int half = h / 2, goal = pitchglobals.goalline;
  // (The kick-off's men on the centre line reach over it by their height.)
  const int height = int(64 * playertunables.spritescale);
  rows(0xD01010u, top, bottom);
  EXPECT_GT(top, half - height);
  EXPECT_GE(bottom, top);
  rows(0x1030C0u, top, bottom);
  EXPECT_LT(bottom, half + height);
  EXPECT_GE(bottom, top);
  rows(0x20B040u, top, bottom);
  EXPECT_GT(top, half + goal - 80);
  rows(0xF08000u, top, bottom);
  EXPECT_LT(bottom, half - goal + 80);
  EXPECT_GE(bottom, 0);

  TDrawOb::SetDrawTarget(nullptr);
  CloseRenderer();
  CloseWindow();
  TKit::Reset();
}
