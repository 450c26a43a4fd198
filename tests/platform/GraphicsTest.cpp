// The drawing layer on the offscreen window: a scene of every kind of drawing, captured and
// written as a PNG (build folder, screenshots/), with the pixels we can predict checked.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "BusyPicture.h"

#include <SDL.h>

#include <filesystem>
#include <functional>

#if defined(__linux__)
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

#include "platform/Assets.h"
#include "platform/FileSystem.h"
#include "platform/Graphics.h"
#include "platform/Memory.h"
#include "platform/GraphicsBackend.h"
#include "platform/ImageMemory.h"
#include "platform/Overlap.h"
#include "platform/System.h"
#include "platform/Window.h"

namespace kv {
namespace {

const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

Image Solid(int w, int h, uint32_t argb) {
  PixelBuffer pm = CreatePixmap(w, h, PF_RGBA8888);
  pm->ClearPixels(argb);
  return MakeImage(pm, 0);
}

// Pixels of noise, seed moving on with each: opaque, or with clear and opaque columns among
// translucent ones.
PixelBuffer NoisyPixels(uint32_t& seed, int w, int h, bool opaque) {
  PixelBuffer pm = CreatePixmap(w, h, PF_RGBA8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const uint32_t a = opaque || x % 5 == 0 ? 255u : x % 7 == 0 ? 0u : seed >> 24;
      pm->WritePixel(x, y, a << 24 | (seed >> 4 & 0xFFFFFFu));
    }
  return pm;
}

// An opaque picture of 320 x 240 pixels of noise, the same for the same seed.
Image OpaqueNoise(uint32_t seed) {
  PixelBuffer pm = CreatePixmap(320, 240, PF_RGBA8888);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      seed = seed * 1664525u + 1013904223u;
      pm->WritePixel(x, y, 0xFF000000u | seed >> 8);
    }
  return MakeImage(pm, 0);
}

struct Rgb {
  int r, g, b;
};
Rgb At(const PixelBuffer& p, int x, int y) {
  uint32_t c = p->ReadPixel(x, y);
  return {(int)(c >> 16 & 255), (int)(c >> 8 & 255), (int)(c & 255)};
}

#define EXPECT_RGB(p, x, y, R, G, B, tol)                          \
  do {                                                             \
    Rgb c_ = At(p, x, y);                                          \
    EXPECT_NEAR(c_.r, R, tol) << "red at " << x << "," << y;       \
    EXPECT_NEAR(c_.g, G, tol) << "green at " << x << "," << y;     \
    EXPECT_NEAR(c_.b, B, tol) << "blue at " << x << "," << y;      \
  } while (0)

void SaveShot(const PixelBuffer& p, const char* name) {
  std::filesystem::path dir = test::OutputDir() / "screenshots";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(SavePixmapPNG(p, FromUtf8((dir / name).string())));
}

class Graphics : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(OpenWindow(S("Kickvale 5"), 320, 240, false));
    ASSERT_TRUE(OpenRenderer(GetSDLWindow(), false));
    ResetDrawState();
  }
  void TearDown() override {
    ResetDrawState();
    SetVirtualResolution(0, 0);
    CloseRenderer();
    CloseWindow();
  }
};

TEST_F(Graphics, HeadlessRunsUseTheSoftwareRenderer) {
  EXPECT_STREQ(RendererName(), "software");
  EXPECT_EQ(GraphicsWidth(), 320);
  EXPECT_EQ(GraphicsHeight(), 240);
}

// The renderer asked for: the setting is honoured, and no OpenGL is asked for without it.
TEST(GraphicsRendererChoice, TheSettingAndTheDriversOfferedDecide) {
  const std::vector<std::string> x11{"opengl", "opengles2", "software"};
  const std::vector<std::string> windows{"direct3d", "direct3d11", "direct3d12", "opengl", "opengles2", "software"};
  const std::vector<std::string> glonly{"opengl", "opengles2"};
  const std::vector<std::string> noopengl{"opengles2", "software"};
  struct Case {
    const std::vector<std::string>* drivers;
    bool opengl, headless;
    const char* driver;
  } cases[] = {
      {&x11, true, false, "opengl"},         {&x11, false, false, "software"},
      {&windows, true, false, "opengl"},     {&windows, false, false, "direct3d"},
      {&glonly, false, false, ""},           {&noopengl, true, false, ""},
      {&x11, true, true, "software"},        {&windows, false, true, "software"},
  };
  for (const Case& c : cases) {
    const TRendererPlan plan = PlanRenderer(*c.drivers, c.opengl, c.headless);
    EXPECT_EQ(plan.driver, c.driver) << "opengl " << c.opengl << " headless " << c.headless << " of "
                                     << c.drivers->size() << " drivers";
    EXPECT_FALSE(plan.reason.empty());
    if (!c.headless && !c.opengl && !plan.driver.empty()) {
      EXPECT_FALSE(DrawsThroughOpenGl(plan.driver));
    }
  }
  EXPECT_TRUE(DrawsThroughOpenGl("opengles2"));
  EXPECT_FALSE(DrawsThroughOpenGl("software"));
  // Without a graphics device opengl=1 is answered as opengl=0, and the reason says why.
  for (const auto* drivers : {&x11, &windows, &glonly}) {
    const TRendererPlan plan = PlanRenderer(*drivers, true, false, false);
    EXPECT_EQ(plan.driver, PlanRenderer(*drivers, false, false).driver);
    EXPECT_NE(plan.reason.find("no graphics device"), std::string::npos) << plan.reason;
  }
}

TEST(GraphicsRendererChoice, RasterisersOnTheProcessorAreKnown) {
  for (const char* soft : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer",
                           "Mesa OffScreen swrast", "GDI Generic", "SWR (LLVM 12.0.0, 256 bits)"})
    EXPECT_TRUE(IsSoftwareRasteriser(soft)) << soft;
  for (const char* gpu : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)",
                          "NVIDIA GeForce GTX 1060/PCIe/SSE2", "virgl", ""})
    EXPECT_FALSE(IsSoftwareRasteriser(gpu)) << gpu;
}

TEST_F(Graphics, SceneOfEveryKindOfDrawing) {
  RasterFont font = LoadRasterFont(S(kFontPath), 22, 4);
  ASSERT_TRUE(font);
  SetClsColour(20, 40, 60);
  Cls();

  // Opaque rectangle.
  SetColour(255, 0, 0);
  DrawRect(10, 10, 40, 30);
  // White at alpha 0.5 over blue.
  SetColour(0, 0, 255);
  DrawRect(60, 10, 40, 30);
  SetColour(255, 255, 255);
  SetAlpha(0.5f);
  DrawRect(70, 20, 20, 10);
  // An image of half-alpha texels over the same blue.
  SetAlpha(1);
  DrawImage(Solid(10, 10, 0x80FFFF00), 62, 12);
  // Additive image: red 100 onto green 100.
  SetColour(0, 100, 0);
  DrawRect(110, 10, 40, 30);
  SetColour(255, 255, 255);
  SetBlend(LIGHTBLEND);
  DrawImage(Solid(10, 10, 0xFF640000), 120, 20);
  // Multiply: a white image tinted (128, 255, 255) onto (200, 100, 50).
  SetBlend(ALPHABLEND);
  SetColour(200, 100, 50);
  DrawRect(160, 10, 40, 30);
  SetBlend(SHADEBLEND);
  SetColour(128, 255, 255);
  DrawImage(Solid(10, 10, 0xFFFFFFFF), 170, 20);
  SetBlend(ALPHABLEND);
  SetColour(255, 255, 255);
  // A 20 x 6 bar turned a quarter clockwise about its top-left handle.
  SetRotation(90);
  DrawImage(Solid(20, 6, 0xFFFFFF00), 230, 20);
  SetRotation(0);
  // A 4 x 4 image scaled 5 times.
  SetScale(5, 5);
  DrawImage(Solid(4, 4, 0xFFFF00FF), 260, 10);
  SetScale(1, 1);
  // Mirrored by a negative scale: left half red, right half green, drawn leftwards of x.
  {
    PixelBuffer pm = CreatePixmap(10, 4, PF_RGBA8888);
    pm->ClearPixels(0xFF00FF00);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x) pm->WritePixel(x, y, 0xFFFF0000);
    SetScale(-1, 1);
    DrawImage(MakeImage(pm, 0), 310, 10);
    SetScale(1, 1);
  }
  // A line and a rectangle turned like an image.
  SetColour(255, 255, 0);
  DrawLine(10, 60, 150, 60);
  SetColour(0, 255, 255);
  SetRotation(90);
  DrawRect(40, 70, 40, 10);
  SetRotation(0);
  // Blend mode 1 cuts at alpha 128: texels of alpha 100 vanish, alpha 200 turns solid.
  {
    PixelBuffer pm = CreatePixmap(2, 1, PF_RGBA8888);
    pm->WritePixel(0, 0, 0x64FFFFFF);
    pm->WritePixel(1, 0, 0xC8FFFFFF);
    SetColour(255, 255, 255);
    SetBlend(MASKBLEND);
    SetScale(10, 10);
    DrawImage(MakeImage(pm, 0), 60, 70);
    SetAlpha(0.4f);  // below one half even solid texels fail the cut
    DrawImage(Solid(4, 4, 0xFFFF0000), 60, 70);
    SetAlpha(1);
    // Blend mode 2 ignores alpha altogether.
    SetBlend(SOLIDBLEND);
    SetScale(5, 5);
    DrawImage(Solid(4, 4, 0x0000FF00), 90, 70);
    SetScale(1, 1);
    SetBlend(ALPHABLEND);
  }
  // Viewport clipping.
  SetViewport(120, 70, 20, 20);
  SetColour(255, 128, 0);
  DrawRect(110, 60, 60, 60);
  SetViewport(0, 0, 320, 240);
  // Origin.
  SetOrigin(5, 5);
  SetColour(128, 128, 255);
  DrawRect(0, 200, 10, 10);
  SetOrigin(0, 0);
  // Text, level and turned.
  SetImageFont(font);
  SetColour(255, 255, 255);
  DrawText(S("Kickvale 5"), 10, 150);
  SetRotation(90);
  SetColour(255, 200, 0);
  DrawText(S("turned"), 300, 100);
  SetRotation(0);

  PixelBuffer shot = GrabPixmap(0, 0, 320, 240);
  ASSERT_TRUE(shot);
  SaveShot(shot, "scene.png");

  EXPECT_RGB(shot, 0, 0, 20, 40, 60, 0);
  EXPECT_RGB(shot, 319, 239, 20, 40, 60, 0);
  EXPECT_RGB(shot, 20, 20, 255, 0, 0, 0);
  EXPECT_RGB(shot, 75, 25, 128, 128, 255, 2);    // alpha rectangle
  EXPECT_RGB(shot, 64, 14, 128, 128, 127, 2);    // half-alpha image
  EXPECT_RGB(shot, 125, 25, 100, 100, 0, 1);     // additive
  EXPECT_RGB(shot, 175, 25, 100, 100, 50, 1);    // multiply
  EXPECT_RGB(shot, 227, 30, 255, 255, 0, 0);     // turned bar
  EXPECT_RGB(shot, 240, 22, 20, 40, 60, 0);      // where it lay unturned
  EXPECT_RGB(shot, 277, 27, 255, 0, 255, 0);     // scaled
  EXPECT_RGB(shot, 281, 27, 20, 40, 60, 0);
  EXPECT_RGB(shot, 302, 11, 0, 255, 0, 0);       // mirrored: green now on the left
  EXPECT_RGB(shot, 308, 11, 255, 0, 0, 0);
  EXPECT_RGB(shot, 311, 11, 20, 40, 60, 0);
  EXPECT_RGB(shot, 80, 60, 255, 255, 0, 0);      // line
  EXPECT_RGB(shot, 35, 100, 0, 255, 255, 0);     // turned rectangle
  EXPECT_RGB(shot, 45, 75, 20, 40, 60, 0);
  EXPECT_RGB(shot, 65, 75, 20, 40, 60, 0);       // mask: alpha 100 gone
  EXPECT_RGB(shot, 75, 75, 255, 255, 255, 0);    // mask: alpha 200 solid
  EXPECT_RGB(shot, 95, 75, 0, 255, 0, 0);        // solid blend
  EXPECT_RGB(shot, 130, 80, 255, 128, 0, 0);     // inside the viewport
  EXPECT_RGB(shot, 115, 80, 20, 40, 60, 0);      // clipped
  EXPECT_RGB(shot, 145, 80, 20, 40, 60, 0);
  EXPECT_RGB(shot, 10, 210, 128, 128, 255, 0);   // origin moved the rectangle
  EXPECT_RGB(shot, 3, 203, 20, 40, 60, 0);

  // The text lies within its measured box, and turned text runs down from its point.
  int tw = TextWidth(S("Kickvale 5")), th = TextHeight(S("Kickvale 5"));
  EXPECT_EQ(th, 26);
  int inside = 0, below = 0, turned = 0;
  for (int y = 140; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      Rgb c = At(shot, x, y);
      bool lit = c.r > 200 && c.g > 200 && c.b > 200;
      if (!lit) continue;
      if (x >= 10 && x < 10 + tw && y >= 150 && y < 150 + th) ++inside;
      else ++below;
    }
  for (int y = 100; y < 100 + TextWidth(S("turned")); ++y)
    for (int x = 300 - th; x < 300; ++x)
      if (At(shot, x, y).r > 200 && At(shot, x, y).b < 100) ++turned;
  EXPECT_GT(inside, 100);
  EXPECT_EQ(below, 0);
  EXPECT_GT(turned, 50);
  Flip(0);
}

TEST_F(Graphics, VirtualResolutionScalesIntoTheWindow) {
  SetVirtualResolution(640, 480);
  EXPECT_EQ(VirtualResolutionWidth(), 640);
  SetClsColour(0, 0, 0);
  Cls();
  SetColour(0, 255, 0);
  DrawRect(400, 300, 40, 40);
  SetViewport(0, 0, 100, 100);
  DrawRect(150, 150, 40, 40);  // outside the viewport
  PixelBuffer shot = GrabPixmap(0, 0, 640, 480);
  ASSERT_EQ(shot->width, 640);
  SetVirtualResolution(0, 0);
  PixelBuffer raw = GrabPixmap(0, 0, 320, 240);
  SaveShot(raw, "virtual.png");
  EXPECT_RGB(raw, 210, 160, 0, 255, 0, 0);
  EXPECT_RGB(raw, 199, 149, 0, 0, 0, 0);
  EXPECT_RGB(raw, 221, 171, 0, 0, 0, 0);
  EXPECT_RGB(raw, 85, 85, 0, 0, 0, 0);
  EXPECT_RGB(shot, 420, 320, 0, 255, 0, 0);
}

