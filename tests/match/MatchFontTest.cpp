// Bitmap match fonts: our generated fonts, the .fmf round trip, damaged files, and drawing on
// the offscreen software renderer.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>


#include "BusyPicture.h"
#include "core/Paths.h"
#include "core/Text.h"
#include "ui/MatchFont.h"
#include "platform/Graphics.h"
#include "platform/System.h"
#include "platform/Window.h"

namespace kv {
namespace {

PixelBuffer Solid(int w, int h, uint32_t argb) {
  PixelBuffer pm = CreatePixmap(w, h, PF_RGBA8888);
  pm->ClearPixels(argb);
  return pm;
}

struct Rec {
  int code;
  const char16_t* layer;
  int w, h;
  uint32_t argb;
  int ox, oy, cw;
};

std::vector<uint8_t> Fmf(std::initializer_list<Rec> recs, std::vector<size_t>* ends = nullptr) {
  TMemoryStream m;
  for (const Rec& r : recs) {
    EXPECT_TRUE(WriteFmfRecord(m, r.code, r.layer, Solid(r.w, r.h, r.argb), r.ox, r.oy, r.w, r.h, r.cw));
    if (ends) ends->push_back(m.Data().size());
  }
  return m.Data();
}

BitmapFont Load(std::vector<uint8_t> bytes, int flags = 0) {
  auto f = std::make_shared<TBitmapFont>();
  TMemoryStream m(std::move(bytes));
  f->Load(m, flags);
  return f;
}

String GameFont(const char* name) {
  return FromUtf8(std::string(KV_BINARY_DIR) + "/game/EngineMedia/Fonts/" + name);
}

TEST(MatchFont, OurGeneratedFontsLoadAndMeasure) {
  for (const char* name : {"MatchFontM.fmf", "MatchFontL.fmf"}) {
    SCOPED_TRACE(name);
    std::vector<float> progress;
    BitmapFont f = LoadBitmapFont(GameFont(name), [&](float p) { progress.push_back(p); });
    ASSERT_TRUE(f);
    EXPECT_EQ(f->FontLoaded(), 1);
    EXPECT_EQ(f->CodeRange(), 65536);  // the Cyrillic letters lie above 255
    EXPECT_GT(f->GetFontHeight(), 20);
    const int goal = f->GetTxtWidth(u"Goal!");
    EXPECT_GT(goal, f->GetTxtWidth(u"Goal"));
    EXPECT_GT(f->GetTxtWidth(u"Гол!"), 0);
    EXPECT_TRUE(f->GetFaceImage('G') && f->GetBorderImage('G') && f->GetShadowImage('G'));
    // Percentages of the code range, reported when the whole number changes (the range grows
    // once the first Cyrillic letter arrives, so they fall back then).
    ASSERT_GT(progress.size(), 5u);
    for (size_t i = 0; i < progress.size(); ++i) {
      EXPECT_TRUE(progress[i] >= 0 && progress[i] < 100);
      if (i > 0) {
        EXPECT_NE((int)progress[i], (int)progress[i - 1]);
      }
    }
  }
  // The engine's own loader fills both globals.
  datapath = FromUtf8(std::string(KV_BINARY_DIR) + "/game/");
  LoadMatchFonts();
  datapath.clear();
  ASSERT_TRUE(matchfonts.bmfntMatchM && matchfonts.bmfntMatchL);
  EXPECT_EQ(matchfonts.bmfntMatchM->FontLoaded(), 1);
  EXPECT_EQ(matchfonts.bmfntMatchL->FontLoaded(), 1);
  EXPECT_GT(matchfonts.bmfntMatchL->GetFontHeight(), matchfonts.bmfntMatchM->GetFontHeight());
}

TEST(MatchFont, RoundTripKeepsLayersAndMetrics) {
  BitmapFont f = Load(Fmf({{'A', u"FACE", 4, 5, 0xFFFF0000, 2, 3, 6},
                           {'A', u"BORDER", 8, 9, 0xFF0000FF, 0, 1, 6},
                           {'A', u"SHADOW", 8, 9, 0x80000000, 2, 3, 6},
                           {' ', u"FACE", 5, 12, 0, 0, 0, 5},
                           {'B', u"FACE", 3, 3, 0xFF00FF00, 1, 1, 7},
                           {'B', u"FACE", 2, 4, 0xFF00FF00, 0, 0, 4}}));  // replaces the first
  ASSERT_EQ(f->FontLoaded(), 1);
  EXPECT_EQ(f->CodeRange(), 256);
  auto face = f->GetFaceInfo('A');
  ASSERT_TRUE(face);
  EXPECT_EQ(face->X, 2);
  EXPECT_EQ(face->Y, 3);
  EXPECT_EQ(face->Width, 4);
  EXPECT_EQ(face->Height, 5);
  EXPECT_EQ(f->GetCharBorderOffset('A')->Y, 1);
  EXPECT_EQ(f->GetCharShadowOffset('A')->X, 2);
  EXPECT_EQ(f->GetCharOffset('A'), 6);
  EXPECT_EQ(f->GetCharOffset('B'), 4);
  EXPECT_EQ(f->GetFaceInfo('B')->Height, 4);
  Image img = f->GetFaceImage('A');
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 4);
  EXPECT_EQ(img->frames[0].pixmap->ReadPixel(1, 1), 0xFFFF0000u);
  EXPECT_EQ(img->handlex, -2);  // drawn at the pen, the picture starts at the offsets
  EXPECT_EQ(img->handley, -3);
  // Space and B were created with all three layers although only faces were stored.
  EXPECT_TRUE(f->GetShadowInfo('B'));
  EXPECT_FALSE(f->GetShadowImage('B'));
  EXPECT_FALSE(f->GetFaceInfo('C'));
  EXPECT_EQ(f->GetCharOffset('C'), 0);
  EXPECT_EQ(f->GetCharBorderOffset('C')->X, 0);
  EXPECT_EQ(f->GetFontHeight(), 12);

