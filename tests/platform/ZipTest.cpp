// Zip archives with one entry: our writer and reader against each other and against Python's
// zipfile and zlib as an independent oracle.
#include <gtest/gtest.h>

#include "TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>


#include "core/Files.h"
#include "platform/FileSystem.h"
#include "platform/Zip.h"

namespace kv {
namespace {

using test::ReadBytes;
using test::StreamText;
using test::WriteBytes;
std::string ScratchDir() { return test::ScratchDir("platform"); }

namespace fs = std::filesystem;





// A payload like a career save: lines of tab-separated text, with some repetition.
std::string SamplePayload() {
  std::string s = "#VERSION:5\r\n";
  for (int i = 0; i < 900; ++i)
    s += "club\t" + std::to_string(i * 7919 % 1000) + "\tKickvale Rovers " + std::to_string(i) + "\r\n";
  return s;
}

int Python(const std::string& args) {
  std::string cmd = "python3 '" + std::string(KV_TEST_DATA) + "/platform/zip_oracle.py' " + args;
  return std::system(cmd.c_str());
}

std::string Q(const std::string& s) { return "'" + s + "'"; }

class ZipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFileSystem();
    dir = ScratchDir();
  }
  void TearDown() override { SetFileOpener(nullptr, nullptr); }
  std::string dir;
};

TEST_F(ZipTest, PasswordArchiveReadsBackAndPythonsDecrypterAgrees) {
  std::string payload = SamplePayload();
  std::string zip = dir + "/Career.sav";
  ASSERT_TRUE(WriteZipEntry(FromUtf8(zip), S("Career"), payload.data(), payload.size(), "s3cret"));

  StreamPtr s = OpenZipEntry(FromUtf8(zip), S("career"), "s3cret");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Size(), static_cast<int64_t>(payload.size()));
  EXPECT_EQ(s->ReadLine(), S("#VERSION:5"));
  s->Seek(0);
  EXPECT_EQ(StreamText(s), payload);
  EXPECT_TRUE(s->Eof());

  if (!test::kShellTools) GTEST_SKIP() << "no python3 here to compare with";
  ASSERT_EQ(Python("decrypt " + Q(zip) + " Career s3cret " + Q(dir + "/oracle.out")), 0);
  EXPECT_EQ(ReadBytes(dir + "/oracle.out"), payload);
}

TEST_F(ZipTest, WrongOrMissingPasswordFailsCleanly) {
  std::string payload = SamplePayload();
  String zip = FromUtf8(dir + "/Career.sav");
  ASSERT_TRUE(WriteZipEntry(zip, S("Career"), payload.data(), payload.size(), "s3cret"));
  for (const char* wrong : {"s3cret!", "S3CRET", "x", ""})
    EXPECT_EQ(OpenZipEntry(zip, S("Career"), wrong), nullptr) << wrong;
  EXPECT_EQ(OpenZipEntry(zip, S("Other"), "s3cret"), nullptr);
  EXPECT_EQ(OpenZipEntry(FromUtf8(dir + "/none.sav"), S("Career"), "s3cret"), nullptr);
  EXPECT_EQ(OpenZipEntry(FromUtf8(dir), S("Career"), "s3cret"), nullptr) << "a folder";
}

TEST_F(ZipTest, UnencryptedArchiveIsReadByPythonAndPythonsArchivesReadThroughOurs) {
  std::string payload = SamplePayload();
  std::string zip = dir + "/KVAvLIV_01.rep";
  ASSERT_TRUE(WriteZipEntry(FromUtf8(zip), S("vudoderozurodaviruvidi"), payload.data(), payload.size()));
  // A password given for an entry that has none does not matter.
  StreamPtr own = OpenZipEntry(FromUtf8(zip), S("VUDODEROZURODAVIRUVIDI"), "unused");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(StreamText(own), payload);
  if (!test::kShellTools) GTEST_SKIP() << "no python3 here to compare with";
  ASSERT_EQ(Python("read " + Q(zip) + " vudoderozurodaviruvidi " + Q(dir + "/read.out")), 0);
  EXPECT_EQ(ReadBytes(dir + "/read.out"), payload);

  WriteBytes(dir + "/payload.bin", payload);
  for (const char* kind : {"stored", "deflated"}) {
    std::string py = dir + "/py_" + kind + ".zip";
    ASSERT_EQ(Python("write " + Q(py) + " Data/Entry.txt " + Q(dir + "/payload.bin") + " " + kind), 0);
    StreamPtr s = OpenZipEntry(FromUtf8(py), S("data\\entry.TXT"));
    ASSERT_NE(s, nullptr) << kind;
    EXPECT_EQ(StreamText(s), payload) << kind;
  }
}

