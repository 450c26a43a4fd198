// Kits: the base colours, the kit's replacement colours and the colour tables of skin, hair,
// boots and gloves.
#include "match/Kit.h"

#include <cstring>
#include <list>
#include <mutex>

#include "core/Paths.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "match/Tunables.h"
#include "platform/FileSystem.h"
#include "platform/Image.h"
#include "ui/Colour.h"

namespace kv {

TKitState kitstate;

namespace {

// The editor's kit buttons: a kit painted on a footballer in grey boots and gloves.
PixelBuffer PaintForEditor(const TKitStrings& kit, const String& path, int skin) {
  // Painting lightens black in the strings it is given; the team's own kit must stay as stored.
  TKitStrings copy = kit;
  auto painted = TKit::CreateKit(copy, path);
  return painted ? painted->GetPaintedPlayer(u"444444", skin, -1, u"444444") : PixelBuffer();
}
[[maybe_unused]] const bool kEditorPainterInstalled = (kitpainter = &PaintForEditor, true);

const char16_t* const kBaseKeys[TKit::kBaseColours] = {
    u"basemask",    u"baseshirt1",  u"baseshirt2",  u"baseshirt3", u"baseshirt4", u"baseshirt5",
    u"baseshirt6",  u"baseshorts1", u"baseshorts2", u"baseshorts3", u"basesocks1", u"basesocks2",
    u"baseboots1",  u"baseboots2",  u"baseboots3",  u"basehair1",  u"basehair2",  u"basehair3",
    u"baseskin1",   u"baseskin2",   u"baseskin3",   u"baseskin4",  u"baseskin5",  u"baseskin6",
    u"basegloves1", u"basegloves2"};

const char16_t* const kSkin[] = {u"FFC28E", u"C47840", u"B75E23", u"7C3400", u"C6A754"};
const char16_t* const kSkinName[] = {u"CSKIN_LIGHT", u"CSKIN_MEDIUM", u"CSKIN_DARK",
                                     u"CSKIN_BLACK", u"CSKIN_ASIAN"};
const char16_t* const kHair[] = {u"404040", u"5B2603", u"E5E60E", u"EA3C00",
                                 u"999999", u"AC541A", u"D7A303"};
const char16_t* const kHairName[] = {u"CHAIR_BLACK", u"CHAIR_BROWN",  u"CHAIR_BLOND", u"CHAIR_RED",
                                     u"CHAIR_GREY",  u"CHAIR_LBROWN", u"CHAIR_DBLOND"};
const char16_t* const kBoots[] = {u"666666", u"FFFF00", u"4BD998", u"9900DE", u"FF9933",
                                  u"0000FF", u"00FFFF", u"00FF00", u"FF0000", u"FFFFFF"};
const char16_t* const kGloves[] = {u"404040", u"FFFFFF", u"2D00EA", u"EA0005"};

}  // namespace

// ---- Kit sheets read from files ----

struct TKitSheet::TFile {
  std::string native;
  TFileStamp stamp;  // the file as it was decoded first
  String path;
  int width = 0, height = 0, format = 0;
  uint64_t digest = 0;  // of the pixels first decoded: a decode giving others is refused
  std::mutex lock;
  std::weak_ptr<const TPixmap> last;  // the pixels decoded last, while anyone holds them
  SharedPixels pinned;                // held from the first read until Release
};

namespace {

uint64_t Digest(const TPixmap& pm) {
  constexpr uint64_t kPrime = 1099511628211ull;
  uint64_t h = 1469598103934665603ull ^ (uint64_t(pm.width) << 32 | uint32_t(pm.height)) ^ uint64_t(pm.format) << 16;
  const uint8_t* p = pm.pixels.data();
  const size_t n = pm.pixels.size();
  size_t i = 0;
  // Four words at a time, each in a sum of its own, folded together at the end: a sheet's
  // megabytes wait on one multiplication per four words, not per word.
  uint64_t a = h, b = h ^ 1, c = h ^ 2, d = h ^ 3;
  for (; i + 32 <= n; i += 32) {
    uint64_t w, x, y, z;
    std::memcpy(&w, p + i, 8);
    std::memcpy(&x, p + i + 8, 8);
    std::memcpy(&y, p + i + 16, 8);
    std::memcpy(&z, p + i + 24, 8);
    a = (a ^ w) * kPrime;
    b = (b ^ x) * kPrime;
    c = (c ^ y) * kPrime;
    d = (d ^ z) * kPrime;
  }
  for (const uint64_t lane : {a, b, c, d}) h = (h ^ lane) * kPrime;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * kPrime;
  }
  for (; i < n; ++i) h = (h ^ p[i]) * kPrime;
  return h;
}

// The file records of the sheets in use: kits made from one unchanged file share one.
struct TSheetFiles {
  std::mutex lock;
  std::list<std::weak_ptr<TKitSheet::TFile>> files;
};
TSheetFiles& SheetFiles() {
  static TSheetFiles* files = new TSheetFiles;  // never destroyed: kits in globals go at exit after it would
  return *files;
}

}  // namespace