  // Width: advances, the last glyph by its picture, kerning kept after it; unknown codes add 0.
  EXPECT_EQ(f->GetTxtWidth(u""), 0);
  EXPECT_EQ(f->GetTxtWidth(u"CZ\n"), 0);
  EXPECT_EQ(f->GetTxtWidth(u"A"), 4);
  EXPECT_EQ(f->GetTxtWidth(u"AB"), 6 + 2);
  EXPECT_EQ(f->GetTxtWidth(u"A\nxB"), 6 + 2);
  f->Kerning.SetHKerning(1.5f);
  EXPECT_EQ(f->GetTxtWidth(u"AB"), 12 - 4 + 2);  // trunc(7.5) = 7, trunc(7 + 5.5) = 12
  EXPECT_EQ(f->GetTxtWidth(u"A\x0400"), 7 - 6 + 4);  // beyond the 256 codes: no glyph
}

TEST(MatchFont, FirstCodeAbove255GrowsAllLayers) {
  BitmapFont f = Load(Fmf({{255, u"FACE", 2, 2, 0xFFFFFFFF, 0, 0, 2}}));
  EXPECT_EQ(f->CodeRange(), 256);
  f = Load(Fmf({{'a', u"FACE", 2, 2, 0xFFFFFFFF, 0, 0, 2}, {0x416, u"BORDER", 3, 3, 0xFF000000, 0, 0, 3}}));
  ASSERT_EQ(f->FontLoaded(), 1);
  EXPECT_EQ(f->CodeRange(), 65536);
  EXPECT_TRUE(f->GetBorderImage(0x416));
  EXPECT_TRUE(f->GetFaceInfo(0x416));
  EXPECT_TRUE(f->GetFaceImage('a'));
  // The layers reach the highest code read, not the whole range: a code past it, and one
  // below it that the file left out, have no glyph and measure as nothing.
  EXPECT_LT(f->PrivateData.Face.size(), 0x1000u);
  EXPECT_FALSE(f->GetFaceInfo(0x417));
  EXPECT_FALSE(f->GetFaceInfo(0xFFFF));
  EXPECT_FALSE(f->GetShadowImage(0x415));
  EXPECT_EQ(f->GetTxtWidth(u"a\x0417\xFFFF"), f->GetTxtWidth(u"a"));
}

TEST(MatchFont, EveryTruncationFailsAndEveryRecordEndLoads) {
  std::vector<size_t> ends;
  const std::vector<uint8_t> full = Fmf({{'A', u"FACE", 3, 3, 0xFFFFFFFF, 0, 0, 4},
                                         {'A', u"SHADOW", 3, 3, 0xFF000000, 1, 1, 4}},
                                        &ends);
  for (size_t cut = 1; cut < full.size(); ++cut) {
    BitmapFont f = Load(std::vector<uint8_t>(full.begin(), full.begin() + (ptrdiff_t)cut));
    const bool boundary = std::find(ends.begin(), ends.end(), cut) != ends.end();
    ASSERT_EQ(f->FontLoaded(), boundary ? 1 : 0) << "cut at " << cut;
    if (!boundary) {
      EXPECT_FALSE(f->LoadError().ToString().empty());
    }
  }
}

// Bytes that change one field of a record of glyph 'A' (face 3 x 3).
std::vector<uint8_t> Patched(int32_t code, const char* layer, int32_t metric, int metricindex) {
  TMemoryStream m;
  m.WriteInt(code);
  m.WriteBytes(std::string(layer) + "\n");
  TMemoryStream png;
  SavePixmapPNG(Solid(3, 3, 0xFFFFFFFF), png);
  m.WriteInt((int32_t)png.Data().size());
  m.Write(png.Data().data(), png.Data().size());
  m.WriteBytes("\n");
  m.WriteInt(1);
  for (int i = 0; i < 5; ++i) m.WriteInt(i == metricindex ? metric : 3);
  m.WriteBytes("\n");
  return m.Data();
}

TEST(MatchFont, CorruptFilesFailCleanlyKeepingEarlierGlyphs) {
  const std::vector<uint8_t> good = Fmf({{'Z', u"FACE", 2, 2, 0xFFFFFFFF, 0, 0, 3}});
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> giant;  // a picture far larger than any glyph
  {
    TMemoryStream m;
    ASSERT_TRUE(WriteFmfRecord(m, 'A', u"FACE", Solid(2000, 1, 0xFFFFFFFF), 0, 0, 2000, 1, 3));
    giant = m.Data();
  }
  std::vector<uint8_t> notpng = Patched('A', "FACE", 3, -1);
  notpng[4 + 5 + 4 + 1] = 'Q';  // the signature's "P"
  std::vector<uint8_t> longname = Patched('A', "FACE", 3, -1);
  longname.insert(longname.begin() + 4, 200, 'F');
  const Case cases[] = {
      {"negative code", Patched(-1, "FACE", 3, -1)},
      {"code above 65535", Patched(65536, "FACE", 3, -1)},
      {"unknown layer", Patched('A', "OUTLINE", 3, -1)},
      {"over-long layer line", longname},
      {"not a PNG", notpng},
      {"oversized picture", giant},
      {"negative width", Patched('A', "FACE", -5, 2)},
      {"huge height", Patched('A', "FACE", 1 << 30, 3)},
      {"huge advance", Patched('A', "FACE", 1 << 20, 4)},
      {"huge offset", Patched('A', "FACE", -(1 << 24), 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = good;
    bytes.insert(bytes.end(), c.bytes.begin(), c.bytes.end());
    BitmapFont f = Load(bytes);
    EXPECT_EQ(f->FontLoaded(), 0);
    EXPECT_EQ(f->LoadError().ToString(),
              u"Unable to load the bitmapfont due to corrupted or unsuported file format");
    EXPECT_EQ(f->GetCharOffset('Z'), 3);  // read before the fault, kept
  }
  EXPECT_EQ(LoadBitmapFont(u"no/such/font.fmf"), nullptr);
  TBitmapFont missing;
  missing.Load(u"no/such/font.fmf", 2);
  EXPECT_EQ(missing.FontLoaded(), 0);
  EXPECT_EQ(missing.GetTxtWidth(u"abc"), 0);
  EXPECT_EQ(missing.GetFontHeight(), 0);
}

TEST(MatchFont, UndecodablePictureLeavesTheLayerEmptyButLoads) {
  std::vector<uint8_t> bytes = Patched('A', "SHADOW", 3, -1);
  // Damage the compressed pixels: the chunk structure stays whole, the CRC no longer matches.
  const uint8_t idat[4] = {'I', 'D', 'A', 'T'};
  auto it = std::search(bytes.begin(), bytes.end(), idat, idat + 4);
  ASSERT_NE(it, bytes.end());
  it[5] ^= 0xFF;
  const std::vector<uint8_t> next = Fmf({{'B', u"FACE", 2, 2, 0xFFFFFFFF, 0, 0, 5}});
  bytes.insert(bytes.end(), next.begin(), next.end());
  BitmapFont f = Load(bytes);
  EXPECT_EQ(f->FontLoaded(), 1);
  EXPECT_FALSE(f->GetShadowImage('A'));
  EXPECT_EQ(f->GetShadowInfo('A')->Width, 3);
  EXPECT_TRUE(f->GetFaceImage('B'));  // the reader stayed in step after the damaged picture
}

TEST(MatchFont, MaskColourCutsFacePixels) {
  PixelBuffer pm = Solid(2, 1, 0xFF08846B);
  pm->WritePixel(1, 0, 0xFFFFFFFF);
  TMemoryStream m;
  ASSERT_TRUE(WriteFmfRecord(m, 'A', u"FACE", pm, 0, 0, 2, 1, 2));
  TBitmapFont f;
  f.UseMask = 1;
  f.MaskColorRed = 0x08;
  f.MaskColorGreen = 0x84;
  f.MaskColorBlue = 0x6B;
  TMemoryStream in(m.Data());
  f.Load(in, 2);
  ASSERT_TRUE(f.GetFaceImage('A'));
  const TImage& img = *f.GetFaceImage('A');
  EXPECT_EQ(img.flags, MASKEDIMAGE);
  EXPECT_EQ(img.frames[0].pixmap->ReadPixel(0, 0) >> 24, 0u);
  EXPECT_EQ(img.frames[0].pixmap->ReadPixel(1, 0), 0xFFFFFFFFu);
}

class MatchFontDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(OpenWindow(S("Kickvale 5"), 160, 120, false));
    ASSERT_TRUE(OpenRenderer(GetSDLWindow(), false));
    ResetDrawState();
    SetClsColour(0, 0, 0);
    Cls();
  }
  void TearDown() override {
    ResetDrawState();
    CloseRenderer();
    CloseWindow();
  }
  static uint32_t Rgb(const PixelBuffer& p, int x, int y) { return p->ReadPixel(x, y) & 0xFFFFFF; }
};

TEST_F(MatchFontDraw, FaceOffsetsScaleAndLineFeeds) {
  BitmapFont f = Load(Fmf({{'A', u"FACE", 4, 4, 0xFFFF0000, 2, 3, 6}, {' ', u"FACE", 6, 10, 0, 0, 0, 6}}));
  SetScale(2, 2);
  SetRotation(0);
  SetBlend(SOLIDBLEND);
  f->DrawText(u"A\nA", 10, 10, 1);
  float sx, sy;
  GetScale(sx, sy);
  EXPECT_EQ(sx, 2);  // the drawing state is as before
  EXPECT_EQ(GetBlend(), SOLIDBLEND);
  PixelBuffer p = GrabPixmap(0, 0, 160, 120);
  // First line: top-left at (10, 10) + (2, 3) x 2, 8 x 8 pixels.
  EXPECT_EQ(Rgb(p, 15, 17), 0xFF0000u);
  EXPECT_EQ(Rgb(p, 21, 23), 0xFF0000u);
  EXPECT_EQ(Rgb(p, 12, 14), 0u);
  EXPECT_EQ(Rgb(p, 23, 25), 0u);
  // Second line: one space height (10) x 2 lower, from the same x.
  EXPECT_EQ(Rgb(p, 15, 37), 0xFF0000u);
  EXPECT_EQ(Rgb(p, 21, 43), 0xFF0000u);
  EXPECT_EQ(Rgb(p, 15, 27), 0u);
}

TEST_F(MatchFontDraw, BordersNeverCoverNeighbouringFaces) {
  // Faces of 4 px advancing 4 px; borders reach 2 px either side.
  BitmapFont f = Load(Fmf({{'A', u"FACE", 4, 4, 0xFFFF0000, 0, 0, 4},
                           {'A', u"BORDER", 8, 8, 0xFF0000FF, -2, -2, 4}}));
  f->DrawText(u"AA", 20, 20, 1);
  PixelBuffer p = GrabPixmap(0, 0, 160, 120);
  EXPECT_EQ(Rgb(p, 23, 21), 0xFF0000u);  // the first face, under the second border
  EXPECT_EQ(Rgb(p, 24, 21), 0xFF0000u);  // the second face, under the first border
  EXPECT_EQ(Rgb(p, 18, 21), 0x0000FFu);
  EXPECT_EQ(Rgb(p, 29, 21), 0x0000FFu);
  f->SetDrawBorder(0);
  Cls();
  f->DrawText(u"AA", 20, 20, 1);
  p = GrabPixmap(0, 0, 160, 120);
  EXPECT_EQ(Rgb(p, 18, 21), 0u);
}

TEST_F(MatchFontDraw, EffectsSeeEveryGlyphAndMayTakeItOver) {
  struct Swap : iTextRendererFXBase {
    int begins = 0, ends = 0, faces = 0;
    void DrawTextBegin(TDrawTextAction& a) override { ++begins; }
    void DrawTextEnd(TDrawTextAction& a) override { ++ends; }
    void DrawFaceChar(TDrawCharAction& a) override {
      ++faces;
      EXPECT_EQ(a.Status, 1);
      if (a.Char == 'A') a.Char = 'B';  // every A is drawn as a B
      if (a.X > 40) a.Handled = 1;      // the far glyph is the effect's own business
    }
  };
  BitmapFont f = Load(Fmf({{'A', u"FACE", 4, 4, 0xFFFF0000, 0, 0, 30}, {'B', u"FACE", 4, 4, 0xFF00FF00, 0, 0, 30}}));
  auto fx = std::make_shared<Swap>();
  f->RenderFX = fx;
  f->DrawText(u"AA", 20, 20, 1);
  EXPECT_EQ(fx->begins, 1);
  EXPECT_EQ(fx->ends, 1);
  EXPECT_EQ(fx->faces, 2);
  PixelBuffer p = GrabPixmap(0, 0, 160, 120);
  EXPECT_EQ(Rgb(p, 21, 21), 0x00FF00u);
  EXPECT_EQ(Rgb(p, 51, 21), 0u);
}

TEST_F(MatchFontDraw, OurFontDrawsAndTheModuleReportsAMissingFont) {
  BitmapFont f = LoadBitmapFont(GameFont("MatchFontM.fmf"));
  ASSERT_TRUE(f);
  SetColour(255, 255, 0);
  EXPECT_TRUE(DrawBitmapText(f.get(), u"Goal!", 10, 10));
  PixelBuffer p = GrabPixmap(0, 0, 160, 120);
  int yellow = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 160; ++x)
      if (Rgb(p, x, y) == 0xFFFF00u) ++yellow;
  EXPECT_GT(yellow, 40);  // tinted faces, inside their black borders
  TDrawTextException e;
  EXPECT_FALSE(DrawBitmapText(nullptr, u"x", 0, 0, 1, &e));
  EXPECT_EQ(e.ToString(), u"Can't draw text becouse the bitmapfont is null.");
  EXPECT_EQ(TDrawTextException().ToString(), u"The requested action could not be completed.");
}