TEST_F(ZipTest, TruncatedOrDamagedArchivesFailWithoutACrash) {
  std::string payload = SamplePayload();
  std::string zip = dir + "/Career.sav";
  ASSERT_TRUE(WriteZipEntry(FromUtf8(zip), S("Career"), payload.data(), payload.size(), "pw"));
  std::string whole = ReadBytes(zip);
  std::string cut = dir + "/cut.sav";
  for (size_t n = 0; n < whole.size(); n += n < 64 ? 1 : 97) {
    WriteBytes(cut, whole.substr(0, n));
    EXPECT_EQ(OpenZipEntry(FromUtf8(cut), S("Career"), "pw"), nullptr) << "cut at " << n;
  }
  // Flipped bytes in the compressed data: an inflate error or a CRC mismatch.
  for (size_t at : {size_t(60), whole.size() / 2, whole.size() - 120}) {
    std::string bad = whole;
    bad[at] = static_cast<char>(bad[at] ^ 0x5A);
    WriteBytes(cut, bad);
    EXPECT_EQ(OpenZipEntry(FromUtf8(cut), S("Career"), "pw"), nullptr) << "flipped at " << at;
  }
  // Sizes in the central directory that lie: huge, or one byte off.
  size_t cd = whole.find(std::string("PK\1\2", 4));
  ASSERT_NE(cd, std::string::npos);
  for (size_t field : {size_t(20), size_t(24)}) {
    for (uint32_t value : {0xFFFFFFF0u, 0u}) {
      std::string bad = whole;
      for (int i = 0; i < 4; ++i) bad[cd + field + i] = static_cast<char>(value >> (8 * i));
      WriteBytes(cut, bad);
      EXPECT_EQ(OpenZipEntry(FromUtf8(cut), S("Career"), "pw"), nullptr) << field << " " << value;
    }
    std::string bad = whole;
    bad[cd + field] = static_cast<char>(bad[cd + field] + 1);
    WriteBytes(cut, bad);
    EXPECT_EQ(OpenZipEntry(FromUtf8(cut), S("Career"), "pw"), nullptr) << field << " + 1";
  }
  WriteBytes(cut, "PK\3\4 not really a zip archive");
  EXPECT_EQ(OpenZipEntry(FromUtf8(cut), S("Career"), "pw"), nullptr);
}

TEST_F(ZipTest, WriteStreamWritesOnCloseAndReplacesTheOldArchive) {
  String zip = FromUtf8(dir + "/Save/Career.sav");
  fs::create_directories(dir + "/Save");
  WriteBytes(dir + "/Save/Career.sav", "old contents");
  {
    auto w = CreateZipEntry(FromUtf8(dir + "/save\\career.sav"), S("Career"), "pw");
    w->WriteLine(S("#VERSION:5"));
    w->WriteInt(-2);
    w->WriteFloat(0.5f);
    w->Close();
    EXPECT_TRUE(w->Written());
    EXPECT_EQ(w->Write("x", 1), 0u) << "closed";
  }
  StreamPtr r = OpenZipEntry(zip, S("Career"), "pw");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->ReadLine(), S("#VERSION:5"));
  EXPECT_EQ(r->ReadInt(), -2);
  EXPECT_EQ(r->ReadFloat(), 0.5f);
  EXPECT_TRUE(r->Eof());
  EXPECT_EQ(r->Write("x", 1), 0u) << "entries read back are read-only";

  // Dropping the stream writes too; an empty entry is a valid one.
  { auto w = CreateZipEntry(zip, S("Empty"), "pw"); }
  StreamPtr e = OpenZipEntry(zip, S("Empty"), "pw");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Size(), 0);

  // A target that cannot be written fails and leaves nothing behind.
  std::string payload = "x";
  EXPECT_FALSE(WriteZipEntry(FromUtf8(dir + "/no/such/dir/a.sav"), S("a"), payload.data(), 1));
  EXPECT_FALSE(WriteZipEntry(FromUtf8(dir + "/Save"), S("a"), payload.data(), 1)) << "a folder";
  EXPECT_TRUE(fs::is_directory(dir + "/Save"));
  EXPECT_FALSE(fs::exists(dir + "/Save.zip~"));
}

