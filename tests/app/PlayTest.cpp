// The built game, started from a copy of its runnable folder: under a private X server it opens
// its window titled "Kickvale 5", logs its start-up and runs until it is asked to close, then
// ends with exit code 0; on the offscreen driver a scripted player walks through the front end.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../TestSupport.h"
#include "career/Profile.h"
#include "core/Paths.h"
#include "core/Stream.h"
#include "ui/Settings.h"
#include "world/Competition.h"
#include "ui/Locale.h"
#include "world/Continent.h"
#include "world/Team.h"
#include "platform/Image.h"
#include "platform/Zip.h"
#include "ui/SaveFiles.h"
#include "world/LineStream.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

bool OnPath(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs the program, waits for the line that ends its window set-up, looks for the window by its
// title and sends the close request (SIGTERM, which the game takes as the window being closed).
const char* const kDriver = R"(#!/bin/sh
prog="$1"; out="$2"
# The test program's own headless driver must not follow the game onto the X server.
export SDL_VIDEODRIVER=x11
fifo="$out.fifo"; rm -f "$fifo"; mkfifo "$fifo"
"$prog" > "$fifo" 2>&1 &
pid=$!
title=missing
while IFS= read -r line; do
  printf '%s\n' "$line" >> "$out"
  case "$line" in
    offsetY:*)
      if xwininfo -root -tree | grep -q '"Kickvale 5"'; then title=found; fi
      kill -TERM "$pid";;
  esac
done < "$fifo"
wait "$pid"; code=$?
echo "title=$title exit=$code" >> "$out"
)";

// The language's name as the kept pictures carry it.
std::string LanguageName(const std::string& code) {
  return code == "en" ? "English" : code == "de" ? "German" : "Spanish";
}

// A saved career loaded from the main menu in the language of the code, up to the game menu at
// home (tests/app/scripts/load-career.txt).
std::string LoadCareerScript(const std::string& code) {
  return "wait 10\npress " + code + "\n" +
         test::ReadBytes(std::string(KV_SOURCE_DIR) + "/tests/app/scripts/load-career.txt");
}

// From home to the kits of the first match day (tests/app/scripts/to-the-kits.txt).
std::string ToTheKitsScript() {
  return test::ReadBytes(std::string(KV_SOURCE_DIR) + "/tests/app/scripts/to-the-kits.txt");
}

