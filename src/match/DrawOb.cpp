// The draw list: queue, depth sort and drawing.
#include "match/DrawOb.h"

#include <algorithm>
#include <utility>

namespace kv {

TDrawQueue drawqueue;

namespace {

template <class T>
int Cmp(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }

}  // namespace

int TDrawOb::Compare(const TDrawOb& other) const {
  if (int c = Cmp(level, other.level)) return c;
  if (int c = Cmp(y, other.y)) return c;
  if (int c = Cmp(z, other.z)) return c;
  return Cmp(serial, other.serial);
}

void TDrawOb::ClearAll() {
  drawqueue.list.clear();
  drawqueue.nextserial = 0;
}

void TDrawOb::Reset() { drawqueue = TDrawQueue(); }

void TDrawOb::AddDrawOb(TDrawObDef&& def) {
  TDrawOb& e = drawqueue.list.emplace_back();
  e.img = std::move(def.img);
  e.x = def.x;
  e.y = def.y;
  e.z = def.z;
  e.frame = def.frame;
  e.level = def.level;
  e.alph = def.alph;
  e.rot = def.rot;
  e.col = std::move(def.col);
  e.sclx = def.sclx;
  e.scly = def.scly;
  e.blend = def.blend;
  e.z2 = def.z2;
  e.txt = std::move(def.txt);
  e.imgrectw = static_cast<float>(def.imgrectw);
  e.imgrecth = static_cast<float>(def.imgrecth);
  e.serial = drawqueue.nextserial++;
}

namespace {

// Whether a goes before b: TDrawOb::Compare on the keys alone.
bool Before(const TDrawSortKey& a, const TDrawSortKey& b) {
  if (int c = Cmp(a.level, b.level)) return c < 0;
  if (int c = Cmp(a.y, b.y)) return c < 0;
  if (int c = Cmp(a.z, b.z)) return c < 0;
  return a.serial < b.serial;
}

}  // namespace

void TDrawOb::SortOrder() {
  const size_t n = drawqueue.list.size();
  std::vector<uint32_t>& order = drawqueue.order;
  std::vector<uint32_t>& scratch = drawqueue.scratch;
  std::vector<uint32_t>& last = drawqueue.lastorder;
  std::vector<TDrawSortKey>& keys = drawqueue.keys;
  order.resize(n);
  scratch.resize(n);
  keys.resize(n);
  bool numbers = true;
  for (size_t i = 0; i < n; ++i) {
    const TDrawOb& e = drawqueue.list[i];
    keys[i] = TDrawSortKey{e.level, e.y, e.z, e.serial};
    numbers = numbers && e.y == e.y && e.z == e.z;
  }
  // A scene queues the same things in the same order frame after frame, and they move little:
  // the last frame's order is nearly this one's, and a pass of insertions finishes it. With the
  // serial as last key every pair of entries is strictly ordered, so any sort gives the one
  // order; one that would take many moves (another scene) is left to the merge sort.
  bool sorted = false;
  if (numbers && last.size() == n) {
    std::copy(last.begin(), last.end(), order.begin());
    const size_t budget = 4 * n + 64;
    size_t moves = 0;
    for (size_t i = 1; i < n && moves <= budget; ++i) {
      const uint32_t v = order[i];
      size_t j = i;
      for (; j > 0 && moves <= budget && Before(keys[v], keys[order[j - 1]]); --j, ++moves) order[j] = order[j - 1];
      order[j] = v;
    }
    sorted = moves <= budget;
  }
  if (!sorted) {
    for (size_t i = 0; i < n; ++i) order[i] = static_cast<uint32_t>(i);
    // Bottom-up merge sort of indices by the keys laid side by side: stable, and with the serial
    // as last key every pair of entries is strictly ordered anyway.
    for (size_t width = 1; width < n; width *= 2) {
      for (size_t lo = 0; lo < n; lo += 2 * width) {
        size_t mid = lo + width < n ? lo + width : n;
        size_t hi = lo + 2 * width < n ? lo + 2 * width : n;
        size_t a = lo, b = mid, k = lo;
        while (a < mid && b < hi) scratch[k++] = Before(keys[order[b]], keys[order[a]]) ? order[b++] : order[a++];
        while (a < mid) scratch[k++] = order[a++];
        while (b < hi) scratch[k++] = order[b++];
      }
      order.swap(scratch);
    }
  }
  last.resize(n);
  std::copy(order.begin(), order.end(), last.begin());
}

void TDrawOb::Sort() {
  const size_t n = drawqueue.list.size();
  if (n < 2) return;
  SortOrder();
  const std::vector<uint32_t>& order = drawqueue.order;
  std::vector<TDrawOb>& sorted = drawqueue.sorted;
  // Move the entries into sorted order through a second reused list.
  sorted.clear();
  for (size_t i = 0; i < n; ++i) sorted.push_back(std::move(drawqueue.list[order[i]]));
  drawqueue.list.swap(sorted);
  sorted.clear();
}

void TDrawOb::SetDrawTarget(TDrawTarget* target) { drawqueue.target = target; }
TDrawTarget* TDrawOb::GetDrawTarget() { return drawqueue.target; }

void TDrawOb::RenderAll(float zoom, float viewx, float viewy) {
  if (drawqueue.target) {
    RenderAll(zoom, viewx, viewy, *drawqueue.target);
    return;
  }
  // Nowhere to draw (a headless run without a drawing layer): the frame still ends here.
  ClearAll();
}

namespace {

// The queue onto the target, in its order back to front.
void DrawQueue(const std::vector<TDrawOb>& list, const std::vector<uint32_t>& order, float zoom, float vx, float vy,
               TDrawTarget& t) {
  for (const uint32_t i : order) {
    const TDrawOb& e = list[i];
    const float sx = zoom * e.x - vx;
    const float sy = zoom * (e.y - e.z) - vy;
    if (e.img) {
      t.SetBlend(e.blend);
      t.SetScale(zoom * e.sclx, zoom * e.scly);
      t.SetColourHex(e.col);
      t.SetRotation(static_cast<float>(e.rot));
      t.SetAlpha(e.alph);
      if (e.imgrectw != 0 && e.imgrecth != 0)
        t.DrawImageRect(e.img, sx, sy, zoom * e.imgrectw, zoom * e.imgrecth, e.frame);
      else
        t.DrawImage(e.img, sx, sy, e.frame);
    } else if (!e.txt.empty()) {
      t.SetBlend(e.blend);
      t.SetRotation(0);
      t.DrawMyText(e.txt, sx, sy, 1, 1, e.sclx, e.alph, e.col, 0);
    } else if (e.z2 != 0) {
      t.SetRotation(0);
      t.SetBlend(e.blend);
      t.SetScale(1, 1);
      t.SetColourHex(e.col);
      t.SetAlpha(e.alph);
      t.SetLineWidth(4);
      t.DrawLine(zoom * e.x - vx, zoom * e.y - vy, zoom * e.z - vx, zoom * e.z2 - vy);
    }
  }
}

}  // namespace

void TDrawOb::RenderAll(float zoom, float vx, float vy, TDrawTarget& t) {
  // Where nothing can be seen the order and the draws make nothing: the queue is only emptied.
  if (t.MakesPixels()) {
    SortOrder();
    DrawQueue(drawqueue.list, drawqueue.order, zoom, vx, vy, t);
  }
  ClearAll();
  t.SetScale(1, 1);
  t.SetRotation(0);
  t.SetAlpha(1);
  t.SetColour(255, 255, 255);
  t.SetLineWidth(1);
}

}  // namespace kv