// What a file really holds decides, never its headers: an entry that inflates past the reader's
// limit is refused (with the right CRC), its head alone still reads, and a FIFO or a link
// planted at the writer's temporary name neither blocks nor redirects anything.
TEST_F(ZipTest, LimitsHoldAgainstTheContentAndSpecialFiles) {
  const std::vector<uint8_t> zeros((2u << 20) + 1, 0);  // a few KB deflated
  const String big = FromUtf8(dir + "/Big.sav");
  ASSERT_TRUE(WriteZipEntry(big, S("e"), zeros.data(), zeros.size(), "pw"));
  EXPECT_LT(fs::file_size(dir + "/Big.sav"), 16384u);
  EXPECT_EQ(OpenZipEntry(big, S("e"), "pw", 2u << 20), nullptr) << "one byte over the limit";
  StreamPtr whole = OpenZipEntry(big, S("e"), "pw", (2u << 20) + 1);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->Size(), static_cast<int64_t>(zeros.size()));
  StreamPtr head = OpenZipEntryHead(big, S("e"), "pw", 100);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->Size(), 100);
  EXPECT_EQ(OpenZipEntryHead(big, S("e"), "wrong", 100) == nullptr ||
                OpenZipEntryHead(big, S("e"), "wrong", 100)->ReadAll() != std::vector<uint8_t>(100, 0),
            true);
  // A short entry's head is the whole entry.
  const std::string small = SamplePayload().substr(0, 50);
  ASSERT_TRUE(WriteZipEntry(FromUtf8(dir + "/Small.sav"), S("e"), small.data(), small.size(), "pw"));
  head = OpenZipEntryHead(FromUtf8(dir + "/Small.sav"), S("e"), "pw", 4096);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(StreamText(head), small);

  // A wrong password reads as noise, and a short entry's noise now and then inflates into a stream
  // that ends: such a head is never taken for the save (a thousand passwords, each its own noise).
  int taken = 0;
  for (int i = 0; i < 1000; ++i)
    if (OpenZipEntryHead(FromUtf8(dir + "/Small.sav"), S("e"), "wrong" + std::to_string(i), 4096)) ++taken;
  EXPECT_EQ(taken, 0);

  // A FIFO named like a save: refused at once (today's open would wait for a writer for ever).
  if (test::kHasFifos) {
    ASSERT_TRUE(test::MakeFifo(dir + "/Pipe.sav"));
    EXPECT_EQ(OpenZipEntry(FromUtf8(dir + "/Pipe.sav"), S("e"), "pw"), nullptr);
    EXPECT_EQ(OpenZipEntryHead(FromUtf8(dir + "/Pipe.sav"), S("e"), "pw", 10), nullptr);
    EXPECT_EQ(OpenPlainFile(FromUtf8(dir + "/Pipe.sav"), FileMode::Read), nullptr);
    EXPECT_EQ(OpenFile(FromUtf8(dir + "/Pipe.sav")), nullptr);
    EXPECT_EQ(PlainFileType(FromUtf8(dir + "/Pipe.sav")), 3);
    EXPECT_EQ(GetFileType(FromUtf8(dir + "/Pipe.sav")), 3);
  }

  // A link at the temporary name is removed, never written through.
  fs::create_directories(dir + "/elsewhere");
  WriteBytes(dir + "/elsewhere/victim", "keep me");
  if (!test::MakeSymlink(dir + "/elsewhere/victim", dir + "/Linked.sav.zip~"))
    GTEST_SKIP() << "this system makes no symbolic links here";
  ASSERT_TRUE(WriteZipEntry(FromUtf8(dir + "/Linked.sav"), S("e"), small.data(), small.size(), "pw"));
  EXPECT_EQ(ReadBytes(dir + "/elsewhere/victim"), "keep me");
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir + "/Linked.sav.zip~")));
  StreamPtr linked = OpenZipEntry(FromUtf8(dir + "/Linked.sav"), S("e"), "pw");
  ASSERT_NE(linked, nullptr);
  EXPECT_EQ(StreamText(linked), small);
}

// The disk fills up while the archive is written: the write fails (at a write or at the final
// flush), the previous archive stays as it was and no temporary is left.
TEST_F(ZipTest, AFullDiskFailsTheWriteAndKeepsTheOldArchive) {
  if (!test::kHasFileSizeLimit) GTEST_SKIP() << "no full disk to be had here";
  const String zip = FromUtf8(dir + "/Full.sav");
  const std::string old = "the previous save";
  ASSERT_TRUE(WriteZipEntry(zip, S("e"), old.data(), old.size(), "pw"));
  std::string payload;
  for (int i = 0; i < 20000; ++i) payload += std::to_string(i * 2654435761u);  // barely compresses
  test::FileSizeLimit limit(8000);
  EXPECT_FALSE(WriteZipEntry(zip, S("e"), payload.data(), payload.size(), "pw"));
  limit.Lift();
  StreamPtr s = OpenZipEntry(zip, S("e"), "pw");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(StreamText(s), old);
  EXPECT_FALSE(fs::exists(dir + "/Full.sav.zip~"));
}

TEST(ZipCryptoTest, EncryptThenDecryptRestoresAndDependsOnThePassword) {
  // The standard form of the cipher is checked against Python above; this is the symmetry.
  TZipCrypto a("password"), b("password"), c("passworD");
  std::string plain("Kickvale\0\1\2", 11), enc;
  for (char ch : plain) enc += static_cast<char>(a.Encrypt(static_cast<uint8_t>(ch)));
  EXPECT_NE(enc, plain);
  std::string back, wrong;
  for (char ch : enc) back += static_cast<char>(b.Decrypt(static_cast<uint8_t>(ch)));
  for (char ch : enc) wrong += static_cast<char>(c.Decrypt(static_cast<uint8_t>(ch)));
  EXPECT_EQ(back, plain);
  EXPECT_NE(wrong, plain);
}

}  // namespace
}  // namespace kv