TEST(PlayTest, WindowOpensAndRunsUntilClosed) {
  if (!OnPath("xvfb-run") || !OnPath("xwininfo")) GTEST_SKIP() << "xvfb-run and xwininfo are needed";
  const fs::path game = fs::path(KV_BINARY_DIR) / "game";
  ASSERT_TRUE(fs::exists(game / "rod5_brasko")) << "the game is built with the rest of the tree";

  const fs::path dir = test::ScratchDir("app");
  const fs::path copy = dir / "game";
  test::CopyGameFolder(copy);
  fs::remove(copy / "log.txt");
  test::WriteBytes((copy / "Settings" / "Settings.txt").string(),
                   "saveloc=" + (dir / "User").string() + "\r\ndebug=1\r\nopengl=1\r\n");
  test::WriteBytes((dir / "drive.sh").string(), kDriver);

  const fs::path out = dir / "out.txt";
  const std::string cmd = "cd '" + dir.string() + "' && timeout -k 5 300 xvfb-run -a -s '-screen 0 1024x768x24' sh '" +
                          (dir / "drive.sh").string() + "' '" + (copy / "rod5_brasko").string() + "' '" +
                          out.string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);

  const std::string output = test::ReadBytes(out.string());
  EXPECT_NE(output.find("title=found exit=0"), std::string::npos) << output;
  // The log beside the program holds the start-up, with the embedded fonts and music found.
  const std::string log = test::ReadBytes((copy / "log.txt").string());
  for (const char* line : {"Debug=1\r\n", "LoadOptions\r\n", "UpdateOffset\r\n", "Font loaded\r\n",
                           "Sound loaded\r\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  EXPECT_EQ(log.find("Cannot see font"), std::string::npos);
  EXPECT_EQ(log.find("could not be loaded"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir / "User" / "Settings" / "Options.ini"));
}

// A copy of the runnable folder whose user folder is fresh (no language chosen yet) and whose log
// is on.
fs::path FreshGameCopy(const fs::path& dir) {
  const fs::path copy = dir / "game";
  test::CopyGameFolder(copy);
  fs::remove(copy / "log.txt");
  test::WriteBytes((copy / "Settings" / "Settings.txt").string(),
                   "saveloc=" + (dir / "User").string() + "\r\ndebug=1\r\nopengl=0\r\n");
  return copy;
}

// Plays dir/script.txt with the copy's program on the offscreen driver; its output goes to out
// (or nowhere). Returns the status std::system gives.
int PlayScript(const fs::path& dir, const fs::path& copy, const std::string& out = "/dev/null") {
  const std::string cmd = "cd '" + dir.string() +
                          "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout -k 5 300 '" +
                          (copy / "rod5_brasko").string() + "' --script script.txt > '" + out + "' 2>&1";
  return std::system(cmd.c_str());
}

// Writes a career save as the game does: a version line, then the profile's line opening with
// its day.
void WriteCareer(const fs::path& file, const std::string& line) {
  TMyBankStream bank;
  bank.WriteLine(u"#VERSION:5");
  bank.WriteLine(FromUtf8(line));
  auto mem = std::static_pointer_cast<TMemoryStream>(bank.Stream());
  ASSERT_TRUE(WriteZipEntry(FromUtf8(file.string()), kSaveEntryName, mem->Data().data(), mem->Data().size(),
                            kDefaultSavePassword));
}

// Plays dir/script.txt and returns the game's log; a run that does not end with exit code 0
// fails the test, showing its output and the end of the log.
std::string PlayAndLog(const fs::path& dir, const fs::path& copy) {
  const fs::path out = dir / "out.txt";
  const int status = PlayScript(dir, copy, out.string());
  const std::string log = test::ReadBytes((copy / "log.txt").string());
  EXPECT_EQ(status, 0) << test::ReadBytes(out.string()) << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
  return log;
}

// The front end as a player meets it: the language screen of a first run, English, the main menu
// with its saved careers, the options with a change kept by the tick, the options again left by
// the back button. The pictures are kept with the other screenshots.
TEST(PlayTest, ScriptedPlayerWalksThroughTheFrontEnd) {
  ASSERT_TRUE(fs::exists(fs::path(KV_BINARY_DIR) / "game" / "rod5_brasko")) << "the game is built with the rest of the tree";
  const fs::path dir = test::ScratchDir("app");
  const fs::path copy = FreshGameCopy(dir);
  // A save and its backup beside a stray file: the list shows the save alone.
  fs::create_directories(dir / "User" / "Save");
  test::WriteBytes((dir / "User" / "Save" / "Autumn.sav").string(), "not an archive");
  test::WriteBytes((dir / "User" / "Save" / "Autumn.bak").string(), "x");
  test::WriteBytes((dir / "User" / "Save" / "notes.txt").string(), "x");
  // Two careers as the game writes them: a version line, then the profile's line opening with its day.
  WriteCareer(dir / "User" / "Save" / "Spring Start.sav", "12\tRookie");
  WriteCareer(dir / "User" / "Save" / "Cup Run.sav", "400\tStar");
  fs::create_directories(dir / "User" / "Replays");
  test::WriteBytes((dir / "User" / "Replays" / "Late Winner.rep").string(), "x");
  test::WriteBytes((dir / "script.txt").string(), R"(# first run: no language chosen yet
wait 20
expect language
shot shots/FrontEndLanguage.png
press en
wait 40
expect mainmenu
shot shots/FrontEndMainMenu.png
press mainmenu_loadgame
wait 10
# Autumn cannot be read and neither can its backup: the question comes, and No keeps it.
expect msgscreen
shot shots/FrontEndCorruptSave.png
press msgscreen_no
wait 10
expect mainmenu
shot shots/FrontEndLoadCareer.png
press mainmenu_replays
wait 20
shot shots/FrontEndReplays.png
press mainmenu_options
wait 40
expect options
shot shots/FrontEndOptions.png
press options_editcontrols
wait 20
expect controls
shot shots/FrontEndControls.png
press btn_scheme2
wait 10
shot shots/FrontEndControlsAdvanced.png
press back
wait 10
expect options
press options_difficultyhard
press options_matchlength7
press tick
wait 10
expect mainmenu
press mainmenu_options
press options_difficultyeasy
press back
wait 10
expect mainmenu
press mainmenu_options
press options_langim
wait 20
expect language
shot shots/FrontEndLanguageFromOptions.png
press de
wait 40
expect options
shot shots/FrontEndOptionsGerman.png
press tick
wait 40
expect mainmenu
shot shots/FrontEndMainMenuGerman.png
quit
)");
  const std::string log = PlayAndLog(dir, copy);
  if (HasFailure()) return;

  for (const char* line : {"ButtonLanguage:en\r\n", "Script: press mainmenu_options\r\n", "Script: quit\r\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  EXPECT_EQ(log.find("Script failed"), std::string::npos);
  EXPECT_EQ(log.find("Cannot see"), std::string::npos) << "every picture the front end asks for is there";
  // The broken save was offered for deletion (its backup does not read either), and declined.
  EXPECT_EQ(test::ReadBytes((dir / "User" / "Save" / "Autumn.sav").string()), "not an archive");
  EXPECT_EQ(test::ReadBytes((dir / "User" / "Save" / "Autumn.bak").string()), "x");
  // The tick kept the hard difficulty and the long matches; back threw away the easy one.
  const std::string ini = test::ReadBytes((dir / "User" / "Settings" / "Options.ini").string());
  // English first, then German chosen from the options: the language screen led back to them.
  EXPECT_NE(log.find("ButtonLanguage:de\r\n"), std::string::npos);
  EXPECT_NE(ini.find("language=de"), std::string::npos) << ini;
  EXPECT_NE(ini.find("difficulty=3"), std::string::npos) << ini;
  EXPECT_NE(ini.find("matchlength=7"), std::string::npos) << ini;

  const fs::path keep = test::OutputDir() / "screenshots";
  fs::create_directories(keep);
  for (const char* shot : {"FrontEndLanguage.png", "FrontEndMainMenu.png", "FrontEndCorruptSave.png", "FrontEndLoadCareer.png", "FrontEndReplays.png", "FrontEndOptions.png",
                           "FrontEndControls.png", "FrontEndControlsAdvanced.png",
                           "FrontEndLanguageFromOptions.png", "FrontEndOptionsGerman.png", "FrontEndMainMenuGerman.png"}) {
    ASSERT_TRUE(fs::exists(dir / "shots" / shot)) << shot;
    fs::copy_file(dir / "shots" / shot, keep / shot, fs::copy_options::overwrite_existing);
  }
}

// A larger window chosen on the options screen: the tick opens it at once, the layout area is
// centred in it over the stadium, and the choice is kept for the next start.
TEST(PlayTest, LargerWindowChosenInTheOptions) {
  const fs::path dir = test::ScratchDir("app");
  const fs::path copy = FreshGameCopy(dir);
  // The offscreen desktop is 1024 x 768: the list holds 800 x 600 and 1024 x 768.
  test::WriteBytes((dir / "script.txt").string(), R"(wait 10
press en
wait 20
press mainmenu_options
wait 20
press cmb_resolution
wait 10
key down
key down
key enter
wait 10
# The first change of the mode says it is applied by the tick.
expect msgscreen
press msgscreen_ok
wait 10
expect options
press tick
wait 30
expect mainmenu
shot shots/FrontEndMainMenu1024.png
quit
)");
  ASSERT_EQ(PlayScript(dir, copy), 0);
  const std::string log = test::ReadBytes((copy / "log.txt").string());
  // The new window's renderer is logged with the reason it was chosen.
  EXPECT_NE(log.find("ResetScreen\r\nRenderer: software (the video driver has no display)\r\nOutput: 1024 x 768, drawn as 1024 x 768\r\nUpdateOffset\r\noffsetX:112.000000\r\noffsetY:84.0000000\r\n"),
            std::string::npos);
  EXPECT_NE(test::ReadBytes((dir / "User" / "Settings" / "Options.ini").string()).find("screen=1\r\n"), std::string::npos);
  // The picture is the whole window: width and height from the PNG header.
  const std::string png = test::ReadBytes((dir / "shots" / "FrontEndMainMenu1024.png").string());
  ASSERT_GT(png.size(), 24u);
  auto be32 = [&](size_t at) {
    return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
           (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
  };
  EXPECT_EQ(be32(16), 1024u);
  EXPECT_EQ(be32(20), 768u);
  const fs::path keep = test::OutputDir() / "screenshots";
  fs::create_directories(keep);
  fs::copy_file(dir / "shots" / "FrontEndMainMenu1024.png", keep / "FrontEndMainMenu1024.png",
                fs::copy_options::overwrite_existing);
}

// Load and Delete under both lists answer the pointer: Delete asks first, No keeps the file and
// Yes removes it; Load of a replay says it could not be loaded (the file is no replay archive); Load of a
// career loads it (these careers' skills were never sealed: the load says they were reset) and
// opens its game menu, which lands on the home screen.
TEST(PlayTest, LoadAndDeleteUnderBothListsAnswerThePointer) {
  const fs::path dir = test::ScratchDir("app");
  const fs::path copy = FreshGameCopy(dir);
  fs::create_directories(dir / "User" / "Save");
  fs::create_directories(dir / "User" / "Replays");
  // More careers than the list shows, so that it would reach the buttons if it could.
  for (int i = 1; i <= 11; ++i)
    WriteCareer(dir / "User" / "Save" / ("Career " + std::to_string(i) + ".sav"), std::to_string(10 * i) + "\tX");
  test::WriteBytes((dir / "User" / "Replays" / "Late Winner.rep").string(), "x");
  test::WriteBytes((dir / "script.txt").string(), R"(wait 10
press en
wait 20
press mainmenu_loadgame
wait 10
shot shots/ListLoadCareer.png
press btn_DeleteGame
expect msgscreen
shot shots/ListDeleteQuestion.png
press msgscreen_no
expect mainmenu
press btn_DeleteGame
expect msgscreen
press msgscreen_yes
expect mainmenu
press mainmenu_replays
wait 10
press btn_LoadReplay
expect msgscreen
press msgscreen_ok
press btn_DeleteReplay
expect msgscreen
answer yes
wait 10
expect mainmenu
press mainmenu_loadgame
wait 10
press btn_LoadGame
expect msgscreen
shot shots/ListLoadSkillsReset.png
press msgscreen_ok
wait 20
expect home
quit
)");
  const std::string log = PlayAndLog(dir, copy);
  if (HasFailure()) return;
  // The list is sorted by the folder; the first row was chosen, kept (No), then deleted; the
  // next one was loaded.
  EXPECT_NE(log.find("LoadGame\r\nTProfile.LoadData\r\n#VERSION:5\r\n"), std::string::npos);
  EXPECT_NE(log.find("LoadReplayFile:Late Winner.rep\r\nCould not load:Late Winner.rep"), std::string::npos);
  int careers = 0;
  for (const auto& e : fs::directory_iterator(dir / "User" / "Save")) careers += e.path().extension() == ".sav";
  EXPECT_EQ(careers, 10);
  EXPECT_FALSE(fs::exists(dir / "User" / "Replays" / "Late Winner.rep"));
  const fs::path keep = test::OutputDir() / "screenshots";
  fs::create_directories(keep);
  for (const char* shot : {"ListLoadCareer.png", "ListDeleteQuestion.png", "ListLoadSkillsReset.png"})
    fs::copy_file(dir / "shots" / shot, keep / shot, fs::copy_options::overwrite_existing);
}

// A save that does not read, whose backup does not read either, is offered for deletion; a
// script that gives no answer gets No, and the file is still there afterwards. A save whose
// backup reads is restored on Yes.
TEST(PlayTest, UnansweredQuestionsTakeTheSafeAnswer) {
  const fs::path dir = test::ScratchDir("app");
  const fs::path copy = FreshGameCopy(dir);
  fs::create_directories(dir / "User" / "Save");
  test::WriteBytes((dir / "User" / "Save" / "Lost.sav").string(), "not an archive");
  test::WriteBytes((dir / "User" / "Save" / "Lost.bak").string(), "not an archive either");
  test::WriteBytes((dir / "script.txt").string(), "wait 10\npress en\nwait 20\npress mainmenu_loadgame\nwait 10\n");
  ASSERT_EQ(PlayScript(dir, copy), 0);
  const std::string log = test::ReadBytes((copy / "log.txt").string());
  EXPECT_NE(log.find("Dialog: no scripted answer, safe answer taken"), std::string::npos) << log;
  EXPECT_EQ(test::ReadBytes((dir / "User" / "Save" / "Lost.sav").string()), "not an archive");
  EXPECT_EQ(test::ReadBytes((dir / "User" / "Save" / "Lost.bak").string()), "not an archive either");

  // A readable backup: restored when the script says yes.
  fs::remove(dir / "User" / "Save" / "Lost.sav");
  fs::remove(dir / "User" / "Save" / "Lost.bak");
  test::WriteBytes((dir / "User" / "Save" / "Spring.sav").string(), "broken");
  WriteCareer(dir / "User" / "Save" / "Spring.bak", "12\tRookie");
  test::WriteBytes((dir / "script.txt").string(), "wait 10\npress mainmenu_loadgame\nwait 5\nanswer yes\nwait 10\nquit\n");
  ASSERT_EQ(PlayScript(dir, copy), 0);
  EXPECT_EQ(test::ReadBytes((dir / "User" / "Save" / "Spring.sav").string()),
            test::ReadBytes((dir / "User" / "Save" / "Spring.bak").string()));
}

// An empty options file: the first start's values, so the bound keys move and press (Down, Z)
// and the sound stays on; the empty file is kept as Options.ini.bad, and the player is told.
TEST(PlayTest, EmptyOptionsFileKeepsKeysAndSound) {
  const fs::path dir = test::ScratchDir("app");
  const fs::path copy = FreshGameCopy(dir);
  fs::create_directories(dir / "User" / "Settings");
  test::WriteBytes((dir / "User" / "Settings" / "Options.ini").string(), "");
  test::WriteBytes((dir / "script.txt").string(), R"(wait 10
press en
wait 20
expect msgscreen
press msgscreen_ok
wait 10
expect mainmenu
# The pointer rests off the menu, so the first Down finds New Career; three more reach Options.
key 40
key 40
key 40
key 40
key 90
wait 10
expect options
shot shots/EmptyOptionsFile.png
press tick
wait 10
expect mainmenu
quit
)");
  const std::string log = PlayAndLog(dir, copy);
  if (HasFailure()) return;
  const std::string ini = test::ReadBytes((dir / "User" / "Settings" / "Options.ini").string());
  for (const char* line : {"k_Down=40\r\n", "k_Button=90\r\n", "music=100\r\n", "soundfx=100\r\n", "tooltips=1\r\n",
                           "window=1\r\n", "language=en\r\n"})
    EXPECT_NE(ini.find(line), std::string::npos) << line << ini;
  EXPECT_TRUE(fs::exists(dir / "User" / "Settings" / "Options.ini.bad"));
}

// Every front-end screen in each shipped language, kept with the other screenshots as
// FrontEndAll<screen><language>.png: names of their own, as the walk above may run beside it.
TEST(PlayTest, EveryFrontEndScreenInEveryLanguage) {
  for (const std::string code : {"en", "de", "es"}) {
    const fs::path dir = test::ScratchDir("app");
    const fs::path copy = FreshGameCopy(dir);
    fs::create_directories(dir / "User" / "Save");
    WriteCareer(dir / "User" / "Save" / "Spring Start.sav", "12\tRookie");
    WriteCareer(dir / "User" / "Save" / "Cup Run.sav", "400\tStar");
    fs::create_directories(dir / "User" / "Replays");
    test::WriteBytes((dir / "User" / "Replays" / "Late Winner.rep").string(), "x");
    const std::string L = LanguageName(code);
    test::WriteBytes((dir / "script.txt").string(), "wait 10\nshot shots/Language" + L + ".png\npress " + code +
                                                        "\nwait 20\nshot shots/MainMenu" + L +
                                                        ".png\nwait 360\nshot shots/Credits" + L +
                                                        ".png\npress mainmenu_loadgame\nwait 10\nshot shots/LoadCareer" + L +
                                                        ".png\npress btn_DeleteGame\nshot shots/Question" + L +
                                                        ".png\npress msgscreen_no\npress mainmenu_replays\nwait 10\nshot shots/Replays" + L +
                                                        ".png\npress mainmenu_options\nwait 10\nshot shots/Options" + L +
                                                        ".png\npress cmb_resolution\nwait 5\nshot shots/Resolutions" + L +
                                                        ".png\npress back\nwait 5\nexpect options\npress options_editcontrols\nwait 10\nshot shots/Controls" + L +
                                                        ".png\npress btn_scheme2\nwait 5\nshot shots/ControlsAdvanced" + L +
                                                        ".png\npress back\nwait 5\nexpect options\nquit\n");
    const std::string log = PlayAndLog(dir, copy);
    ASSERT_FALSE(HasFailure()) << code;
    EXPECT_EQ(log.find("Cannot see"), std::string::npos) << code;
    const fs::path keep = test::OutputDir() / "screenshots";
    fs::create_directories(keep);
    for (const auto& e : fs::directory_iterator(dir / "shots"))
      fs::copy_file(e.path(), keep / ("FrontEndAll" + e.path().filename().string()), fs::copy_options::overwrite_existing);
  }
}

// A fatal notice reaches standard error in a headless run too, names the file it looked for, and
// the program ends with a failure code.
TEST(PlayTest, FatalNoticeOnStandardErrorAndAFailureCode) {
  const fs::path dir = test::ScratchDir("app");
  const fs::path copy = FreshGameCopy(dir);
  fs::remove(copy / "GameMedia" / "Languages" / "Languages.csv");
  test::WriteBytes((dir / "script.txt").string(), "wait 5\n");
  const std::string cmd = "cd '" + dir.string() + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout -k 5 120 '" +
                          (copy / "rod5_brasko").string() + "' --script script.txt 2> '" + (dir / "err.txt").string() +
                          "' > /dev/null";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(test::ReadBytes((dir / "err.txt").string()).find("Unable to load language file: GameMedia/Languages/Languages.csv"),
            std::string::npos)
      << test::ReadBytes((dir / "err.txt").string());
}

// A career saved by the game, loaded from the main menu's list with the pointer: the career's
// world and profile are read and its game menu comes up.
TEST(PlayTest, ScriptedPlayerLoadsASavedCareer) {
  const fs::path dir = test::ScratchDir("app");
  const fs::path copy = FreshGameCopy(dir);
  // The career is written by the game's own save, over the world of the runnable folder.
  datapath = FromUtf8(copy.string() + "/");
  saveloc = FromUtf8((dir / "User").string() + "/");
  MakeUserFolders();
  TProfile::SetUp();
  TProfile& p = *currentprofile;
  p.name = u"Scripted Rookie";
  p.clubid = clublist->First()->id;
  p.pace = 40;
  p.skillshash = p.GetSkillHash();
  p.date.sdate = 30;
  careerglobals.savefilename = u"My Career.sav";
  p.SaveGame(String());
  ResetCareer();
  ResetTeams();
  ResetCompetitions();
  TContinent::list.reset();
  ResetPaths();
  ASSERT_TRUE(fs::exists(dir / "User" / "Save" / "My Career.sav"));

  test::WriteBytes((dir / "script.txt").string(), R"(wait 10
press en
wait 40
expect mainmenu
press mainmenu_loadgame
wait 20
shot shots/FrontEndLoadOneCareer.png
press btn_LoadGame
wait 40
expect home
quit
)");
  const std::string log = PlayAndLog(dir, copy);
  if (HasFailure()) return;
  for (const char* line : {"LoadGame\r\n", "TProfile.LoadData\r\n#VERSION:1.15\r\n", "Clubs:58\r\n",
                           "TContractOffer.LoadData\r\n", "SetActive:gamemenu\r\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  EXPECT_EQ(log.find("CheckSkillHash"), std::string::npos);
  const fs::path keep = test::OutputDir() / "screenshots";
  fs::create_directories(keep);
  fs::copy_file(dir / "shots" / "FrontEndLoadOneCareer.png", keep / "FrontEndLoadOneCareer.png",
                fs::copy_options::overwrite_existing);
}

// Copies the pictures of dir/shots named here to the kept screenshots, with a prefix.
void KeepShots(const fs::path& dir, const std::string& prefix, std::initializer_list<const char*> shots) {
  const fs::path keep = test::OutputDir() / "screenshots";
  fs::create_directories(keep);
  for (const char* shot : shots) {
    ASSERT_TRUE(fs::exists(dir / "shots" / shot)) << shot;
    fs::copy_file(dir / "shots" / shot, keep / (prefix + shot), fs::copy_options::overwrite_existing);
  }
}

// Copies every picture of dir/shots to the kept screenshots as <prefix><name><suffix>.png.
void KeepAllShots(const fs::path& dir, const std::string& prefix, const std::string& suffix) {
  const fs::path keep = test::OutputDir() / "screenshots";
  fs::create_directories(keep);
  for (const auto& e : fs::directory_iterator(dir / "shots"))
    fs::copy_file(e.path(), keep / (prefix + e.path().stem().string() + suffix + ".png"),
                  fs::copy_options::overwrite_existing);
}

#ifdef KV_CAREER_SIM
// A season that career_sim lived in the game copy's world (seed 3, quick matches), saved as
// dir/User/Save/"Season One.sav" for the main menu's Load Career.
void SaveSimulatedSeason(const fs::path& dir, const fs::path& copy) {
  fs::create_directories(dir / "User" / "Save");
  const std::string sim = std::string(KV_CAREER_SIM) + " --data '" + (copy / "GameMedia" / "Data").string() +
                          "' --seed 3 --seasons 1 --match quick --save '" +
                          (dir / "User" / "Save" / "Season One.sav").string() + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(sim.c_str()), 0);
}
#endif

#ifdef KV_CAREER_SIM
// A season that career_sim lived and saved, loaded from the main menu; then the career's hub as
// a player walks it: home, each screen through the navigation icons and back, the options from
// the title panel and back, and the Play button up to the match day, which opens the world map. In each shipped language, the pictures
// kept as Career<screen><language>.png.
TEST(PlayTest, ScriptedPlayerWalksThroughTheCareerHub) {
  for (const std::string code : {"en", "de", "es"}) {
    const fs::path dir = test::ScratchDir("app");
    const fs::path copy = FreshGameCopy(dir);
    SaveSimulatedSeason(dir, copy);
    ASSERT_FALSE(HasFailure());
    const std::string L = LanguageName(code);
    std::string script = LoadCareerScript(code) + R"(shot shots/Home.png
press btn_training
wait 20
expect helpscreen
shot shots/AbilitiesTutorial.png
press btn_EndTutorial
wait 10
expect abilities
shot shots/Abilities.png
press btn_home
wait 10
expect home
press btn_Finances
wait 10
expect finances
shot shots/Finances.png
press btn_home
press btn_Stats
wait 10
expect stats
shot shots/Stats.png
press btn_History
wait 5
shot shots/History.png
press btn_Stats
press btn_home
press btn_Achievements
wait 10
expect achievements
shot shots/Achievements.png
press options
wait 10
expect options
press back
wait 10
expect achievements
press btn_home
wait 10
expect home
press btn_play
wait 20
expect worldmap
shot shots/Play.png
quit
)";
    test::WriteBytes((dir / "script.txt").string(), script);
    const std::string log = PlayAndLog(dir, copy);
    ASSERT_FALSE(HasFailure()) << code;
    // Loaded into the game menu, which lands on home; the Play button at the match day.
    for (const char* line : {"LoadGame\r\n", "SetActive:gamemenu\r\nUpdateTitlePanel\r\n", "SetActive:home\r\n",
                             "Play\r\n4\r\n", "SetActive:worldmap\r\n"})
      EXPECT_NE(log.find(line), std::string::npos) << code << ": " << line;
    EXPECT_EQ(log.find("Cannot see"), std::string::npos) << code << ": every picture the hub asks for is there";
    EXPECT_EQ(log.find("Script failed"), std::string::npos) << code;
    KeepAllShots(dir, "Career", L);
  }
}
#endif

#ifdef KV_CAREER_SIM
// A career's files as a player may find them, each question answered with the pointer, in each
// shipped language (the questions kept as Career<name><language>.png): a save damaged past the
// head the list reads fails to load and its good backup is offered and taken; the options'
// save-as names another career, which is kept on No; save and quit cannot write the save (a
// folder stands at its temporary name, as a full disk would refuse it) and the career stays
// open; saved under the other career's name after a Yes, it quits to the main menu.
TEST(PlayTest, ScriptedPlayerKeepsEveryCareerWhenSavesFail) {
  for (const std::string code : {"en", "de", "es"}) {
    const fs::path dir = test::ScratchDir("app");
    const fs::path copy = FreshGameCopy(dir);
    SaveSimulatedSeason(dir, copy);
    ASSERT_FALSE(HasFailure());
    const fs::path save = dir / "User" / "Save";
    fs::rename(save / "Season One.sav", save / "Autumn.sav");
    const std::string good = test::ReadBytes((save / "Autumn.sav").string());
    ASSERT_GT(good.size(), 8000u);
    test::WriteBytes((save / "Autumn.bak").string(), good);
    std::string damaged = good;
    damaged[damaged.size() / 2] ^= 0x55;
    test::WriteBytes((save / "Autumn.sav").string(), damaged);
    // Another career, as the list reads it: the player's other save.
    test::WriteBytes((save / "Winter.sav").string(), good);
    fs::create_directories(save / "Autumn.sav.zip~");

    const std::string erase = "press inp_SaveName\nkey backspace\nkey backspace\nkey backspace\nkey backspace\n"
                              "key backspace\nkey backspace\ntype Winter\nkey enter\n";
    std::string script = "wait 10\npress " + code + R"(
wait 40
expect mainmenu
press mainmenu_loadgame
wait 20
press btn_LoadGame
wait 20
expect msgscreen
shot shots/LoadFromBackup.png
press msgscreen_yes
wait 40
expect home
press options
wait 10
expect options
)" + erase + R"(press tick
wait 10
expect msgscreen
shot shots/SaveAsOverAnother.png
press msgscreen_no
wait 10
expect options
press back
wait 10
expect home
press quit
wait 10
expect msgscreen
shot shots/QuitNotSaved.png
press msgscreen_ok
wait 10
expect home
press options
wait 10
expect options
)" + erase + R"(press tick
wait 10
expect msgscreen
press msgscreen_yes
wait 20
expect home
press quit
wait 20
expect mainmenu
quit
)";
    test::WriteBytes((dir / "script.txt").string(), script);
    const std::string log = PlayAndLog(dir, copy);
    ASSERT_FALSE(HasFailure()) << code;
    EXPECT_NE(log.find("SaveGame: could not write Autumn.sav"), std::string::npos) << code;
    EXPECT_EQ(log.find("Missing text"), std::string::npos) << code;
    // The backup took the damaged save's place and stayed when the save failed; the other
    // career's save holds this one now.
    EXPECT_EQ(test::ReadBytes((save / "Autumn.sav").string()), good) << code;
    const std::string winter = test::ReadBytes((save / "Winter.sav").string());
    EXPECT_NE(winter, good) << code;
    EXPECT_GT(winter.size(), 8000u) << code;
    KeepAllShots(dir, "Career", LanguageName(code));
  }
}
#endif

// The mean brightness (0..255) of a column of pixels of a screenshot.
int MeanBrightness(const fs::path& png, int x, int y0, int y1) {
  PixelBuffer p = LoadPixmap(FromUtf8(png.string()));
  if (!p) return -1;
  long sum = 0;
  for (int y = y0; y < y1; ++y) {
    const uint32_t c = p->ReadPixel(x, y);
    sum += ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF);
  }
  return static_cast<int>(sum / (3L * (y1 - y0)));
}

// What a new player meets: an options file that does not read is said once and kept aside; an
// empty save list says there are no careers yet; Escape closes the resolution list, then leaves
// the options, and leaves the controls; the simple scheme shows no empty rows; a key tapped
// within one frame while rebinding is taken.
TEST(PlayTest, NewPlayerIsToldAndEscapeLeaves) {
  const fs::path dir = test::ScratchDir("app");
  const fs::path copy = FreshGameCopy(dir);
  fs::create_directories(dir / "User" / "Settings");
  test::WriteBytes((dir / "User" / "Settings" / "Options.ini").string(), std::string("\0\x01garbage\xff", 10));
  test::WriteBytes((dir / "script.txt").string(), R"(wait 10
press en
wait 20
expect msgscreen
shot shots/DamagedOptions.png
press msgscreen_ok
wait 10
expect mainmenu
press mainmenu_loadgame
wait 10
shot shots/NoSaves.png
press mainmenu_options
wait 10
press cmb_resolution
wait 5
shot shots/ResolutionList.png
key escape
wait 5
expect options
key escape
wait 10
expect mainmenu
press mainmenu_options
wait 10
press options_editcontrols
wait 10
press btn_scheme1
wait 5
shot shots/ControlsSimple.png
press btn_up
wait 5
key 81
wait 10
expect controls
press tick
wait 10
expect options
press options_editcontrols
wait 10
key escape
wait 10
expect options
press tick
wait 10
expect mainmenu
quit
)");
  const std::string log = PlayAndLog(dir, copy);
  if (HasFailure()) return;
  EXPECT_EQ(test::ReadBytes((dir / "User" / "Settings" / "Options.ini.bad").string()),
            std::string("\0\x01garbage\xff", 10));
  const std::string ini = test::ReadBytes((dir / "User" / "Settings" / "Options.ini").string());
  EXPECT_NE(ini.find("k_Up=81\r\n"), std::string::npos) << ini;
  // The line over the empty list is dark grey; the list's own body is light.
  EXPECT_LT(MeanBrightness(dir / "shots" / "NoSaves.png", 553, 303, 387), 110);
  KeepShots(dir, "NewPlayer", {"DamagedOptions.png", "NoSaves.png", "ResolutionList.png", "ControlsSimple.png"});

  // Told once: the next start goes straight to the main menu.
  test::WriteBytes((dir / "script.txt").string(), "wait 20\nexpect mainmenu\nquit\n");
  PlayAndLog(dir, copy);
}

// A close request or SIGTERM ends the game while a question is on screen: the question takes its
// safe answer (the unreadable save is kept) and the game ends with exit code 0.
TEST(PlayTest, TerminationEndsTheGameFromAnOpenQuestion) {
  const fs::path dir = test::ScratchDir("app");
  const fs::path copy = FreshGameCopy(dir);
  fs::create_directories(dir / "User" / "Save");
  test::WriteBytes((dir / "User" / "Save" / "Broken.sav").string(), "not an archive");
  // The script leaves the question open far longer than the test waits.
  test::WriteBytes((dir / "script.txt").string(),
                   "wait 10\npress en\nwait 20\npress mainmenu_loadgame\nwait 10\nexpect msgscreen\nwait 900000\n");
  test::WriteBytes((dir / "term.sh").string(), R"(cd "$1"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./game/rod5_brasko --script script.txt > out.txt 2>&1 &
pid=$!
i=0
while [ $i -lt 1200 ] && ! grep -q 'Script: wait 900000' game/log.txt 2>/dev/null; do sleep 0.1; i=$((i+1)); done
kill -TERM $pid
i=0
while kill -0 $pid 2>/dev/null && [ $i -lt 300 ]; do sleep 0.1; i=$((i+1)); done
if kill -0 $pid 2>/dev/null; then kill -KILL $pid; wait $pid; echo "still running"; exit 1; fi
wait $pid
)");
  const int status = std::system(("sh '" + (dir / "term.sh").string() + "' '" + dir.string() + "'").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << test::ReadBytes((dir / "out.txt").string());
  const std::string log = test::ReadBytes((copy / "log.txt").string());
  EXPECT_NE(log.find("Dialog: the game is closing, safe answer taken"), std::string::npos) << log;
  EXPECT_EQ(test::ReadBytes((dir / "User" / "Save" / "Broken.sav").string()), "not an archive");
}

// Without the background pictures the game names the missing file and ends, instead of a black
// screen with its loading bar.
TEST(PlayTest, MissingBackgroundIsNamed) {
  const fs::path dir = test::ScratchDir("app");
  const fs::path copy = FreshGameCopy(dir);
  fs::remove(copy / "GameMedia" / "Images" / "Backgrounds" / "MyBg.png");
  test::WriteBytes((dir / "script.txt").string(), "wait 5\n");
  const std::string cmd = "cd '" + dir.string() + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout -k 5 120 '" +
                          (copy / "rod5_brasko").string() + "' --script script.txt 2> '" + (dir / "err.txt").string() +
                          "' > /dev/null";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(test::ReadBytes((dir / "err.txt").string())
                .find("Unable to load background picture: GameMedia/Images/Backgrounds/MyBg.png"),
            std::string::npos)
      << test::ReadBytes((dir / "err.txt").string());
}

// The editor opens as the README says: the left Control key and E held while New Career is
// chosen. Its tables show the chosen row readably and the club and stadium names whole; Quit
// with nothing edited asks only "Quit?".
TEST(PlayTest, EditorOpensWithControlEAndQuitsWithoutAskingToWrite) {
  const fs::path dir = test::ScratchDir("app");
  const fs::path copy = FreshGameCopy(dir);
  const std::string clubs = test::ReadBytes((copy / "GameMedia" / "Data" / "Clubs.csv").string());
  test::WriteBytes((dir / "script.txt").string(), R"(wait 10
press en
wait 20
expect mainmenu
hold 162
hold 69
press mainmenu_newgame
release 69
release 162
wait 30
expect editmenu
shot shots/EditMenu.png
press editmenu_clubs
wait 10
expect clubs
press tbl_clubs
wait 5
press tbl_clubs
wait 5
shot shots/ClubList.png
press clubs_switchnames
wait 10
shot shots/ClubListNames.png
press quit
wait 10
expect editmenu
press quit
wait 10
expect msgscreen
shot shots/QuitQuestion.png
press msgscreen_no
wait 10
expect editmenu
quit
)");
  const std::string log = PlayAndLog(dir, copy);
  if (HasFailure()) return;
  size_t dialogs = 0;
  for (size_t at = log.find("Create Screen:msgscreen"); at != std::string::npos; at = log.find("Create Screen:msgscreen", at + 1))
    ++dialogs;
  EXPECT_EQ(dialogs, 1u) << "only Quit? was asked";
  EXPECT_EQ(test::ReadBytes((copy / "GameMedia" / "Data" / "Clubs.csv").string()), clubs);
  KeepShots(dir, "EditorPlay", {"EditMenu.png", "ClubList.png", "ClubListNames.png", "QuitQuestion.png"});
}

// A script that asks for a gadget the screen does not have stops the run with exit code 1.
TEST(PlayTest, ScriptThatCannotBePlayedFails) {
  const fs::path dir = test::ScratchDir("app");
  const fs::path copy = FreshGameCopy(dir);
  test::WriteBytes((dir / "script.txt").string(), "wait 5\npress no_such_button\n");
  const int status = PlayScript(dir, copy);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(test::ReadBytes((copy / "log.txt").string()).find("Script failed: press no_such_button: no such gadget on screen language"),
            std::string::npos);
}

// How many times text occurs in a log.
size_t Count(const std::string& log, const std::string& text) {
  size_t n = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
  return n;
}

// The club trial's lines of a scripted run, from the new player's Play button to the first
// contract offer (tests/app/scripts/club-trial.txt).
std::string ClubTrialScript() {
  return test::ReadBytes(std::string(KV_SOURCE_DIR) + "/tests/app/scripts/club-trial.txt");
}

// A new career from the main menu as a player makes it, in each shipped language: the new
// player's help, a name refused and then typed, the hair changed, the trial's seven drills played
// through the keys by the game's drill player and every one of them won, the
// first contract signed, a save name refused and then given, the
// difficulty chosen over the game menu, and the contract page from home. The pictures are kept as
// NewCareer<screen><language>.png.
TEST(PlayTest, ScriptedPlayerStartsANewCareer) {
  for (const std::string code : {"en", "de", "es"}) {
    const fs::path dir = test::ScratchDir("app");
    const fs::path copy = FreshGameCopy(dir);
    const std::string L = LanguageName(code);
    test::WriteBytes((dir / "script.txt").string(), "wait 10\npress " + code + R"(
wait 40
expect mainmenu
press mainmenu_newgame
wait 20
expect helpscreen
shot shots/NewPlayerHelp.png
press btn_EndTutorial
wait 10
expect newplayer
press btn_play
wait 10
expect msgscreen
shot shots/NameRefused.png
press msgscreen_ok
wait 10
expect newplayer
press inp_Name
type Sam Vale
key enter
press cmb_Hair
wait 5
key down
key enter
wait 5
press cmb_Position
wait 5
shot shots/PositionList.png
key escape
wait 5
shot shots/NewPlayer.png
press btn_play
)" + ClubTrialScript() + R"(
shot shots/FirstContract.png
press accept
wait 10
expect msgscreen
shot shots/Signed.png
press msgscreen_ok
wait 10
expect msgscreen
answer text Bad/Name
wait 10
expect msgscreen
shot shots/SaveNameRefused.png
press msgscreen_ok
wait 10
answer text Rookie Years
wait 20
expect difficulty
shot shots/Difficulty.png
press btn_hard
wait 10
expect home
press btn_Contract
wait 10
expect mycontract
shot shots/MyContract.png
press btn_play
wait 10
expect home
quit
)");
    const std::string log = PlayAndLog(dir, copy);
    ASSERT_FALSE(HasFailure()) << code;
    for (const char* line : {"SetActive:newplayer\r\n", "SetUpTraining:1\r\n", "SetUpTraining:3\r\n",
                             "SetActive:contractoffer\r\n", "SetActive:difficulty\r\n", "SetActive:mycontract\r\n"})
      EXPECT_NE(log.find(line), std::string::npos) << code << ": " << line;
    // Seven drills played to their ends on the pitch, and every one of them won: the heading
    // drill's headed goal too.
    EXPECT_EQ(Count(log, "\r\nClearUpTraining\r\n"), 7u) << code;
    EXPECT_EQ(Count(log, "\r\nSuccess\r\n"), 7u) << code;
    EXPECT_EQ(log.find("Cannot see"), std::string::npos) << code << ": every picture and sound is there";
    EXPECT_TRUE(fs::exists(dir / "User" / "Save" / "Rookie Years.sav")) << code;
    const std::string ini = test::ReadBytes((dir / "User" / "Settings" / "Options.ini").string());
    EXPECT_NE(ini.find("difficulty=3\r\n"), std::string::npos) << code;
    KeepAllShots(dir, "NewCareer", L);
  }
}
// From a first start in the language of the code to New Career, the help closed, a name typed and
// Play pressed: the lines up to the first message the Play button brings.
std::string NamedNewPlayerPlays(const std::string& code) {
  return "wait 10\npress " + code + "\n" + R"(wait 40
expect mainmenu
press mainmenu_newgame
wait 20
expect helpscreen
press btn_EndTutorial
wait 10
expect newplayer
press inp_Name
type Sam Vale
key enter
wait 5
press btn_play
wait 10
expect msgscreen
)";
}

// A club trial failed, in each shipped language: the first drill paused with the pause key and
// continued from its menu, then the seven drills played to lose by the game's drill player (a
// course's poles brushed, the set pieces aimed away down the pitch, the rest left to the
// clock); the verdict comes over the new player's screen, and its OK leaves him there to try
// again. The pictures are kept as TrialFailed<screen><language>.png.
TEST(PlayTest, ScriptedPlayerFailsTheTrialAfterAPause) {
  for (const std::string code : {"en", "de", "es"}) {
    const fs::path dir = test::ScratchDir("app");
    const fs::path copy = FreshGameCopy(dir);
    const std::string L = LanguageName(code);
    test::WriteBytes((dir / "script.txt").string(), NamedNewPlayerPlays(code) + R"(press msgscreen_ok
wait 60
expect match
key escape
wait 10
expect matchpaused
shot shots/Paused.png
press continue
wait 10
expect match
autodrill miss shots/
wait 10
expect msgscreen
shot shots/Verdict.png
press msgscreen_ok
wait 10
expect newplayer
shot shots/NewPlayer.png
quit
)");
    const std::string log = PlayAndLog(dir, copy);
    ASSERT_FALSE(HasFailure()) << code;
    EXPECT_EQ(Count(log, "\r\nClearUpTraining\r\n"), 7u) << code;
    EXPECT_EQ(Count(log, "\r\nSuccess\r\n"), 0u) << code;
    EXPECT_GE(Count(log, "\r\nFail\r\n"), 1u) << code << ": the pace course failed at its finish";
    EXPECT_EQ(log.find("SetActive:contractoffer"), std::string::npos) << code;
    KeepAllShots(dir, "TrialFailed", L);
  }
}

// A world edited so that every competition is shorter than the ten weeks a club's league needs:
// no club can invite the new player, and Play tells him so (in each shipped language) instead of
// doing nothing; OK leaves him on the new player's screen. The pictures are kept as
// NoTrialClub<screen><language>.png.
TEST(PlayTest, NoClubToInviteHimIsSaid) {
  for (const std::string code : {"en", "de", "es"}) {
    const fs::path dir = test::ScratchDir("app");
    const fs::path copy = FreshGameCopy(dir);
    const fs::path table = copy / "GameMedia" / "Data" / "Competitions.csv";
    std::istringstream rows(test::ReadBytes(table.string()));
    std::string edited, row;
    size_t column = std::string::npos;
    while (std::getline(rows, row)) {
      if (row.empty()) continue;
      std::vector<std::string> cells;
      std::istringstream in(row);
      for (std::string cell; std::getline(in, cell, '\t');) cells.push_back(cell);
      if (column == std::string::npos) {
        column = size_t(std::find(cells.begin(), cells.end(), "duration") - cells.begin());
        ASSERT_LT(column, cells.size()) << row;
      } else if (column < cells.size() && std::atoi(cells[column].c_str()) >= 10) {
        cells[column] = "9";
      }
      for (const std::string& cell : cells) edited += cell + "\t";
      if (row.back() != '\t') edited.pop_back();
      edited += "\n";
    }
    fs::remove(table);  // the copy's files may be links to the build's
    test::WriteBytes(table.string(), edited);
    const std::string L = LanguageName(code);
    test::WriteBytes((dir / "script.txt").string(), NamedNewPlayerPlays(code) + R"(shot shots/Told.png
press msgscreen_ok
wait 10
expect newplayer
quit
)");
    const std::string log = PlayAndLog(dir, copy);
    ASSERT_FALSE(HasFailure()) << code;
    EXPECT_NE(log.find("DoClubTrial: no club"), std::string::npos) << code;
    EXPECT_EQ(log.find("SetUpTraining:"), std::string::npos) << code;
    KeepAllShots(dir, "NoTrialClub", L);
  }
}

#ifdef KV_CAREER_SIM
// The end of a season that career_sim lived, saved on its last day and loaded from the main
// menu: Play opens the season review (after the leagues viewer's tutorial, which the review
// passes through), whose Play builds the next season and opens the leagues viewer; the level
// button then cycles through the continental club and the international competitions. In each
// shipped language, the pictures kept as Review<view><language>.png.
TEST(PlayTest, ScriptedPlayerEndsASeasonAndBrowsesTheCompetitions) {
  for (const std::string code : {"en", "de", "es"}) {
    const fs::path dir = test::ScratchDir("app");
    const fs::path copy = FreshGameCopy(dir);
    fs::create_directories(dir / "User" / "Save");
    const std::string sim = std::string(KV_CAREER_SIM) + " --data '" + (copy / "GameMedia" / "Data").string() +
                            "' --seed 3 --seasons 1 --match quick --save-review '" +
                            (dir / "User" / "Save" / "Season End.sav").string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(sim.c_str()), 0);
    const std::string L = LanguageName(code);
    std::string script = LoadCareerScript(code) + R"(press btn_play
wait 40
expect helpscreen
shot shots/LeaguesTutorial.png
press btn_Ok
wait 10
shot shots/LeaguesTutorial2.png
press btn_EndTutorial
wait 20
expect seasonreview
shot shots/SeasonReview.png
press btn_play
wait 40
expect msgscreen
press msgscreen_ok
wait 20
expect leagues
shot shots/Leagues.png
press btn_level
wait 20
expect continents
shot shots/ContinentsClubs.png
press btn_level
wait 20
expect continents
shot shots/ContinentsInternational.png
press btn_level
wait 20
expect leagues
quit
)";
    test::WriteBytes((dir / "script.txt").string(), script);
    const std::string log = PlayAndLog(dir, copy);
    ASSERT_FALSE(HasFailure()) << code;
    // The review of season 1, then season 2 built and the viewers opened.
    for (const char* line : {"SetUpScreen:seasonreview\r\n", "TScreen_SeasonReview.ButtonPlay\r\n", "Year:2\r\n",
                             "SetActive:leagues\r\n", "International\r\n", "SetActive:continents\r\n"})
      EXPECT_NE(log.find(line), std::string::npos) << code << ": " << line;
    EXPECT_EQ(log.find("Cannot see"), std::string::npos) << code << ": every picture the viewers ask for is there";
    EXPECT_EQ(log.find("Script failed"), std::string::npos) << code;
    KeepAllShots(dir, "Review", L);
  }
}
#endif

