/*
 * Checks how the launcher finds, verifies and installs a newer release. The first tests cover the
 * listing's text search and the comparison of tags. UpdateCheck then runs CheckForUpdate on a
 * platform in memory, where a test can spoil a download, a signature or a rename and see what was
 * fetched. UpdateOverHttps repeats the main paths with the Linux platform, a local HTTPS server
 * and real keys. Throughout, a refused update must leave the old program, manifest and recorded
 * tag together, with no temporary behind.
 */
#include <gtest/gtest.h>

#include <openssl/ec.h>
#include <openssl/evp.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "FakePlatform.h"
#include "ProcessSupport.h"
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "launcher/Refill.h"
#include "launcher/Update.h"
#include "launcher/linux/LinuxPlatform.h"
#include "launcher/linux/ReleaseKeys.h"

namespace kv::launcher {
namespace {

using namespace kv::launcher::test;
namespace fs = std::filesystem;

TEST(UpdateListing, JsonFindString) {
  struct Case {
    std::string text, key;
    size_t size;
    bool found;
    std::string value;
  };
  // The lookup scans text and does not parse JSON, so an unescaped key inside another string is
  // taken as a match, while one with escaped quotes is not. A backslash is dropped and the next
  // character kept as it is, so \n becomes n. The size includes room for a terminator: 4 gives
  // "abc". Text that ends early yields what was read so far.
  const std::vector<Case> cases = {
      {R"({"tag_name": "v1.2", "x": "y"})", "tag_name", 128, true, "v1.2"},
      {"{\"tag_name\":\t \"v3\"}", "tag_name", 128, true, "v3"},
      {R"({"tag_name": ""})", "tag_name", 128, true, ""},
      {R"({"tag_name": 5})", "tag_name", 128, false, "untouched"},
      {R"({"tag_name" "v1"})", "tag_name", 128, false, "untouched"},
      {R"({"name": "v1"})", "tag_name", 128, false, "untouched"},
      {R"({"a": "\"tag_name\": \"inside\""})", "tag_name", 128, false, "untouched"},
      {R"({"note": "see "tag_name": "inner"", "tag_name": "v9"})", "tag_name", 128, true, "inner"},
      {R"({"k": "a\"b\n\\c"})", "k", 128, true, "a\"bn\\c"},
      {"{\"k\": \"ends\\", "k", 128, true, "ends\\"},
      {R"({"k": "unterminated)", "k", 128, true, "unterminated"},
      {R"({"k": "abcdef"})", "k", 4, true, "abc"},
  };
  for (const Case& c : cases) {
    // A failed search must leave the output alone, so this value has to survive in the cases that
    // find nothing.
    std::string out = "untouched";
    EXPECT_EQ(JsonFindString(c.text, c.key, out, c.size), c.found) << c.text;
    EXPECT_EQ(out, c.value) << c.text;
  }
}

TEST(UpdateListing, FindAssetUrlTakesTheFirstEndingWithTheNameBeforeTheBound) {
  const std::string text =
      R"([{"tag_name": "v2", "assets": [)"
      R"({"browser_download_url": "https://h/v2/other.zip"},)"
      R"({"browser_download_url": "https://h/v2/old-refill.bin"},)"
      R"({"browser_download_url": "https://h/v2/refill.bin"}]},)"
      R"({"tag_name": "v1", "assets": [{"browser_download_url": "https://h/v1/rod5_brasko.stripped"}]}])";
  // Searching from 10 skips the first tag, which starts at 2. The bound is therefore the second
  // release's tag, and what lies before it belongs to the newest release.
  const size_t bound = text.find("\"tag_name\"", 10);
  std::string url;
  ASSERT_TRUE(FindAssetUrl(text, bound, "refill.bin", url));
  // A URL matches by its ending, so old-refill.bin wins because it is listed first. The order of a
  // release's assets matters when one name ends in another.
  EXPECT_EQ(url, "https://h/v2/old-refill.bin");
  // The stripped program is listed under v1 alone. Within the bound it must not be found; with the
  // whole text as the bound it is.
  EXPECT_FALSE(FindAssetUrl(text, bound, "rod5_brasko.stripped", url));
  EXPECT_TRUE(FindAssetUrl(text, text.size(), "rod5_brasko.stripped", url));
  // Names are compared with their case.
  EXPECT_FALSE(FindAssetUrl(text, bound, "Refill.bin", url));
}