// A font holds hundreds of glyphs and a text shows a few: a glyph's pictures are made when it is
// first drawn, and they draw the pixels of pictures made as the file is read.
TEST_F(MatchFontDraw, GlyphPicturesAreMadeWhenFirstDrawn) {
  BitmapFont lazy = LoadBitmapFont(GameFont("MatchFontM.fmf"));
  BitmapFont eager = LoadBitmapFont(GameFont("MatchFontM.fmf"));
  ASSERT_TRUE(lazy && eager);
  auto made = [](const TBitmapFont& f) {
    std::u16string codes;
    for (size_t code = 0; code < f.PrivateData.Face.size(); ++code) {
      const auto& face = f.PrivateData.Face[code];
      if (face && face->image) codes.push_back(char16_t(code));
    }
    return codes;
  };
  EXPECT_EQ(made(*lazy), u"");
  for (int code = 0; code < eager->CodeRange(); ++code) {
    eager->GetShadowImage(code);
    eager->GetBorderImage(code);
    eager->GetFaceImage(code);
  }
  EXPECT_GT(made(*eager).size(), 100u);
  SetColour(255, 255, 0);
  lazy->DrawText(u"Goal!", 10, 10);
  const PixelBuffer drawn = GrabPixmap(0, 0, 160, 120);
  EXPECT_EQ(made(*lazy), u"!Galo");
  EXPECT_TRUE(lazy->PrivateData.Border['G']->image && lazy->PrivateData.Shadow['G']->image);
  Cls();
  eager->DrawText(u"Goal!", 10, 10);
  const PixelBuffer want = GrabPixmap(0, 0, 160, 120);
  EXPECT_TRUE(drawn->pixels == want->pixels);
}