#ifdef KV_CAREER_SIM
// The last of twenty seasons that career_sim lived, saved on its last day: its review, then the
// retirement, with the statistics of the whole career. In each shipped language, the pictures
// kept as Retirement<view><language>.png.
TEST(PlayTest, ScriptedPlayerRetiresAfterTheLastSeason) {
  const fs::path made = test::ScratchDir("app");
  const fs::path save = made / "Last Season.sav";
  const std::string data = std::string(KV_SOURCE_DIR) + "/media/GameMedia/Data";
  const std::string sim = std::string(KV_CAREER_SIM) + " --data '" + data +
                          "' --seed 3 --seasons 20 --match quick --save-review '" + save.string() + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(sim.c_str()), 0);
  for (const std::string code : {"en", "de", "es"}) {
    const fs::path dir = made / code;
    const fs::path copy = FreshGameCopy(dir);
    fs::create_directories(dir / "User" / "Save");
    fs::copy_file(save, dir / "User" / "Save" / "Last Season.sav");
    const std::string L = LanguageName(code);
    // Play on the season's last day goes straight to the review, through the leagues viewer's
    // tutorial.
    std::string script = LoadCareerScript(code) + R"(press btn_play
wait 40
expect helpscreen
press btn_EndTutorial
wait 20
expect seasonreview
shot shots/SeasonReview.png
press btn_play
wait 20
expect msgscreen
shot shots/Message.png
press msgscreen_ok
wait 20
expect stats
shot shots/Stats.png
quit
)";
    test::WriteBytes((dir / "script.txt").string(), script);
    const std::string log = PlayAndLog(dir, copy);
    ASSERT_FALSE(HasFailure()) << code;
    for (const char* line : {"SetUpScreen:seasonreview\r\n", "Year:21\r\n", "CheckAchievement:100\r\n",
                             "SetActive:stats\r\n"})
      EXPECT_NE(log.find(line), std::string::npos) << code << ": " << line;
    EXPECT_EQ(log.find("Script failed"), std::string::npos) << code;
    KeepAllShots(dir, "Retirement", L);
  }
}
#endif

}  // namespace
}  // namespace kv

