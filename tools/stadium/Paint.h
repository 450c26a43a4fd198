// A float RGBA picture with the few painting operations the stadium art needs: shapes given by
// their signed distance (negative inside), filled with one pixel of soft edge and composited
// "over" what is there; seamless noise for textures; PNG out through the platform layer.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

struct Col {
  float r = 0, g = 0, b = 0, a = 1;  // 0..1, straight alpha
};

Col Rgb(int r, int g, int b, float a = 1);
Col Mix(Col x, Col y, float t);
Col Shade(Col c, float f);  // f > 1 lighter, < 1 darker

struct P {
  float x, y;
};

// Signed distances.
float DBox(P p, float x0, float y0, float x1, float y1, float round = 0);
float DCircle(P p, float cx, float cy, float r);
float DSegment(P p, P a, P b, float half);
float DRing(P p, float cx, float cy, float r, float half);
// A convex polygon given clockwise or anticlockwise.
float DPoly(P p, const std::vector<P>& v);

// Hash noise: 0..1 per integer cell; smooth value noise of the given period (seamless tiles).
float Hash(int x, int y, int seed);
float Noise(float x, float y, int period, int seed);

struct Picture {
  int w, h;
  std::vector<Col> px;  // premultiplied while painting

  Picture(int width, int height);
  // Composites colour c over pixel (x, y) with coverage k.
  void Over(int x, int y, Col c, float k);
  // Fills the shape of a distance function in colour c, or in the colour colour(p) gives.
  void Fill(const std::function<float(P)>& d, Col c);
  void FillWith(const std::function<float(P)>& d, const std::function<Col(P)>& colour);
  // Sets every pixel from a function (replaces).
  void Paint(const std::function<Col(P)>& colour);
  // Copies src into this picture at (ox, oy) (replaces).
  void Blit(const Picture& src, int ox, int oy);
  // Mirrored copies.
  Picture FlipX() const;
  Picture FlipY() const;
  // Text in the given TrueType font, centred on (cx, cy), px pixels high.
  void Text(const std::string& font, const std::string& text, float cx, float cy, float px, Col c);
  bool Save(const std::string& path) const;
};

}  // namespace art