// The update check's own decisions, on the platform in memory.
class UpdateCheck : public ::testing::Test {
 public:
  // Starts with v1 installed and v2 published. The old files are plain words, so a test can tell
  // at once whether they were replaced. "old manifest" is no valid manifest, so the installed tag
  // comes from installed.txt.
  void SetUp() override {
    const Program target = MakeProgram({"new credits", Binary(50, 9)});
    release = MakeRelease(target);
    p.files[kDir + "/rod5_brasko.stripped"] = FakePlatform::B("old stripped");
    p.files[kDir + "/refill.bin"] = FakePlatform::B("old manifest");
    p.files[kDir + "/installed.txt"] = FakePlatform::B("v1");
    Publish("v2", release.stripped, release.manifest);
  }
  // Puts a listing and the three files it names on the platform's web, replacing the previous
  // listing. A second release, v1, follows without assets; its tag marks where the newest release
  // ends. The signature's bytes mean nothing here, because the platform's switches decide whether
  // it is accepted.
  void Publish(const std::string& tag, const Bytes& stripped, const Bytes& manifest) {
    const std::string base = "https://dl.example/" + tag + "/";
    p.web[ListingUrl(settings)] = FakePlatform::B(
        R"([{"tag_name": ")" + tag + R"(", "assets": [{"browser_download_url": ")" + base +
        R"(rod5_brasko.stripped"}, {"browser_download_url": ")" + base + R"(refill.bin"},)" +
        R"({"browser_download_url": ")" + base + R"(refill.bin.sig"}]}, {"tag_name": "v1"}])");
    p.web[base + "rod5_brasko.stripped"] = stripped;
    p.web[base + "refill.bin"] = manifest;
    p.web[base + "refill.bin.sig"] = FakePlatform::B("signature");
  }
  void Check() { CheckForUpdate(p, settings, {"rod5_brasko.stripped", "refill.bin"}, kDir); }
  // Looking at the manifest is enough on this platform, because it is moved into place after the
  // program.
  bool Installed() const { return p.files.at(kDir + "/refill.bin") == release.manifest; }
  // Downloads are written under names ending in .dl and renamed when accepted. The size test keeps
  // the subtraction from wrapping below zero for short paths.
  bool NoTemporaries() const {
    for (const auto& [path, bytes] : p.files) {
      if (path.size() > 3 && path.substr(path.size() - 3) == ".dl") return false;
    }
    return true;
  }
  // Indexing creates an empty entry for a missing file, so this reads a missing file as "". A test
  // for absence has to use count instead.
  std::string File(const std::string& name) { return FakePlatform::S(p.files[kDir + "/" + name]); }

  const std::string kDir = "/games/k/mods/loader";
  UpdateSettings settings{"api.example", "kickvale"};
  Release release;
  FakePlatform p;
};

TEST_F(UpdateCheck, ANewerTagIsInstalled) {
  Check();
  // The listing is asked for first; its URL is built from the host and owner in the settings.
  EXPECT_EQ(p.fetched.front(), "https://api.example/repos/kickvale/rod5-brasko/releases?per_page=5");
  EXPECT_TRUE(Installed());
  EXPECT_EQ(p.files[kDir + "/rod5_brasko.stripped"], release.stripped);
  // The two tag files mean different things: installed.txt names the release in the folder,
  // version.txt the newest one seen in the listing. They agree here because the update went in.
  EXPECT_EQ(File("installed.txt"), "v2");
  EXPECT_EQ(File("version.txt"), "v2");
  EXPECT_TRUE(NoTemporaries());
  EXPECT_EQ(p.progress, (std::vector<std::pair<int, std::string>>{{10, "Checking for updates..."},
                                                                 {15, "Downloading update..."}}));
}

TEST_F(UpdateCheck, TheInstalledTagWithLineEndsIsNotDownloadedAgain) {
  // Line ends and blanks behind the tag, as an editor may leave them, must not make v2 look like
  // another release.
  p.files[kDir + "/installed.txt"] = FakePlatform::B("v2\r\n  ");
  Check();
  // A single fetch is the listing itself, so no release file was asked for.
  EXPECT_EQ(p.fetched.size(), 1u);
  EXPECT_FALSE(Installed());
  EXPECT_EQ(File("version.txt"), "v2");
}