#ifdef KV_CAREER_SIM
namespace kv {
namespace {

// The relationships screen and the shop as a player walks them in a loaded career: the tutorial
// of the first, a meeting played to its end in the pairs game, and a purchase in the shop. In
// each shipped language, the pictures kept as Life<screen><language>.png.
TEST(PlayTest, ScriptedPlayerMeetsTheFansAndGoesShopping) {
  for (const std::string code : {"en", "de", "es"}) {
    const fs::path dir = test::ScratchDir("app");
    const fs::path copy = FreshGameCopy(dir);
    SaveSimulatedSeason(dir, copy);
    ASSERT_FALSE(HasFailure());
    const std::string L = LanguageName(code);
    std::string script = LoadCareerScript(code) + R"(press btn_relationships
wait 20
expect helpscreen
shot shots/RelationshipsTutorial.png
press btn_EndTutorial
wait 10
expect relationships
shot shots/Relationships.png
press btn_Fans
wait 20
expect pairs
shot shots/PairsFaces.png
wait 400
shot shots/Pairs.png
answer ok
press btn_0
press btn_1
wait 100
expect relationships
shot shots/RelationshipsAfter.png
press btn_shop
wait 20
expect shop
shot shots/Shop.png
answer yes
press btn_items1
wait 20
expect shop
shot shots/ShopBought.png
quit
)";
    test::WriteBytes((dir / "script.txt").string(), script);
    const std::string log = PlayAndLog(dir, copy);
    ASSERT_FALSE(HasFailure()) << code;
    for (const char* line : {"SetActive:relationships\r\n", "SetActive:pairs\r\n", "NewButtonPositions\r\n",
                             "SetActive:shop\r\n", "UpdateEnergy:-10.00\r\n"})
      EXPECT_NE(log.find(line), std::string::npos) << code << ": " << line;
    EXPECT_EQ(log.find("Cannot see"), std::string::npos) << code << ": every picture is there";
    EXPECT_EQ(log.find("Script failed"), std::string::npos) << code;
    KeepAllShots(dir, "LifePlayed", L);
  }
}

#ifdef KV_CAREER_SIM
// A match day as a player walks it, from a season that career_sim lived and saved: the game
// menu's Play button, the world map (its tutorial the first time; the career saved before the
// match), the match preparation, the boot shop with a pair bought, back to the preparation
// with the pair worn, and on to the kits. In each shipped language, the pictures kept as
// MatchDayPlay<screen><language>.png.
TEST(PlayTest, ScriptedPlayerGoesFromTheGameMenuToTheKits) {
  for (const std::string code : {"en", "de", "es"}) {
    const fs::path dir = test::ScratchDir("app");
    const fs::path copy = FreshGameCopy(dir);
    fs::create_directories(dir / "User" / "Save");
    const fs::path save = dir / "User" / "Save" / "Season One.sav";
    const std::string sim = std::string(KV_CAREER_SIM) + " --data '" + (copy / "GameMedia" / "Data").string() +
                            "' --seed 3 --seasons 1 --match quick --save '" + save.string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(sim.c_str()), 0);
    const auto saved = fs::last_write_time(save);
    const std::string L = LanguageName(code);
    test::WriteBytes((dir / "script.txt").string(), LoadCareerScript(code) + R"(press btn_play
wait 20
expect helpscreen
shot shots/MapTutorial.png
press btn_EndTutorial
wait 60
expect worldmap
shot shots/WorldMap.png
press btn_play
wait 20
expect matchprep
shot shots/MatchPrep.png
press btn_Boots
wait 20
expect bootshop
shot shots/BootShop.png
answer yes
press btn_boots1
wait 20
expect matchprep
shot shots/MatchPrepBoots.png
press btn_quit
wait 20
expect worldmap
press btn_play
wait 20
expect matchprep
press btn_play
wait 20
expect kits
quit
)");
    const std::string log = PlayAndLog(dir, copy);
    ASSERT_FALSE(HasFailure()) << code;
    EXPECT_NE(log.find("Play\r\n4\r\n"), std::string::npos) << code;
    // The pair bought (or given by the sponsor) and worn, the match started.
    EXPECT_NE(log.find("CheckAchievement:91\r\n"), std::string::npos) << code;
    EXPECT_NE(log.find("PlayNextFixture:"), std::string::npos) << code;
    // Saved once before the match: the map's second visit does not save again.
    size_t saves = 0;
    for (size_t at = log.find("SaveGame\r\n"); at != std::string::npos; at = log.find("SaveGame\r\n", at + 1)) ++saves;
    EXPECT_EQ(saves, 1u) << code;
    EXPECT_GT(fs::last_write_time(save), saved) << code;
    EXPECT_EQ(log.find("Cannot see"), std::string::npos) << code << ": every picture the match day asks for is there";
    EXPECT_EQ(log.find("Script failed"), std::string::npos) << code;
    KeepShots(dir, "MatchDayPlay" + L + "_",
              {"MapTutorial.png", "WorldMap.png", "MatchPrep.png", "BootShop.png", "MatchPrepBoots.png"});
  }
}
#endif

