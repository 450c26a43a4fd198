/*
 * Turns the texts of a kit into the forms other code needs: plain hex colours, a sprite sheet name
 * and a mobile style number. Colours from a data table pass through CheckKitColours, which strips
 * the "#" or looks up an old index. The sheet and the mobile number both come from one style
 * table, so a new style needs a single row there. Creating and copying a kit move its texts
 * unchanged, without normalising them.
 */
#include "world/KitStrings.h"

#include "core/Text.h"

namespace kv {

// Null until a painter is installed, so test it before calling.
std::shared_ptr<TPixmap> (*kitpainter)(const TKitStrings&, const String&, int) = nullptr;

namespace {

// Gives two digits for the low eight bits only: 10 becomes "0A", and higher bits are lost.
String HexPair(int v) {
  static const char16_t digits[] = u"0123456789ABCDEF";
  String s;
  s += digits[(v >> 4) & 15];
  s += digits[v & 15];
  return s;
}

String RgbText(int r, int g, int b) { return HexPair(r) + HexPair(g) + HexPair(b); }

// The "#" alone tells the two formats apart, so run this once on raw table values: a colour
// already stripped to "FF0000" would be taken for an index on a second pass. "#FF0000" and "1"
// both end as "FF0000".
void NormaliseColour(String& col) {
  if (col.find(u'#') != String::npos) {
    String out;
    for (char16_t c : col)
      if (c != u'#') out += c;
    col = out;
  } else {
    col = TKitStrings::ConvertKVL4ColourIndexToHex(TextToInt(col));
  }
}

}  // namespace

std::shared_ptr<TKitStrings> TKitStrings::CreateKitStrings(const String& shirt1, const String& shirt2,
                                                           const String& shorts, const String& socks,
                                                           const String& style) {
  auto k = std::make_shared<TKitStrings>();
  k->shirt1 = shirt1;
  k->shirt2 = shirt2;
  k->shorts = shorts;
  k->socks = socks;
  k->style = style;
  return k;
}

void TKitStrings::Copy(const TKitStrings& other) {
  style = other.style;
  shirt1 = other.shirt1;
  shirt2 = other.shirt2;
  shorts = other.shorts;
  socks = other.socks;
}

void TKitStrings::CheckKitColours() {
  NormaliseColour(shirt1);
  NormaliseColour(shirt2);
  NormaliseColour(shorts);
  NormaliseColour(socks);
}

String TKitStrings::ConvertKVL4ColourIndexToHex(int index) {
  // The position in the table is the index stored in old data, so rows must keep their order.
  // Index 8 is {255, 90, 0} and gives "FF5A00".
  static const unsigned char table[31][3] = {
      {255, 255, 255}, {255, 0, 0},     {0, 0, 255},     {0, 255, 255},   {128, 0, 255},
      {255, 255, 0},   {255, 0, 255},   {0, 235, 0},     {255, 90, 0},    {0, 0, 0},
      {230, 180, 0},   {120, 70, 30},   {64, 0, 0},      {205, 205, 205}, {0, 0, 128},
      {128, 128, 255}, {0, 128, 0},     {192, 0, 0},     {240, 230, 140}, {255, 255, 224},
      {5, 205, 50},    {225, 215, 155}, {240, 240, 240}, {75, 75, 75},    {240, 200, 80},
      {0, 128, 125},   {70, 50, 150},   {50, 18, 122},   {200, 230, 75},  {217, 149, 172},
      {200, 162, 200}};
  // The upper bound must follow the table's row count.
  if (index < 0 || index > 30) return String();
  return RgbText(table[index][0], table[index][1], table[index][2]);
}

namespace {

struct StyleEntry {
  const char16_t* style;
  const char16_t* sheet;
  int mobile;
};

// Names may share a sheet yet differ in number, as STRIPE_LR (3) and STRIPE_RL (4) do.
const StyleEntry kStyles[] = {
    {u"PLAIN", u"Player_Plain.png", 0},
    {u"TRIM", u"Player_Trim.png", 1},
    {u"STRIPES", u"Player_Stripes.png", 2},
    {u"STRIPE", u"Player_StripeR.png", 2},
    {u"STRIPE_L", u"Player_StripeR.png", 2},
    {u"STRIPE_R", u"Player_StripeR.png", 2},
    {u"STRIPE_LR", u"Player_StripeLR.png", 3},
    {u"STRIPE_RL", u"Player_StripeLR.png", 4},
    {u"STRIPE_C", u"Player_StripeC.png", 5},
    {u"STRIPE_V", u"Player_V.png", 6},
    {u"SLEEVES", u"Player_Sleeves.png", 10},
    {u"SLEEVE", u"Player_SleeveR.png", 11},
    {u"SLEEVE_L", u"Player_SleeveR.png", 11},
    {u"SLEEVE_R", u"Player_SleeveR.png", 11},
    {u"HOOPS", u"Player_Hoops.png", 8},
    {u"HOOP", u"Player_Hoop.png", 9},
    {u"SINGLEHOOP", u"Player_Hoop.png", 9},
    {u"SPLIT", u"Player_Split.png", 12},
    {u"SPLIT_LR", u"Player_DiagonalSplit.png", 12},
    {u"DIAGONALSPLIT_LR", u"Player_DiagonalSplit.png", 12},
    {u"DIAGONALSPLIT_RL", u"Player_DiagonalSplit.png", 12},
    {u"SEGMENTS", u"Player_Segments.png", 14},
    {u"CHEQUERED", u"Player_Chequered.png", 13},
};

const StyleEntry* FindStyle(const String& style) {
  for (const auto& e : kStyles)
    if (style == e.style) return &e;
  return nullptr;
}

}  // namespace

// An unknown style falls back to the same sheet as PLAIN.
String TKitStrings::GetFileName() const {
  const StyleEntry* e = FindStyle(style);
  return e ? String(e->sheet) : String(u"Player_Plain.png");
}

int TKitStrings::GetStyleId_Mobile() const {
  const StyleEntry* e = FindStyle(style);
  return e ? e->mobile : 0;
}

}  // namespace kv
