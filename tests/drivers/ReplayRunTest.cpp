// A replay from a played match to the main menu: matchrun plays a stretch with a scripted user
// who watches the instant replay, saves it and leaves it, and keeps the record as a replay
// file; the game then opens it from the main menu's replay list with the pointer and plays it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "MatchRunSupport.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

TEST(ReplayRun, APlayedStretchIsSavedAndWatchedFromTheMainMenu) {
  const fs::path game = fs::path(KV_BINARY_DIR) / "game";
  ASSERT_TRUE(fs::exists(game / "rod5_brasko")) << "the game is built with the rest of the tree";
  const fs::path dir = kv::test::ScratchDir("drivers");
  const fs::path user = dir / "User";

  // The match: F1 starts the instant replay, F3 saves it, F1 leaves it; the run's end keeps the
  // record as well.
  std::ofstream(dir / "user.txt") << "# watch, save, leave\n500 press 112\n540 press 114\n580 press 112\n";
  const std::string match = kvtest::RunMatchrun("--seed 2 --steps 700 --every 0 --user home --script '" +
                                                (dir / "user.txt").string() + "' --user-folder '" +
                                                user.string() + "' --save-replay");
  const size_t at = match.find("replay: ");
  ASSERT_NE(at, std::string::npos) << match;
  const std::string file = match.substr(at + 8, match.find('\n', at) - at - 8);
  ASSERT_TRUE(fs::exists(user / "Replays" / file)) << match;
  // The pairing's files: the one saved in the replay (when the match saved one) and the run's.
  const std::string pairing = file.substr(0, file.rfind('_') + 1);

  // The game: the replay list, the pointer on Load, the replay plays and Replay leaves it.
  const fs::path copy = dir / "game";
  kv::test::CopyGameFolder(copy);
  fs::remove(copy / "log.txt");
  kv::test::WriteBytes((copy / "Settings" / "Settings.txt").string(),
                       "saveloc=" + user.string() + "\r\ndebug=1\r\nopengl=0\r\n");
  kv::test::WriteBytes((dir / "script.txt").string(), R"(wait 10
press en
wait 20
expect mainmenu
press mainmenu_replays
wait 10
shot shots/ReplayList.png
press btn_LoadReplay
wait 30
shot shots/ReplayWatching.png
wait 150
shot shots/ReplayWatchedToTheEnd.png
key 112
wait 30
expect mainmenu
shot shots/ReplayLeft.png
quit
)");
  const std::string cmd = "cd '" + dir.string() +
                          "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout -k 5 300 '" +
                          (copy / "rod5_brasko").string() + "' --script script.txt > '" +
                          (dir / "out.txt").string() + "' 2>&1";
  const int status = std::system(cmd.c_str());
  const std::string log = kv::test::ReadBytes((copy / "log.txt").string());
  ASSERT_EQ(status, 0) << kv::test::ReadBytes((dir / "out.txt").string())
                       << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
  EXPECT_NE(log.find("LoadReplayFile:" + pairing), std::string::npos) << log;
  EXPECT_EQ(log.find("Could not load"), std::string::npos);
  EXPECT_EQ(log.find("Script failed"), std::string::npos);
  // The file is still there to watch again.
  EXPECT_TRUE(fs::exists(user / "Replays" / file));

  const fs::path keep = kv::test::OutputDir() / "screenshots";
  fs::create_directories(keep);
  for (const char* shot : {"ReplayList.png", "ReplayWatching.png", "ReplayWatchedToTheEnd.png", "ReplayLeft.png"}) {
    ASSERT_TRUE(fs::exists(dir / "shots" / shot)) << shot;
    fs::copy_file(dir / "shots" / shot, keep / shot, fs::copy_options::overwrite_existing);
  }
}

}  // namespace