#ifdef KV_CAREER_SIM
namespace matchday {

// The next fixture of a saved career and what the career knew of it before it was played.
struct TBefore {
  int compid = 0, sdate = 0, home = 0, away = 0, played = 0, goalsf = 0, goalsa = 0, clubid = 0;
};

// A season that career_sim lived and saved, loaded here and saved again with a boss who trusts
// the player (so that he is picked); what the next fixture was, read from it.
TBefore SeasonWithTrust(const fs::path& dir, const fs::path& copy) {
  TBefore b;
  const std::string sim = std::string(KV_CAREER_SIM) + " --data '" + (copy / "GameMedia" / "Data").string() +
                          "' --seed 3 --seasons 1 --match quick --save '" +
                          (dir / "User" / "Save" / "Season One.sav").string() + "' > /dev/null 2>&1";
  EXPECT_EQ(std::system(sim.c_str()), 0);
  datapath = FromUtf8(copy.string() + "/");
  saveloc = FromUtf8((dir / "User").string() + "/");
  const String save = FromUtf8((dir / "User" / "Save" / "Season One.sav").string());
  EXPECT_EQ(TProfile::LoadSaveFile(save), 1);
  TProfile& p = *currentprofile;
  p.relationboss = 100;
  p.energy = 100;
  b.clubid = p.clubid;
  if (auto f = p.GetNextFixture(0)) {
    b.compid = f->compid;
    b.sdate = f->sdate;
    b.home = f->GetHomeTeamId();
    b.away = f->GetAwayTeamId();
    if (auto row = f->GetHomeTeamId() == p.clubid ? f->GetHomeRow() : f->GetAwayRow()) {
      b.played = row->played;
      b.goalsf = row->goalsf;
      b.goalsa = row->goalsa;
    }
  }
  EXPECT_EQ(TProfile::WriteSaveFile(save), 1);
  ResetCareer();
  ResetTeams();
  ResetCompetitions();
  TContinent::list.reset();
  ResetPaths();
  return b;
}

// The fixture of before, as the career saved after the match holds it.
std::shared_ptr<TFixture> Played(const TBefore& b) {
  auto c = TCompetition::SelectById(b.compid);
  if (!c) return nullptr;
  for (const auto& f : *c->lfixturelist)
    if (f->sdate == b.sdate && f->GetHomeTeamId() == b.home && f->GetAwayTeamId() == b.away) return f;
  return nullptr;
}

}  // namespace matchday

