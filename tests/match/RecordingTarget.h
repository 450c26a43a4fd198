// A draw target that keeps every image drawn with the drawing state it was drawn in, for tests
// that look at what a scene put on the screen.
#pragma once
#include <functional>
#include <vector>

#include "match/DrawOb.h"
#include "platform/Image.h"

namespace kvtest {

struct DrawnImage {
  kv::Image img;
  float x = 0, y = 0;  // screen point
  int frame = 0;
  float sx = 1, sy = 1, alpha = 1, rot = 0;
  int blend = 3;
};

class RecordingTarget : public kv::TDrawTarget {
 public:
  std::vector<DrawnImage> images;

  void SetBlend(int b) override { blend_ = b; }
  void SetScale(float sx, float sy) override { sx_ = sx; sy_ = sy; }
  void SetColourHex(const kv::String&) override {}
  void SetColour(int, int, int) override {}
  void SetRotation(float d) override { rot_ = d; }
  void SetAlpha(float a) override { alpha_ = a; }
  void SetLineWidth(float) override {}
  void DrawImage(const kv::Image& img, float x, float y, int frame) override {
    images.push_back({img, x, y, frame, sx_, sy_, alpha_, rot_, blend_});
  }
  // A stretched draw keeps its size in place of the scale.
  void DrawImageRect(const kv::Image& img, float x, float y, float w, float h, int frame) override {
    images.push_back({img, x, y, frame, w, h, alpha_, rot_, blend_});
  }
  void DrawLine(float, float, float, float) override {}
  void DrawMyText(const kv::String&, float, float, int, int, float, float, const kv::String&,
                  int) override {}

  // The draws of one image, or of any image a test picks.
  std::vector<DrawnImage> Of(const kv::Image& img) const {
    return Where([&](const DrawnImage& d) { return d.img && d.img == img; });
  }
  std::vector<DrawnImage> Where(const std::function<bool(const DrawnImage&)>& pick) const {
    std::vector<DrawnImage> out;
    for (const auto& d : images)
      if (pick(d)) out.push_back(d);
    return out;
  }
  void Clear() { images.clear(); }

 private:
  float sx_ = 1, sy_ = 1, alpha_ = 1, rot_ = 0;
  int blend_ = 3;
};

}  // namespace kvtest