TEST_F(Graphics, CaptureIntoAnImage) {
  SetClsColour(0, 0, 0);
  Cls();
  SetColour(10, 20, 30);
  DrawRect(100, 100, 20, 20);
  // A patch of the mask colour, which a masked capture cuts out.
  SetColour(8, 132, 107);
  DrawRect(95, 95, 8, 8);
  Image grab = GrabImage(90, 90, 40, 40, 0);
  ASSERT_TRUE(grab);
  EXPECT_EQ(ImageWidth(grab), 40);
  EXPECT_EQ(LockImage(grab)->ReadPixel(15, 15), 0xFF0A141Eu);
  EXPECT_EQ(LockImage(grab)->ReadPixel(0, 0), 0xFF000000u);
  // Drawn back elsewhere in white, it shows the same.
  SetColour(255, 255, 255);
  DrawImage(grab, 200, 100);
  EXPECT_EQ(GrabPixmap(215, 115, 1, 1)->ReadPixel(0, 0), 0xFF0A141Eu);
  // Beyond the window reads black.
  PixelBuffer edge = GrabPixmap(310, 230, 20, 20);
  EXPECT_EQ(edge->width, 20);
  EXPECT_EQ(edge->ReadPixel(15, 15), 0xFF000000u);

  // Every way of capturing: the picture is the screen's colours, opaque, except the mask
  // colour where the picture is masked.
  struct Case {
    const char* name;
    int flags;
    float virtualwidth;  // 0: the window's own
    int x, y, w, h;
    bool masked;
  };
  const Case cases[] = {
      {"plain", 0, 0, 90, 90, 40, 40, false},
      {"filtered", FILTEREDIMAGE, 0, 90, 90, 40, 40, false},
      {"masked", MASKEDIMAGE, 0, 90, 90, 40, 40, true},
      {"masked and filtered, as by default", AUTOIMAGEFLAGS, 0, 90, 90, 40, 40, true},
      {"over the window's corner", 0, 0, 300, 220, 40, 40, false},
      {"over the window's corner, masked", MASKEDIMAGE, 0, 300, 220, 40, 40, true},
      {"wholly off the window", 0, 0, 400, 300, 9, 7, false},
      {"the whole window", 0, 0, 0, 0, 320, 240, false},
      {"at a larger virtual resolution", 0, 640, 180, 180, 81, 80, false},
      {"at a smaller virtual resolution", FILTEREDIMAGE, 160, 45, 45, 21, 20, false},
      {"at a virtual resolution, masked", MASKEDIMAGE, 640, 180, 180, 80, 80, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.virtualwidth > 0) SetVirtualResolution(c.virtualwidth, c.virtualwidth * 0.75f);
    const Image img = GrabImage(c.x, c.y, c.w, c.h, c.flags);
    const PixelBuffer screen = GrabPixmap(c.x, c.y, c.w, c.h);
    SetVirtualResolution(0, 0);
    ASSERT_TRUE(img && screen);
    ASSERT_EQ(ImageWidth(img), c.w);
    ASSERT_EQ(ImageHeight(img), c.h);
    const PixelBuffer pixels = LockImage(img);
    int wrong = 0, cut = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        const uint32_t rgb = screen->ReadPixel(x, y) & 0xFFFFFFu;
        const bool gone = c.masked && rgb == 0x08846Bu;
        cut += gone;
        wrong += pixels->ReadPixel(x, y) != (gone ? rgb : 0xFF000000u | rgb);
      }
    EXPECT_EQ(wrong, 0);
    if (c.masked && c.x == 90) {
      EXPECT_GT(cut, 0);
    }
  }
}

// An opaque capture (the ground's kept pieces) holds its pixels in its texture only, in the
// window's order, and draws back as the screen's pixels, as GrabImage's picture of them does:
// made straight from the window's rows (in the window's own pixel format, so that it is copied
// back as rows of bytes), or through GrabImage at a virtual resolution (A R G B).
TEST_F(Graphics, AnOpaqueCaptureDrawsBackAsTheScreen) {
  const Image back = OpaqueNoise(99);
  struct Case {
    const char* name;
    float virtualwidth;  // 0: the window's own
    int x, y, w, h;
  };
  const Case cases[] = {
      {"from the window's rows", 0, 37, 21, 101, 93},
      {"the whole window", 0, 0, 0, 320, 240},
      {"at a virtual resolution", 640, 100, 60, 90, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetLastFrame();
    ResetDrawState();
    SetBlend(SOLIDBLEND);
    DrawImage(back, 0, 0);
    if (c.virtualwidth > 0) SetVirtualResolution(c.virtualwidth, c.virtualwidth * 0.75f);
    const Image opaque = GrabOpaqueImage(c.x, c.y, c.w, c.h), plain = GrabImage(c.x, c.y, c.w, c.h, SCREENORDERIMAGE);
    ASSERT_TRUE(opaque && plain);
    EXPECT_EQ(ImageWidth(opaque), c.w);
    EXPECT_FALSE(opaque->frames[0].pixmap);
    EXPECT_TRUE(opaque->frames[0].mask.empty());
    Uint32 format = 0;
    ASSERT_TRUE(opaque->frames[0].texture);
    SDL_QueryTexture(opaque->frames[0].texture, &format, nullptr, nullptr, nullptr);
    EXPECT_EQ(format, c.virtualwidth > 0 ? (Uint32)SDL_PIXELFORMAT_ARGB8888 : SDL_GetWindowSurface(GetSDLWindow())->format->format);
    // Each drawn back over the other's place, solid and blended.
    PixelBuffer shots[2];
    for (int which = 0; which < 2; ++which) {
      Cls();
      SetBlend(which ? ALPHABLEND : SOLIDBLEND);
      DrawImage(which ? opaque : plain, 3, 2);
      DrawImage(which ? plain : opaque, 3, 2 + c.h / 2);
      shots[which] = GrabPixmap(0, 0, 320, 240);
    }
    SetVirtualResolution(0, 0);
    EXPECT_EQ(shots[0]->pixels, shots[1]->pixels);
  }
}

TEST_F(Graphics, WideLinesAreStripsAcrossTheLine) {
  SetClsColour(0, 0, 0);
  Cls();
  SetColour(255, 255, 255);
  SetLineWidth(4);
  DrawLine(10, 100, 100, 100);
  DrawLine(150, 10, 150, 100);
  SetLineWidth(1);
  PixelBuffer s = GrabPixmap(0, 0, 320, 240);
  EXPECT_EQ(s->ReadPixel(50, 98), 0xFFFFFFFFu);
  EXPECT_EQ(s->ReadPixel(50, 101), 0xFFFFFFFFu);
  EXPECT_EQ(s->ReadPixel(50, 103), 0xFF000000u);
  EXPECT_EQ(s->ReadPixel(148, 50), 0xFFFFFFFFu);
  EXPECT_EQ(s->ReadPixel(153, 50), 0xFF000000u);
}

TEST_F(Graphics, ImageRectStretchesAboutTheScaledHandle) {
  SetClsColour(0, 0, 0);
  Cls();
  Image img = Solid(2, 2, 0xFF0000FF);
  DrawImageRect(img, 10, 10, 40, 20);
  SetImageHandle(img, 1, 1);  // the centre; stretched, it sits 20 x 10 from the point
  DrawImageRect(img, 200, 100, 40, 20);
  PixelBuffer s = GrabPixmap(0, 0, 320, 240);
  EXPECT_EQ(s->ReadPixel(10, 10), 0xFF0000FFu);
  EXPECT_EQ(s->ReadPixel(49, 29), 0xFF0000FFu);
  EXPECT_EQ(s->ReadPixel(50, 29), 0xFF000000u);
  EXPECT_EQ(s->ReadPixel(49, 30), 0xFF000000u);
  EXPECT_EQ(s->ReadPixel(180, 90), 0xFF0000FFu);
  EXPECT_EQ(s->ReadPixel(219, 109), 0xFF0000FFu);
  EXPECT_EQ(s->ReadPixel(179, 90), 0xFF000000u);
  EXPECT_EQ(s->ReadPixel(220, 109), 0xFF000000u);
}

TEST_F(Graphics, ImagesSurviveANewRenderer) {
  Image img = Solid(4, 4, 0xFF336699);
  Cls();
  DrawImage(img, 0, 0);
  ASSERT_TRUE(OpenRenderer(GetSDLWindow(), false));
  SetClsColour(0, 0, 0);
  Cls();
  DrawImage(img, 10, 10);
  EXPECT_EQ(GrabPixmap(11, 11, 1, 1)->ReadPixel(0, 0), 0xFF336699u);
  // Changed pixels reach the texture.
  LockImage(img)->ClearPixels(0xFFFF0000);
  UnlockImage(img);
  DrawImage(img, 10, 10);
  EXPECT_EQ(GrabPixmap(11, 11, 1, 1)->ReadPixel(0, 0), 0xFFFF0000u);
  // An empty reference and a missing frame draw nothing.
  DrawImage(nullptr, 0, 0);
  DrawImage(img, 20, 20, 1);
  DrawImage(img, 20, 20, -1);
  EXPECT_EQ(GrabPixmap(21, 21, 1, 1)->ReadPixel(0, 0), 0xFF000000u);
}

TEST_F(Graphics, APictureLoadedWhenDrawnKeepsItsPixelsInItsTextureOnly) {
  const std::filesystem::path file = test::OutputDir() / "when_drawn.png";
  PixelBuffer pm = CreatePixmap(4, 4, PF_RGBA8888);
  pm->ClearPixels(0xFF336699);
  ASSERT_TRUE(SavePixmapPNG(pm, FromUtf8(file.string())));
  Image img = LoadImageWhenDrawn(FromUtf8(file.string()), 0);
  Image other = LoadImageWhenDrawn(FromUtf8(file.string()), 0);
  ASSERT_TRUE(img && other);
  // Its mask is made when the overlap test asks, drawn or not.
  EXPECT_EQ(ImagesOverlap(other, 0, 0, 0, 0, 1, 1, Solid(2, 2, 0xFFFFFFFF), 3, 3, 0, 0, 1, 1), 1);
  SetClsColour(0, 0, 0);
  Cls();
  DrawImage(img, 10, 10);
  EXPECT_EQ(GrabPixmap(11, 11, 1, 1)->ReadPixel(0, 0), 0xFF336699u);
  EXPECT_FALSE(img->frames[0].pixmap) << "the texture holds the pixels: the frame lets its copy go";
  EXPECT_EQ(ImagesOverlap(img, 0, 0, 0, 0, 1, 1, Solid(2, 2, 0xFFFFFFFF), 3, 3, 0, 0, 1, 1), 1);
  // A new renderer's texture is made from the file again.
  ASSERT_TRUE(OpenRenderer(GetSDLWindow(), false));
  SetClsColour(0, 0, 0);
  Cls();
  DrawImage(img, 20, 20);
  EXPECT_EQ(GrabPixmap(21, 21, 1, 1)->ReadPixel(0, 0), 0xFF336699u);
  // Pixels changed through the lock are the frame's own, and reach a new renderer as changed.
  LockImage(img)->ClearPixels(0xFFFF0000);
  UnlockImage(img);
  DrawImage(img, 20, 20);
  ASSERT_TRUE(OpenRenderer(GetSDLWindow(), false));
  Cls();
  DrawImage(img, 20, 20);
  EXPECT_EQ(GrabPixmap(21, 21, 1, 1)->ReadPixel(0, 0), 0xFFFF0000u);
}

TEST(GraphicsWindow, ClosingOrReplacingTheWindowFreesTheRenderer) {
  ResetDrawState();  // the pen is not the renderer's: an earlier test may have left it tinted
  ASSERT_TRUE(OpenWindow(S("Kickvale 5"), 200, 100, false));
  // Hidden until its renderer is made (an OpenGL one would make the window again): a close
  // click on the window that goes would be lost.
  EXPECT_TRUE(SDL_GetWindowFlags(GetSDLWindow()) & SDL_WINDOW_HIDDEN);
  ASSERT_TRUE(OpenRenderer(GetSDLWindow(), false));
  EXPECT_TRUE(SDL_GetWindowFlags(GetSDLWindow()) & SDL_WINDOW_SHOWN);
  Image img = Solid(2, 2, 0xFF00FF00);
  DrawImage(img, 0, 0);
  ASSERT_TRUE(OpenWindow(S("Kickvale 5"), 300, 200, false));  // replaces the window
  EXPECT_FALSE(RendererIsOpen());
  ASSERT_TRUE(OpenRenderer(GetSDLWindow(), false));
  EXPECT_EQ(GraphicsWidth(), 300);
  DrawImage(img, 5, 5);  // the texture is made again for the new renderer
  EXPECT_EQ(GrabPixmap(5, 5, 1, 1)->ReadPixel(0, 0), 0xFF00FF00u);
  CloseWindow();
  EXPECT_FALSE(RendererIsOpen());
  DrawImage(img, 5, 5);  // harmless without a renderer
  img.reset();
}

// The software window asks for its size once a frame; a window resized in the middle of one
// (a display mode changed from the options) answers with its new size at once, and draws there.
TEST(GraphicsWindow, AWindowResizedMidFrameHasItsNewSizeAtOnce) {
  ResetDrawState();
  ASSERT_TRUE(OpenWindow(S("Kickvale 5"), 200, 100, false));
  ASSERT_TRUE(OpenRenderer(GetSDLWindow(), false));
  const Image img = Solid(2, 2, 0xFF00FF00);
  DrawImage(img, 0, 0);
  Flip(0);
  DrawImage(img, 0, 0);
  EXPECT_EQ(GraphicsWidth(), 200);
  SDL_SetWindowSize(GetSDLWindow(), 320, 240);
  EXPECT_EQ(GraphicsWidth(), 320);
  EXPECT_EQ(GraphicsHeight(), 240);
  DrawImage(img, 300, 220);
  EXPECT_EQ(GrabPixmap(300, 220, 1, 1)->ReadPixel(0, 0), 0xFF00FF00u);
  Flip(0);
  EXPECT_EQ(GraphicsWidth(), 320);
  CloseWindow();
}

TEST(GraphicsNull, StateAndMeasuringWithoutPixels) {
  OpenNullRenderer(800, 600);
  EXPECT_FALSE(RendererIsOpen());
  EXPECT_STREQ(RendererName(), "null");
  EXPECT_EQ(GraphicsWidth(), 800);
  SetBlend(9);
  EXPECT_EQ(GetBlend(), ALPHABLEND);
  SetRotation(30);
  EXPECT_EQ(GetRotation(), 30);
  DrawRect(0, 0, 10, 10);
  DrawImage(Solid(2, 2, 0xFFFFFFFF), 0, 0);
  PixelBuffer p = GrabPixmap(0, 0, 4, 4);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->ReadPixel(1, 1), 0xFF000000u);
  RasterFont f = LoadRasterFont(S(kFontPath), 14, 4);
  SetImageFont(f);
  EXPECT_EQ(TextWidth(S("g")), 9);
  SetImageFont(nullptr);
  EXPECT_EQ(TextWidth(S("g")), 0);
  ResetDrawState();
  CloseRenderer();
}

// Every field of the pen changed, then one reset: the pen is a fresh one again.
TEST(GraphicsState, ResetDrawStateRestoresEveryStartValue) {
  OpenNullRenderer(320, 240);
  SetColour(1, 2, 3);
  SetAlpha(0.5f);
  SetBlend(SHADEBLEND);
  SetRotation(45);
  SetScale(2, 3);
  SetOrigin(4, 5);
  SetViewport(1, 2, 30, 40);
  SetClsColour(9, 8, 7);
  SetLineWidth(3);
  SetImageFont(LoadRasterFont(S(kFontPath), 10, 4));
  TDrawState changed = DrawState();
  const TDrawState fresh;
  // Field by field, so that a field the setters miss (or a new one) shows here.
  EXPECT_NE(changed.r, fresh.r);
  EXPECT_NE(changed.alpha, fresh.alpha);
  EXPECT_NE(changed.blend, fresh.blend);
  EXPECT_NE(changed.sn, fresh.sn);
  EXPECT_NE(changed.sy, fresh.sy);
  EXPECT_NE(changed.oy, fresh.oy);
  EXPECT_NE(changed.vph, fresh.vph);
  EXPECT_NE(changed.clsb, fresh.clsb);
  EXPECT_NE(changed.linewidth, fresh.linewidth);
  EXPECT_NE(changed.font, fresh.font);
  ResetDrawState();
  EXPECT_TRUE(DrawState() == fresh);
  CloseRenderer();
}

