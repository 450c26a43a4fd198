// Kits: the base colours, the kit's replacement colours and the colour tables of skin, hair,
// boots and gloves.
#include "match/Kit.h"

#include "core/Random.h"
#include "core/Text.h"
#include "match/Tunables.h"
#include "ui/Colour.h"

namespace kv {

TKitState kitstate;

namespace {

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

void TKit::SetUp() {
  for (int i = 0; i < kBaseColours; ++i) {
    basecol[i] = ToUpper(ReadTunableString(kBaseKeys[i]));
    int r = 0, g = 0, b = 0;
    HexToRGB(basecol[i], r, g, b);
    basecolint[i] = ColorInt(r, g, b, 255);
  }
}

void TKit::Reset() { kitstate = TKitState(); }

void TKit::Clear() { pixmap.reset(); }

std::shared_ptr<TKit> TKit::CreateKit(TKitStrings& kitstrings, const String& spritepath) {
  if (basecol[1].empty()) SetUp();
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
  kit->pixmap = LoadMySharedPixmap(path);
  return kit;
}

String TKit::GetRandHexHairColour(int skin) {
  int hair = 1;
  switch (skin) {
    case 1:
      hair = RandomInt(1, 4) <= 3 ? RandomInt(1, 3) : RandomInt(4, 7);
      break;
    case 2: hair = RandomInt(1, 3); break;
    case 3: hair = RandomInt(1, 2); break;
    default: break;
  }
  return GetHexHairCol(hair);
}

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
