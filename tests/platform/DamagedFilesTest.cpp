// Files found by fuzzing the platform's readers (fuzz/): each is refused, without believing the
// sizes its damaged header claims.
#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <cmath>
#include <cstring>

#include "TestSupport.h"
#include "core/Files.h"
#include "platform/Audio.h"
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

// Our encoder's header pages of a mono 8 kHz sound, then pages of one-byte audio packets: each
// byte decodes to a long block of silence, so 110 KB of them came to ten minutes of samples and
// a few megabytes to gigabytes. Every such page here holds 255 packets.
std::vector<uint8_t> OggOfTinyPackets(int pages) {
  std::vector<int16_t> tone(800);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<int16_t>(8000 * std::sin(i * 0.3));
  const std::vector<uint8_t> ours = EncodeOggVorbis(tone.data(), 800, 1, 8000);
  std::vector<uint8_t> out;
  int headerpages = 0;
  for (size_t at = 0; at + 27 <= ours.size();) {
    const size_t segs = ours[at + 26];
    size_t len = 27 + segs;
    for (size_t i = 0; i < segs; ++i) len += ours[at + 27 + i];
    int64_t granule = 0;
    std::memcpy(&granule, &ours[at + 6], 8);
    if (granule != 0) break;  // the first audio page
    out.insert(out.end(), ours.begin() + at, ours.begin() + at + len);
    ++headerpages;
    at += len;
  }
  ogg_stream_state os;
  ogg_stream_init(&os, 0x4B56);
  os.pageno = headerpages;
  unsigned char packet = 0x02;  // an audio packet in the long-block mode, nothing after it
  int64_t granule = 0;
  for (int p = 0; p < pages; ++p)
    for (int k = 0; k < 255; ++k) {
      granule += 1024;
      ogg_packet op{&packet, 1, 0, p == pages - 1 && k == 254, granule, 0};
      ogg_stream_packetin(&os, &op);
      ogg_page pg;
      if (k == 254)
        while (ogg_stream_flush(&os, &pg) != 0) {
          out.insert(out.end(), pg.header, pg.header + pg.header_len);
          out.insert(out.end(), pg.body, pg.body + pg.body_len);
        }
    }
  ogg_stream_clear(&os);
  return out;
}

// Found by the fuzzer: headers that fail after the first page. It is refused; the 8 bytes that
// libvorbisfile loses on it are the library's (fuzz/lsan-suppressions.txt).
TEST(DamagedFiles, OggWithBrokenHeadersIsRefused) {
  EXPECT_FALSE(LoadSound(FromUtf8(Damaged("ogg-headers-leak.ogg"))));
}

TEST(DamagedFiles, OggLongerThanTenMinutesIsRefused) {
  // Three pages of 2 KB decode to some 195 000 frames (24 seconds at 8 kHz): still a sound.
  const std::vector<uint8_t> shorter = OggOfTinyPackets(3);
  TMemoryStream a(shorter);
  Sound s = LoadSound(a);
  ASSERT_TRUE(s);
  EXPECT_GT(s->Frames(), 8000 * 20);
  // A hundred pages (54 KB) would be over thirteen minutes.
  TMemoryStream b(OggOfTinyPackets(100));
  EXPECT_FALSE(LoadSound(b));
}

}  // namespace
}  // namespace kv