// The virtual resolution belongs to the back end it was set on: closing drops it, and the next
// renderer follows its own output size again.
TEST(GraphicsState, ClosingTheRendererDropsItsVirtualResolution) {
  OpenNullRenderer(320, 240);
  SetVirtualResolution(800, 600);
  EXPECT_EQ(VirtualResolutionWidth(), 800);
  CloseRenderer();
  EXPECT_EQ(VirtualResolutionWidth(), 0);
  OpenNullRenderer(320, 240);
  EXPECT_EQ(VirtualResolutionWidth(), 320);
  SetVirtualResolution(640, 480);
  CloseRenderer();
  ASSERT_TRUE(OpenWindow(S("Kickvale 5"), 200, 100, false));
  ASSERT_TRUE(OpenRenderer(GetSDLWindow(), false));
  EXPECT_EQ(VirtualResolutionWidth(), 200);
  EXPECT_EQ(VirtualResolutionHeight(), 100);
  SetVirtualResolution(400, 200);
  ASSERT_TRUE(OpenRenderer(GetSDLWindow(), false));  // a new renderer for the same window
  EXPECT_EQ(VirtualResolutionWidth(), 200);
  CloseRenderer();
  CloseWindow();
}

TEST(Fonts, PixelHeightsGiveTheKnownMetrics) {
  struct Case { int size, advance, height; } cases[] = {{10, 6, 12}, {14, 9, 16}, {22, 14, 26}, {32, 20, 37}};
  for (const Case& c : cases) {
    RasterFont f = LoadRasterFont(S(kFontPath), c.size, 4);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->size, c.size);
    EXPECT_EQ(f->TextWidth(S("g")), c.advance) << c.size;
    EXPECT_EQ(f->TextHeight(), c.height) << c.size;
    EXPECT_EQ(f->TextWidth(S("gg")), 2 * c.advance);
  }
  RasterFont f = LoadRasterFont(S(kFontPath), 22, 4);
  EXPECT_EQ(f->TextWidth(S("")), 0);
  EXPECT_GT(f->TextWidth(S("\u00e9")), 0);
  EXPECT_GT(f->TextWidth(u"\U0001F600"), -1);  // a pair of surrogates is one code point
  EXPECT_TRUE(f->Glyph('g').image);
  EXPECT_FALSE(f->Glyph(' ').image);
  EXPECT_FALSE(LoadRasterFont(std::vector<uint8_t>{1, 2, 3}, 10, 4));
  EXPECT_FALSE(LoadRasterFont(S(kFontPath), 0, 4));
  EXPECT_FALSE(LoadRasterFont(S("/no/such/font.ttf"), 10, 4));
}

// A font compiled into the program (a lasting asset) is read where it lies, without a copy; bytes
// registered by anyone else may go, so the face reads a copy of its own and outlives them.
TEST(Fonts, OnlyAFontCompiledInIsReadWhereItLies) {
  const std::string bytes = test::ReadBytes(kFontPath);
  ASSERT_FALSE(bytes.empty());
  for (bool lasting : {false, true}) {
    SCOPED_TRACE(lasting ? "lasting" : "lent");
    std::vector<uint8_t> held(bytes.begin(), bytes.end());
    RegisterAsset(S("Inc/Face.ttf"), held.data(), held.size(), lasting);
    InstallFileSystem();
    const int64_t before = HeapBytesInUse();
    RasterFont f = LoadRasterFont(S("incbin::Inc/Face.ttf"), 22, 4);
    const int64_t grown = HeapBytesInUse() - before;
    ASSERT_TRUE(f);
    if (before > 0) {
      if (lasting) {
        EXPECT_LT(grown, static_cast<int64_t>(bytes.size() / 2)) << "no copy of the file";
      } else {
        EXPECT_GE(grown, static_cast<int64_t>(bytes.size()));
      }
    }
    if (!lasting) {
      const int width = LoadRasterFont(S(kFontPath), 22, 4)->TextWidth(S("Wq"));
      std::fill(held.begin(), held.end(), uint8_t(0));
      EXPECT_EQ(f->TextWidth(S("Wq")), width) << "glyphs read after the lent bytes went";
    }
    UnregisterAllAssets();
  }
}

// The sizes of one font file read one copy of its bytes while any is open; a file replaced
// under the same name opens from its new bytes, and the faces already open keep theirs.
TEST(Fonts, AFileReplacedUnderItsNameOpensAfresh) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kv_fonts_" + std::to_string(ProcessId()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "Face.ttf";
  std::filesystem::copy_file(kFontPath, file, std::filesystem::copy_options::overwrite_existing);
  const String path = FromUtf8(file.string());
  RasterFont wide = LoadRasterFont(path, 22, 4), wide14 = LoadRasterFont(path, 14, 4);
  ASSERT_TRUE(wide && wide14);
  const int widewidth = wide->TextWidth(S("mmmm"));
  std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf", file,
                             std::filesystem::copy_options::overwrite_existing);
  RasterFont narrow = LoadRasterFont(path, 22, 4);
  ASSERT_TRUE(narrow);
  EXPECT_LT(narrow->TextWidth(S("mmmm")), widewidth);
  EXPECT_EQ(wide->TextWidth(S("mmmm")), widewidth);
  EXPECT_EQ(wide14->TextWidth(S("g")), 9);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// A frame that repeats the last one in part or whole is drawn from what the back end kept, and
// shows the very pixels a whole redraw shows: frames that change early, late, not at all, end
// early, free a picture halfway, clip, grab halfway, one that only blends over the last, and a
// last picture moving up and down (the rows put back from the copy follow what was drawn).
TEST_F(Graphics, FramesReusedFromTheLastShowThePixelsOfAWholeRedraw) {
  PixelBuffer grad = CreatePixmap(320, 240, PF_RGBA8888);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) grad->WritePixel(x, y, 0xFF000000u | (uint32_t)x << 16 | (uint32_t)y << 8 | 77u);
  const Image bg = MakeImage(grad, 0);
  const Image glass = Solid(40, 30, 0x80FF2020);
  const Image block = Solid(25, 25, 0xFF2040E0);
  auto frame = [&](int k, std::vector<PixelBuffer>& halfway) {
    if (k != 8) DrawImage(bg, 0, 0);
    SetAlpha(0.6f);
    DrawImage(glass, 30, 40);
    SetAlpha(1);
    DrawImage(block, k == 2 ? 120.0f : 100.0f, k >= 3 ? 90.0f : 80.0f);
    if (k == 3) halfway.push_back(GrabPixmap(90, 70, 60, 60));
    if (k == 6) {
      const Image once = Solid(10, 10, 0xC0FFFF00);
      DrawImage(once, 200, 20);
    }
    if (k == 7) SetViewport(50, 50, 100, 100);
    SetColour(k == 1 ? 40 : 200, 255, 40);
    DrawRect(20, 150, 200, 6);
    SetColour(255, 255, 255);
    if (k == 7) SetViewport(0, 0, 320, 240);
    if (k != 5) {
      SetAlpha(0.5f);
      DrawImage(glass, 150 + k, 100);
      SetAlpha(1);
    }
    // Last of all, a picture climbing the screen a few rows a frame, then dropping back.
    if (k >= 9) DrawImage(glass, 250, 180.0f - 3.0f * (float)(k - 9));
  };
  const int order[] = {0, 0, 1, 1, 1, 2, 3, 4, 4, 5, 5, 0, 6, 6, 7, 7, 0, 8, 8, 0, 0, 9, 10, 11, 12, 12, 9, 0};
  // The third pass lets the kept frame and some textures go now and then between frames.
  std::vector<PixelBuffer> whole, reused, released, halfwaywhole, halfwayreused, halfwayreleased;
  for (int pass = 0; pass < 3; ++pass)
    for (size_t i = 0; i < std::size(order); ++i) {
      const int k = order[i];
      if (pass == 0) ForgetLastFrame();
      if (pass == 2 && i % 4 == 1) ReleaseKeptFrame();
      if (pass == 2 && i % 5 == 2) ReleaseImageTextures(i % 2 ? bg : glass);
      frame(k == 4 ? 3 : k, pass == 0 ? halfwaywhole : pass == 1 ? halfwayreused : halfwayreleased);
      Flip(0);
      (pass == 0 ? whole : pass == 1 ? reused : released).push_back(GrabPixmap(0, 0, 320, 240));
    }
  ASSERT_EQ(whole.size(), reused.size());
  ASSERT_EQ(whole.size(), released.size());
  for (size_t i = 0; i < whole.size(); ++i) {
    EXPECT_EQ(whole[i]->pixels, reused[i]->pixels) << "frame " << i;
    EXPECT_EQ(whole[i]->pixels, released[i]->pixels) << "frame " << i << ", things let go";
  }
  ASSERT_EQ(halfwaywhole.size(), 3u);
  for (size_t i = 0; i < halfwaywhole.size(); ++i) {
    EXPECT_EQ(halfwaywhole[i]->pixels, halfwayreused[i]->pixels);
    EXPECT_EQ(halfwaywhole[i]->pixels, halfwayreleased[i]->pixels);
  }
}

// What is kept to repeat a frame from is the patches drawn on since the repeated part, not the
// window: a ticker's band costs its own tiles, a second band adds its own, and the pixels stay
// those of a whole redraw.
TEST_F(Graphics, RepeatedFramesKeepOnlyWhatWasDrawnOnSince) {
  const Image bg = Solid(320, 240, 0xFF306090u);
  const Image tick = Solid(40, 10, 0xC0FFFF00u);
  const size_t window = 320 * 4 * 240, ticker = 40 * 4 * 10;
  auto frame = [&](int k, bool second) {
    DrawImage(bg, 0, 0);
    DrawImage(tick, (float)(10 * k), 100);
    if (second) DrawImage(tick, (float)(5 * k), 200);
    Flip(0);
    return GrabPixmap(0, 0, 320, 240);
  };
  for (int k = 0; k < 6; ++k) frame(k, false);
  const size_t oneband = KeptFrameBytes();
  EXPECT_GE(oneband, 2 * ticker) << "where the ticker went in five frames";
  EXPECT_LT(oneband, window / 8);
  PixelBuffer reused = frame(6, true);
  EXPECT_GE(KeptFrameBytes(), oneband + ticker) << "the second band's too";
  EXPECT_LT(KeptFrameBytes(), window / 4);
  ForgetLastFrame();
  EXPECT_EQ(frame(6, true)->pixels, reused->pixels);
  // Whether a frame shown repeated the one before (what lets the front end rest longer).
  EXPECT_FALSE(LastFrameRepeated()) << "drawn whole once the last frame was forgotten";
  frame(6, true);
  EXPECT_TRUE(LastFrameRepeated());
  frame(6, false);
  EXPECT_FALSE(LastFrameRepeated()) << "a band fewer";
  frame(6, false);
  EXPECT_TRUE(LastFrameRepeated());
  ReleaseKeptFrame();
  EXPECT_EQ(KeptFrameBytes(), 0u);
}

// A ground of opaque pieces that stands still (a match's camera held) is kept as a background
// is, though no one picture covers the window, and the frames over it show the pixels of a whole
// redraw: figures that move, turn (a shadow's reach is its farthest corner from its turning
// point), draw lines and clip. What is kept is the patches under them. Pieces between pixels, or
// moved (the camera), are drawn whole, and so are pieces that leave a gap.
TEST_F(Graphics, AStillGroundOfPiecesIsKeptAndOnlyItsPatchesPutBack) {
  auto piece = [](int px, int py) {
    PixelBuffer pm = CreatePixmap(160, 120, PF_RGBA8888);
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 160; ++x)
        pm->WritePixel(x, y, 0xFF000000u | (uint32_t)(px + x) << 16 | (uint32_t)(py + y) << 8 | 77u);
    return MakeImage(pm, 0);
  };
  // Three columns of two rows, the middle column overlapping both neighbours.
  const Image pieces[6] = {piece(0, 0), piece(0, 120), piece(80, 0), piece(80, 120), piece(160, 0), piece(160, 120)};
  const Image glass = Solid(40, 30, 0x80FF2020);
  // A figure mostly clear round it, filtered: only what it does not leave clear is put back, a
  // texel more for the filter's reach.
  PixelBuffer fig = CreatePixmap(40, 30, PF_RGBA8888);
  fig->ClearPixels(0x00000000u);
  for (int y = 9; y < 21; ++y)
    for (int x = 14; x < 22; ++x) fig->WritePixel(x, y, x == 14 || y == 20 ? 0x80FFC040u : 0xFF40C0FFu);
  const Image figure = MakeImage(fig, FILTEREDIMAGE);
  // Turned about a corner, and about a point inside.
  const Image stick = Solid(30, 6, 0xFFF0F0F0), midstick = Solid(41, 9, 0xC040F0F0);
  midstick->handlex = 17;
  midstick->handley = 4;
  const size_t window = 320 * 4 * 240;
  // k: 0-3 still, 4 the camera a pixel over, 5 between pixels, 6 with a gap of a pixel.
  auto frame = [&](int step, int k) {
    const float dx = k == 4 ? -1.0f : k == 5 ? -0.5f : 0.0f;
    const bool snap = GetPixelSnap();
    SetPixelSnap(k != 5);
    for (int i = 0; i < 6; ++i)
      DrawImage(pieces[i], (float)(80 * (i / 2)) + dx, (float)(120 * (i % 2)) + (k == 6 && i == 5 ? 1.0f : 0.0f));
    SetPixelSnap(snap);
    SetAlpha(0.6f);
    DrawImage(glass, 30.0f + 7.0f * (float)step, 40.0f + 3.0f * (float)(step % 5));
    SetAlpha(1);
    SetRotation(25.0f * (float)step);
    DrawImage(stick, 200, 150);
    SetRotation(-37.0f * (float)step);
    DrawImage(midstick, 100.5f, 60);
    // The figure upright, its shadow turned, mirrored and stretched.
    DrawImage(figure, 150.0f + 3.0f * (float)step, 100);
    SetColour(0, 0, 0);
    DrawImage(figure, 60, 150.0f + (float)step);
    SetColour(255, 255, 255);
    SetRotation(0);
    SetScale(-2.5f, 1.5f + 0.25f * (float)(step % 3));
    DrawImage(figure, 230.0f - (float)step, 170.5f);
    SetScale(1, 1);
    SetColour(200, 255, 40);
    DrawLine(20.0f + (float)step, 200, 120, 210.0f - (float)step);
    SetViewport(250, 20, 40, 40);
    DrawImage(glass, 240.0f + (float)step, 30);
    SetViewport(0, 0, 320, 240);
    SetColour(255, 255, 255);
  };
  // Each frame drawn whole (the last one forgotten) and then again from the last: the same.
  auto alike = [&](const char* what, int frames, const std::function<void(int)>& draw,
                   const std::function<void(int)>& reusing) {
    std::vector<PixelBuffer> whole, reused;
    for (int pass = 0; pass < 2; ++pass)
      for (int i = 0; i < frames; ++i) {
        if (pass == 0) ForgetLastFrame();
        draw(i);
        Flip(0);
        (pass == 0 ? whole : reused).push_back(GrabPixmap(0, 0, 320, 240));
        if (pass == 1) reusing(i);
      }
    for (int i = 0; i < frames; ++i) EXPECT_EQ(whole[i]->pixels, reused[i]->pixels) << what << ", frame " << i;
  };
  auto ground = [&] {
    for (int i = 0; i < 6; ++i) DrawImage(pieces[i], (float)(80 * (i / 2)), (float)(120 * (i % 2)));
  };
  const int order[] = {0, 0, 0, 1, 2, 3, 3, 4, 0, 5, 5, 0, 0, 6, 6, 0, 1};
  alike("figures", (int)std::size(order), [&](int i) { frame(i, order[i]); }, [&](int i) {
    if (i != 6) return;
    EXPECT_GT(KeptFrameBytes(), 0u) << "a still ground is kept";
    EXPECT_LT(KeptFrameBytes(), window / 3) << "only the patches under what moves";
  });
  // A figure running over the whole ground: the copy keeps what the last frame drew on, not
  // every patch run over.
  alike("running", 40, [&](int step) {
    ground();
    DrawImage(glass, (float)(step % 8) * 40.0f + 3.0f, (float)(step / 8) * 45.0f + 5.0f);
    if (step % 3 == 0) DrawImage(glass, 280.0f - (float)step * 7.0f, 200.0f - (float)step * 5.0f);
  }, [&](int step) {
    EXPECT_GT(KeptFrameBytes(), 0u) << "step " << step;
    EXPECT_LE(KeptFrameBytes(), window / 4) << "step " << step;
  });
  // A figure that comes to rest, with another running over it: the frames repeat up to the
  // first and the copy moves on past it.
  alike("at rest", 6, [&](int step) {
    ground();
    DrawImage(stick, step == 0 ? 90.0f : 100.0f, 100);
    SetAlpha(0.6f);
    DrawImage(glass, 95.0f + 4.0f * (float)step, 90);
    SetAlpha(1);
  }, [](int) {});
  // Nothing is kept of a ground that moves every frame, lies between pixels or leaves a gap.
  for (const int k : {4, 5, 6}) {
    ReleaseKeptFrame();
    for (int step = 0; step < 4; ++step) {
      frame(step, step % 2 ? k : k == 4 ? 0 : k);
      Flip(0);
    }
    EXPECT_EQ(KeptFrameBytes(), 0u) << "ground " << k;
  }
}

