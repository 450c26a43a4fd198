// The media loaders: the data-folder rule, the existence check and their exact log lines.
#include <gtest/gtest.h>

#include "TestSupport.h"

#include <filesystem>
#include <fstream>

#include "core/Log.h"
#include "core/Paths.h"
#include "platform/Assets.h"
#include "platform/FileSystem.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/System.h"
#include "ui/Media.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened yields an empty vector rather than an error, so a caller has to
// check for emptiness, as SetUp does with the font.
std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The parent folders are made first because an ofstream creates the file but never its
// directories.
void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
}

// Encodes a picture of one colour in memory. PathsInTheUserFolderKeepTheirPrefix reads that same
// colour back from a pixel, so the two values must change together.
std::vector<uint8_t> PngBytes(int w, int h) {
  PixelBuffer p = CreatePixmap(w, h, PF_RGBA8888);
  p->ClearPixels(0xFF204060);
  TMemoryStream s;
  SavePixmapPNG(p, s);
  return s.Data();
}

class Media : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test: ctest runs them side by side.
    root = test::OutputDir() / "media-test" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Files left by an earlier run would otherwise still be there and could satisfy an existence
    // check.
    fs::remove_all(root);
    png = PngBytes(32, 16);
    WriteBytes(root / "data/Images/ok.png", png);
    // The first half keeps the PNG signature but loses the end of the data, so the file passes the
    // existence check and fails only in decoding.
    bad.assign(png.begin(), png.begin() + png.size() / 2);
    WriteBytes(root / "data/Images/corrupt.png", bad);
    WriteBytes(root / "user/Shot.png", png);
    // A directory with a picture's name, for checking that existing is not enough and that the
    // path must be a file.
    fs::create_directories(root / "data/Images/folder.png");
    // The tests need this system font. Without it the assertion below ends SetUp, and googletest
    // then skips the test body.
    font = FileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_FALSE(font.empty());
    // The registrations keep pointers into font, png and bad, so none of these may be resized or
    // reassigned from here on.
    RegisterAsset(S("Inc/TCCEB.TTF"), font.data(), font.size());
    RegisterAsset(S("Inc/Icon.png"), png.data(), png.size());
    // Ten bytes are the 8-byte PNG signature and two more, too few for any picture.
    RegisterAsset(S("Inc/Broken.png"), bad.data() + 0, 10);
    InstallFileSystem();  // also tells the path rule which names are embedded
    // The trailing slash matters: Data() joins the folder and the relative path without adding
    // one.
    datapath = FromUtf8((root / "data").string() + "/");
    saveloc = FromUtf8((root / "user").string() + "/");
    log = OpenMemoryLog();
    // Drops notices left from before, so that the tests' checks for none see only their own.
    TakeNotices();
  }
  void TearDown() override {
    CloseLog();
    ResetPaths();
    SetEmbeddedAssetTest(nullptr);
    UnregisterAllAssets();
  }
  // Returns the log lines written since the previous call, without their line ends, and empties
  // the log. Text after the last "\r\n" is left out. For "a\r\nb\r\n" the ends are found at 1 and
  // 4, giving "a" and "b".
  std::vector<String> Lines() {
    std::vector<String> out;
    String all = FromLatin1(std::string(log->Data().begin(), log->Data().end()));
    size_t at = 0, end;
    while ((end = all.find(u"\r\n", at)) != String::npos) {
      out.push_back(all.substr(at, end - at));
      at = end + 2;
    }
    log->Data().clear();
    // Rewinds along with the clearing, so that the next line is written at the start of the
    // emptied buffer.
    log->Seek(0);
    return out;
  }
  String Data(const char* rest) { return datapath + S(rest); }

  fs::path root;
  // The registered assets point into these: they live as long as the test.
  std::vector<uint8_t> png, bad, font;
  std::shared_ptr<TMemoryStream> log;
};

using LogLines = std::vector<String>;

TEST_F(Media, ImageLoadedWithItsLines) {
  Image img = LoadMyImage(S("Images/ok.png"), -1);
  ASSERT_TRUE(img);
  EXPECT_EQ(ImageWidth(img), 32);
  // The -1 passed above asks for the default flags, which are these two.
  EXPECT_EQ(img->flags, MASKEDIMAGE | FILTEREDIMAGE);
  EXPECT_EQ(Lines(), (LogLines{S("Loading image: ") + Data("Images/ok.png"), S("Image loaded")}));
  // Game paths with "\" load alike.
  EXPECT_TRUE(LoadMyImage(S("Images\\ok.png"), 1));
}

