#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "ProcessSupport.h"
#include "TestSupport.h"
#include "core/Hash.h"
#include "launcher/Refill.h"

// Xlib's macros (None, Bool, Status) must come after the test framework's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace kv::launcher {
namespace {

using namespace kv::launcher::test;
namespace fs = std::filesystem;

// The launcher, our release tool and our own game, run as a user would run them on a virtual
// display of their own.
class LauncherEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    root = kv::test::ScratchDir("launcher");
    gamedir = root + "/Kickvale";
    launcherdir = gamedir + "/mods/loader";
    fs::create_directories(launcherdir);
    // The release: our own built game, blanked and signed with a key made for this test.
    ASSERT_EQ(RunCommand({"openssl", "genpkey", "-quiet", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out",
                          root + "/release.pem"}),
              0);
    ASSERT_EQ(RunCommand({KV_RELEASE_TOOL, KV_GAME_PROGRAM, root + "/release.pem", root + "/release", "v2"}), 0);
    // The manifest names its release, so a folder set up by hand knows what it holds.
    const std::string bin = kv::test::ReadBytes(root + "/release/refill.bin");
    std::string recorded;
    ASSERT_TRUE(ManifestTag(reinterpret_cast<const uint8_t*>(bin.data()), bin.size(), recorded));
    EXPECT_EQ(recorded, "v2");
    // The user's install: the base program holding the assets, the launcher two levels below
    // with the release beside it, and the media the game reads beside its program.
    fs::copy_file(KV_GAME_PROGRAM, gamedir + "/ROD5");
    fs::copy_file(KV_LAUNCHER_PROGRAM, launcherdir + "/rod5-mod-loader");
    fs::copy_file(root + "/release/rod5_brasko.stripped", launcherdir + "/rod5_brasko.stripped");
    fs::copy_file(root + "/release/refill.bin", launcherdir + "/refill.bin");
    for (const char* m : {"GameMedia", "EngineMedia"}) {
      fs::create_directory_symlink(std::string(KV_GAME_DIR) + "/" + m, launcherdir + "/" + m);
    }
  }

  void TearDown() override {
    if (display) XCloseDisplay(display);
    if (xvfb > 0) {
      kill(xvfb, SIGTERM);
      WaitBounded(xvfb, 20);
    }
  }

  // A display of our own: Xvfb picks a free number and tells it through a pipe.
  void StartDisplay() {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Bounded, so that the display and everything on it goes away even if this test does not
    // get to end it.
    xvfb = Spawn({"timeout", "300", "Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                 nullptr, -1, -1, {fds[0]});
    close(fds[1]);
    ASSERT_GT(xvfb, 0);
    const std::string number = ReadLineBounded(fds[0], 30);
    close(fds[0]);
    ASSERT_FALSE(number.empty());
    displayname = ":" + number;
    display = XOpenDisplay(displayname.c_str());
    ASSERT_NE(display, nullptr);
    // Windows come and go while we look at them.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }

  pid_t StartLauncher() {
    const auto env = EnvironmentWith({{"DISPLAY", displayname},
                                      {"SDL_VIDEODRIVER", "x11"},
                                      {"SDL_AUDIODRIVER", "dummy"},
                                      {"ALSOFT_DRIVERS", "null"}});
    return Spawn({launcherdir + "/rod5-mod-loader"}, &env);
  }

  // Every top-level window with its process and whether it is shown.
  struct Shown {
    Window id;
    unsigned long pid;
    bool viewable;
  };
  std::vector<Shown> Windows() {
    std::vector<Shown> out;
    const Atom pidatom = XInternAtom(display, "_NET_WM_PID", False);
    Window rootw, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &rootw, &parent, &children, &n)) return out;
    for (unsigned int i = 0; i < n; ++i) {
      Atom type;
      int format;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(display, children[i], pidatom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                             &data) != Success || !data) {
        continue;
      }
      const unsigned long pid = count == 1 ? *reinterpret_cast<unsigned long*>(data) : 0;
      XFree(data);
      XWindowAttributes attr;
      if (XGetWindowAttributes(display, children[i], &attr)) out.push_back({children[i], pid, attr.map_state == IsViewable});
    }
    if (children) XFree(children);
    return out;
  }

  // Looks at the display until the condition holds, at most a minute.
  bool WaitFor(const std::function<bool(const std::vector<Shown>&)>& done) {
    for (int i = 0; i < 3000; ++i) {
      if (done(Windows())) return true;
      timespec t{0, 20 * 1000 * 1000};
      nanosleep(&t, nullptr);
    }
    return false;
  }

  // Until the game's window shows and the launcher's is hidden; the game's window.
  Shown WaitForTheGame(pid_t launcher, bool& sawlauncher) {
    Shown game{0, 0, false};
    const bool ok = WaitFor([&](const std::vector<Shown>& ws) {
      bool launcherhidden = false;
      for (const Shown& w : ws) {
        if (w.pid == static_cast<unsigned long>(launcher)) {
          sawlauncher = sawlauncher || w.viewable;
          launcherhidden = !w.viewable;
        } else if (w.viewable) {
          game = w;
        }
      }
      return game.id != 0 && launcherhidden;
    });
    EXPECT_TRUE(ok) << "the game's window never showed with the launcher's hidden";
    return game;
  }

  void Close(Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, w, False, NoEventMask, &e);
    XFlush(display);
  }

  std::string root, gamedir, launcherdir, displayname;
  pid_t xvfb = -1;
  Display* display = nullptr;
};