// A painted picture is painted when first drawn, not before; once its texture holds it the
// pixels go, and they are painted again, the same, only when read.
TEST_F(Graphics, PaintedPicturesArePaintedWhenDrawn) {
  int paints = 0;
  auto paint = [&paints] {
    ++paints;
    PixelBuffer pm = CreatePixmap(16, 8, PF_RGBA8888);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x) pm->WritePixel(x, y, x < 8 ? 0xFF20C040u : 0x00000000u);
    return pm;
  };
  EXPECT_FALSE(PaintImageWhenDrawn(0, 8, 0, paint));
  EXPECT_FALSE(PaintImageWhenDrawn(16, 8, 0, nullptr));
  Image img = PaintImageWhenDrawn(16, 8, 0, paint);
  ASSERT_TRUE(img);
  EXPECT_EQ(ImageWidth(img), 16);
  EXPECT_EQ(ImageHeight(img), 8);
  EXPECT_EQ(paints, 0) << "made, not painted";
  // Its shape comes with its pixels: half of it is solid.
  EXPECT_EQ(img->frames[0].Shaped().boxx1, 8);
  EXPECT_EQ(paints, 1);
  Cls();
  DrawImage(img, 10, 20);
  Flip(0);
  EXPECT_EQ(paints, 1) << "drawn from the pixels already painted";
  EXPECT_FALSE(img->frames[0].pixmap) << "the texture holds them";
  PixelBuffer shown = GrabPixmap(0, 0, 320, 240);
  EXPECT_RGB(shown, 10, 20, 0x20, 0xC0, 0x40, 0);
  EXPECT_RGB(shown, 20, 20, 0, 0, 0, 0);
  DrawImage(img, 10, 20);
  Flip(0);
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(LockImage(img)->ReadPixel(3, 3), 0xFF20C040u);
  EXPECT_EQ(paints, 2) << "painted again when read";
  // A painter giving a buffer of another size leaves the frame clear.
  Image wrong = PaintImageWhenDrawn(4, 4, 0, [] { return CreatePixmap(2, 2, PF_RGBA8888); });
  EXPECT_EQ(LockImage(wrong)->ReadPixel(1, 1), 0u);
}

// A picture drawn wholly off the output, more than two pixels clear of it, is not made at all
// (nor painted); one whose turn reaches in is drawn.
TEST_F(Graphics, PicturesWhollyOffTheOutputAreNotMade) {
  int paints = 0;
  auto paint = [&paints] {
    ++paints;
    PixelBuffer pm = CreatePixmap(40, 10, PF_RGBA8888);
    pm->ClearPixels(0xFF2080F0u);
    return pm;
  };
  const Image img = PaintImageWhenDrawn(40, 10, 0, paint);
  Cls();
  for (const auto& [x, y] : {std::pair{-43.0f, 50.0f}, {323.0f, 50.0f}, {100.0f, -13.0f}, {100.0f, 243.0f}})
    DrawImage(img, x, y);
  // Turned about its corner, it reaches 41 pixels round it.
  SetRotation(90);
  DrawImage(img, -44, 100);
  SetRotation(0);
  Flip(0);
  EXPECT_EQ(paints, 0);
  Cls();
  SetRotation(90);
  DrawImage(img, 5, 100);
  SetRotation(0);
  Flip(0);
  EXPECT_EQ(paints, 1);
  const PixelBuffer shown = GrabPixmap(0, 0, 320, 240);
  int lit = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) lit += (shown->ReadPixel(x, y) & 0xFFFFFFu) != 0;
  EXPECT_GT(lit, 0) << "the turned picture reaches in";
}

// Textures made before a point go, wherever their frames have moved since; the others stay, and
// a picture drawn again after its texture went shows as before.
TEST_F(Graphics, TexturesMadeBeforeAPointGo) {
  std::vector<Image> old{Solid(8, 8, 0xFFFF0000u), Solid(8, 8, 0xFF00FF00u)};
  auto draw = [](const Image& img, float x) {
    DrawImage(img, x, 10);
    Flip(0);
  };
  Cls();
  draw(old[0], 0);
  draw(old[1], 10);
  // The second picture's frames move to a new array while it holds its texture.
  old[1]->frames.reserve(old[1]->frames.capacity() + 8);
  ASSERT_TRUE(old[1]->frames[0].texture);
  const uint64_t mark = TexturesMade();
  Image later = Solid(8, 8, 0xFF0000FFu);
  draw(later, 20);
  EXPECT_EQ(TexturesMade(), mark + 1);
  const PixelBuffer before = GrabPixmap(0, 0, 40, 20);
  ReleaseTexturesMadeBefore(mark);
  EXPECT_FALSE(old[0]->frames[0].texture);
  EXPECT_FALSE(old[1]->frames[0].texture);
  EXPECT_TRUE(later->frames[0].texture);
  Cls();
  draw(old[0], 0);
  draw(old[1], 10);
  draw(later, 20);
  EXPECT_EQ(GrabPixmap(0, 0, 40, 20)->pixels, before->pixels);
  EXPECT_GT(TexturesMade(), mark + 1) << "made again";
  // From a point on, only those made since go (a pause screen's over a match's own).
  const uint64_t pause = TexturesMade();
  Image shown = Solid(8, 8, 0xFFFFFF00u);
  draw(shown, 30);
  ReleaseTexturesMadeSince(pause);
  EXPECT_FALSE(shown->frames[0].texture);
  EXPECT_TRUE(old[0]->frames[0].texture && old[1]->frames[0].texture && later->frames[0].texture);
  draw(shown, 30);
  EXPECT_EQ(LockImage(shown)->ReadPixel(4, 4), 0xFFFFFF00u);
  EXPECT_EQ(GrabPixmap(30, 10, 8, 8)->ReadPixel(4, 4) & 0xFFFFFFu, 0xFFFF00u) << "drawn again as before";
  // Pictures gone or their textures let go are no longer listed: nothing is released twice.
  old.clear();
  ReleaseImageTextures(later);
  ReleaseTexturesMadeBefore(TexturesMade() + 1);
}

