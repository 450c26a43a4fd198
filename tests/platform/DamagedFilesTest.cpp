// Files found by fuzzing the platform's readers (fuzz/): each is refused, without believing the
// sizes its damaged header claims.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/Files.h"
#include "platform/Image.h"
#include "platform/Zip.h"

namespace kv {
namespace {

std::string Damaged(const char* name) { return std::string(KV_TEST_DATA) + "/platform/fuzz/" + name; }

PixelBuffer DecodeFile(const char* name) {
  const std::string bytes = test::ReadBytes(Damaged(name));
  return DecodePixmap(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// A 69-byte PNG claiming 16000 x 16000 pixels, and a JPEG claiming 6000 x 6000: both within
// the old side limit, both asked for the whole picture's memory before reading a pixel.
TEST(DamagedFiles, PicturesLargerThanTheAreaCapAreRefusedBeforeAllocating) {
  EXPECT_FALSE(DecodeFile("png-huge.png"));
  EXPECT_FALSE(DecodeFile("jpeg-huge.jpg"));
  KV_EXPECT_WITHIN_MEMORY(64, DecodeFile("png-huge.png"));
  KV_EXPECT_WITHIN_MEMORY(64, DecodeFile("jpeg-huge.jpg"));
}

// A progressive JPEG of 3.5 KB with 200 scans of a 4096 x 4096 picture: each scan walks the
// whole picture again, and 10 000 such scans (150 KB) took minutes. Ours have about ten.
TEST(DamagedFiles, JpegWithMoreScansThanAnyPictureNeedsIsRefused) {
  EXPECT_FALSE(DecodeFile("jpeg-scans.jpg"));
}

// An archive of 121 bytes whose headers claim a compressed entry of a gigabyte.
TEST(DamagedFiles, ZipEntrySizesAreNotTakenOnTrust) {
  EXPECT_EQ(OpenZipEntry(FromUtf8(Damaged("zip-bigsize.zip")), u"Replay"), nullptr);
  KV_EXPECT_WITHIN_MEMORY(64, OpenZipEntry(FromUtf8(Damaged("zip-bigsize.zip")), u"Replay"));
}

}  // namespace
}  // namespace kv