// A line wider than its room is drawn smaller; one that fits keeps its size; nothing to measure
// by leaves the size alone.
TEST_F(MatchFontDraw, ALineIsShrunkToItsRoomOnlyWhenItIsWider) {
  datapath = FromUtf8((std::filesystem::path(KV_BINARY_DIR) / "game").string() + "/");
  LoadMatchFonts();
  datapath.clear();
  const String line = u"Halte RECHTS, um deine Laufwege zu sehen";
  const int w = matchfonts.bmfntMatchM->GetTxtWidth(line);
  ASSERT_GT(w, 100);
  EXPECT_FLOAT_EQ(MatchTextScaleToFit(line, 0.5f, float(w) * 0.5f, 0), 0.5f);
  EXPECT_FLOAT_EQ(MatchTextScaleToFit(line, 0.5f, float(w), 0), 0.5f);
  EXPECT_FLOAT_EQ(MatchTextScaleToFit(line, 0.5f, float(w) * 0.25f, 0), 0.25f);
  EXPECT_FLOAT_EQ(MatchTextScaleToFit(line, 0.5f, 0, 0), 0.5f);
  EXPECT_FLOAT_EQ(MatchTextScaleToFit(u"", 0.5f, 10, 0), 0.5f);
  matchfonts.bmfntMatchM.reset();
  matchfonts.bmfntMatchL.reset();
}