// The software window's own blits make the pixels SDL makes: every kind of copy they take (solid
// and blended, tinted, faded, both, the cut mode, added as light, clear and half-clear texels,
// at their own size and zoomed, inside the output, off its edges and through a viewport) and some
// they leave to SDL (turned, mirrored), each drawn over a noisy picture both ways.
TEST_F(Graphics, QuickBlitsMakeSdlsPixels) {
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  auto noisepixels = [&](int w, int h, bool opaque) {
    PixelBuffer pm = CreatePixmap(w, h, PF_RGBA8888);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint32_t a = next() & 255;
        // Plenty of the alphas the blitters treat apart, and every third row in runs of clear
        // and opaque texels, which they take many at a time.
        if (x % 7 == 0) a = 0;
        if (x % 5 == 0) a = 255;
        if (y % 3 == 0) a = (x / 19) % 2 ? 255 : (x / 19) % 4 ? 0 : a;
        pm->WritePixel(x, y, (opaque ? 0xFF000000u : a << 24) | (next() & 0xFFFFFFu));
      }
    return pm;
  };
  auto noise = [&](int w, int h, bool opaque, int flags = 0) { return MakeImage(noisepixels(w, h, opaque), flags); };
  const Image back = noise(320, 240, true);
  const Image glass = noise(61, 47, false);
  const Image filtered = noise(61, 47, false, FILTEREDIMAGE);
  const Image tile = noise(33, 20, true);
  // Without a clear or translucent texel, as the grass and the stands are.
  const Image solid = noise(61, 47, true), solidfiltered = noise(61, 47, true, FILTEREDIMAGE);
  // The same pixels kept in the window's own order, as the ground's pieces are: the window
  // copies them through SDL's order-swapping copy (way 0) and as they are (ways 1 and 2). A
  // translucent picture stays in the usual order (SDL blends the two orders differently).
  const PixelBuffer solidpixels = noisepixels(61, 47, true), glasspixels = noisepixels(61, 47, false);
  const Image solidsdl = MakeImage(solidpixels, 0), solidscreen = MakeImage(solidpixels, SCREENORDERIMAGE);
  const Image glasssdl = MakeImage(glasspixels, 0), glassscreen = MakeImage(glasspixels, SCREENORDERIMAGE);
  // Rows of one texel each, as a gadget's face is painted: its corners half clear, a row that
  // changes colour part of the way along, translucent rows and a clear one.
  const Image flat = [&] {
    PixelBuffer pm = CreatePixmap(61, 47, PF_RGBA8888);
    for (int y = 0; y < 47; ++y) {
      const uint32_t a = y % 5 == 1 ? 0x80u : y % 9 == 4 ? 0x00u : y % 7 == 3 ? 0x01u : 0xFFu;
      const uint32_t level = 250u - 3u * (uint32_t)y;
      for (int x = 0; x < 61; ++x) {
        const uint32_t colour = y % 4 == 2 && x >= 21 ? 0x3080C0u : level << 16 | (level / 2) << 8 | (255u - level);
        pm->WritePixel(x, y, (x < 5 || x > 55) && (y < 5 || y > 41) ? 0x40000000u | colour : a << 24 | colour);
      }
    }
    return MakeImage(pm, 0);
  }();
  // Pictures of few texel values, each clear or opaque, as the stands and the crowd are: `values`
  // of them, every one used (clear ones of many colours among them), every third row in runs.
  auto fewvalues = [&](int values, bool opaque) {
    std::vector<uint32_t> palette((size_t)values);
    for (int i = 0; i < values; ++i) palette[(size_t)i] = (opaque || i % 5 ? 0xFF000000u : 0u) | (next() & 0xFFF000u) | (uint32_t)i;
    PixelBuffer pm = CreatePixmap(83, 61, PF_RGBA8888);
    int k = 0;
    for (int y = 0; y < 61; ++y)
      for (int x = 0; x < 83; ++x) {
        const int i = y % 3 == 0 ? (x / 9 * 7) % values : k < values ? k++ : (int)(next() % (uint32_t)values);
        pm->WritePixel(x, y, palette[(size_t)i]);
      }
    return pm;
  };
  // Each twice: made while pictures are held paletted (drawn by the window's own copies) and made
  // while they are not (drawn through SDL, from textures of their texels).
  const PixelBuffer fewpixels = fewvalues(256, false), fewopaquepixels = fewvalues(200, true);
  const Image few[2] = {MakeImage(fewpixels, 0), MakeImage(fewpixels, 0)};
  const Image fewfiltered[2] = {MakeImage(fewpixels, FILTEREDIMAGE), MakeImage(fewpixels, FILTEREDIMAGE)};
  const Image fewopaque[2] = {MakeImage(fewopaquepixels, FILTEREDIMAGE), MakeImage(fewopaquepixels, FILTEREDIMAGE)};
  // Twice as many values, but no more than 256 in any band of 32 rows: a palette a band.
  const PixelBuffer bandedpixels = [&] {
    PixelBuffer pm = fewvalues(256, false), lower = fewvalues(256, false);
    for (int y = 32; y < 61; ++y)
      for (int x = 0; x < 83; ++x) pm->WritePixel(x, y, lower->ReadPixel(x, y));
    return pm;
  }();
  const Image banded[2] = {MakeImage(bandedpixels, FILTEREDIMAGE), MakeImage(bandedpixels, FILTEREDIMAGE)};
  struct Case {
    const char* name;
    int blend;
    int r, g, b;
    float alpha;
    float x, y;
    float scale, rotation;
    bool viewport;
    float yscale = 0;  // 0: as scale
    bool smooth = false;  // the picture is filtered when zoomed
    bool opaque = false;  // the picture has no clear or translucent texel
    bool screenorder = false;  // the picture is kept in the window's own order
    bool flat = false;  // the picture of rows of one texel
    bool paletted = false;  // the picture of few values, held paletted by the window
    bool banded = false;  // ... a palette to each band of rows
  };
  const Case cases[] = {
      {"blended", ALPHABLEND, 255, 255, 255, 1, 40, 30, 1, 0, false},
      {"blended, tinted", ALPHABLEND, 200, 90, 17, 1, 41, 31, 1, 0, false},
      {"blended, faded", ALPHABLEND, 255, 255, 255, 0.3f, 100, 50, 1, 0, false},
      {"blended, tinted and faded", ALPHABLEND, 0, 0, 0, 0.3f, 101, 51, 1, 0, false},
      {"blended, almost opaque", ALPHABLEND, 128, 255, 3, 0.99f, 10, 120, 1, 0, false},
      {"solid", SOLIDBLEND, 255, 255, 255, 1, 150, 100, 1, 0, false},
      {"solid, tinted", SOLIDBLEND, 77, 160, 240, 1, 151, 101, 1, 0, false},
      {"cut", MASKBLEND, 255, 255, 255, 1, 200, 20, 1, 0, false},
      {"cut, tinted", MASKBLEND, 90, 200, 100, 0.7f, 201, 21, 1, 0, false},
      {"off the left and top", ALPHABLEND, 255, 128, 255, 0.8f, -20, -15, 1, 0, false},
      {"off the right and bottom", ALPHABLEND, 255, 255, 255, 1, 290, 220, 1, 0, false},
      {"through a viewport", ALPHABLEND, 180, 180, 255, 0.6f, 60, 60, 1, 0, true},
      {"between pixels", ALPHABLEND, 255, 255, 255, 1, 70.5f, 80.25f, 1, 0, false},
      {"between pixels, tinted and faded", ALPHABLEND, 0, 0, 0, 0.35f, 70.9f, 80.6f, 1, 0, false},
      {"between pixels, solid", SOLIDBLEND, 255, 255, 255, 1, 150.7f, 100.2f, 1, 0, false},
      {"between pixels off the left and top", ALPHABLEND, 255, 255, 255, 1, -20.6f, -15.3f, 1, 0, false},
      {"between pixels, just off the left and top", ALPHABLEND, 255, 128, 255, 0.8f, -0.6f, -0.3f, 1, 0, false},
      {"between pixels off the right and bottom", ALPHABLEND, 255, 255, 255, 1, 290.4f, 220.8f, 1, 0, false},
      {"between pixels through a viewport", ALPHABLEND, 180, 180, 255, 0.6f, 60.5f, 59.5f, 1, 0, true},
      {"between pixels, opaque", ALPHABLEND, 255, 255, 255, 1, 40.3f, 30.7f, 1, 0, false, 0, false, true},
      {"turned", ALPHABLEND, 255, 255, 255, 1, 160, 120, 1, 30, false},
      {"turned and zoomed", ALPHABLEND, 255, 255, 255, 1, 160, 120, 2, 45, false},
      // Mirrored copies, which SDL turns about on the way.
      {"mirrored", ALPHABLEND, 255, 255, 255, 1, 160, 120, -1, 0, false, 1},
      {"upside down and zoomed", ALPHABLEND, 255, 255, 255, 1, 160, 120, 2, 0, false, -2},
      {"turned about, at its own size", ALPHABLEND, 255, 255, 255, 1, 160, 120, -1, 0, false},
      {"mirrored and zoomed", ALPHABLEND, 255, 255, 255, 1, 160, 120, -2, 0, false, 2},
      {"turned about and zoomed", ALPHABLEND, 255, 255, 255, 1, 160, 120, -2, 0, false},
      {"mirrored, zoomed and tinted", ALPHABLEND, 30, 200, 255, 0.8f, 161.5f, 121.5f, -1.5f, 0, false},
      {"mirrored, zoomed past the edge", ALPHABLEND, 255, 255, 255, 1, 10, -5, -3, 0, false},
      {"mirrored and added as light", LIGHTBLEND, 255, 255, 255, 0.3f, 100, 100, -2, 0, false},
      {"mirrored, cut", MASKBLEND, 255, 255, 255, 1, 100, 100, -2, 0, false},
      {"mirrored, solid", SOLIDBLEND, 255, 255, 255, 1, 100, 100, -2, 0, false},
      {"mirrored through a viewport", ALPHABLEND, 180, 180, 255, 0.6f, 90, 70, -1.5f, 0, true},
      {"added as light", LIGHTBLEND, 255, 255, 255, 0.5f, 30, 40, 1, 0, false},
      // Zoomed copies inside the output, by whole factors and not.
      {"zoomed by two", ALPHABLEND, 255, 255, 255, 1, 20, 20, 2, 0, false},
      {"zoomed by a half", ALPHABLEND, 255, 255, 255, 1, 21, 22, 0.5f, 0, false},
      {"zoomed by a quarter, tinted", ALPHABLEND, 90, 200, 30, 1, 5, 7, 0.25f, 0, false},
      {"zoomed, tinted and faded", ALPHABLEND, 200, 255, 255, 0.9f, 20, 20, 1.5f, 0, false},
      {"zoomed between pixels", ALPHABLEND, 255, 255, 255, 1, 30.6f, 40.3f, 1.37f, 0, false},
      {"zoomed, solid", SOLIDBLEND, 255, 255, 255, 1, 100, 90, 3, 0, false},
      {"zoomed, solid and tinted", SOLIDBLEND, 10, 250, 128, 1, 101, 91, 0.7f, 0, false},
      {"zoomed, cut", MASKBLEND, 255, 255, 255, 1, 60, 50, 2, 0, false},
      {"zoomed, added as light", LIGHTBLEND, 255, 255, 255, 0.05f, 40, 30, 2, 0, false},
      {"zoomed, added as tinted light", LIGHTBLEND, 255, 100, 30, 0.7f, 41, 31, 1.5f, 0, false},
      // Zoomed copies past the output's edges, which SDL stretches whole before it blits them.
      {"zoomed off the left and top", ALPHABLEND, 255, 255, 255, 1, -30, -20, 2, 0, false},
      {"zoomed off the right and bottom, faded", ALPHABLEND, 255, 255, 255, 0.6f, 250, 200, 2.5f, 0, false},
      {"zoomed over the whole output, solid", SOLIDBLEND, 255, 255, 255, 1, -10.5f, -12.7f, 7, 0, false},
      {"zoomed over the whole output, added as faint light", LIGHTBLEND, 255, 255, 255, 0.05f, -100, -80, 8, 0, false},
      {"zoomed off the left, cut and tinted", MASKBLEND, 90, 200, 100, 0.7f, -13.5f, 100, 1.5f, 0, false},
      {"zoomed through a viewport", ALPHABLEND, 180, 180, 255, 0.6f, 60, 60, 1.5f, 0, true},
      {"zoomed inside a viewport", ALPHABLEND, 255, 255, 255, 1, 52, 52, 0.3f, 0, true},
      {"zoomed to nothing", ALPHABLEND, 255, 255, 255, 1, 52, 52, 0.01f, 0, false},
      // Filtered pictures: zoomed, SDL blends neighbouring texels; mirrored at their own size, not.
      {"filtered, zoomed", ALPHABLEND, 255, 255, 255, 1, 20, 20, 2, 0, false, 0, true},
      {"filtered, zoomed off the edge and tinted", ALPHABLEND, 100, 255, 200, 0.5f, -20, 200, 1.5f, 0, false, 0, true},
      {"filtered, mirrored and zoomed", ALPHABLEND, 255, 255, 255, 1, 60, 30, -2, 0, false, 2, true},
      {"filtered, mirrored", ALPHABLEND, 255, 255, 255, 1, 60, 30, -1, 0, false, 1, true},
      {"filtered, zoomed by a half", ALPHABLEND, 255, 255, 255, 1, 20, 20, 0.5f, 0, false, 0, true},
      {"filtered, zoomed down a little, solid", SOLIDBLEND, 255, 255, 255, 1, 20, 20, 0.8f, 0, false, 0, true},
      {"filtered, zoomed by a third, faded", ALPHABLEND, 255, 255, 255, 0.6f, 20, 20, 0.34f, 0, false, 0, true},
      {"filtered, zoomed down past the edge", ALPHABLEND, 255, 255, 255, 1, -7, -9, 0.7f, 0, false, 0, true},
      // Turned copies as a match draws its shadows: blackened, faded, squashed, mirrored.
      {"turned, black and faded", ALPHABLEND, 0, 0, 0, 0.35f, 150, 110, 0.5f, 20, false, 0.4f, true},
      {"turned, mirrored, black and faded", ALPHABLEND, 0, 0, 0, 0.35f, 150.7f, 110.2f, -0.5f, 20, false, 0.4f, true},
      {"turned and faded, to the nearest texel", ALPHABLEND, 255, 255, 255, 0.5f, 100, 90, 1.3f, 200, false},
      {"turned, upside down", ALPHABLEND, 255, 255, 255, 1, 100, 90, 1, 95, false, -1},
      {"turned, added as light", LIGHTBLEND, 255, 200, 100, 0.6f, 120, 80, 1, 33, false},
      {"turned, cut", MASKBLEND, 255, 255, 255, 1, 120, 80, 1.5f, 300, false},
      {"turned past the edges", ALPHABLEND, 0, 0, 0, 0.35f, 300, -10, 2, 60, false, 0, true},
      {"turned through a viewport", ALPHABLEND, 180, 180, 255, 0.6f, 60, 60, 1.5f, 45, true},
      {"turned by a right angle", ALPHABLEND, 255, 255, 255, 1, 160, 120, 1, 90, false},
      {"turned, solid", SOLIDBLEND, 255, 255, 255, 1, 160, 120, 1, 10, false},
      // Opaque pictures blended: every texel put down whole.
      {"opaque, blended", ALPHABLEND, 255, 255, 255, 1, 40, 30, 1, 0, false, 0, false, true},
      {"opaque, filtered, zoomed past the edges", ALPHABLEND, 255, 255, 255, 1, -13.3f, -7.1f, 2.5f, 0, false, 0, true, true},
      {"opaque, zoomed past the edge", ALPHABLEND, 255, 255, 255, 1, 250, 200, 1.7f, 0, false, 0, false, true},
      {"opaque, mirrored", ALPHABLEND, 255, 255, 255, 1, 160, 120, -1, 0, false, 1, false, true},
      {"opaque, zoomed through a viewport", ALPHABLEND, 255, 255, 255, 1, 45, 45, 1.5f, 0, true, 0, true, true},
      // Kept in the window's order: copied row by row at their own size, left to SDL otherwise.
      {"in screen order, solid", SOLIDBLEND, 255, 255, 255, 1, 150, 100, 1, 0, false, 0, false, true, true},
      {"in screen order, opaque, blended", ALPHABLEND, 255, 255, 255, 1, 40, 30, 1, 0, false, 0, false, true, true},
      {"in screen order, solid off the left and top", SOLIDBLEND, 255, 255, 255, 1, -20.6f, -15.3f, 1, 0, false, 0, false, true, true},
      {"in screen order, solid off the right and bottom", SOLIDBLEND, 255, 255, 255, 1, 290.4f, 220.8f, 1, 0, false, 0, false, true, true},
      {"in screen order, solid through a viewport", SOLIDBLEND, 255, 255, 255, 1, 60, 60, 1, 0, true, 0, false, true, true},
      {"in screen order, solid and tinted", SOLIDBLEND, 77, 160, 240, 1, 151, 101, 1, 0, false, 0, false, true, true},
      {"in screen order, blended", ALPHABLEND, 255, 255, 255, 1, 40, 30, 1, 0, false, 0, false, false, true},
      {"in screen order, zoomed, solid", SOLIDBLEND, 255, 255, 255, 1, 100, 90, 3, 0, false, 0, false, true, true},
      {"in screen order, mirrored", ALPHABLEND, 255, 255, 255, 1, 160, 120, -1, 0, false, 1, false, false, true},
      {"in screen order, turned", ALPHABLEND, 255, 255, 255, 1, 160, 120, 1, 30, false, 0, false, true, true},
      // Rows of one texel: tinted and faded as the panels and labels draw their faces.
      {"flat rows, tinted and faded", ALPHABLEND, 102, 102, 102, 0.8f, 40, 30, 1, 0, false, 0, false, false, false, true},
      {"flat rows, tinted", ALPHABLEND, 200, 90, 17, 1, 41.5f, 31.5f, 1, 0, false, 0, false, false, false, true},
      {"flat rows, black and faded", ALPHABLEND, 0, 0, 0, 0.35f, -13, 200, 1, 0, false, 0, false, false, false, true},
      {"flat rows, faded", ALPHABLEND, 255, 255, 255, 0.375f, 270, -9, 1, 0, false, 0, false, false, false, true},
      {"flat rows, solid and tinted", SOLIDBLEND, 77, 160, 240, 0.5f, 150, 100, 1, 0, false, 0, false, false, false, true},
      {"flat rows through a viewport", ALPHABLEND, 223, 223, 223, 0.75f, 45, 41, 1, 0, true, 0, false, false, false, true},
      // Held paletted: drawn from the palette by the window's own copies, or by SDL from the full
      // texture made for it.
      {"paletted, blended", ALPHABLEND, 255, 255, 255, 1, 40, 30, 1, 0, false, 0, false, false, false, false, true},
      {"paletted, tinted and faded", ALPHABLEND, 200, 90, 17, 0.6f, 41, 31, 1, 0, false, 0, false, false, false, false, true},
      {"paletted, solid between pixels", SOLIDBLEND, 255, 255, 255, 1, 150.5f, 100.2f, 1, 0, false, 0, false, false, false, false, true},
      {"paletted, cut", MASKBLEND, 255, 255, 255, 1, 200, 20, 1, 0, false, 0, false, false, false, false, true},
      {"paletted, off the left and top", ALPHABLEND, 255, 255, 255, 1, -20.6f, -15.3f, 1, 0, false, 0, false, false, false, false, true},
      {"paletted, through a viewport", ALPHABLEND, 180, 180, 255, 0.6f, 60, 60, 1, 0, true, 0, false, false, false, false, true},
      {"paletted, zoomed", ALPHABLEND, 255, 255, 255, 1, 20, 20, 1.7f, 0, false, 0, false, false, false, false, true},
      {"paletted, zoomed past the edges, tinted", ALPHABLEND, 90, 200, 30, 1, -30, -20, 2.5f, 0, false, 0, false, false, false, false, true},
      {"paletted, zoomed, cut", MASKBLEND, 255, 255, 255, 1, 60, 50, 0.6f, 0, false, 0, false, false, false, false, true},
      {"paletted, zoomed, added as light", LIGHTBLEND, 255, 100, 30, 0.7f, 41, 31, 1.5f, 0, false, 0, false, false, false, false, true},
      {"paletted, mirrored", ALPHABLEND, 255, 255, 255, 1, 160, 120, -1, 0, false, 1, false, false, false, false, true},
      {"paletted, upside down and zoomed", ALPHABLEND, 255, 255, 255, 1, 160, 120, 2, 0, false, -2, false, false, false, false, true},
      {"paletted, mirrored through a viewport", ALPHABLEND, 255, 255, 255, 1, 90, 70, -1.5f, 0, true, 0, false, false, false, false, true},
      {"paletted, filtered, zoomed", ALPHABLEND, 255, 255, 255, 1, 20, 20, 1.5f, 0, false, 0, true, false, false, false, true},
      {"paletted, filtered, zoomed down past the edge", ALPHABLEND, 255, 255, 255, 1, -7, -9, 0.34f, 0, false, 0, true, false, false, false, true},
      {"paletted, filtered, mirrored and zoomed", ALPHABLEND, 255, 255, 255, 1, 250, 30, -2, 0, false, 2, true, false, false, false, true},
      {"paletted, opaque, filtered, zoomed past the edges", ALPHABLEND, 255, 255, 255, 1, -13.3f, -7.1f, 2.5f, 0, false, 0, true, true, false, false, true},
      {"paletted, opaque, filtered, mirrored and zoomed", ALPHABLEND, 255, 255, 255, 1, 100, 60, -1.3f, 0, false, 1.3f, true, true, false, false, true},
      {"paletted in bands, blended", ALPHABLEND, 255, 255, 255, 1, 40.5f, 30.5f, 1, 0, false, 0, true, false, false, false, true, true},
      {"paletted in bands, filtered, zoomed past the edge", ALPHABLEND, 255, 255, 255, 1, -20, 150, 1.6f, 0, false, 0, true, false, false, false, true, true},
      {"paletted in bands, filtered, upside down and zoomed down", ALPHABLEND, 255, 255, 255, 1, 100, 60, 0.7f, 0, false, -0.7f, true, false, false, false, true, true},
      {"paletted in bands, turned", ALPHABLEND, 0, 0, 0, 0.35f, 150, 110, 0.5f, 20, false, 0.4f, true, false, false, false, true, true},
      {"paletted in bands, mirrored, solid", SOLIDBLEND, 255, 255, 255, 1, 100, 100, -2, 0, false, 0, true, false, false, false, true, true},
      // Turned: by SDL from the full texture the first time, then from the turn it made then.
      {"paletted, turned", ALPHABLEND, 255, 255, 255, 1, 160, 120, 1.2f, 30, false, 0, false, false, false, false, true},
      // Left to SDL, which draws the full texture: a zoomed copy a clip cuts inside the output, a
      // solid mirrored copy, a multiplied one.
      {"paletted, zoomed, cut by a viewport", ALPHABLEND, 255, 255, 255, 1, 70, 60, 0.5f, 0, true, 0, false, false, false, false, true},
      {"paletted, mirrored, solid", SOLIDBLEND, 255, 255, 255, 1, 100, 100, -2, 0, false, 0, false, false, false, false, true},
      {"paletted, multiplied", SHADEBLEND, 255, 255, 255, 1, 100, 100, 1, 0, false, 0, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PixelBuffer> shots;
    // Through SDL, then the window's own copies a few pixels at a time and eight at a time.
    for (int way = 0; way < 3; ++way) {
      const bool quick = way > 0;
      SetQuickBlits(quick);
      SetWideBlits(way == 2);
      SetPalettedPictures(quick);
      // Twice, the second time whole: the second sight of a turn is drawn from the window's keep.
      for (int time = 0; time < 2; ++time) {
        ForgetLastFrame();
        ResetDrawState();
        SetBlend(SOLIDBLEND);
        DrawImage(back, 0, 0);
        if (c.viewport) SetViewport(50, 50, 40, 30);
        SetBlend(c.blend);
        SetColour(c.r, c.g, c.b);
        SetAlpha(c.alpha);
        SetScale(c.scale, c.yscale != 0 ? c.yscale : c.scale);
        SetRotation(c.rotation);
        if (c.paletted)
          DrawImage((c.banded ? banded : c.opaque ? fewopaque : c.smooth ? fewfiltered : few)[quick], c.x, c.y);
        else if (c.flat)
          DrawImage(flat, c.x, c.y);
        else if (c.screenorder)
          DrawImage(c.opaque ? (quick ? solidscreen : solidsdl) : quick ? glassscreen : glasssdl, c.x, c.y);
        else
          DrawImage(c.opaque ? (c.smooth ? solidfiltered : solid) : c.smooth ? filtered : glass, c.x, c.y);
        SetScale(1, 1);
        SetRotation(0);
        DrawImage(tile, c.x + 20, c.y + 12);
        SetViewport(0, 0, 320, 240);
        ResetDrawState();
        Flip(0);
      }
      shots.push_back(GrabPixmap(0, 0, 320, 240));
    }
    SetWideBlits(true);
    for (int way = 1; way < 3; ++way) {
      ASSERT_TRUE(shots[0] && shots[way]);
      size_t differ = 0;
      for (size_t i = 0; i < shots[0]->pixels.size(); ++i) differ += shots[0]->pixels[i] != shots[way]->pixels[i];
      EXPECT_EQ(differ, 0u) << (way == 2 ? "eight at a time" : "a few at a time");
    }
  }
  // The opaque picture's texture is in the window's order indeed; the translucent one's is not.
  Uint32 screenformat = 0, glassformat = 0;
  ASSERT_TRUE(solidscreen->frames[0].texture && glassscreen->frames[0].texture);
  SDL_QueryTexture(solidscreen->frames[0].texture, &screenformat, nullptr, nullptr, nullptr);
  SDL_QueryTexture(glassscreen->frames[0].texture, &glassformat, nullptr, nullptr, nullptr);
  EXPECT_EQ(screenformat, (Uint32)SDL_PIXELFORMAT_ARGB8888);
  EXPECT_EQ(glassformat, (Uint32)SDL_PIXELFORMAT_ABGR8888);
  // A picture held paletted has an SDL texture of one texel; one made with paletting off, one of
  // 257 values in a band, one with a translucent texel and one too small are held whole.
  PixelBuffer translucent = CopyPixmap(fewpixels);
  translucent->WritePixel(40, 30, 0x80402010u);
  const Image more = MakeImage(fewvalues(257, false), 0), half = MakeImage(translucent, 0);
  PixelBuffer corner = CreatePixmap(60, 60, PF_RGBA8888);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x) corner->WritePixel(x, y, fewpixels->ReadPixel(x, y));
  const Image small = MakeImage(corner, 0);
  SetPalettedPictures(true);
  for (const Image* img : {&more, &half, &small}) DrawImage(*img, 0, 0);
  auto texturewidth = [](const Image& img) {
    int w = 0;
    if (img->frames[0].texture) SDL_QueryTexture(img->frames[0].texture, nullptr, nullptr, &w, nullptr);
    return w;
  };
  EXPECT_EQ(texturewidth(few[1]), 1);
  EXPECT_EQ(texturewidth(fewfiltered[1]), 1);
  EXPECT_EQ(texturewidth(fewopaque[1]), 1);
  EXPECT_EQ(texturewidth(banded[1]), 1);
  EXPECT_EQ(texturewidth(few[0]), 83);
  EXPECT_EQ(texturewidth(more), 83);
  EXPECT_EQ(texturewidth(half), 83);
  EXPECT_EQ(texturewidth(small), 60);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// A paletted picture that SDL itself draws (solid and mirrored) has its full texture made for
