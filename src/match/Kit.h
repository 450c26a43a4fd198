// A kit ready for painting: the sprite sheet of its style and the kit's replacement colours.
// Painting copies the sheet and replaces every pixel whose colour is one of the 26 base colours
// (Inc/Engine.ini) by the kit, skin, hair, boot or glove colour, leaving alpha as it was. Two
// marker colours steer the scan: purple 800080 leaves the rest of a row alone and magenta
// FF00FF skips the next 128 pixels.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/String.h"
#include "ui/Media.h"
#include "world/KitStrings.h"

namespace kv {

// What kit painting has done since the program started (paintings, frames, reuses) and what it
// keeps now (see TKit::GetPaintedPlayerImage).
struct TPaintedKitStats {
  int64_t paintings = 0;  // footballers' and crowds' paintings made
  int64_t frames = 0;     // frames painted (a footballer's when first drawn)
  int64_t reuses = 0;     // paintings handed out again
  size_t bytes = 0;       // bytes kept: frames, masks and the pixels painted
  size_t kept = 0;        // paintings kept
  size_t budget = 0;      // bytes kept for later at most
  size_t scanbytes = 0;   // bytes the sheets' scans hold (see TKit::LetSheetScansGo)
};

inline constexpr int kKitBaseColours = 26;

// Kit painting's state for the run: the base colours read from the tunables and whether
// footballers painted alike share one painting. TKit::Reset brings it back.
struct TKitState {
  // The base colours as read (upper case) and packed, in index order; empty until the first
  // CreateKit (or SetUp) reads them.
  std::array<String, kKitBaseColours> basecol{};
  std::array<int32_t, kKitBaseColours> basecolint{};
  // Footballers painted alike share one set of frames (TKit::GetPaintedPlayerImage). A test
  // that tells footballers apart by the pictures they are drawn with turns the sharing off, so
  // that each is painted his own (the same pixels).
  bool sharepaintedplayers = true;
  bool operator==(const TKitState&) const = default;
};
extern TKitState kitstate;

// A kit's sheet. A sheet given as pixels is held. A sheet read from a file is decoded when its
// pixels are asked for and let go once nobody holds them: kit sheets are large, and once a
// match's frames are painted (or cut, see KitPaint.cpp) nothing reads them again. Pixels asked
// for again are decoded again from the file; should the file no longer give the same pixels
// (changed on disk), they are refused (empty), so nothing painted from the old sheet is mixed
// with the new one. Kits loaded from one unchanged file (same inode, size and times) share one
// file record, and so the maps and cuts made from it.
class TKitSheet {
 public:
  TKitSheet() = default;
  TKitSheet(std::nullptr_t) {}
  TKitSheet(SharedPixels pixels) : held_(std::move(pixels)) {}
  TKitSheet(const std::shared_ptr<TPixmap>& pixels) : held_(pixels) {}
  // The sheet of the file at fullpath (decoded once now, to learn it); empty when it cannot
  // be read.
  static TKitSheet FromFile(const String& fullpath);

  // The pixels, decoded again if they were let go; empty when the file changed or is gone.
  SharedPixels Get() const;
  explicit operator bool() const { return held_ || file_; }
  void reset() { *this = TKitSheet(); }
  // The same sheet: one file record, or held pixels alike.
  bool SameAs(const TKitSheet& other) const;
  // Whether the pixels come from a file (and so are never changed by anyone).
  bool FromAFile() const { return file_ != nullptr; }
  int Format() const;
  // A sheet just read from its file stays held until Release: set-up reads it again at once
  // (its map, its cut). Release lets the pixels go once nobody else holds them.
  void Release() const;

  struct TFile;

 private:
  SharedPixels held_;
  std::shared_ptr<TFile> file_;
};

struct TKit {
  static constexpr int kBaseColours = kKitBaseColours;

  // The kit's sheet, shared with every kit on it and never changed: painting copies it.
  TKitSheet pixmap;
  String style;
  std::array<String, 24> newcol;  // 1..11: shirt1 and two shades, shirt2 and two, shorts and
                                  // two, socks and one

  // Reads the 26 base colours from the tunables.
  static void SetUp();
  void Clear();
  // A kit for kitstrings painted onto the sheet of its style: "Player.png" in spritepath is
  // replaced by the style's sheet (a path without it, such as the keeper's, stays). The four
  // colours of kitstrings have black turned to 444444 first, in the caller's kit text too.
  static std::shared_ptr<TKit> CreateKit(TKitStrings& kitstrings, const String& spritepath);
  // A painted copy of the sheet; empty when the sheet is. hair -1 picks a random hair colour
  // that suits the skin.
  PixelBuffer GetPaintedPlayer(const String& boots, int skin, int hair, const String& gloves) const;
  // The same painting cut into cellcount frames of cellwidth x cellheight (MakeAnimImage from
  // the first cell), with the same draws of random numbers. A painting made the same way before,
  // for another player, match, replay or drill, is handed out again, not made again: paintings
  // are kept within a budget (SetPaintedKitBudget), and one still held is always shared.
  Image GetPaintedPlayerImage(const String& boots, int skin, int hair, const String& gloves, int cellwidth,
                              int cellheight, int cellcount, int flags) const;
  // A painted crowd sheet (boots 444444, gloves left as drawn), scanned column by column.
  PixelBuffer GetPaintedFan(int skin, int hair) const;
  // The same painting cut into frames (MakeAnimImage from the first cell), kept and handed out
  // again as footballers' are. Nobody may draw on it.
  Image GetPaintedFanImage(int skin, int hair, int cellwidth, int cellheight, int cellcount, int flags) const;

  static TPaintedKitStats GetPaintedKitStats();
  // Bytes of paintings kept for later, frames and masks with their pixels, drawn or not
  // (paintings still held are kept beyond it); 0 keeps
  // only those.
  static void SetPaintedKitBudget(size_t bytes);
  // Drops every kept painting (tests; holders keep theirs).
  static void ForgetPaintings();
  // The scans of the sheets painted lately go (some 5 bytes for every pixel a painting reaches):
  // once a set-up has cut its footballers' sheets, their frames are painted from the cuts. A
  // cut or a whole painting made later scans its sheet again, read again from its file if the
  // sheet was let go, and paints alike.
  static void LetSheetScansGo();

  static String GetRandHexHairColour(int skin);
  // The hair (1 to 7) a player of the skin is drawn with, as GetRandHexHairColour draws it.
  static int RandomHair(int skin);
  static String GetHexHairCol(int hair);
  static String GetHexSkinColour(int skin);
  static void CheckBlack(String& hex);
  static int32_t ColorInt(int r, int g, int b, int a);
  static String GetBootColour(int n);
  static int GetBootColourInt(const String& hex);
  static String GetGloveColour(int n);
  static int GetGloveColourInt(const String& hex);
  static String GetStringHairCol(int hair);
  static String GetStringSkinCol(int skin);

  // Forgets the base colours (the next CreateKit reads them again) and shares paintings again:
  // kitstate as at the start.
  static void Reset();

 private:
  // The crowd painting with these replacement colours.
  PixelBuffer PaintFan(const std::array<String, kBaseColours>& replace) const;
};

using Kit = std::shared_ptr<TKit>;

// The looks the user chose for his career player.
struct TPlayerColours {
  int skin = 2;
  int hair = 1;
  String boots = u"444444";

  void SetSkin(int n);  // clamped to 1..5
  void SetHair(int n);  // clamped to 1..7
};

}  // namespace kv