TEST_F(Media, MissingFilesWarnWithoutLoadingLine) {
  struct Case {
    const char* word;
    std::function<bool(const String&)> load;
  } cases[] = {
      {"image", [](const String& p) { return LoadMyImage(p, -1) != nullptr; }},
      {"anim image", [](const String& p) { return LoadMyAnimImage(p, 8, 8, 0, 2, -1) != nullptr; }},
      {"font", [](const String& p) { return LoadMyFont(p, 14, 4) != nullptr; }},
      {"pixmap", [](const String& p) { return LoadMyPixmap(p) != nullptr; }},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.load(S("Images/missing.png"))) << c.word;
    // The exact comparison also proves that no "Loading" line came before the warning.
    EXPECT_EQ(Lines(), LogLines{S("WARNING! >>>>>>>>>>>> Cannot see ") + S(c.word) + S(": ") +
                             Data("Images/missing.png")});
    // A folder is not a file.
    EXPECT_FALSE(c.load(S("Images/folder.png"))) << c.word;
    EXPECT_EQ(Lines(), LogLines{S("WARNING! >>>>>>>>>>>> Cannot see ") + S(c.word) + S(": ") +
                             Data("Images/folder.png")});
  }
  EXPECT_TRUE(TakeNotices().empty()) << "a missing medium is never shown to the user";
}

TEST_F(Media, UndecodableFilesLogTheError) {
  // Two spellings are needed because the error line capitalises what the loading line writes
  // small: "anim image" against "Anim Image".
  struct Case {
    const char* word;
    const char* title;
    std::function<bool(const String&)> load;
  } cases[] = {
      {"image", "Image", [](const String& p) { return LoadMyImage(p, -1) != nullptr; }},
      {"anim image", "Anim Image", [](const String& p) { return LoadMyAnimImage(p, 8, 8, 0, 2, -1) != nullptr; }},
      {"font", "Font", [](const String& p) { return LoadMyFont(p, 14, 4) != nullptr; }},
      {"pixmap", "Pixmap", [](const String& p) { return LoadMyPixmap(p) != nullptr; }},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.load(S("Images/corrupt.png"))) << c.word;
    EXPECT_EQ(Lines(), (LogLines{S("Loading ") + S(c.word) + S(": ") + Data("Images/corrupt.png"),
                              S("ERROR! >>>>>>>>>>>>>> ") + S(c.title) +
                                  S(" could not be loaded: ") + Data("Images/corrupt.png")}));
  }
  EXPECT_TRUE(TakeNotices().empty());
}

TEST_F(Media, AnimImageCutsItsCells) {
  // A 32x16 picture holds 4 x 2 = 8 cells of 8x8, numbered 0 to 7. Starting at cell 1, six frames
  // use cells 1 to 6 and fit; the eight asked for further down would need a cell 8.
  Image img = LoadMyAnimImage(S("Images/ok.png"), 8, 8, 1, 6, -1);
  ASSERT_TRUE(img);
  EXPECT_EQ(ImageFrames(img), 6);
  EXPECT_EQ(Lines(), (LogLines{S("Loading anim image: ") + Data("Images/ok.png"), S("Anim Image loaded")}));
  // More cells than the picture holds is a failed load.
  EXPECT_FALSE(LoadMyAnimImage(S("Images/ok.png"), 8, 8, 1, 8, -1));
  EXPECT_EQ(Lines(), (LogLines{S("Loading anim image: ") + Data("Images/ok.png"),
                            S("ERROR! >>>>>>>>>>>>>> Anim Image could not be loaded: ") + Data("Images/ok.png")}));
}

TEST_F(Media, EmbeddedAssetsSkipTheCheckAndTheLoadingLine) {
  RasterFont f = LoadMyFont(S("Inc/TCCEB.TTF"), 14, 4);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->size, 14);
  EXPECT_EQ(Lines(), LogLines{S("Font loaded")});
  EXPECT_TRUE(LoadMyImage(S("Inc/Icon.png"), -1));
  EXPECT_EQ(Lines(), LogLines{S("Image loaded")});
  EXPECT_FALSE(LoadMyImage(S("Inc/Broken.png"), -1));
  // The path appears as it was passed, without the data folder in front, because embedded names
  // are not resolved against it.
  EXPECT_EQ(Lines(), LogLines{S("ERROR! >>>>>>>>>>>>>> Image could not be loaded: Inc/Broken.png")});
}

TEST_F(Media, PathsInTheUserFolderKeepTheirPrefix) {
  PixelBuffer p = LoadMyPixmap(saveloc + S("Shot.png"));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->ReadPixel(0, 0), 0xFF204060u);
  EXPECT_EQ(Lines(), (LogLines{S("Loading pixmap: ") + saveloc + S("Shot.png"), S("Pixmap loaded")}));
  // And a path that already holds the data folder is not given it twice.
  EXPECT_TRUE(LoadMyImage(Data("Images/ok.png"), 0));
  // Lines() was emptied by the check above, so entry 0 is this load's own first line.
  EXPECT_EQ(Lines()[0], S("Loading image: ") + Data("Images/ok.png"));
}

// Covers a failing and a succeeding load, since each writes different lines. With the log closed,
// neither may fall back to standard output.
TEST_F(Media, NothingIsLoggedWhileTheLogIsClosed) {
  CloseLog();
  testing::internal::CaptureStdout();
  EXPECT_FALSE(LoadMyImage(S("Images/missing.png"), -1));
  EXPECT_TRUE(LoadMyImage(S("Images/ok.png"), -1));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
}  // namespace kv