// the while SDL draws it; let go after a second unused and made again, it draws the same.
TEST_F(Graphics, APalettedPictureDrawnBySdlAgainAfterItsFullTextureWentDrawsTheSame) {
  PixelBuffer pm = CreatePixmap(80, 60, PF_RGBA8888);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 80; ++x)
      pm->WritePixel(x, y, (x + y) % 7 == 0 ? 0u : 0xFF000000u | (uint32_t)((x * 37 + y * 11) % 200) * 0x010203u);
  const Image img = MakeImage(pm, 0);
  auto draw = [&] {
    Cls();
    SetBlend(SOLIDBLEND);
    SetScale(-2, 2);
    DrawImage(img, 250, 40);
    ResetDrawState();
    Flip(0);
    return GrabPixmap(0, 0, 320, 240);
  };
  const PixelBuffer first = draw();
  int w = 0;
  SDL_QueryTexture(img->frames[0].texture, nullptr, nullptr, &w, nullptr);
  EXPECT_EQ(w, 1) << "held paletted";
  size_t drawn = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) drawn += (first->ReadPixel(x, y) & 0xFFFFFFu) != 0;
  EXPECT_GT(drawn, 10000u);
  for (int k = 0; k < 70; ++k) {
    Cls();
    Flip(0);
  }
  EXPECT_EQ(draw()->pixels, first->pixels);
}

// The software window keeps what it stretched or turned while the same picture is drawn the same
// way in frame after frame: the camera moving over it, a new zoom, a new angle, a turning point
// moved, the picture mirrored across either side or both beside its unmirrored self (whose
// stretch the mirrored copies read backwards), a picture freed and another made (perhaps at the
// freed one's address) all show what SDL draws for them, frame by frame, and so does going back
// to a zoom drawn before; so do the stretches made while only a part of the output is wanted,
// kept longer (as the ground's pieces are made), when a frame drawn whole comes between.
TEST_F(Graphics, KeptStretchesAndTurnsFollowTheZoomTheAngleAndThePicture) {
  auto picture = [](uint32_t seed, int flags) {
    PixelBuffer pm = CreatePixmap(37, 29, PF_RGBA8888);
    for (int y = 0; y < 29; ++y)
      for (int x = 0; x < 37; ++x) {
        seed = seed * 1664525u + 1013904223u;
        const uint32_t a = x % 6 == 0 ? 0 : x % 4 == 0 ? 255 : seed >> 24;
        pm->WritePixel(x, y, a << 24 | (seed >> 4 & 0xFFFFFFu));
      }
    return MakeImage(pm, flags);
  };
  const Image ground = Solid(320, 240, 0xFF3C8A2E);
  struct Frame {
    float zoom, angle, handle;
    uint32_t seed = 0;  // the pictures of this seed are made afresh for the frame when not 0
    float camera = 0;   // how far everything moves left and up, past the edges at last
    float down = 0;     // and then how far down again
    bool part = false;  // only a part of the output wanted (all of it, so the pixels are the whole's)
  };
  // The last frames show a zoom first cut by an edge, then more of it: to the left, to the right,
  // and (a picture wider than the output) a part apart from the part shown before.
  const Frame frames[] = {{2, 20, 10},       {2, 20, 10},        {2, 20, 10, 0, 3.7f}, {2, 20, 10, 0, 71.2f},
                          {1.5f, 20, 10},    {2, 20, 10},        {2, 35, 10},          {2, 35, 12},
                          {2, 35, 12, 7},    {2, 35, 12},        {0.75f, 20, 10, 9},   {2, 20, 10},
                          {3, 20, 10, 0, -90}, {3, 20, 10, 0, -60}, {2.5f, 20, 10, 0, 40}, {2.5f, 20, 10, 0, 0},
                          {9, 20, 10, 0, -250, -250}, {9, 20, 10, 0, 150, 150},
                          {2, 20, 10, 0, 0, 0, true}, {2, 20, 10, 0, 9, 0, true}, {1.5f, 20, 10, 0, 0, 0, true},
                          {2, 20, 10},       {2, 20, 10, 11, 0, 0, true}, {2, 20, 10, 0, 5, 0, true}};
  std::vector<PixelBuffer> shots[2];
  for (bool quick : {false, true}) {
    SetQuickBlits(quick);
    ForgetLastFrame();
    Image smooth = picture(1, FILTEREDIMAGE), sharp = picture(2, 0);
    for (const Frame& f : frames) {
      if (f.seed != 0) {
        smooth = picture(f.seed, FILTEREDIMAGE);
        sharp = picture(f.seed + 1, 0);
      }
      ResetDrawState();
      DrawImage(ground, 0, 0);
      if (f.part) DrawOnlyWithin(0, 0, 320, 240);
      for (const Image* img : {&smooth, &sharp}) {
        SetImageHandle(*img, f.handle, 20);
        const float x = (img == &smooth ? 60.4f : 200.6f) - f.camera, y = f.down - f.camera;
        SetScale(f.zoom, f.zoom);
        DrawImage(*img, x, y + 40);  // zoomed
        SetScale(-f.zoom, f.zoom);
        DrawImage(*img, x, y + 110);  // mirrored
        SetScale(f.zoom, -f.zoom);
        DrawImage(*img, x + 40, y + 230);  // upside down, cut by the bottom edge
        SetScale(-f.zoom, -f.zoom);
        DrawImage(*img, x - 70, y + 75);  // both ways round, the smooth one past the left edge
        SetBlend(LIGHTBLEND);
        SetAlpha(0.3f);
        SetScale(f.zoom, f.zoom);
        DrawImage(*img, x, y + 150);  // added as light
        SetBlend(ALPHABLEND);
        SetColour(0, 0, 0);
        SetAlpha(0.35f);
        SetRotation(f.angle);
        SetScale(f.zoom, f.zoom * 0.8f);
        DrawImage(*img, x + 1, y + 200);  // a shadow
        SetRotation(0);
        SetColour(255, 255, 255);
        SetAlpha(1);
      }
      DrawWholeOutput();
      Flip(0);
      shots[quick].push_back(GrabPixmap(0, 0, 320, 240));
    }
  }
  SetQuickBlits(true);
  ASSERT_EQ(shots[0].size(), shots[1].size());
  for (size_t i = 0; i < shots[0].size(); ++i) EXPECT_EQ(shots[0][i]->pixels, shots[1][i]->pixels) << "frame " << i;
}

// The software window keeps a small picture drawn again and again with one tint and fade so
// tinted and faded, ready to put down. A label drawn frame after frame, then changed, tinted
// anew, faded anew, freed with another made in its place (perhaps at the freed one's address),
// shows what SDL draws for it frame by frame, a few pixels and eight at a time: blended inside
// the output and past its edges (and solid, which is not kept).
TEST_F(Graphics, KeptTintsFollowThePictureTheTintAndTheFade) {
  uint32_t seed = 4242;
  auto noise = [&seed](int w, int h, bool opaque) { return NoisyPixels(seed, w, h, opaque); };
  struct Step {
    int r, g, b;
    float alpha;
    int change;  // 1: the label's pixels changed, 2: the label freed and another made
  };
  const Step steps[] = {{200, 90, 17, 0.6f, 0}, {200, 90, 17, 0.6f, 0},  {200, 90, 17, 0.6f, 1},
                        {200, 90, 17, 0.6f, 0}, {30, 250, 100, 0.6f, 0}, {30, 250, 100, 0.25f, 0},
                        {30, 250, 100, 0.25f, 2}, {30, 250, 100, 0.25f, 0}};
  const Image back = MakeImage(noise(320, 240, true), 0);
  std::vector<PixelBuffer> shots[3];
  // Through SDL, then the window's own copies a few pixels at a time and eight at a time.
  for (int way = 0; way < 3; ++way) {
    SetQuickBlits(way > 0);
    SetWideBlits(way == 2);
    seed = 99;
    Image label = MakeImage(noise(45, 21, false), 0);
    for (const Step& s : steps) {
      if (s.change == 1) {
        PixelBuffer pm = LockImage(label);
        for (int y = 0; y < 21; ++y)
          for (int x = 10; x < 30; ++x) pm->WritePixel(x, y, 0xA0000000u | (uint32_t)(x * 8) << 16 | (uint32_t)(y * 12));
        UnlockImage(label);
      } else if (s.change == 2) {
        label = nullptr;
        label = MakeImage(noise(45, 21, false), 0);
      }
      ForgetLastFrame();
      ResetDrawState();
      SetBlend(SOLIDBLEND);
      DrawImage(back, 0, 0);
      SetColour(s.r, s.g, s.b);
      DrawImage(label, 200, 10);
      SetBlend(ALPHABLEND);
      SetAlpha(s.alpha);
      DrawImage(label, 30, 40);
      DrawImage(label, 101, 43);
      DrawImage(label, 290, 230);
      DrawImage(label, -20, -3);
      ResetDrawState();
      Flip(0);
      shots[way].push_back(GrabPixmap(0, 0, 320, 240));
      // The blended label is kept; a solid copy is not.
      if (way > 0 && &s == &steps[1]) {
        EXPECT_EQ(TintsKept(), 1u);
      }
    }
  }
  SetQuickBlits(true);
  SetWideBlits(true);
  for (int way = 1; way < 3; ++way)
    for (size_t i = 0; i < std::size(steps); ++i)
      EXPECT_EQ(shots[0][i]->pixels, shots[way][i]->pixels) << "frame " << i << (way == 2 ? ", eight at a time" : "");
}