TKitSheet TKitSheet::FromFile(const String& fullpath) {
  if (IsEmbeddedAsset(fullpath)) return TKitSheet(LoadSharedPixmap(fullpath));
  const std::string native = ResolvePath(fullpath);
  TFileStamp stamp;
  if (!StampFile(native, stamp)) return TKitSheet();
  TSheetFiles& files = SheetFiles();
  {
    std::lock_guard<std::mutex> hold(files.lock);
    for (auto it = files.files.begin(); it != files.files.end();) {
      auto f = it->lock();
      if (!f) {
        it = files.files.erase(it);
        continue;
      }
      if (f->native == native && f->stamp == stamp) {
        TKitSheet sheet;
        sheet.file_ = std::move(f);
        return sheet;
      }
      ++it;
    }
  }
  PixelBuffer pm = DecodePixmapFile(fullpath);
  if (!pm) return TKitSheet();
  auto f = std::make_shared<TFile>();
  f->native = native;
  f->stamp = stamp;
  f->path = fullpath;
  f->width = pm->width;
  f->height = pm->height;
  f->format = pm->format;
  f->digest = Digest(*pm);
  // Set-up reads a new sheet again at once (its map, its cut): it is pinned until then.
  f->pinned = pm;
  f->last = f->pinned;
  {
    std::lock_guard<std::mutex> hold(files.lock);
    files.files.push_back(f);
  }
  TKitSheet sheet;
  sheet.file_ = std::move(f);
  return sheet;
}

SharedPixels TKitSheet::Get() const {
  if (!file_) return held_;
  TFile& f = *file_;
  {
    std::lock_guard<std::mutex> hold(f.lock);
    if (SharedPixels pm = f.last.lock()) return pm;
  }
  PixelBuffer pm = DecodePixmapFile(f.path);
  if (!pm || pm->width != f.width || pm->height != f.height || pm->format != f.format || Digest(*pm) != f.digest) {
    WriteLog(u"WARNING! Kit sheet changed since it was read, not painted again: " + f.path);
    return nullptr;
  }
  std::lock_guard<std::mutex> hold(f.lock);
  if (SharedPixels other = f.last.lock()) return other;
  SharedPixels shared = pm;
  f.last = shared;
  return shared;
}

bool TKitSheet::SameAs(const TKitSheet& other) const {
  if (file_ || other.file_) return file_ == other.file_;
  if (held_ == other.held_) return true;
  if (!held_ || !other.held_) return false;
  const TPixmap &a = *held_, &b = *other.held_;
  return a.width == b.width && a.height == b.height && a.format == b.format && a.pixels == b.pixels;
}

int TKitSheet::Format() const {
  if (file_) return file_->format;
  return held_ ? held_->format : 0;
}

void TKitSheet::Release() const {
  if (!file_) return;
  SharedPixels let;
  std::lock_guard<std::mutex> hold(file_->lock);
  let = std::move(file_->pinned);
}

void TKit::SetUp() {
  for (int i = 0; i < kBaseColours; ++i) {
    kitstate.basecol[i] = ToUpper(ReadTunableString(kBaseKeys[i]));
    int r = 0, g = 0, b = 0;
    HexToRGB(kitstate.basecol[i], r, g, b);
    kitstate.basecolint[i] = ColorInt(r, g, b, 255);
  }
}