// A match day of the career played in the real program: a saved career loaded, the Play button
// at the match day, the kits (changed once), the match with the user's player steered by held
// keys, the team talk before kick-off, a pause, the rest of the match skipped, and the career
// back with the result in its table. The pictures are kept
// as MatchDay<step>.png.
TEST(PlayTest, ScriptedPlayerPlaysAMatchDay) {
  const fs::path dir = test::ScratchDir("app");
  const fs::path copy = FreshGameCopy(dir);
  fs::create_directories(dir / "User" / "Save");
  const matchday::TBefore before = matchday::SeasonWithTrust(dir, copy);
  ASSERT_FALSE(HasFailure());
  ASSERT_NE(before.compid, 0) << "the career has a fixture to play";
  test::WriteBytes((dir / "script.txt").string(), LoadCareerScript("en") + ToTheKitsScript() + R"(shot shots/Kits.png
press btn_change
wait 5
shot shots/KitsChanged.png
press btn_play
wait 60
shot shots/Tunnel.png
key 90
wait 30
expect formation
shot shots/TeamTalk.png
press btn_play
wait 100
# The sides walk out of the tunnel; a kick puts them in place for the kick-off at once.
key 90
wait 80
shot shots/KickOff.png
key 90
wait 40
hold right
hold up
wait 80
release up
wait 40
shot shots/Running.png
release right
hold left
hold down
wait 60
release down
release left
wait 20
key escape
wait 20
expect matchpaused
shot shots/Paused.png
answer yes
press skiptime
wait 40
expect leagues
shot shots/BackInTheCareer.png
quit
)");
  const std::string log = PlayAndLog(dir, copy);
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(log.find("Script failed"), std::string::npos);
  for (const char* line : {"SetUpScreen:kits\r\n", "TScreen_Kits.ButtonPlay\r\n", "SetUpMatch\r\n",
                           "TScreen_Formation.SetUpScreen\r\n", "SkipMatchTime\r\n", "FixturePlayed:"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  EXPECT_EQ(log.find("Cannot see"), std::string::npos) << "every picture the match day asks for is there";
  KeepShots(dir, "MatchDay",
            {"Kits.png", "KitsChanged.png", "Tunnel.png", "TeamTalk.png", "KickOff.png", "Running.png", "Paused.png",
             "BackInTheCareer.png"});

  // The career as the match left it: the fixture played and its result in the table.
  datapath = FromUtf8(copy.string() + "/");
  saveloc = FromUtf8((dir / "User").string() + "/");
  ASSERT_EQ(TProfile::LoadSaveFile(FromUtf8((dir / "User" / "Save" / "Season One.sav").string())), 1);
  const auto f = matchday::Played(before);
  ASSERT_TRUE(f);
  EXPECT_NE(f->result, 0) << "the fixture is played";
  const auto row = f->GetHomeTeamId() == before.clubid ? f->GetHomeRow() : f->GetAwayRow();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->played, before.played + 1);
  const bool home = f->GetHomeTeamId() == before.clubid;
  EXPECT_EQ(row->goalsf, before.goalsf + (home ? f->score1 : f->score2));
  EXPECT_EQ(row->goalsa, before.goalsa + (home ? f->score2 : f->score1));
  ResetCareer();
  ResetTeams();
  ResetCompetitions();
  TContinent::list.reset();
  ResetPaths();
}
#endif

#ifdef KV_CAREER_SIM
// The relationships screen's two outings in a loaded career: each names its cost in energy and
// asks first; turned down, nothing is spent; racing with friends opens the stable at its race,
// and back; the team's casino night opens the casino, and roulette from its lobby. In each
// shipped language, the pictures kept as Outing<screen><language>.png.
TEST(PlayTest, ScriptedPlayerGoesRacingAndToTheCasino) {
  for (const std::string code : {"en", "de", "es"}) {
    const fs::path dir = test::ScratchDir("app");
    const fs::path copy = FreshGameCopy(dir);
    SaveSimulatedSeason(dir, copy);
    ASSERT_FALSE(HasFailure());
    const std::string L = LanguageName(code);
    const std::string script = LoadCareerScript(code) + R"(press btn_relationships
wait 20
expect helpscreen
press btn_EndTutorial
wait 10
expect relationships
press btn_FriendsRacing
wait 10
shot shots/RacingQuestion.png
press msgscreen_no
wait 10
expect relationships
answer yes
press btn_FriendsRacing
wait 30
expect stable
shot shots/Stable.png
press btn_StableHome
wait 20
expect relationships
answer yes
press btn_TeamCasino
wait 30
expect casino
shot shots/Casino.png
press btn_roulette
wait 30
expect roulette
shot shots/Roulette.png
quit
)";
    test::WriteBytes((dir / "script.txt").string(), script);
    const std::string log = PlayAndLog(dir, copy);
    ASSERT_FALSE(HasFailure()) << code;
    for (const char* line : {"SetActive:stable\r\n", "SetActive:casino\r\n", "SetActive:roulette\r\n"})
      EXPECT_NE(log.find(line), std::string::npos) << code << ": " << line;
    // Asked first: the outing turned down took nothing, the two taken 20 each.
    size_t spent = 0;
    for (size_t at = log.find("UpdateEnergy:-20"); at != std::string::npos; at = log.find("UpdateEnergy:-20", at + 1))
      ++spent;
    EXPECT_EQ(spent, 2u) << code;
    EXPECT_EQ(log.find("Cannot see"), std::string::npos) << code << ": every picture is there";
    EXPECT_EQ(log.find("Script failed"), std::string::npos) << code;
    KeepShots(dir, "Outing" + L + "_", {"RacingQuestion.png", "Stable.png", "Casino.png", "Roulette.png"});
  }
}