// What the window keeps tinted stays small: a label fading in (drawn once a frame, at a new fade
// every frame) is never kept, nor is a picture of more than 256 x 128 texels drawn tinted again
// and again; of many small pictures at most 64 are kept, within 1 MB of texels; and what is not
// drawn for a second goes, as does what a freed picture made.
TEST_F(Graphics, KeptTintsStayFew) {
  const Image back = Solid(320, 240, 0xFF20A040u);
  auto frames = [&](int count, const std::function<void(int)>& draw) {
    for (int k = 0; k < count; ++k) {
      ForgetLastFrame();
      ResetDrawState();
      DrawImage(back, 0, 0);
      draw(k);
      ResetDrawState();
      Flip(0);
    }
  };
  // Translucent, so that none is held paletted.
  const Image label = Solid(40, 12, 0xC0FFFFFFu), large = Solid(129, 255, 0xC0FFFFFFu);
  frames(30, [&](int k) {
    SetAlpha(0.2f + 0.02f * (float)k);
    DrawImage(label, 10, 10);
  });
  EXPECT_EQ(TintsKept(), 0u) << "a new fade every frame";
  frames(3, [&](int) {
    SetColour(200, 100, 50);
    DrawImage(large, 0, 0);
    DrawImage(large, 100, 50);
  });
  EXPECT_EQ(TintsKept(), 0u) << "too large";
  std::vector<Image> small, largest;
  for (int i = 0; i < 200; ++i) small.push_back(Solid(20, 10, 0xC0000000u | (uint32_t)i));
  for (int i = 0; i < 40; ++i) largest.push_back(Solid(i % 2 ? 128 : 256, i % 2 ? 256 : 128, 0xC0000000u | (uint32_t)i));
  frames(3, [&](int) {
    SetColour(200, 100, 50);
    for (const Image& img : small)
      for (int n = 0; n < 2; ++n) DrawImage(img, 10, 10);
  });
  EXPECT_GT(TintsKept(), 16u);
  EXPECT_LE(TintsKept(), 64u);
  frames(3, [&](int) {
    SetColour(50, 100, 200);
    for (const Image& img : largest)
      for (int n = 0; n < 2; ++n) DrawImage(img, 10, 10);
  });
  EXPECT_GT(TintsKept(), 0u);
  EXPECT_LE(TintsKept() * 256 * 128 * 4, size_t(1) << 20);
  frames(61, [](int) {});
  EXPECT_EQ(TintsKept(), 0u) << "a second undrawn";
  frames(2, [&](int) {
    SetColour(200, 100, 50);
    for (size_t i = 0; i < 4; ++i)
      for (int n = 0; n < 2; ++n) DrawImage(small[i], 10, 10);
  });
  EXPECT_EQ(TintsKept(), 4u);
  small.erase(small.begin(), small.begin() + 3);
  EXPECT_EQ(TintsKept(), 1u) << "three pictures freed";
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// The window turns pictures on a canvas of its own, made larger when a turn needs more room than
// any before it: a shadow growing as the camera zooms in mid-match. The larger canvas is sized
// from the old one, and what it turns is what SDL draws.
// One whole frame of a 320x240 window: the ground, and on it a picture drawn as a figure's
// shadow is (black at a third's alpha, turned and scaled); the window's picture read back.
PixelBuffer ShadowFrame(const Image& ground, const Image& shadow, float x, float y, float angle, float sx,
                        float sy) {
  ForgetLastFrame();
  ResetDrawState();
  DrawImage(ground, 0, 0);
  SetBlend(ALPHABLEND);
  SetColour(0, 0, 0);
  SetAlpha(0.35f);
  SetRotation(angle);
  SetScale(sx, sy);
  DrawImage(shadow, x, y);
  ResetDrawState();
  Flip(0);
  return GrabPixmap(0, 0, 320, 240);
}

// Drawing only within a part of the output: there every copy puts down the pixels it puts down
// drawn whole, while the window's own copies leave the rest of the output as it was (a zoomed,
// mirrored, filtered, faded or light-adding copy cut by the part on any side, one inside it and
// one outside it, a turn seen before). Copies left to SDL (a solid turn) are made whole, unless
// they land wholly outside the part: an upright one there is not made at all (a solid mirrored
// copy just below the part, which SDL would make).
TEST_F(Graphics, DrawingOnlyWithinAPartMakesThePixelsOfTheWhole) {
  uint32_t seed = 777;
  auto noise = [&seed](int w, int h, bool opaque, int flags) {
    return MakeImage(NoisyPixels(seed, w, h, opaque), flags);
  };
  const Image back = noise(320, 240, true, 0), glass = noise(61, 47, false, 0);
  const Image filtered = noise(61, 47, false, FILTEREDIMAGE), solid = noise(61, 47, true, 0);
  struct Case {
    const char* name;
    const Image* image;
    int blend;
    float alpha;
    float x, y, sx, sy, rotation;
    bool own;  // made by the window itself, only within the part
  };
  const Case cases[] = {
      {"zoomed across the part's left edge", &glass, ALPHABLEND, 1, 20, 60, 2, 2, 0, true},
      {"zoomed, solid, across its top", &solid, SOLIDBLEND, 1, 100, 10, 1.5f, 1.5f, 0, true},
      {"zoomed past the output's edge and the part's", &solid, SOLIDBLEND, 1, -30, 150, 3, 3, 0, true},
      {"mirrored across its right edge", &glass, ALPHABLEND, 1, 240, 100, -2, 2, 0, true},
      {"filtered and zoomed across its bottom", &filtered, ALPHABLEND, 1, 150, 170, 1.5f, 1.5f, 0, true},
      {"added as faint light across a corner", &glass, LIGHTBLEND, 0.05f, 30, 20, 2, 2, 0, true},
      {"at its own size, faded, across a corner", &glass, ALPHABLEND, 0.6f, 210.5f, 165.25f, 1, 1, 0, true},
      {"inside the part", &glass, ALPHABLEND, 1, 120, 90, 1, 1, 0, true},
      {"outside the part", &solid, SOLIDBLEND, 1, 250, 10, 1, 1, 0, true},
      {"turned, seen before", &glass, ALPHABLEND, 0.5f, 60, 60, 1.5f, 1.2f, 25, true},
      {"turned and solid, left to SDL", &solid, SOLIDBLEND, 1, 60, 60, 1.5f, 1.2f, 25, false},
      {"mirrored and solid, just below the part", &solid, SOLIDBLEND, 1, 150, 193, -1, 1, 0, true},
  };
  const SDL_Rect part{50, 40, 200, 150};
  auto frame = [&](const Case& c, bool within) {
    ForgetLastFrame();
    ResetDrawState();
    SetBlend(SOLIDBLEND);
    DrawImage(back, 0, 0);
    if (within) DrawOnlyWithin(part.x, part.y, part.w, part.h);
    SetBlend(c.blend);
    SetAlpha(c.alpha);
    SetScale(c.sx, c.sy);
    SetRotation(c.rotation);
    DrawImage(*c.image, c.x, c.y);
    DrawWholeOutput();
    ResetDrawState();
    Flip(0);
    return GrabPixmap(0, 0, 320, 240);
  };
  const PixelBuffer background = [&] {
    ForgetLastFrame();
    ResetDrawState();
    SetBlend(SOLIDBLEND);
    DrawImage(back, 0, 0);
    ResetDrawState();
    Flip(0);
    return GrabPixmap(0, 0, 320, 240);
  }();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PixelBuffer whole = frame(c, false), within = frame(c, true);
    int inside = 0, outside = 0, drawn = 0;
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 320; ++x) {
        const SDL_Point at{x, y};
        const uint32_t w = whole->ReadPixel(x, y), p = within->ReadPixel(x, y), b = background->ReadPixel(x, y);
        drawn += w != b;
        if (SDL_PointInRect(&at, &part))
          inside += p != w;
        else
          outside += p != (c.own ? b : w);
      }
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(inside, 0) << "inside the part";
    EXPECT_EQ(outside, 0) << "outside the part";
  }
}

// A turned copy that lands wholly off the output is not turned at all (SDL turns a picture
// before it clips it: the figures round the pitch cast shadows out of view), while one that
// reaches in by a pixel or so is drawn as SDL draws it, past every side and corner.
TEST_F(Graphics, ATurnOffTheOutputIsNotMade) {
  const Image ground = Solid(320, 240, 0xFF3C8A2E);
  struct Place {
    float x, y;
    bool off;
  };
  // The shadow turns by 20 degrees about its corner, zoomed to 62 x 43.
  const Place places[] = {{-200, 100, true}, {520, 100, true}, {150, -200, true}, {150, 440, true},
                          {-400, -400, true}, {420, 340, true}, {-62, 100, false}, {319.5f, 100, false},
                          {150, -55, false},  {150, 239.5f, false}, {-60, -50, false}, {318, 238, false}};
  for (const Place& p : places) {
    SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
    // A picture of its own for each place, so that no turn is kept from another.
    PixelBuffer pm = CreatePixmap(31, 27, PF_RGBA8888);
    for (int y = 0; y < 27; ++y)
      for (int x = 0; x < 31; ++x) pm->WritePixel(x, y, 0xFF000000u | uint32_t(x * 7) << 8 | uint32_t(y * 9));
    const Image figure = MakeImage(pm, 0);
    std::vector<PixelBuffer> shots[2];
    for (bool quick : {false, true}) {
      SetQuickBlits(quick);
      const uint64_t before = TurnsThroughSdl();
      // Seen twice: turned by SDL once, to be kept, and drawn from the keep the second time.
      for (int time = 0; time < 2; ++time) shots[quick].push_back(ShadowFrame(ground, figure, p.x, p.y, 20, 2, 1.6f));
      if (quick) {
        EXPECT_EQ(TurnsThroughSdl() - before, p.off ? 0u : 1u);
      }
    }
    SetQuickBlits(true);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(shots[0][i]->pixels, shots[1][i]->pixels) << "sight " << i;
  }
}