void TKit::Reset() { kitstate = TKitState(); }

void TKit::Clear() { pixmap.reset(); }

std::shared_ptr<TKit> TKit::CreateKit(TKitStrings& kitstrings, const String& spritepath) {
  if (kitstate.basecol[1].empty()) SetUp();
  auto kit = std::make_shared<TKit>();
  const String path = Replace(spritepath, u"Player.png", kitstrings.GetFileName());
  CheckBlack(kitstrings.shirt1);
  CheckBlack(kitstrings.shirt2);
  CheckBlack(kitstrings.shorts);
  CheckBlack(kitstrings.socks);
  kit->style = kitstrings.style;
  kit->newcol[1] = kitstrings.shirt1;
  kit->newcol[2] = ShadeHex(kit->newcol[1], -20);
  kit->newcol[3] = ShadeHex(kit->newcol[2], -40);
  kit->newcol[4] = kitstrings.shirt2;
  kit->newcol[5] = ShadeHex(kit->newcol[4], -20);
  kit->newcol[6] = ShadeHex(kit->newcol[5], -40);
  kit->newcol[7] = kitstrings.shorts;
  kit->newcol[8] = ShadeHex(kit->newcol[7], -20);
  kit->newcol[9] = ShadeHex(kit->newcol[8], -40);
  kit->newcol[10] = kitstrings.socks;
  kit->newcol[11] = ShadeHex(kit->newcol[10], -40);
  // Kit sheets are read on their own, never kept in the picture cache: see TKitSheet.
  String fullpath;
  if (BeginMediaLoad(kMediaPixmap, path, fullpath)) {
    kit->pixmap = TKitSheet::FromFile(fullpath);
    EndMediaLoad(kMediaPixmap, fullpath, bool(kit->pixmap));
  }
  return kit;
}

int TKit::RandomHair(int skin) {
  switch (skin) {
    case 1: return RandomInt(1, 4) <= 3 ? RandomInt(1, 3) : RandomInt(4, 7);
    case 2: return RandomInt(1, 3);
    case 3: return RandomInt(1, 2);
    default: return 1;
  }
}

String TKit::GetRandHexHairColour(int skin) { return GetHexHairCol(RandomHair(skin)); }

String TKit::GetHexHairCol(int hair) {
  return hair >= 1 && hair <= 7 ? String(kHair[hair - 1]) : String(u"404040");
}

String TKit::GetHexSkinColour(int skin) {
  if (skin < 1 || skin > 5) skin = RandomInt(1, 5);
  return kSkin[skin - 1];
}

void TKit::CheckBlack(String& hex) { ReplaceAll(hex, u"000000", u"444444"); }

int32_t TKit::ColorInt(int r, int g, int b, int a) {
  uint32_t v = (uint32_t(a) << 24) + (uint32_t(r) << 16) + (uint32_t(g) << 8) + uint32_t(b);
  return static_cast<int32_t>(v);
}

String TKit::GetBootColour(int n) { return n >= 1 && n <= 10 ? String(kBoots[n - 1]) : String(); }

int TKit::GetBootColourInt(const String& hex) {
  for (int i = 0; i < 10; ++i)
    if (hex == kBoots[i]) return i + 1;
  return 1;
}

String TKit::GetGloveColour(int n) { return n >= 1 && n <= 4 ? String(kGloves[n - 1]) : String(); }

int TKit::GetGloveColourInt(const String& hex) {
  for (int i = 0; i < 4; ++i)
    if (hex == kGloves[i]) return i + 1;
  return 1;
}

String TKit::GetStringHairCol(int hair) {
  if (hair >= 1 && hair <= 7) return kHairName[hair - 1];
  return u"CHAIR_UNKNOWN:" + IntToString(hair);
}

String TKit::GetStringSkinCol(int skin) {
  if (skin >= 1 && skin <= 5) return kSkinName[skin - 1];
  return u"CSKIN_UNKNOWN:" + IntToString(skin);
}

void TPlayerColours::SetSkin(int n) { skin = n < 1 ? 1 : n > 5 ? 5 : n; }
void TPlayerColours::SetHair(int n) { hair = n < 1 ? 1 : n > 7 ? 7 : n; }

}  // namespace kv
