// A kit as text: the style name and four colours (shirt, shirt second colour, shorts, socks),
// each six hexadecimal digits without "#". This is the form the world tables and replay
// headers keep; TKit (Kit.h) turns it into a painted sprite sheet.
#pragma once
#include <memory>

#include "core/String.h"

namespace kv {

struct TKitStrings {
  String style = u"PLAIN";
  String shirt1 = u"FFFFFF";
  String shirt2 = u"FFFFFF";
  String shorts = u"0000FF";
  String socks = u"FFFFFF";

  static std::shared_ptr<TKitStrings> CreateKitStrings(const String& shirt1, const String& shirt2,
                                                       const String& shorts, const String& socks,
                                                       const String& style);
  void Copy(const TKitStrings& other);
  // Normalises the four colours read from a data table: "#" marks are dropped; anything else is
  // an old colour index and becomes its hex colour.
  void CheckKitColours();
  // The colours of the older data format, by number; "" for a number outside 0..30.
  static String ConvertKVL4ColourIndexToHex(int index);
  // The sprite sheet that replaces "Player.png" for this style.
  String GetFileName() const;
  // The style number of the mobile export.
  int GetStyleId_Mobile() const;
};

using KitStrings = std::shared_ptr<TKitStrings>;

struct TPixmap;
// Paints a kit on a footballer of the sprite sheet at path ("...Player.png", replaced by the
// style's sheet) with the given skin, as the editor's kit buttons show it; null when it cannot.
// The match's kits install it (src/match/Kit.cpp); without them the buttons stay blank.
extern std::shared_ptr<TPixmap> (*kitpainter)(const TKitStrings& kit, const String& path, int skin);

}  // namespace kv