// Over a gradient, so that every blend shows; each text drawn twice glyph by glyph and four
// times with runs on (a run is made once its text has landed the same way three frames in a
// row), the last frame of each compared.
class MatchFontRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(OpenWindow(S("Kickvale 5"), 320, 240, false));
    ASSERT_TRUE(OpenRenderer(GetSDLWindow(), false));
    ResetDrawState();
    bg = MakeImage(test::BusyPixmap(320, 240), 0);
  }
  void TearDown() override {
    SetTextRuns(true);
    ResetDrawState();
    SetVirtualResolution(0, 0);
    CloseRenderer();
    CloseWindow();
  }
  PixelBuffer Frame(const std::function<void()>& draw) {
    SetVirtualResolution(0, 0);
    DrawImage(bg, 0, 0);
    draw();
    ResetDrawState();
    SetVirtualResolution(0, 0);
    Flip(0);
    return GrabPixmap(0, 0, 320, 240);
  }
  // Glyph by glyph, then from runs: the same pixels; whether a run was drawn.
  bool SamePixels(const std::function<void()>& draw, const std::string& what) {
    SetTextRuns(false);
    Frame(draw);
    const PixelBuffer glyphs = Frame(draw);
    SetTextRuns(true);
    Frame(draw);
    Frame(draw);
    Frame(draw);
    const uint64_t before = GlyphRunsDrawn();
    const PixelBuffer run = Frame(draw);
    EXPECT_TRUE(glyphs->pixels == run->pixels) << what;
    return GlyphRunsDrawn() > before;
  }
  Image bg;
};