TEST_F(UpdateCheck, TagsAreCutTo127Bytes) {
  const std::string longtag(130, 't');
  Publish(longtag, release.stripped, release.manifest);
  // Both tags must be cut to the same length before they are compared. The listed one has 130
  // bytes and the recorded one 141; cut to 127 they are equal, so nothing is downloaded.
  p.files[kDir + "/installed.txt"] = FakePlatform::B(longtag.substr(0, 127) + "different tail");
  Check();
  EXPECT_EQ(File("version.txt"), longtag.substr(0, 127));
  EXPECT_EQ(p.fetched.size(), 1u);
}

// A folder set up by hand has no installed.txt: the installed manifest's own tag stands for
// it, so a first run takes no older release than the one it holds.
TEST_F(UpdateCheck, AFirstRunKnowsItsReleaseFromTheInstalledManifest) {
  struct Case {
    const char* what;
    std::string recorded;  // the installed manifest's tag; empty: an older release records none
    bool installs;
  };
  const Case cases[] = {
      {"holds v3, v2 listed", "v3", false},
      {"holds v2, v2 listed", "v2", false},
      {"holds v1, v2 listed", "v1", true},
      {"holds a release that records no tag", "", true},
  };
  for (const Case& c : cases) {
    p = FakePlatform();
    SetUp();
    // Without this file the check has to fall back on the tag inside refill.bin.
    p.files.erase(kDir + "/installed.txt");
    // This manifest has no assets, which does not matter: it is read for its tag. With no tag
    // recorded, the installed tag is empty and any listed tag counts as later.
    RefillManifest held;
    held.tag = c.recorded;
    p.files[kDir + "/refill.bin"] = WriteManifest(held);
    Check();
    EXPECT_EQ(Installed(), c.installs) << c.what;
    // More than one fetch means that the download began, so a refused release must stop at the
    // listing.
    EXPECT_EQ(p.fetched.size() > 1, c.installs) << c.what;
    // The listed tag is recorded whether or not the release is installed.
    EXPECT_EQ(File("version.txt"), "v2") << c.what;
  }
  // A release that records its tag goes in under that tag, and then names itself.
  p = FakePlatform();
  SetUp();
  // The tag record is added behind the entries by hand. The release member is changed too, because
  // Installed compares the file with it.
  Bytes tagged = release.manifest;
  const Bytes record = {'K', 'V', 'T', 'G', 2, 0, 0, 0, 'v', '2'};
  tagged.insert(tagged.end(), record.begin(), record.end());
  release.manifest = tagged;
  Publish("v2", release.stripped, tagged);
  Check();
  ASSERT_TRUE(Installed());
  std::string recorded;
  // The record must arrive in the folder with the rest of the manifest, since a later check
  // without installed.txt depends on it.
  EXPECT_TRUE(ManifestTag(p.files[kDir + "/refill.bin"].data(), p.files[kDir + "/refill.bin"].size(), recorded));
  EXPECT_EQ(recorded, "v2");
}

TEST(UpdateTags, LaterTagsCompareNumbersAsNumbers) {
  struct Case {
    const char *tag, *installed;
    bool newer;
  };
  // Runs of digits compare by value: 10 is above 9, and 010 counts as 10. When one tag continues
  // where the other ends, the longer one is later, so v2-beta is above v2. An empty installed tag
  // is below any real one, and equal tags are not newer. The long number has 20 digits and does
  // not fit in 64 bits, so the comparison must not wrap.
  const Case cases[] = {
      {"v2", "v1", true},       {"v1", "v3", false},        {"v3", "v3", false},   {"v1.10", "v1.9", true},
      {"v1.9", "v1.10", false}, {"v1.2.1", "v1.2", true},   {"v1.2", "v1.2.1", false}, {"v010", "v9", true},
      {"v2", "", true},         {"", "", false},            {"v2-beta", "v2", true}, {"v99999999999999999999", "v1", true},
  };
  for (const Case& c : cases) EXPECT_EQ(TagIsNewer(c.tag, c.installed), c.newer) << c.tag << " over " << c.installed;
}

