// The one queue of timed on-screen messages of the whole program: banners (a line in a match
// font on a band across the screen, optionally with a small picture) and alerts (a framed
// label with an optional icon). One message shows at a time, in the order they were queued,
// 250 ms after the one before ends. The queue is drawn over every screen, dialog and match, and
// only drawing advances it: a message leaves the queue at its first draw after its finish time.
#pragma once
#include <memory>

#include "core/ObjectList.h"
#include "core/String.h"
#include "ui/MatchFont.h"
#include "platform/Image.h"
#include "ui/Label.h"

namespace kv {

// An alert as its caller asks for it, named field by field (a field left out is zero or empty):
// its place in window pixels, text, time on screen in ms, face and text colours, icon, font
// size, size (w = 0: sized to the text and icon), the text's alignment and the face's style.
struct TAlertDef {
  int x = 0, y = 0;
  String text{};
  int duration = 0;
  String colour{}, txtcolour{};
  Image icon{};
  int fontsize = 0;
  int w = 0, h = 0;
  int alignment = 0, style = 0;
};

struct TScreenMessage;

// The queue's state: one instance, `screenmessages`; ResetScreenMessages makes it fresh.
struct TScreenMessageQueue {
  // Created by the first message; none before.
  std::shared_ptr<ObjectList<TScreenMessage>> list;
  bool operator==(const TScreenMessageQueue&) const = default;
};
extern TScreenMessageQueue screenmessages;

struct TScreenMessage {
  int x = 0;  // banner: the text's centre; alert: the label's left edge
  int y = 0;  // banner: the band's centre line; alert: the label's top
  String message;  // empty once cleared
  int starttime = 0;
  int delaytime = 0;
  int finishtime = 0;
  int delaystart = 0;
  float alfa = 0;
  BitmapFont bmfnt;
  Image img;
  float imgScale = 1;  // kept for callers; the picture is drawn at its own size
  String colour;
  LabelPtr lbl;  // an alert's framed label, named "alert"

  // The queue, as the game reads it.

  // A banner; x = y = 0 puts it at (screen width / 2, screen height / 5 * 4).
  static void Create(int x, int y, const String& text, int duration, const BitmapFont& font,
                     const Image& image, float imgScale, const String& colour);
  // An alert at window pixels (x, y); w = 0 sizes it to the text and icon in interface font 2.
  static void CreateAlert(const TAlertDef& def);
  static int Count();
  static void DrawAll();
  // all != 0 empties the queue; 0 expires every banner at once and keeps the alerts.
  static void ClearAll(int all);
  // Drops the oldest message; the rest follow back to back from now.
  static void RemoveFirst();

  void Draw();
};

// The queue back to before its first message (tests).
void ResetScreenMessages();

}  // namespace kv