// A pass of a match-font text drawn again is one picture of its glyphs as they land: scaled, faded,
// tinted, between pixels, past the edges of the window, under a virtual resolution; a pass whose
// glyphs share a pixel (the borders, reaching over their neighbours), a clip that cuts it or a turn
// keeps it glyph by glyph. The pixels are the glyphs' either way.
TEST_F(MatchFontRuns, APassDrawnAgainIsOnePictureOfItsGlyphs) {
  BitmapFont large = LoadBitmapFont(GameFont("MatchFontL.fmf"));
  BitmapFont medium = LoadBitmapFont(GameFont("MatchFontM.fmf"));
  ASSERT_TRUE(large && medium);
  struct Case {
    const char16_t* text;
    bool large;
    float x, y, scale, alpha;
    uint32_t rgb;
    int clip;  // 0 none, 1 around the text, 2 through it
    float angle, virtualw;
    bool run;
  } cases[] = {
      {u"REPLAY", true, 180.5f, 0, 0.5f, 1, 0xFFFFFF, 0, 0, 0, true},   // the replay's label
      {u"REPLAY", true, 180.5f, 0, 0.5f, 0.4f, 0xFFFFFF, 0, 0, 0, true},  // fading
      {u"Arsenal 2 - 1 Leeds", false, 10.25f, 30, 0.45f, 1, 0xFAC81E, 0, 0, 0, true},
      {u"Goal!", true, 20, 60, 1, 0.8f, 0x40E0FF, 0, 0, 0, true},       // at its own size
      {u"90+3'", true, -14.6f, 120, 0.7f, 1, 0xFFFFFF, 0, 0, 0, true},  // past the left edge
      {u"Extra time", false, 250, 225, 0.6f, 1, 0xFFFFFF, 0, 0, 0, true},  // past the right and bottom
      {u"Гол!", true, 100, -8, 0.5f, 1, 0xFF8080, 0, 0, 0, true},       // past the top
      {u"Half\ntime", false, 40, 150, 0.5f, 1, 0xFFFFFF, 0, 0, 0, true},
      {u"Penalty", false, 150, 100, 0.5f, 1, 0xFFFFFF, 1, 0, 0, true},
      {u"Penalty", false, 150, 100, 0.55f, 1, 0xFFFFFF, 2, 0, 0, false},
      {u"Offside", false, 150, 180, 0.5f, 1, 0xFFFFFF, 0, 15, 0, false},
      {u"Corner", false, 300, 300, 0.5f, 1, 0xFFFFFF, 0, 0, 640, true},
  };
  for (const Case& c : cases) {
    TBitmapFont& f = c.large ? *large : *medium;
    auto draw = [&] {
      if (c.virtualw > 0) SetVirtualResolution(c.virtualw, c.virtualw * 0.75f);
      SetColour(c.rgb >> 16, c.rgb >> 8 & 255, c.rgb & 255);
      SetAlpha(c.alpha);
      SetScale(c.scale, c.scale);
      SetRotation(c.angle);
      if (c.clip == 1) SetViewport(140, 90, 120, 60);
      if (c.clip == 2) SetViewport(140, 90, 40, 60);
      f.DrawText(c.text, c.x, c.y, 1);
    };
    EXPECT_EQ(SamePixels(draw, ToUtf8(c.text)), c.run) << ToUtf8(c.text);
  }
}

