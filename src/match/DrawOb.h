// The per-frame draw list of a top-down scene. Producers (players, balls, pitch props, the
// pitch-side figures, drills, the stable's race) never draw directly: they queue entries with
// TDrawOb::AddDrawOb, and TDrawOb::RenderAll sorts the queue back to front (level, then ground
// y, then height, then queue order) and draws it once. An entry is an image, a text or a line.
//
// Entries are values in one list that keeps its storage from frame to frame, and the sort works
// on a reused index array, so a frame allocates nothing once the list has reached its size.
#pragma once
#include <cstdint>
#include <vector>

#include "core/String.h"
#include "ui/Media.h"

namespace kv {

// What RenderAll draws through. The game draws on the drawing layer; tests record the calls.
class TDrawTarget {
 public:
  virtual ~TDrawTarget() = default;
  virtual void SetBlend(int blend) = 0;
  virtual void SetScale(float sx, float sy) = 0;
  // Six hex digits (a longer text drops its first three characters); a text of five characters
  // or fewer leaves the colour as it was.
  virtual void SetColourHex(const String& hex) = 0;
  virtual void SetColour(int r, int g, int b) = 0;
  virtual void SetRotation(float degrees) = 0;
  virtual void SetAlpha(float alpha) = 0;
  virtual void SetLineWidth(float width) = 0;
  // Pictures' corners floored to whole pixels (see SetPixelSnap in platform/Graphics.h); a
  // target that makes no pixels may leave it out.
  virtual void SetPixelSnap(bool on) { (void)on; }
  virtual void DrawImage(const Image& img, float x, float y, int frame) = 0;
  virtual void DrawImageRect(const Image& img, float x, float y, float w, float h, int frame) = 0;
  // A line with its last pixel drawn.
  virtual void DrawLine(float x1, float y1, float x2, float y2) = 0;
  // Text in a match font: alignment 0 left/top, 1 centre, 2 right/bottom; font 1 large, else
  // medium.
  virtual void DrawMyText(const String& txt, float x, float y, int halign, int valign,
                          float scale, float alpha, const String& col, int font) = 0;
  // Text in an interface font with its top left corner at (x, y), in the current colour and
  // alpha. Scenes seldom write in these fonts, so a target may leave it out.
  virtual void DrawFontText(const RasterFont& font, const String& txt, float x, float y) {
    (void)font, (void)txt, (void)x, (void)y;
  }
  // False when nothing drawn here can be seen (the null renderer): work whose only product is
  // pixels (the depth sort, the crowd) is then skipped, and the pen still ends as it would.
  virtual bool MakesPixels() const { return true; }
};

// One entry as a producer asks for it, named field by field (a field left out keeps its start
// value: nothing, zero or empty). See TDrawOb for what each field means.
struct TDrawObDef {
  Image img{};
  float x = 0, y = 0, z = 0;
  int frame = 0, level = 0;
  float alph = 0;
  int rot = 0;
  String col{};
  float sclx = 0, scly = 0;
  int blend = 0;
  float z2 = 0;
  String txt{};
  int imgrectw = 0, imgrecth = 0;
};

struct TDrawOb {
  float x = 0, y = 0;  // ground position in scene pixels
  float z = 0;         // height (drawn that much higher); for a line the x of its second point
  float z2 = 0;        // for a line, the y of its second point
  Image img;
  int frame = 0;
  int level = 0;       // first sort key: lower levels are drawn first
  float alph = 0;
  int rot = 0;
  String col;
  float sclx = 0, scly = 0;
  int blend = 0;
  String txt;
  String txt2;         // never set
  float imgrectw = 0, imgrecth = 0;
  uint32_t serial = 0; // queue order within the frame: the last tie-break

  bool operator==(const TDrawOb&) const = default;

  // <0, 0, >0 by level, y, z, then queue order.
  int Compare(const TDrawOb& other) const;

  // Empties the queue (the frame's and the match's start); the sort's buffers stay.
  static void ClearAll();
  // The whole queue back to its start: no entries, no buffers, no target (the engine's reset).
  static void Reset();
  // Queues one entry: TDrawOb::AddDrawOb({.img = ball, .x = x, .y = y, .level = 3, ...}). The
  // entry takes the request's picture and texts over, with no second hold on the picture.
  static void AddDrawOb(TDrawObDef&& def);
  // Sorts, draws and empties the queue, then resets scale, rotation, alpha, colour and line
  // width. Without a target given, draws on the installed one (see SetDrawTarget).
  static void RenderAll(float zoom, float viewx, float viewy);
  static void RenderAll(float zoom, float viewx, float viewy, TDrawTarget& target);
  // Stable ascending sort of the queue with Compare.
  static void Sort();
  // The same order, as the entries' places in the list (drawqueue.order), the list left as it
  // is: RenderAll draws through it rather than moving the entries.
  static void SortOrder();

  // The target RenderAll draws on by default (the game installs the drawing layer's).
  static void SetDrawTarget(TDrawTarget* target);
  static TDrawTarget* GetDrawTarget();
  // Whether the installed target makes no pixels (the null renderer): what draws there only
  // moves on what drawing moves (fades, pages, counters) and paints nothing.
  static bool Unseen();
};

// An entry's sort keys, side by side with the others' while the queue is sorted.
struct TDrawSortKey {
  int level = 0;
  float y = 0, z = 0;
  uint32_t serial = 0;
  bool operator==(const TDrawSortKey&) const = default;
};

// The draw list's state over the run: the queue, the target it draws on, the next entry's
// serial and the sort's buffers, reused from frame to frame. TDrawOb::Reset brings it back.
struct TDrawQueue {
  std::vector<TDrawOb> list;
  TDrawTarget* target = nullptr;
  uint32_t nextserial = 0;
  std::vector<uint32_t> order, scratch;  // the entries' places in the list, back to front once sorted
  std::vector<uint32_t> lastorder;       // the last sort's order, where this one's starts
  std::vector<TDrawSortKey> keys;
  std::vector<TDrawOb> sorted;
  bool operator==(const TDrawQueue&) const = default;
};
extern TDrawQueue drawqueue;

inline bool TDrawOb::Unseen() { return drawqueue.target && !drawqueue.target->MakesPixels(); }

}  // namespace kv