// After the whistle, in each shipped language: a match day skipped through in the real program,
// then the Play button's steps the match left behind: the newspaper, the reports (a knock from
// the match before left the physio something to say) and the web page. The pictures are kept as
// AfterMatch<language>_<screen>.png.
TEST(PlayTest, ScriptedPlayerReadsWhatTheMatchLeftBehind) {
  for (const std::string code : {"en", "de", "es"}) {
    const fs::path dir = test::ScratchDir("app");
    const fs::path copy = FreshGameCopy(dir);
    fs::create_directories(dir / "User" / "Save");
    const matchday::TBefore before = matchday::SeasonWithTrust(dir, copy);
    ASSERT_FALSE(HasFailure());
    ASSERT_NE(before.compid, 0);
    {
      datapath = FromUtf8(copy.string() + "/");
      saveloc = FromUtf8((dir / "User").string() + "/");
      TLocale::SetUp();
      TLocale::SetCurrentLanguage(FromUtf8(code));
      const String save = FromUtf8((dir / "User" / "Save" / "Season One.sav").string());
      ASSERT_EQ(TProfile::LoadSaveFile(save), 1);
      currentprofile->physioreport = GetLocalisedText(u"CREPORT_PHYSIO1");
      ASSERT_EQ(TProfile::WriteSaveFile(save), 1);
      ResetCareer();
      ResetTeams();
      ResetCompetitions();
      TContinent::list.reset();
      TLocale::Reset();
      ResetPaths();
    }
    const std::string L = LanguageName(code);
    const std::string script = LoadCareerScript(code) + ToTheKitsScript() + R"(press btn_play
wait 60
key 90
wait 30
expect formation
press btn_play
wait 100
key 90
wait 40
key escape
wait 20
expect matchpaused
answer yes
press skiptime
wait 40
expect leagues
press btn_play
wait 30
expect newspaper
shot shots/Newspaper.png
press btn_play
wait 20
press btn_play
wait 20
expect reportphysio
shot shots/ReportPhysio.png
press btn_play
wait 20
expect reportboss
shot shots/ReportBoss.png
press btn_play
wait 20
press btn_play
wait 20
expect webpage
shot shots/WebPage.png
press btn_play
wait 20
quit
)";
    test::WriteBytes((dir / "script.txt").string(), script);
    const std::string log = PlayAndLog(dir, copy);
    ASSERT_FALSE(HasFailure()) << code;
    for (const char* line : {"RecordPlayerStats\r\n", "Player Found: ", "SetActive:newspaper\r\n",
                             "SetActive:reportphysio\r\n", "SetActive:reportboss\r\n", "SetActive:webpage\r\n"})
      EXPECT_NE(log.find(line), std::string::npos) << code << ": " << line;
    EXPECT_EQ(log.find("Cannot see"), std::string::npos) << code << ": every picture is there";
    EXPECT_EQ(log.find("Script failed"), std::string::npos) << code;
    KeepShots(dir, "AfterMatch" + L + "_", {"Newspaper.png", "ReportPhysio.png", "ReportBoss.png", "WebPage.png"});
  }
}
#endif

}  // namespace
}  // namespace kv
#endif