// Where glyphs' texels that are not clear meet, the later ones are kept in pictures of their own,
// blended in turn, up to three deep; deeper the pass stays glyph by glyph. A text that changes
// each frame (a clock) shows each state as its glyphs draw it.
TEST_F(MatchFontRuns, OverlappingGlyphsAndChangingTexts) {
  // A: a solid square; B: a square wider than its advance, clear on its left half; C: solid and
  // wider than its advance; D: as C, half clear; E: four advances wide.
  PixelBuffer b = Solid(8, 4, 0xFF00FF00);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) b->WritePixel(x, y, 0);
  TMemoryStream m;
  ASSERT_TRUE(WriteFmfRecord(m, 'A', u"FACE", Solid(4, 4, 0xFFFF0000), 0, 0, 4, 4, 4));
  ASSERT_TRUE(WriteFmfRecord(m, 'B', u"FACE", b, -4, 0, 8, 4, 4));
  ASSERT_TRUE(WriteFmfRecord(m, 'C', u"FACE", Solid(6, 4, 0xFF0000FF), 0, 0, 6, 4, 4));
  ASSERT_TRUE(WriteFmfRecord(m, 'D', u"FACE", Solid(6, 4, 0x80FFFFFF), 0, 0, 6, 4, 4));
  ASSERT_TRUE(WriteFmfRecord(m, 'E', u"FACE", Solid(14, 4, 0x90FFC000), 0, 0, 14, 4, 4));
  ASSERT_TRUE(WriteFmfRecord(m, ' ', u"FACE", Solid(4, 4, 0), 0, 0, 4, 4, 4));
  BitmapFont f = Load(m.Data(), FILTEREDIMAGE);
  struct Case {
    const char16_t* text;
    float scale, alpha;
    bool run;
  } cases[] = {
      {u"AA", 2.5f, 1, true},      // touching
      {u"AB", 1, 1, true},         // meeting where B is clear
      {u"CA", 2.5f, 1, true},      // A over C
      {u"CA", 2.5f, 0.5f, true},   // ... faded
      {u"CDD", 2.5f, 0.7f, true},  // translucent over solid over translucent
      {u"EEE", 1, 1, true},        // three deep
      {u"EEEE", 1, 1, false},      // four deep
  };
  for (const Case& c : cases)
    EXPECT_EQ(SamePixels([&] {
      SetScale(c.scale, c.scale);
      SetAlpha(c.alpha);
      f->DrawText(c.text, 20.5f, 20, 1);
    }, ToUtf8(c.text)), c.run) << ToUtf8(c.text) << " " << c.alpha;

  const char16_t* clock[] = {u"AA", u"AA", u"AB", u"AB", u"AB", u"AA", u"BA", u"BA"};
  std::vector<PixelBuffer> shown[2];
  for (int runs = 0; runs < 2; ++runs) {
    SetTextRuns(runs == 1);
    for (const char16_t* t : clock)
      shown[runs].push_back(Frame([&] {
        SetScale(1.5f, 1.5f);
        SetAlpha(0.6f);
        f->DrawText(t, 60, 60, 1);
      }));
  }
  for (size_t i = 0; i < std::size(clock); ++i) EXPECT_EQ(shown[0][i]->pixels, shown[1][i]->pixels) << i;
}

// A name over a running footballer lands between pixels, in one of a few layouts from frame to
// frame as its glyphs' corners truncate. Each layout drawn three frames in a row is kept as
// pictures, up to four of them, and the name drawn from them has its glyphs' pixels; a fifth is
// not made while the four are in use, and takes the place of the one drawn longest ago once that
// has not been drawn for half a second. Here five glyphs 5.2 pixels apart land in a layout of
// their own at each fifth of a pixel.
TEST_F(MatchFontRuns, ANameMovingBetweenPixelsKeepsUpToFourLayouts) {
  TMemoryStream m;
  ASSERT_TRUE(WriteFmfRecord(m, 'A', u"FACE", Solid(4, 4, 0xC0FF8040), 0, 0, 4, 4, 4));
  BitmapFont f = Load(m.Data(), FILTEREDIMAGE);
  const float places[] = {40.1f, 40.3f, 40.5f, 40.7f, 40.9f};
  auto at = [&](const char16_t* text, float x) {
    return [&f, text, x] {
      SetScale(1.3f, 1.3f);
      SetAlpha(0.8f);
      f->DrawText(text, x, 30, 1);
    };
  };
  struct Case {
    const char16_t* text;
    size_t layouts;
  } cases[] = {{u"AAAA", 4}, {u"AAAAA", 5}};
  // A text drawn once lets the runs of the renderer before this one go.
  Frame(at(u"A", 10));
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    const size_t before = GlyphRunTexels();
    std::vector<PixelBuffer> glyphs;
    SetTextRuns(false);
    for (size_t i = 0; i < c.layouts; ++i) glyphs.push_back(Frame(at(c.text, places[i])));
    SetTextRuns(true);
    for (size_t i = 0; i < c.layouts; ++i)
      for (int k = 0; k < 3; ++k) Frame(at(c.text, places[i]));
    // Round and round: every layout but a fifth from its pictures.
    for (int round = 0; round < 3; ++round)
      for (size_t i = 0; i < c.layouts; ++i) {
        const uint64_t drawn = GlyphRunsDrawn();
        const PixelBuffer shown = Frame(at(c.text, places[i]));
        EXPECT_TRUE(shown->pixels == glyphs[i]->pixels) << "place " << i;
        EXPECT_EQ(GlyphRunsDrawn() - drawn, i < 4 ? 1u : 0u) << "place " << i;
      }
    // Four layouts' pictures at most: each at most 27 x 5 texels.
    EXPECT_LE(GlyphRunTexels() - before, 4u * 27u * 5u);
    if (c.layouts == 5) {
      // Staying at the fifth place: its layout is made once the others are out of use.
      uint64_t drawn = 0;
      for (int k = 0; k < 40; ++k) {
        drawn = GlyphRunsDrawn();
        Frame(at(c.text, places[4]));
      }
      EXPECT_EQ(GlyphRunsDrawn() - drawn, 1u);
      EXPECT_TRUE(Frame(at(c.text, places[4]))->pixels == glyphs[4]->pixels);
      EXPECT_LE(GlyphRunTexels() - before, 4u * 27u * 5u);
    }
  }
}