// The listing is unsigned: the signature binds the release's tag, and only a later tag than the
// installed one is taken, so an old signed release cannot come back as an update.
TEST_F(UpdateCheck, OnlyALaterSignedTagIsInstalled) {
  // Installed v3, the listing names v1 (a real, signed, older release): refused.
  p.files[kDir + "/installed.txt"] = FakePlatform::B("v3");
  Publish("v1", release.stripped, release.manifest);
  Check();
  EXPECT_FALSE(Installed());
  // The older tag is refused from the listing alone, before any release file is fetched.
  EXPECT_EQ(p.fetched.size(), 1u);
  EXPECT_EQ(File("installed.txt"), "v3");

  // v2's manifest, signed as v2, listed as v4: the signature does not cover that tag.
  p.signedFor = SignedReleaseBytes("v2", release.manifest);
  Publish("v4", release.stripped, release.manifest);
  p.files[kDir + "/installed.txt"] = FakePlatform::B("v1");
  Check();
  EXPECT_FALSE(Installed());
  ASSERT_FALSE(p.verified.empty());
  // The bytes to verify are built from the tag in the listing. A genuine signature for v2
  // therefore fails under v4, although the manifest is the same.
  EXPECT_EQ(p.verified.back(), SignedReleaseBytes("v4", release.manifest));
  EXPECT_TRUE(NoTemporaries());

  // Listed under its own tag it goes in, each download with its limit.
  p.limits.clear();
  Publish("v2", release.stripped, release.manifest);
  // installed.txt still says v1 after the refused attempt, so v2 counts as later and matches what
  // was signed.
  Check();
  EXPECT_TRUE(Installed());
  EXPECT_EQ(File("installed.txt"), "v2");
  // The order shows the order of the downloads: program, manifest, signature.
  EXPECT_EQ(p.limits, (std::vector<int64_t>{kStrippedLimit, kManifestLimit, kSignatureLimit}));
  // The signed bytes are a fixed first line, the tag on a line of its own, and then the manifest
  // unchanged.
  const std::string head = "rod5-release\nv2\n";
  EXPECT_EQ(FakePlatform::S(SignedReleaseBytes("v2", FakePlatform::B("M"))), head + "M");
}

