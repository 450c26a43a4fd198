// The match engine set up as the game sets it up, on the null renderer or the offscreen window,
// with the virtual clock at 0; everything it touched goes back in TearDown.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "MatchTestSupport.h"
#include "TestSupport.h"
#include "career/Profile.h"
#include "core/Log.h"
#include "core/Paths.h"
#include "core/Text.h"
#include "match/Engine.h"
#include "match/Kit.h"
#include "match/MatchSetup.h"
#include "match/PanelControls.h"
#include "match/Replay.h"
#include "match/Team.h"
#include "match/Weather.h"
#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "app/Game.h"
#include "ui/Locale.h"
#include "ui/Media.h"
#include "ui/Options.h"
#include "ui/Screen.h"
#include "world/Competition.h"
#include "world/Team.h"

namespace kvtest {

class EngineTest : public ::testing::Test {
 protected:
  // window: the software renderer on the offscreen window (pixels to look at), else the null
  // renderer.
  void StartEngine(bool window) {
    // Whatever an earlier test of the program left of a match goes first, the controls panel too:
    // the tests that show it build it themselves.
    kv::TEngine::Reset();
    kv::TPanel_Controls::Reset();
    UseEngineIni();
    static const std::string font = kv::test::ReadBytes(KV_INTERFACE_FONT);
    ASSERT_FALSE(font.empty());
    kv::RegisterAsset(u"Inc/TCCEB.TTF", reinterpret_cast<const uint8_t*>(font.data()), font.size());
    kv::datapath = kv::FromUtf8(std::string(KV_BINARY_DIR) + "/game/");
    kv::sharedmedia.iconpath = kv::datapath + u"GameMedia/Images/Icons/";
    if (window) {
      ASSERT_TRUE(kv::OpenWindow(kv::S("Kickvale 5"), 800, 600, false));
      ASSERT_TRUE(kv::OpenRenderer(kv::GetSDLWindow(), false));
    } else {
      kv::OpenNullRenderer(800, 600);
    }
    kv::session.screenwidth = 800;
    kv::session.screenheight = 600;
    kv::ResetDrawState();
    kv::UseVirtualClock(0);
    kv::frameclock.starttime = kv::frameclock.currenttime = kv::frameclock.lasttime = kv::frameclock.accumulator = 0;
    kv::TLocale::SetUp();
    kv::TLocale::SetCurrentLanguage(u"en");
    kv::sharedmedia.imgMessageBg = kv::LoadMyImage(u"GameMedia/Images/Interface/MessageBg.png", -1);
    kv::sharedmedia.imgMessageLine = kv::LoadMyImage(u"GameMedia/Images/Interface/MessageLine.png", 1);
    kv::TScreen::SetUp();
    kv::TEngine::SetUp();
  }

  void TearDown() override {
    kv::TEngine::Reset();
    kv::TWeather::Reset();
    kv::matchglobals.slowmotion = 0;
    kv::ResetScreens();
    kv::ResetInput();
    kv::ResetOptions();
    kv::ResetTeams();
    kv::ResetCompetitions();
    kv::TProfile::ResetCurrent();
    kv::TLocale::Reset();
    kv::sharedmedia.imgMessageBg.reset();
    kv::sharedmedia.imgMessageLine.reset();
    kv::session.joystickcount = 0;
    kv::CloseRenderer();
    kv::CloseWindow();
    kv::UseRealClock();
    kv::CloseLog();
    kv::frameclock.starttime = kv::frameclock.currenttime = kv::frameclock.lasttime = kv::frameclock.accumulator = 0;
  }

  // A side with only what the engine reads of it: the id and the player kit's colours 1, 4, 7.
  static std::shared_ptr<kv::TTeam> Side(int id, const char16_t* c1, const char16_t* c4 = u"",
                                         const char16_t* c7 = u"") {
    auto t = kv::TTeam::New();
    t->id = id;
    t->name = u"Side " + kv::IntToString(id);
    t->tla = u"S" + kv::IntToString(id);
    t->kitplayer = std::make_shared<kv::TKit>();
    t->kitplayer->newcol[1] = c1;
    t->kitplayer->newcol[4] = c4;
    t->kitplayer->newcol[7] = c7;
    return t;
  }

  // A kit of our sheets in the given shirt, second and shorts colours (socks as the shirt).
  static std::shared_ptr<kv::TKit> SheetKit(const char* s1, const char* s2, const char* shorts,
                                            const char* sheet) {
    kv::TKitStrings k;
    k.shirt1 = kv::FromUtf8(s1);
    k.shirt2 = kv::FromUtf8(s2);
    k.shorts = kv::FromUtf8(shorts);
    k.socks = kv::FromUtf8(s1);
    return kv::TKit::CreateKit(k, kv::FromUtf8(sheet));
  }

  // Reds (21, tactic 1) at home to Blues (22, tactic 4), built as the kits screen builds them
  // and handed to the engine as a match of the fixture (recorded for the instant replay unless
  // replay is false).
  static void PrepareRedsAndBlues(const std::shared_ptr<kv::TFixture>& fixture, bool replay = true) {
    const char* sheet = "EngineMedia/Match/Player/Player.png";
    const char* keeper = "EngineMedia/Match/Player/Keeper.png";
    auto home = kv::TTeam::CreateTeamSimple(
        {.id = 21, .name = u"Reds", .tla = u"RED", .rating = 60,
         .kit = SheetKit("D01010", "FFFFFF", "000000", sheet),
         .keeperkit = SheetKit("20B040", "101010", "101010", keeper), .tacticid = 1,
         .fixture = fixture});
    auto away = kv::TTeam::CreateTeamSimple(
        {.id = 22, .name = u"Blues", .tla = u"BLU", .rating = 60,
         .kit = SheetKit("1030C0", "F0D020", "FFFFFF", sheet),
         .keeperkit = SheetKit("F08000", "101010", "101010", keeper), .tacticid = 4,
         .paintpart = 2, .fixture = fixture});
    kv::TMatchSetup setup = kv::KickOffSetup(fixture, home, away, nullptr);
    setup.replay = replay;
    kv::TEngine::PrepareMatch(setup);
  }

  // The window's picture, kept as screenshots/<name> in the run's output folder.
  static kv::PixelBuffer Shot(const char* name) {
    kv::PixelBuffer shot = kv::GrabPixmap(0, 0, 800, 600);
    std::filesystem::path dir = kv::test::OutputDir() / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(kv::SavePixmapPNG(shot, kv::FromUtf8((dir / name).string())));
    return shot;
  }

  static void Press(int key) {
    kv::TInputEvent e;
    e.kind = kv::TInputEvent::KeyPress;
    e.code = key;
    kv::ApplyInputEvent(e);
  }
  static void Key(int key, bool down) {
    kv::TInputEvent e;
    e.kind = down ? kv::TInputEvent::KeyDown : kv::TInputEvent::KeyUp;
    e.code = key;
    kv::ApplyInputEvent(e);
  }
};

}  // namespace kvtest