// A name in the match font drifting over the pitch a twentieth of a pixel a frame, there and
// back, as the names over the footballers do in a replay: every frame has the pixels of its
// glyphs drawn one by one, and more than half of them are drawn from the kept layouts' pictures
// (a single kept layout served a fifth of them).
TEST_F(MatchFontRuns, ADriftingNameHasItsGlyphsPixelsInEveryFrame) {
  BitmapFont medium = LoadBitmapFont(GameFont("MatchFontM.fmf"));
  ASSERT_TRUE(medium);
  std::vector<float> xs;
  for (int k = 0; k < 60; ++k) xs.push_back(120.3f + 0.05f * float(k));
  for (int k = 59; k >= 0; --k) xs.push_back(120.3f + 0.05f * float(k));
  auto frame = [&](float x) {
    return Frame([&] {
      SetScale(0.45f, 0.45f);
      SetAlpha(0.75f);
      medium->DrawText(u"Tannling", x, 50.6f, 1);
    });
  };
  std::vector<PixelBuffer> glyphs;
  SetTextRuns(false);
  for (float x : xs) glyphs.push_back(frame(x));
  SetTextRuns(true);
  int fromruns = 0;
  for (size_t i = 0; i < xs.size(); ++i) {
    const uint64_t drawn = GlyphRunsDrawn();
    EXPECT_TRUE(frame(xs[i])->pixels == glyphs[i]->pixels) << "frame " << i;
    fromruns += GlyphRunsDrawn() - drawn == 3;
  }
  EXPECT_GT(fromruns, 60) << "of 120 frames";
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// The match fonts cost nothing until a match shows a text: the files are read at the first
// question, so fonts put in place after the start-up still load, and a missing one stays a
// font object that draws nothing.
TEST(MatchFont, MatchFontsAreReadWhenFirstUsed) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kv_matchfonts_" + std::to_string(ProcessId()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "EngineMedia" / "Fonts");
  datapath = FromUtf8(dir.string() + "/");
  LoadMatchFonts();
  datapath.clear();
  ASSERT_TRUE(matchfonts.bmfntMatchM && matchfonts.bmfntMatchL);
  const std::filesystem::path built = std::filesystem::path(KV_BINARY_DIR) / "game" / "EngineMedia" / "Fonts";
  std::filesystem::copy_file(built / "MatchFontM.fmf", dir / "EngineMedia" / "Fonts" / "MatchFontM.fmf");
  EXPECT_GT(matchfonts.bmfntMatchM->GetTxtWidth(u"Goal"), 0);
  EXPECT_EQ(matchfonts.bmfntMatchM->FontLoaded(), 1);
  // Never there: asked once, it stays unloaded and later questions do not read again.
  EXPECT_EQ(matchfonts.bmfntMatchL->FontLoaded(), 0);
  std::filesystem::copy_file(built / "MatchFontL.fmf", dir / "EngineMedia" / "Fonts" / "MatchFontL.fmf");
  EXPECT_EQ(matchfonts.bmfntMatchL->GetTxtWidth(u"Goal"), 0);
  EXPECT_EQ(matchfonts.bmfntMatchL->FontLoaded(), 0);
  matchfonts.bmfntMatchM.reset();
  matchfonts.bmfntMatchL.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kv