TEST_F(UpdateCheck, NothingIsInstalledWhenSomethingFails) {
  struct Case {
    const char* what;
    // Takes the fixture itself, so a case can change the web, the switches or the rename failures.
    // The fixture's members are public for this.
    std::function<void(UpdateCheck&)> spoil;
    // Whether release files are fetched before the failure shows: false when the listing already
    // rules the release out, true when a file, its signature or a move does.
    bool downloads;
  };
  // The manifest cases keep a signature the platform accepts, so the manifest's size, version,
  // recorded tag and program hash have to be checked apart from it. The last case fails the first
  // of the two moves, before anything in the folder has changed.
  const std::vector<Case> cases = {
      {"no network", [](UpdateCheck& t) { t.p.web.clear(); }, false},
      {"newest release without the program",
       [](UpdateCheck& t) {
         const std::string listing = FakePlatform::S(t.p.web[ListingUrl(t.settings)]);
         std::string changed = listing;
         // Both names have 20 characters, so the listing keeps its shape and one letter keeps the
         // program from being found.
         changed.replace(changed.find("rod5_brasko.stripped"), 20, "rod5_brasko.strippex");
         // An older release's program must not stand in for it.
         changed.insert(changed.rfind("}]"), R"(, "assets": [{"browser_download_url": "https://dl.example/v1/rod5_brasko.stripped"}])");
         t.p.web[ListingUrl(t.settings)] = FakePlatform::B(changed);
       },
       false},
      {"no signature asset",
       [](UpdateCheck& t) {
         std::string listing = FakePlatform::S(t.p.web[ListingUrl(t.settings)]);
         listing.replace(listing.find("refill.bin.sig"), 14, "refill.bin.txt");
         t.p.web[ListingUrl(t.settings)] = FakePlatform::B(listing);
       },
       false},
      {"download over http",
       [](UpdateCheck& t) {
         std::string listing = FakePlatform::S(t.p.web[ListingUrl(t.settings)]);
         // The closing quote is part of the search so that it meets the manifest's URL and not the
         // signature's, which begins the same way. Five characters, "https", become "http".
         listing.replace(listing.find("https://dl.example/v2/refill.bin\""), 5, "http");
         t.p.web[ListingUrl(t.settings)] = FakePlatform::B(listing);
       },
       false},
      {"bad signature", [](UpdateCheck& t) { t.p.signatureGood = false; }, true},
      {"manifest of 75 bytes",
       [](UpdateCheck& t) { t.p.web["https://dl.example/v2/refill.bin"].resize(75); }, true},
      {"manifest recording another tag than it is listed under",
       [](UpdateCheck& t) {
         // A tag record for v3 behind the manifest of a release listed as v2. The two tags must
         // agree, or the folder would hold a manifest that names another release than
         // installed.txt does.
         const Bytes record = {'K', 'V', 'T', 'G', 2, 0, 0, 0, 'v', '3'};
         Bytes& manifest = t.p.web["https://dl.example/v2/refill.bin"];
         manifest.insert(manifest.end(), record.begin(), record.end());
       },
       true},
      {"manifest of another version",
       [](UpdateCheck& t) { t.p.web["https://dl.example/v2/refill.bin"][4] = 2; }, true},
      {"program not the one the manifest names",
       [](UpdateCheck& t) { t.p.web["https://dl.example/v2/rod5_brasko.stripped"].push_back(0); }, true},
      {"empty program", [](UpdateCheck& t) { t.p.web["https://dl.example/v2/rod5_brasko.stripped"].clear(); }, true},
      {"manifest of 8 bytes", [](UpdateCheck& t) { t.p.web["https://dl.example/v2/refill.bin"].resize(8); }, true},
      {"program cannot be moved", [](UpdateCheck& t) { t.p.failRenames.push_back(t.kDir + "/rod5_brasko.stripped"); },
       true},
  };
  for (const Case& c : cases) {
    // A new platform clears the switches, logs and files of the previous case before SetUp fills
    // it again.
    p = FakePlatform();
    SetUp();
    c.spoil(*this);
    Check();
    EXPECT_FALSE(Installed()) << c.what;
    // Program, manifest and recorded tag are checked together, since a refused update must leave
    // all three as they were.
    EXPECT_EQ(File("rod5_brasko.stripped"), "old stripped") << c.what;
    EXPECT_EQ(File("installed.txt"), "v1") << c.what;
    EXPECT_TRUE(NoTemporaries()) << c.what;
    EXPECT_EQ(p.fetched.size() > 1, c.downloads) << c.what;
  }
}

TEST_F(UpdateCheck, AFailedSecondMoveLeavesTheOldManifestInPlace) {
  // The program is moved first and the manifest second, so this stops the update between the two.
  // installed.txt is written after both and still says v1, which is what makes the next check try
  // again.
  p.failRenames.push_back(kDir + "/refill.bin");
  Check();
  // The new program stands beside the old manifest, so the old game (built from that manifest)
  // still matches it and starts; the next start downloads the release again.
  EXPECT_EQ(File("refill.bin"), "old manifest");
  EXPECT_EQ(p.files[kDir + "/rod5_brasko.stripped"], release.stripped);
  EXPECT_EQ(File("installed.txt"), "v1");
  EXPECT_TRUE(NoTemporaries());
}

TEST_F(UpdateCheck, OnlyTheFirst262144BytesOfTheListingAreRead) {
  // Five characters of the JSON, {"tag, fall inside the limit. The key is cut off there, so no tag
  // is found and version.txt is not written.
  std::string listing = std::string(kListingLimit - 5, ' ') + R"({"tag_name": "v2"})";
  p.web[ListingUrl(settings)] = FakePlatform::B(listing);
  Check();
  EXPECT_FALSE(p.files.count(kDir + "/version.txt"));
}

// The real thing: libcurl and OpenSSL against a release service on this machine, with a
// certificate authority and a signing key made for the test.
class UpdateOverHttps : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = kv::test::ScratchDir("launcher");
    web = dir + "/web";
    launcherdir = dir + "/loader";
    fs::create_directories(web);
    fs::create_directories(launcherdir);
    MakeCertificates();
    // An ASSERT that fails in a helper leaves that helper but not SetUp, so the failure has to be
    // looked for here before the server starts.
    if (HasFatalFailure()) return;
    key = EVP_EC_gen("P-256");
    ASSERT_NE(key, nullptr);
    StartServer();
  }
  // Runs even when SetUp stopped halfway, hence the tests for values that were not set. Closing
  // the pipe gives the server the end of its input; WaitBounded kills it if it is still running
  // after 20 seconds. Freeing a null key does nothing.
  void TearDown() override {
    if (serverin >= 0) close(serverin);
    if (server > 0) WaitBounded(server, 20);
    EVP_PKEY_free(key);
  }

  void MakeCertificates() {
    const std::string ca = dir + "/ca", srv = dir + "/server";
    // The release URLs name the server by IP address, and a client checks that against the IP
    // entries among the alternative names, so the subject alone would not be enough.
    kv::test::WriteBytes(dir + "/ext.cnf",
                         "subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                         "extendedKeyUsage=serverAuth\n");
    // Makes a self-signed authority, the one certificate a trusting client is given. The server's
    // certificate below is requested and then signed with this key, so the client has a real chain
    // to check. The keys have no passphrase, because nobody is there to type one.
    ASSERT_EQ(RunCommand({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                          "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj", "/CN=Test CA", "-keyout",
                          ca + ".key", "-out", ca + ".pem", "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                          "keyUsage=critical,keyCertSign,cRLSign"}),
              0);
    ASSERT_EQ(RunCommand({"openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                          "-nodes", "-subj", "/CN=localhost", "-keyout", srv + ".key", "-out", srv + ".csr"}),
              0);
    ASSERT_EQ(RunCommand({"openssl", "x509", "-req", "-in", srv + ".csr", "-CA", ca + ".pem", "-CAkey", ca + ".key",
                          "-CAcreateserial", "-days", "2", "-extfile", dir + "/ext.cnf", "-out", srv + ".pem"}),
              0);
  }

  void StartServer() {
    int out[2], in[2];
    ASSERT_EQ(pipe(out), 0);
    ASSERT_EQ(pipe(in), 0);
    // The server prints its port on the first pipe and has the second as its stdin. The child
    // closes the ends it does not use: if it kept the write end of its own stdin, closing ours
    // would not give it an end of input.
    server = Spawn({"python3", std::string(KV_TEST_LAUNCHER_DATA) + "/https_server.py", web, dir + "/server.pem",
                    dir + "/server.key"},
                   nullptr, out[1], in[0], {out[0], in[1]});
    // Our copy of the write end must go before the port is read. Otherwise a server that died
    // early would leave the pipe open, and the read would wait the full 30 seconds instead of
    // seeing the end.
    close(out[1]);
    close(in[0]);
    // Kept open for the length of the test, as closing it ends the server's input.
    serverin = in[1];
    ASSERT_GT(server, 0);
    port = ReadLineBounded(out[0], 30);
    close(out[0]);
    ASSERT_FALSE(port.empty());
  }

  // Publishes release v2, each file fetched through the given kind of path.
  void Publish(const std::string& strippedkind, const std::string& manifestkind, bool goodsignature = true) {
    const Program target = MakeProgram({"new credits", Binary(5000, 9)});
    release = MakeRelease(target);
    kv::test::WriteBytes(web + "/rod5_brasko.stripped", FakePlatform::S(release.stripped));
    kv::test::WriteBytes(web + "/refill.bin", FakePlatform::S(release.manifest));
    Bytes signature;
    // The bad signature is a well-formed one made with a fresh key, so it fails because of the key
    // and not because of its form.
    EVP_PKEY* signer = goodsignature ? key : EVP_EC_gen("P-256");
    ASSERT_TRUE(SignSha256(signer, SignedReleaseBytes("v2", release.manifest), signature));
    // The throwaway key is released here, while the fixture's own key stays until TearDown.
    if (!goodsignature) EVP_PKEY_free(signer);
    kv::test::WriteBytes(web + "/refill.bin.sig", FakePlatform::S(signature));
    const std::string base = "https://127.0.0.1:" + port + "/";
    // The kinds become the first part of the URL path and choose how the server answers. The
    // signature is fetched the plain way each time, so a failure belongs to the program or the
    // manifest.
    kv::test::WriteBytes(web + "/listing.json",
                         R"([{"tag_name": "v2", "assets": [)"
                         R"({"browser_download_url": ")" + base + strippedkind + R"(/rod5_brasko.stripped"},)"
                         R"({"browser_download_url": ")" + base + manifestkind + R"(/refill.bin"},)"
                         R"({"browser_download_url": ")" + base + R"(files/refill.bin.sig"}]},)"
                         R"({"tag_name": "v1", "assets": []}])");
    // Sets the loader folder back to v1, so that a table of cases can call this again and again.
    // The two removed files would otherwise carry a seen tag or logged requests over from the case
    // before.
    kv::test::WriteBytes(launcherdir + "/rod5_brasko.stripped", "old stripped");
    kv::test::WriteBytes(launcherdir + "/refill.bin", "old manifest");
    kv::test::WriteBytes(launcherdir + "/installed.txt", "v1");
    fs::remove(launcherdir + "/version.txt");
    fs::remove(web + "/requests.log");
  }

  void Check(const std::string& owner = "kickvale", bool trustca = true) {
    // The platform is given the test's public key and, unless the case leaves it out, the test's
    // authority. Without that authority the server's certificate cannot be checked and the
    // connection must fail.
    LinuxPlatform platform({PublicKeyBase64(key), trustca ? dir + "/ca.pem" : ""}, nullptr);
    CheckForUpdate(platform, {"127.0.0.1:" + port, owner}, {"rod5_brasko.stripped", "refill.bin"}, launcherdir);
  }

  // Asks for the manifest, the program and the recorded tag together. Untouched asks the same of
  // the old three, so a half-finished update satisfies neither.
  bool Installed() {
    return kv::test::ReadBytes(launcherdir + "/refill.bin") == FakePlatform::S(release.manifest) &&
           kv::test::ReadBytes(launcherdir + "/rod5_brasko.stripped") == FakePlatform::S(release.stripped) &&
           kv::test::ReadBytes(launcherdir + "/installed.txt") == "v2";
  }
  bool Untouched() {
    return kv::test::ReadBytes(launcherdir + "/refill.bin") == "old manifest" &&
           kv::test::ReadBytes(launcherdir + "/rod5_brasko.stripped") == "old stripped" &&
           kv::test::ReadBytes(launcherdir + "/installed.txt") == "v1";
  }
  int FilesIn(const std::string& folder) {
    return static_cast<int>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }

  std::string dir, web, launcherdir, port;
  pid_t server = -1;
  int serverin = -1;
  EVP_PKEY* key = nullptr;
  Release release;
};

// On the machine: a download past its limit stops and fails; data files are written 0644 and
// programs 0755, also over a file that had other modes.
TEST_F(UpdateOverHttps, DownloadsStopAtTheirLimitAndFilesGetTheirModes) {
  Publish("files", "files");
  LinuxPlatform platform({PublicKeyBase64(key), dir + "/ca.pem"}, nullptr);
  const std::string url = "https://127.0.0.1:" + port + "/files/rod5_brasko.stripped";
  const int64_t size = static_cast<int64_t>(release.stripped.size());
  // A limit equal to the file's size is enough, and the size comes back as the result. One byte
  // less gives -1.
  EXPECT_EQ(platform.DownloadToFile(url, dir + "/whole.dl", size), size);
  EXPECT_EQ(platform.DownloadToFile(url, dir + "/cut.dl", size - 1), -1);
  // A cut download leaves nothing behind, not a shorter file.
  EXPECT_FALSE(fs::exists(dir + "/cut.dl"));

  // New files lose the bits set in the process's umask. A fixed value keeps the result independent
  // of how the tests were started, and the old one is put back after the writes.
  const mode_t old = umask(022);
  kv::test::WriteBytes(dir + "/data.txt", "x");
  // Opens the existing file to everyone first, so the 0644 expected below shows that the old modes
  // are not kept.
  fs::permissions(dir + "/data.txt", fs::perms::all);
  const uint8_t byte = 'v';
  ASSERT_TRUE(platform.WriteWholeFile(dir + "/data.txt", &byte, 1));
  ASSERT_TRUE(platform.WriteWholeFile(dir + "/new.txt", &byte, 1));
  ASSERT_TRUE(platform.WriteProgramFile(dir + "/program", &byte, 1));
  umask(old);
  auto mode = [](const std::string& path) {
    // Starts at zero, so a file that is missing gives mode 0 and fails the comparison. The mask
    // below drops the file type and keeps the permission bits.
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
  };
  EXPECT_EQ(mode(dir + "/data.txt"), 0644u);
  EXPECT_EQ(mode(dir + "/new.txt"), 0644u);
  EXPECT_EQ(mode(dir + "/program"), 0755u);
  EXPECT_EQ(mode(dir + "/whole.dl"), 0644u);
}

// Links planted in the loader folder at the names the launcher writes are replaced by the files
// it writes, never written through: what they point at stays as it was, and no temporary stays.
TEST_F(UpdateOverHttps, WritesReplaceLinksAndNeverFollowThem) {
  Publish("files", "files");
  const std::string outside = dir + "/outside";
  fs::create_directories(outside);
  // The names cover the tag files, the three downloads, the new program and the settings, so each
  // way of writing meets a link.
  const char* planted[] = {"version.txt", "installed.txt", "refill.bin.dl", "rod5_brasko.stripped.dl",
                           "refill.bin.sig.dl", "rod5_brasko.new", "Settings.txt"};
  for (const char* name : planted) {
    kv::test::WriteBytes(outside + "/" + name, "keep");
    // A link cannot be made over an existing name, and Publish has just written installed.txt.
    fs::remove(launcherdir + "/" + name);
    fs::create_symlink(outside + "/" + name, launcherdir + "/" + name);
  }
  Check();
  EXPECT_TRUE(Installed());
  // The check does not write these last two names, so they are written directly, through the two
  // calls that make programs and data files.
  LinuxPlatform platform({PublicKeyBase64(key), dir + "/ca.pem"}, nullptr);
  const uint8_t byte = 'p';
  EXPECT_TRUE(platform.WriteProgramFile(launcherdir + "/rod5_brasko.new", &byte, 1));
  EXPECT_TRUE(platform.WriteWholeFile(launcherdir + "/Settings.txt", &byte, 1));
  for (const char* name : planted) {
    EXPECT_EQ(kv::test::ReadBytes(outside + "/" + name), "keep") << name;
    // Holds for a name that is now a plain file and for a .dl name that is gone.
    EXPECT_FALSE(fs::is_symlink(launcherdir + "/" + name)) << name;
  }
  EXPECT_EQ(kv::test::ReadBytes(launcherdir + "/version.txt"), "v2");
  EXPECT_EQ(kv::test::ReadBytes(launcherdir + "/rod5_brasko.new"), "p");
  // The pair, the two tag files, and the two written by hand above.
  EXPECT_EQ(FilesIn(launcherdir), 6);
}

TEST_F(UpdateOverHttps, InstallsOnlyAVerifiedNewerRelease) {
  struct Case {
    const char* what;
    std::string strippedkind, manifestkind;
    bool goodsignature;
    std::string owner;
    bool trustca;
    bool installs;
    bool seestag;  // version.txt written
  };
  // seestag is false where the listing itself cannot be fetched, and true where the failure comes
  // later, because version.txt is written once the tag is known. A redirect may lead to another
  // https address but not to plain http. An error answer must count as a failed download, not be
  // saved as the manifest.
  const std::vector<Case> cases = {
      {"newer tag", "files", "files", true, "kickvale", true, true, true},
      {"redirect to https", "redirect-https", "files", true, "kickvale", true, true, true},
      {"bad signature", "files", "files", false, "kickvale", true, false, true},
      {"truncated download", "truncated", "files", true, "kickvale", true, false, true},
      {"HTTP error on a download", "files", "error", true, "kickvale", true, false, true},
      {"HTTP error on the listing", "files", "files", true, "error", true, false, false},
      {"redirect to http", "redirect-http", "files", true, "kickvale", true, false, true},
      {"unknown certificate", "files", "files", true, "kickvale", false, false, false},
  };
  for (const Case& c : cases) {
    Publish(c.strippedkind, c.manifestkind, c.goodsignature);
    Check(c.owner, c.trustca);
    EXPECT_EQ(Installed(), c.installs) << c.what;
    // Checked beside Installed because a mixture of old and new files would pass as "not
    // installed".
    EXPECT_EQ(Untouched(), !c.installs) << c.what;
    EXPECT_EQ(fs::exists(launcherdir + "/version.txt"), c.seestag) << c.what;
    // Nothing but the pair and the two tag files: every temporary is gone.
    EXPECT_EQ(FilesIn(launcherdir), c.seestag ? 4 : 3) << c.what;
  }
  // The service saw who asked.
  Publish("files", "files");
  Check();
  // The server logs the path with the client's name behind it, so this checks the listing's
  // address and the name the launcher sends.
  EXPECT_NE(kv::test::ReadBytes(web + "/requests.log").find("/repos/kickvale/rod5-brasko/releases?per_page=5 rod5-mod-loader"),
            std::string::npos);
  // Once installed, the same tag is not fetched again.
  fs::remove(web + "/requests.log");
  Check();
  const std::string requests = kv::test::ReadBytes(web + "/requests.log");
  EXPECT_EQ(std::count(requests.begin(), requests.end(), '\n'), 1);
}

}  // namespace
}  // namespace kv::launcher