TEST_F(Graphics, ALargerTurnAfterASmallerOneDrawsAsSdlDoes) {
  PixelBuffer pm = CreatePixmap(23, 17, PF_RGBA8888);
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 23; ++x) pm->WritePixel(x, y, (x % 3 ? 0xC0000000u : 0xFF000000u) | uint32_t(x * 11) << 16 | uint32_t(y * 15));
  const Image shadow = MakeImage(pm, 0);
  const Image ground = Solid(320, 240, 0xFF3C8A2E);
  std::vector<PixelBuffer> shots[2];
  for (bool quick : {false, true}) {
    SetQuickBlits(quick);
    // Each turn twice: made at its first sight, drawn from the keep at the second (each frame
    // drawn whole, as a repeated frame is not drawn again).
    for (float zoom : {1.0f, 1.0f, 6.0f, 6.0f})
      shots[quick].push_back(ShadowFrame(ground, shadow, 150, 110, 25, zoom, zoom * 0.8f));
  }
  SetQuickBlits(true);
  ASSERT_EQ(shots[0].size(), shots[1].size());
  for (size_t i = 0; i < shots[0].size(); ++i) EXPECT_EQ(shots[0][i]->pixels, shots[1][i]->pixels) << "frame " << i;
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// A turn the window made is kept while it is unseen for a while: a camera man's shadow in one
// frame of his, shown again seconds later, is drawn from the keep without SDL turning it again,
// and as SDL draws it. Unseen for over a minute it goes, and SDL turns it afresh.
TEST_F(Graphics, ATurnShownAgainSecondsLaterIsDrawnFromTheKeep) {
  PixelBuffer pm = CreatePixmap(31, 27, PF_RGBA8888);
  for (int y = 0; y < 27; ++y)
    for (int x = 0; x < 31; ++x) pm->WritePixel(x, y, (x % 4 ? 0xB0000000u : 0xFF000000u) | uint32_t(x * 7) << 8 | uint32_t(y * 9));
  const Image figure = MakeImage(pm, 0);
  const Image ground = Solid(320, 240, 0xFF3C8A2E);
  auto frame = [&] { return ShadowFrame(ground, figure, 140, 100, 20, 2, 1.6f); };
  auto unseen = [](int frames) {
    for (int i = 0; i < frames; ++i) Flip(0);
  };
  std::vector<PixelBuffer> shots[2];
  for (bool quick : {false, true}) {
    SetQuickBlits(quick);
    frame();  // made to be kept
    frame();  // drawn from the keep
    const uint64_t made = TurnsThroughSdl();
    unseen(600);
    shots[quick].push_back(frame());
    if (quick) {
      EXPECT_EQ(TurnsThroughSdl(), made) << "ten seconds unseen";
    }
    unseen(3700);
    shots[quick].push_back(frame());
    if (quick) {
      EXPECT_EQ(TurnsThroughSdl(), made + 1) << "over a minute unseen";
    }
  }
  SetQuickBlits(true);
  ASSERT_EQ(shots[0].size(), shots[1].size());
  for (size_t i = 0; i < shots[0].size(); ++i) EXPECT_EQ(shots[0][i]->pixels, shots[1][i]->pixels) << "frame " << i;
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// The window lets its kept turns go by when each was last seen, not when it was made: a turn
// seen again stays while one made with it and not seen since goes, one seen only once included;
// past the budget of turns kept, the one seen longest ago goes first.
// Each shadow below is one picture at its own angle (a turn of its own); each step waits so many
// frames unseen, then draws one frame with those shadows, which SDL must turn so many times
// (once for a turn not kept, none for one drawn from the keep).
TEST_F(Graphics, KeptTurnsGoByWhenTheyWereLastSeen) {
  struct Step {
    int wait;
    std::vector<float> angles;
    uint64_t sdlturns;
  };
  struct Case {
    const char* name;
    int size;  // of the picture, square
    std::vector<Step> steps;
  };
  const std::vector<Case> cases{
      {"a made turn seen again outlives one made with it",
       31,
       {{0, {10, 20}, 2}, {0, {10, 20}, 0}, {3000, {10}, 0}, {700, {10, 20}, 1}, {0, {20}, 0}}},
      {"a turn seen only once is kept as long as one seen often",
       31,
       {{0, {30, 40}, 2}, {30, {30}, 0}, {70, {30}, 0}, {3400, {30, 40}, 0}, {3700, {30}, 1}, {0, {30, 40}, 1}}},
      {"past the budget the turn seen longest ago goes, not the first made",
       700,
       {{0, {45}, 1}, {0, {-45}, 1}, {0, {45}, 0}, {0, {135}, 1}, {0, {135}, 0}, {0, {45}, 0}, {0, {-45}, 1}}},
  };
  const Image ground = Solid(320, 240, 0xFF3C8A2E);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Closed and opened again: nothing kept from the case before.
    CloseRenderer();
    ASSERT_TRUE(OpenRenderer(GetSDLWindow(), false));
    PixelBuffer pm = CreatePixmap(c.size, c.size, PF_RGBA8888);
    for (int y = 0; y < c.size; ++y)
      for (int x = 0; x < c.size; ++x) pm->WritePixel(x, y, 0xC0000000u | uint32_t(x * 5 % 256) << 8 | uint32_t(y % 256));
    const Image figure = MakeImage(pm, 0);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      for (int k = 0; k < s.wait; ++k) Flip(0);
      const uint64_t before = TurnsThroughSdl();
      ForgetLastFrame();
      ResetDrawState();
      DrawImage(ground, 0, 0);
      SetColour(0, 0, 0);
      SetAlpha(0.35f);
      for (float angle : s.angles) {
        SetRotation(angle);
        DrawImage(figure, 160, 120);
      }
      ResetDrawState();
      Flip(0);
      EXPECT_EQ(TurnsThroughSdl() - before, s.sdlturns) << "step " << i;
    }
  }
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// Pictures of one shape (the same size, scaling and texel alphas, whatever their colours, as
// every footballer's frame of one pose is) share the turns of their black shadows and draw SDL's
// very pixels from them; a turn of another tint, of a picture with one alpha other or filtered
// is its own. A picture changed after its turn was kept draws its new shadow, and a shape's
// turns go with its last picture. Each step draws one frame with one shadow, which SDL must turn
// so many times.
TEST_F(Graphics, PicturesOfOneShapeShareTheirBlackTurns) {
  // Clear texels of every colour among them, which a black blend leaves as clear as any.
  auto picture = [](uint32_t colours, int flags, int otheralpha = -1) {
    PixelBuffer pm = CreatePixmap(29, 23, PF_RGBA8888);
    for (int y = 0; y < 23; ++y)
      for (int x = 0; x < 29; ++x) {
        const uint32_t a = (x + y) % 5 == 0 ? 0u : x % 3 ? 0xFFu : (uint32_t)(x * 9 + y * 3) & 0xFFu;
        pm->WritePixel(x, y, a << 24 | (colours * (uint32_t)(x * 31 + y * 17 + 1) & 0xFFFFFFu));
      }
    if (otheralpha >= 0) pm->WritePixel(10, 10, (uint32_t)otheralpha << 24 | 0x123456u);
    return MakeImage(pm, flags);
  };
  enum Change { kNone, kRepaint, kLastOfShapeGoes };
  struct Step {
    const char* what;
    int picture;
    bool black;
    Change change;
    uint64_t sdlturns;
  };
  const Step steps[] = {
      {"the first of a shape", 0, true, kNone, 1},
      {"another kit of that shape", 1, true, kNone, 0},
      {"that kit tinted white", 1, false, kNone, 1},
      {"one alpha other", 2, true, kNone, 1},
      {"the shape filtered", 3, true, kNone, 1},
      {"the first one changed", 0, true, kRepaint, 1},
      {"the shape again once its last picture went", 4, true, kLastOfShapeGoes, 1},
  };
  const Image ground = Solid(320, 240, 0xFF3C8A2E);
  std::vector<PixelBuffer> shots[2];
  for (bool quick : {false, true}) {
    SetQuickBlits(quick);
    Image pictures[5] = {picture(0x010203u, 0), picture(0x0A0705u, 0), picture(0x010203u, 0, 0x12),
                         picture(0x010203u, FILTEREDIMAGE), nullptr};
    for (const Step& s : steps) {
      SCOPED_TRACE(s.what);
      if (s.change == kRepaint) {
        PixelBuffer pm = LockImage(pictures[0]);
        for (int y = 4; y < 12; ++y)
          for (int x = 6; x < 20; ++x) pm->WritePixel(x, y, 0x40FFFFFFu);
        UnlockImage(pictures[0]);
      } else if (s.change == kLastOfShapeGoes) {
        pictures[1] = nullptr;
        pictures[4] = picture(0x050505u, 0);
      }
      const uint64_t before = TurnsThroughSdl();
      ForgetLastFrame();
      ResetDrawState();
      DrawImage(ground, 0, 0);
      SetBlend(ALPHABLEND);
      SetColour(s.black ? 0 : 255, s.black ? 0 : 255, s.black ? 0 : 255);
      SetAlpha(s.black ? 0.35f : 0.8f);
      SetRotation(20);
      SetScale(2, 1.6f);
      DrawImage(pictures[s.picture], 150.3f, 110.6f);
      ResetDrawState();
      Flip(0);
      shots[quick].push_back(GrabPixmap(0, 0, 320, 240));
      if (quick) {
        EXPECT_EQ(TurnsThroughSdl() - before, s.sdlturns);
      }
    }
  }
  SetQuickBlits(true);
  ASSERT_EQ(shots[0].size(), shots[1].size());
  for (size_t i = 0; i < shots[0].size(); ++i) EXPECT_EQ(shots[0][i]->pixels, shots[1][i]->pixels) << steps[i].what;
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// What a text drawn over a busy background comes to, frame after frame.
class TextRuns : public Graphics {
 protected:
  void SetUp() override {
    Graphics::SetUp();
    bg = MakeImage(test::BusyPixmap(320, 240), 0);
  }
  void TearDown() override {
    SetTextRuns(true);
    Graphics::TearDown();
  }
  // The background and the text as draw() draws it, presented; the frame as shown.
  PixelBuffer Frame(const std::function<void()>& draw) {
    DrawImage(bg, 0, 0);
    draw();
    ResetDrawState();
    Flip(0);
    return GrabPixmap(0, 0, 320, 240);
  }
  Image bg;
};

// Drawn again, a text is blended from one picture of its glyphs where that makes the pixels its
// glyphs make one by one, whatever the tint, fade, clip or edge of the window; where two glyphs'
// texels meet, or the pen is between pixels, turned or scaled, it stays glyph by glyph.
TEST_F(TextRuns, ARunMakesThePixelsOfItsGlyphs) {
  RasterFont font = LoadRasterFont(S(kFontPath), 22, 4);
  ASSERT_TRUE(font);
  struct Case {
    const char16_t* text;
    float x, y;
    uint32_t rgb;
    float alpha;
    bool clip;
    float scale, angle;
    bool run;  // drawn from a run
  } cases[] = {
      {u"Kickvale 5", 10, 10, 0xFFFFFF, 1, false, 1, 0, true},        // the plain blend
      {u"Kickvale 5", 9, 9, 0x000000, 0.3f, false, 1, 0, true},       // the shadow's tint and fade
      {u"M\u00fcller 2-1 \u00c5s", 20, 40, 0xFAC81E, 0.8f, false, 1, 0, true},
      {u"TV KW", 20, 70, 0x40E0FF, 1, false, 1, 0, false},            // letters reaching over their neighbours
      {u"90+3'", -9, 100, 0x30DC5A, 0.8f, false, 1, 0, true},         // past the left edge
      {u"Aggregate 3 - 2", 230, 222, 0xFFFFFF, 1, false, 1, 0, true}, // past the right and bottom
      {u"Half time", 60, -6, 0xFF8080, 1, false, 1, 0, true},         // past the top
      {u"clipped here", 100, 130, 0xFFFFFF, 0.6f, true, 1, 0, true},
      {u"between", 30.5f, 160, 0xFFFFFF, 1, false, 1, 0, false},
      {u"narrowed", 30, 190, 0xFFFFFF, 1, false, 0.8f, 0, false},
      {u"turned", 200, 160, 0xFFFFFF, 1, false, 1, 20, false},
  };
  for (bool quick : {true, false}) {
    SetQuickBlits(quick);
    for (const Case& c : cases) {
      auto draw = [&] {
        SetImageFont(font);
        SetColour(c.rgb >> 16, c.rgb >> 8 & 255, c.rgb & 255);
        SetAlpha(c.alpha);
        SetScale(c.scale, c.scale);
        SetRotation(c.angle);
        if (c.clip) SetViewport(110, 135, 70, 10);
        DrawText(c.text, c.x, c.y);
      };
      SetTextRuns(false);
      Frame(draw);
      const PixelBuffer glyphs = Frame(draw);
      SetTextRuns(true);
      Frame(draw);
      const PixelBuffer run = Frame(draw);
      EXPECT_TRUE(glyphs->pixels == run->pixels) << ToUtf8(c.text) << (quick ? "" : ", through SDL");
      auto it = font->runs.find(StringView(c.text));
      EXPECT_EQ(it != font->runs.end() && it->second.image != nullptr, c.run) << ToUtf8(c.text);
    }
  }
  SetQuickBlits(true);
}

// A text that changes from frame to frame (a clock) shows each of its states as drawn glyph by
// glyph; a run not drawn for a second goes, and all of a font's go with it.
TEST_F(TextRuns, ChangingTextsAndFreedFonts) {
  const size_t before = TextRunTexels();
  RasterFont font = LoadRasterFont(S(kFontPath), 14, 4);
  ASSERT_TRUE(font);
  const char16_t* clock[] = {u"12:00", u"12:00", u"12:01", u"12:01", u"12:01", u"12:00", u"12:10", u"12:10"};
  std::vector<PixelBuffer> shown[2];
  for (int runs = 0; runs < 2; ++runs) {
    SetTextRuns(runs == 1);
    for (const char16_t* t : clock)
      shown[runs].push_back(Frame([&] {
        SetImageFont(font);
        SetColour(0, 0, 0);
        SetAlpha(0.3f);
        DrawText(t, 99, 49);
        SetColour(255, 255, 0);
        SetAlpha(1);
        DrawText(t, 100, 50);
      }));
  }
  for (size_t i = 0; i < std::size(clock); ++i) EXPECT_EQ(shown[0][i]->pixels, shown[1][i]->pixels) << i;
  EXPECT_GT(TextRunTexels(), before);
  const size_t held = TextRunTexels();
  for (int i = 0; i < 61; ++i) Frame([&] {
    SetImageFont(font);
    DrawText(u"12:01", 100, 50);
  });
  EXPECT_LT(TextRunTexels(), held) << "12:00 and 12:10 not drawn for a second";
  EXPECT_TRUE(font->runs.contains(StringView(u"12:01")));
  font.reset();
  EXPECT_EQ(TextRunTexels(), before);
}

// Scaled (a gadget's narrowed line) or between pixels, a text drawn the same way frame after frame
// is drawn from a picture of its glyphs as they land, shadow and all, with the pixels of its glyphs
// one by one; turned, or through SDL's own copies, it stays glyph by glyph.
TEST_F(TextRuns, ScaledTextsAndTextsBetweenPixels) {
  RasterFont font = LoadRasterFont(S(kFontPath), 22, 4);
  ASSERT_TRUE(font);
  struct Case {
    const char16_t* text;
    float x, y, sx, sy, angle;
    bool quick, run;
  } cases[] = {
      {u"Rewind / Forward", 12, 20, 0.62f, 0.82f, 0, true, true},
      {u"Show names", 30.5f, 60, 1, 1, 0, true, true},
      {u"TV KW", 40.25f, 100, 0.9f, 0.9f, 0, true, true},  // letters reaching over their neighbours
      {u"Zoom", 300, 230, 0.7f, 0.7f, 0, true, true},      // past the right and bottom
      {u"Pause", 100, 150, 0.8f, 0.8f, 12, true, false},
      {u"Save", 100, 190, 0.8f, 0.8f, 0, false, false},
  };
  for (const Case& c : cases) {
    SetQuickBlits(c.quick);
    auto draw = [&] {
      SetImageFont(font);
      SetScale(c.sx, c.sy);
      SetRotation(c.angle);
      SetColour(0, 0, 0);
      SetAlpha(0.3f);
      DrawText(c.text, c.x - 1, c.y - 1);
      SetColour(255, 240, 200);
      SetAlpha(1);
      DrawText(c.text, c.x, c.y);
    };
    SetTextRuns(false);
    Frame(draw);
    const PixelBuffer glyphs = Frame(draw);
    SetTextRuns(true);
    for (int i = 0; i < 3; ++i) Frame(draw);
    const uint64_t before = GlyphRunsDrawn();
    const PixelBuffer run = Frame(draw);
    EXPECT_TRUE(glyphs->pixels == run->pixels) << ToUtf8(c.text);
    EXPECT_EQ(GlyphRunsDrawn() > before, c.run) << ToUtf8(c.text);
  }
  SetQuickBlits(true);
}

// A run's texture goes with its renderer and is made again, from the glyphs, for the next.
TEST_F(TextRuns, ARunOutlivesItsRenderer) {
  RasterFont font = LoadRasterFont(S(kFontPath), 22, 4);
  ASSERT_TRUE(font);
  auto draw = [&] {
    SetImageFont(font);
    SetColour(200, 230, 255);
    DrawText(u"Replay", 40, 40);
  };
  SetTextRuns(false);
  const PixelBuffer glyphs = Frame(draw);
  SetTextRuns(true);
  Frame(draw);
  Frame(draw);
  ASSERT_TRUE(font->runs.at(u"Replay").image);
  ASSERT_TRUE(OpenRenderer(GetSDLWindow(), false));
  EXPECT_EQ(Frame(draw)->pixels, glyphs->pixels);
}

}  // namespace
}  // namespace kv

#if defined(__linux__)
namespace kv {
namespace {

// An X server of 16-bit colour of the test's own (Xvfb), whose windows hold two bytes a pixel;
// name is empty where none could be started.
class SixteenBitDisplay {
 public:
  SixteenBitDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    // Bounded, so that the server goes away even if the test does not get to end it.
    const char* argv[] = {"timeout", "120", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x16",
                          "-nolisten", "tcp", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // Its notes on the display numbers it tried are no part of the test's output.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid, "timeout", &actions, nullptr, const_cast<char* const*>(argv), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    // The server writes its display's number once it takes connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (pid > 0 && poll(&p, 1, 30000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) name = ":" + number;
  }
  ~SixteenBitDisplay() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  SixteenBitDisplay(const SixteenBitDisplay&) = delete;
  SixteenBitDisplay& operator=(const SixteenBitDisplay&) = delete;

  std::string name;

 private:
  pid_t pid = -1;
};

// The video driver and display of the other tests, put back however the test ends.
struct VideoOn {
  VideoOn(const char* driver, const std::string& display) {
    if (const char* d = std::getenv("SDL_VIDEODRIVER")) olddriver = d;
    if (const char* d = std::getenv("DISPLAY")) olddisplay = d, haddisplay = true;
    QuitVideo();
    test::SetEnvironment("SDL_VIDEODRIVER", driver);
    test::SetEnvironment("DISPLAY", display.c_str());
  }
  ~VideoOn() {
    ResetDrawState();
    CloseRenderer();
    QuitVideo();
    test::SetEnvironment("SDL_VIDEODRIVER", olddriver.empty() ? nullptr : olddriver.c_str());
    test::SetEnvironment("DISPLAY", haddisplay ? olddisplay.c_str() : nullptr);
  }
  std::string olddriver, olddisplay;
  bool haddisplay = false;
};

// On a window of 16-bit pixels the ground's kept pieces cannot be the window's rows copied as
// bytes: they are made from the pixels read back, in A R G B, and SDL draws them, and they draw
// back as the very pixels they were taken from, solid and blended, as the ground's pieces do
// while a camera pans (each at its own place, and moved by a piece's width).
TEST(GraphicsOnASixteenBitWindow, TheGroundsPiecesDrawBackAsTheScreen) {
  if (std::system("command -v Xvfb > /dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is needed";
  SixteenBitDisplay x;
  ASSERT_FALSE(x.name.empty()) << "Xvfb did not start";
  VideoOn video("x11", x.name);
  ASSERT_TRUE(OpenWindow(S("Kickvale 5"), 320, 240, false));
  ASSERT_TRUE(OpenRenderer(GetSDLWindow(), false));
  ASSERT_STREQ(RendererName(), "software");
  SDL_Surface* surface = SDL_GetWindowSurface(GetSDLWindow());
  ASSERT_TRUE(surface);
  EXPECT_EQ(surface->format->BytesPerPixel, 2);
  const Image back = OpaqueNoise(5);
  ResetDrawState();
  SetBlend(SOLIDBLEND);
  DrawImage(back, 0, 0);
  const PixelBuffer screen = GrabPixmap(0, 0, 320, 240);
  const SDL_Rect rects[] = {{0, 0, 128, 128}, {128, 0, 128, 128}, {37, 150, 101, 63}};
  Image pieces[3];
  for (int i = 0; i < 3; ++i) {
    pieces[i] = GrabOpaqueImage(rects[i].x, rects[i].y, rects[i].w, rects[i].h);
    ASSERT_TRUE(pieces[i] && pieces[i]->frames[0].texture);
    Uint32 format = 0;
    SDL_QueryTexture(pieces[i]->frames[0].texture, &format, nullptr, nullptr, nullptr);
    EXPECT_EQ(format, (Uint32)SDL_PIXELFORMAT_ARGB8888);
  }
  for (int blend : {SOLIDBLEND, ALPHABLEND})
    for (int shift : {0, 128}) {
      SCOPED_TRACE(blend == SOLIDBLEND ? "solid" : "blended");
      SetClsColour(0, 0, 0);
      Cls();
      SetBlend(blend);
      for (int i = 0; i < 3; ++i) DrawImage(pieces[i], float(rects[i].x + shift), float(rects[i].y));
      Flip(0);
      const PixelBuffer shot = GrabPixmap(0, 0, 320, 240);
      int differ = 0;
      for (int i = 0; i < 3; ++i)
        for (int y = rects[i].y; y < rects[i].y + rects[i].h; ++y)
          for (int x = rects[i].x; x < rects[i].x + rects[i].w && x + shift < 320; ++x)
            differ += shot->ReadPixel(x + shift, y) != screen->ReadPixel(x, y);
      EXPECT_EQ(differ, 0) << "moved by " << shift;
    }
}

}  // namespace
}  // namespace kv
#endif