namespace kv {
namespace {

// A script played on a fresh copy of the game: the exit code it ends with and a line its log
// must hold.
struct ScriptCase {
  const char* script;
  int code;
  const char* logged;
};

template <size_t N>
void ExpectScriptOutcomes(const ScriptCase (&cases)[N]) {
  for (const ScriptCase& c : cases) {
    const fs::path dir = test::ScratchDir("app");
    const fs::path copy = FreshGameCopy(dir);
    test::WriteBytes((dir / "script.txt").string(), c.script);
    const int status = PlayScript(dir, copy);
    ASSERT_TRUE(WIFEXITED(status)) << c.script;
    EXPECT_EQ(WEXITSTATUS(status), c.code) << c.script;
    EXPECT_NE(test::ReadBytes((copy / "log.txt").string()).find(c.logged), std::string::npos) << c.script;
  }
}

// The lines that play a long stretch of the game: "on" acts only on its screen, "until" plays its
// block round after round until its screen shows; a block that never gets there, or lines that do
// not make a block, stop the run with exit code 1 and say why.
TEST(PlayTest, ScriptsActOnTheScreenShownUntilTheyReachOne) {
  const ScriptCase cases[] = {
      // On the language screen: the main menu's line is passed over, the language's is pressed.
      {"wait 5\non mainmenu press no_such_button\nuntil mainmenu 5\non language press en\nwait 40\nend\n"
       "expect mainmenu\n",
       0, "SetActive:mainmenu"},
      // Already there: the block is not played at all.
      {"wait 5\nuntil language 1\npress no_such_button\nend\nexpect language\n", 0, "Script: end"},
      {"wait 5\nuntil mainmenu 3\nwait 5\nend\n", 1, "Script failed: screen mainmenu not reached, still on language"},
      {"wait 5\nend\n", 1, "Script failed: end without until"},
      {"wait 5\nuntil mainmenu 3\nwait 5\n", 1, "Script failed: until without end"},
      {"until mainmenu\nend\n", 1, "Script failed: until needs a screen and a number of rounds"},
      {"on language\n", 1, "Script failed: on needs a screen and a command"},
  };
  ExpectScriptOutcomes(cases);
}

// A drill of the club trial left from the pause screen ends the whole trial: no verdict, no
// further drill, and the new player's screen again, from which a second trial starts without
// the invitation. The window closed during that trial's first drill ends the game there: no
// further drill and no verdict either.
TEST(PlayTest, LeavingATrialDrillStopsTheTrial) {
  const fs::path dir = test::ScratchDir("app");
  const fs::path copy = FreshGameCopy(dir);
  test::WriteBytes((dir / "script.txt").string(), R"(wait 10
press en
wait 40
expect mainmenu
press mainmenu_newgame
wait 20
expect helpscreen
press btn_EndTutorial
wait 10
expect newplayer
press inp_Name
type Sam Vale
key enter
press btn_play
wait 10
expect msgscreen
press msgscreen_ok
wait 60
key escape
wait 10
expect matchpaused
shot shots/TrialPaused.png
press skiptime
wait 10
expect msgscreen
press msgscreen_yes
wait 20
expect newplayer
press btn_play
wait 60
key escape
wait 10
expect matchpaused
quit
)");
  const std::string log = PlayAndLog(dir, copy);
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(Count(log, "SetUpTraining:1\r\n"), 2u) << "the pace drill twice, and nothing after the first";
  EXPECT_EQ(log.find("SetUpTraining:2\r\n"), std::string::npos);
  EXPECT_EQ(Count(log, "\r\nSkipMatchTime\r\n"), 1u);
  // Neither verdict was given: the only messages were the invitation and the question whether
  // to leave.
  EXPECT_EQ(Count(log, "Create Screen:msgscreen"), 2u);
  KeepShots(dir, "NewCareer", {"TrialPaused.png"});
}

// autodrill where no drill comes on the pitch gives up after ten seconds and fails the run,
// rather than waiting for ever.
TEST(PlayTest, AutodrillWithoutADrillFails) {
  const fs::path dir = test::ScratchDir("app");
  const fs::path copy = FreshGameCopy(dir);
  test::WriteBytes((dir / "script.txt").string(), "wait 5\nautodrill\nwait 5\n");
  const int status = PlayScript(dir, copy);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(test::ReadBytes((copy / "log.txt").string()).find("Script failed: autodrill: no drill came on the pitch"),
            std::string::npos);
}

// "point" moves the pointer and leaves it there: on the main menu's Twitter button its tooltip
// shows above it, over the Load Career button; moved aside, the tooltip goes. A point that is not a pixel of the layout
// fails the run.
TEST(PlayTest, PointMovesThePointerOffAButtonAndItsTooltip) {
  {
    const fs::path dir = test::ScratchDir("app");
    const fs::path copy = FreshGameCopy(dir);
    test::WriteBytes((dir / "script.txt").string(),
                     "wait 10\npress en\nwait 40\nexpect mainmenu\npoint 250 349\nwait 30\nshot shots/Over.png\n"
                     "point 610 535\nwait 30\nshot shots/Aside.png\n");
    ASSERT_EQ(PlayScript(dir, copy), 0) << test::ReadBytes((copy / "log.txt").string());
    // The tooltip's band, right of and above the pointer.
    const int over = MeanBrightness(dir / "shots" / "Over.png", 300, 312, 334);
    const int aside = MeanBrightness(dir / "shots" / "Aside.png", 300, 312, 334);
    ASSERT_GE(over, 0);
    ASSERT_GE(aside, 0);
    EXPECT_GT(std::abs(over - aside), 20) << over << " " << aside;
    KeepShots(dir, "Point", {"Over.png", "Aside.png"});
  }
  for (const char* bad : {"point 400", "point 800 10", "point a b", "point 1 2 3", "point -1 5"}) {
    const fs::path dir = test::ScratchDir("app");
    const fs::path copy = FreshGameCopy(dir);
    test::WriteBytes((dir / "script.txt").string(), "wait 5\n" + std::string(bad) + "\nwait 5\n");
    const int status = PlayScript(dir, copy);
    ASSERT_TRUE(WIFEXITED(status)) << bad;
    EXPECT_EQ(WEXITSTATUS(status), 1) << bad;
    EXPECT_NE(test::ReadBytes((copy / "log.txt").string()).find("Script failed: point needs a layout pixel X Y"),
              std::string::npos)
        << bad;
  }
}


// watch needs the beginning of the gadgets' names and a colour RRGGBB; recall with nothing seen
// turning it (here the language screen, whose buttons keep their colour) stops the run and says
// why. (The road's interview plays both through.)
TEST(PlayTest, WatchAndRecallStopOnWhatTheyCannotDo) {
  const std::pair<const char*, const char*> cases[] = {
      {"wait 5\nrecall\n", "Script failed: recall: no gadget was seen turning a colour"},
      {"wait 5\nwatch \nwait 5\n", "Script failed: watch needs a gadget name's beginning and a colour RRGGBB"},
      {"wait 5\nwatch btn_\nwait 5\n", "Script failed: watch needs a gadget name's beginning and a colour RRGGBB"},
      {"wait 5\nwatch btn_ 00FF0\nwait 5\n", "Script failed: watch needs a gadget name's beginning and a colour"},
      {"wait 5\nwatch btn_ 00FG00\nwait 5\n", "Script failed: watch needs a gadget name's beginning and a colour"},
      {"wait 5\nwatch e 00FF00\nwait 30\nrecall\n", "Script failed: recall: no gadget was seen turning 00FF00"},
  };
  for (const auto& [script, logged] : cases) {
    const fs::path dir = test::ScratchDir("app");
    const fs::path copy = FreshGameCopy(dir);
    test::WriteBytes((dir / "script.txt").string(), script);
    const int status = PlayScript(dir, copy);
    ASSERT_TRUE(WIFEXITED(status)) << script;
    EXPECT_EQ(WEXITSTATUS(status), 1) << script;
    EXPECT_NE(test::ReadBytes((copy / "log.txt").string()).find(logged), std::string::npos) << script;
  }
}


// Each line is one command and its argument: blank lines, notes after "#", indents, trailing
// blanks and CR line ends are passed over; a line the script cannot carry out stops the run with
// exit code 1 and says which.
TEST(PlayTest, ScriptLinesAreReadOneCommandEachAndBadOnesStopTheRun) {
  const ScriptCase cases[] = {
      {"  # the first screen\r\n\r\n\twait 5  \r\n  expect language \t\r\nanswer ok\r\nhold 65\r\nrelease 65\r\n",
       0, "Script: expect language\r\n"},
      {"wait 5\njump\n", 1, "Script failed: unknown command: jump"},
      {"wait 5\nkey nosuchkey\n", 1, "Script failed: unknown key: key nosuchkey"},
      {"wait 5\nhold 9999\n", 1, "Script failed: unknown key: hold 9999"},
      {"wait soon\n", 1, "Script failed: wait needs a number of frames: wait soon"},
      {"wait 5\nanswer maybe\n", 1, "Script failed: answer needs yes, no, ok, cancel or text TEXT: answer maybe"},
      {"wait 5\nexpect mainmenu\n", 1, "Script failed: expected screen mainmenu, found language"},
      {"wait 5\nshot\n", 1, "Script failed: shot needs a file name"},
  };
  ExpectScriptOutcomes(cases);
}

}  // namespace
}  // namespace kv