std::string FileDigest(const std::string& path) {
  std::string hex;
  EXPECT_TRUE(Sha256FileHex(FromUtf8(path), hex)) << path;
  return hex;
}

TEST_F(LauncherEndToEnd, RebuildsStartsHidesAndReturnsTheGamesExitCode) {
  StartDisplay();
  ASSERT_NE(display, nullptr);

  // First run: the game is rebuilt from the base program, started and closed by its window.
  pid_t launcher = StartLauncher();
  ASSERT_GT(launcher, 0);
  bool sawlauncher = false;
  Shown game = WaitForTheGame(launcher, sawlauncher);
  EXPECT_TRUE(sawlauncher) << "the progress window never showed";
  ASSERT_NE(game.id, 0u);
  EXPECT_EQ(FileDigest(launcherdir + "/rod5_brasko"), FileDigest(KV_GAME_PROGRAM));
  EXPECT_FALSE(fs::exists(launcherdir + "/rod5_brasko.new"));
  EXPECT_EQ(fs::file_size(launcherdir + "/Settings/Settings.txt"), 74u);
  Close(game.id);
  EXPECT_EQ(WaitBounded(launcher, 60), 0);

  // Second run: the game is current and starts at once; when it dies, the launcher says how.
  launcher = StartLauncher();
  ASSERT_GT(launcher, 0);
  game = WaitForTheGame(launcher, sawlauncher);
  ASSERT_NE(game.id, 0u);
  kill(static_cast<pid_t>(game.pid), SIGKILL);
  EXPECT_EQ(WaitBounded(launcher, 60), 128 + SIGKILL);
  EXPECT_EQ(FileDigest(launcherdir + "/rod5_brasko"), FileDigest(KV_GAME_PROGRAM));
}

TEST_F(LauncherEndToEnd, WithoutADisplayAMissingManifestEndsWithExitCodeOne) {
  fs::remove(launcherdir + "/refill.bin");
  const auto env = EnvironmentWith({{"DISPLAY", ""}, {"SDL_VIDEODRIVER", "x11"}});
  const pid_t launcher = Spawn({launcherdir + "/rod5-mod-loader"}, &env);
  ASSERT_GT(launcher, 0);
  EXPECT_EQ(WaitBounded(launcher, 60), 1);
  EXPECT_FALSE(fs::exists(launcherdir + "/rod5_brasko"));
  EXPECT_EQ(fs::file_size(launcherdir + "/Settings/Settings.txt"), 74u);
}

}  // namespace
}  // namespace kv::launcher
