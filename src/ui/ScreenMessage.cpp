// The screen message queue: timing, banners and alerts.
#include "ui/ScreenMessage.h"

#include "core/Log.h"
#include "platform/Clock.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "ui/Colour.h"
#include "ui/GameGlobals.h"
#include "ui/Screen.h"

namespace kv {

TScreenMessageQueue screenmessages;

namespace {

constexpr int kGap = 250;  // between one message's end and the next one's start

// The clock behind currenttime, read now rather than at the start of the frame.
int ClockNow() { return MilliSecs() - kv::frameclock.starttime; }

std::shared_ptr<ObjectList<TScreenMessage>>& Queue() {
  if (!screenmessages.list) screenmessages.list = std::make_shared<ObjectList<TScreenMessage>>();
  return screenmessages.list;
}

// A new message at the end of the queue, timed from now; the caller fills in how it is drawn.
std::shared_ptr<TScreenMessage> QueueMessage(int x, int y, const String& text, int duration) {
  auto m = std::make_shared<TScreenMessage>();
  m->x = x;
  m->y = y;
  m->message = text;
  m->starttime = ClockNow();
  m->delaytime = duration;
  m->finishtime = frameclock.currenttime + duration;
  Queue()->AddLast(m);
  return m;
}

int FontTextWidth(int size, StringView text) {
  const RasterFont& f = screensystem.fonts[size & 3];
  return f ? f->TextWidth(text) : 0;
}
int FontTextHeight(int size) {
  const RasterFont& f = screensystem.fonts[size & 3];
  return f ? f->TextHeight() : 0;
}

}  // namespace

// ---- The queue ---------------------------------------------------------------------------------

void TScreenMessage::Create(int x, int y, const String& text, int duration, const BitmapFont& font,
                            const Image& image, float imgScale, const String& colour) {
  if (x + y == 0) {
    x = session.screenwidth / 2;
    y = (session.screenheight / 5) * 4;
  }
  auto m = QueueMessage(x, y, text, duration);
  m->alfa = 1;
  m->bmfnt = font;
  m->img = image;
  m->imgScale = imgScale;
  m->colour = colour;
}

void TScreenMessage::CreateAlert(const TAlertDef& def) {
  const auto& [x, y, text, duration, colour, txtcolour, icon, fontsize, w0, h0, alignment, style] = def;
  int w = w0, h = h0;
  WriteLog(u"CreateAlert:" + text);
  if (w == 0) {
    const int iw = ImageWidth(icon), ih = ImageHeight(icon);
    w = FontTextWidth(2, text) + 20 + (icon ? iw + 20 : 0);
    h = std::max(FontTextHeight(2), ih) + 20;
  }
  LabelPtr l = TLabel::CreateLabel({.name = u"alert", .text = text, .x = x, .y = y, .w = w, .h = h,
                                    .fontsize = fontsize, .colour = colour, .textcolour = txtcolour, .style = style,
                                    .border = 1, .alignment = alignment, .icon = icon});

  auto m = QueueMessage(x, y, text, duration);
  m->alfa = 0;
  m->lbl = l;
}

int TScreenMessage::Count() { return screenmessages.list ? (int)screenmessages.list->Count() : 0; }

void TScreenMessage::ClearAll(int all) {
  if (!screenmessages.list) return;
  WriteLog(u"TScreenMessage.ClearAll");
  if (all != 0) {
    screenmessages.list->Clear();
    return;
  }
  for (const auto& m : *screenmessages.list) {
    if (m->lbl) continue;
    m->starttime = 0;
    m->finishtime = 0;
    m->message.clear();
  }
}

void TScreenMessage::RemoveFirst() {
  if (!screenmessages.list || screenmessages.list->IsEmpty()) return;
  screenmessages.list->RemoveFirst();
  int t = frameclock.currenttime;
  for (const auto& m : *screenmessages.list) {
    m->starttime = t;
    t += m->delaytime;
    m->finishtime = t;
  }
}

void TScreenMessage::DrawAll() {
  if (!screenmessages.list) return;
  SetScale(1, 1);
  int a = 0;
  for (const auto& m : *screenmessages.list) {
    // A banner expired by ClearAll goes now, even behind an alert: re-timing it would only
    // turn it into an invisible pause in the queue.
    if (!m->lbl && m->finishtime == 0 && m->starttime == 0 && m->message.empty()) {
      screenmessages.list->RemoveObject(m.get());
      continue;
    }
    // Everything queued behind a message waits until shortly after it ends.
    if (m->starttime < a) {
      m->starttime = a + kGap;
      m->finishtime = a + m->delaytime + kGap;
    }
    m->Draw();
    a = m->finishtime;
  }
  SetAlpha(1);
}

void TScreenMessage::Draw() {
  if (frameclock.currenttime < starttime) return;
  if (frameclock.currenttime > finishtime) {
    screenmessages.list->RemoveObject(this);
    return;
  }
  int t = (finishtime - starttime) / 100;
  if (t == 0) t = 1;
  const bool fadein = frameclock.currenttime < starttime + 10 * t;
  const bool fadeout = !fadein && frameclock.currenttime > starttime + 90 * t;
  if (fadein) alfa = (float)(frameclock.currenttime - starttime) / (float)t / 10.0f;
  else if (fadeout) alfa = (float)(finishtime - frameclock.currenttime) / (float)t / 10.0f;
  // Fully shown in between, also when no frame fell inside a short fade-in (an alert starts
  // at 0 and would otherwise stay invisible).
  else alfa = 1;
  alfa = std::clamp(alfa, 0.0f, 1.0f);

  // A banner is measured and drawn only where it can be seen; the pen ends the same either way.
  if (lbl) {
    lbl->alph = alfa;
    lbl->Draw();
  } else if (!message.empty() && bmfnt && RendererIsOpen()) {
    const float sw = (float)session.screenwidth;
    int x0 = x - bmfnt->GetTxtWidth(message) / 2;
    // Slides in from the left and out to the right while it fades.
    if (fadein) x0 = (int)((float)x0 - sw * (1.0f - alfa));
    if (fadeout) x0 = (int)((float)x0 + sw - sw * alfa);
    const int fh = bmfnt->GetFontHeight();
    const int y0 = y - fh / 2;

    // The band grows from its centre line and shrinks back into it.
    SetColour(255, 255, 255);
    SetAlpha(alfa * 0.75f);
    const float b = (float)(fh + 2) * alfa;
    const float top = (float)y - 5 - b * 0.5f;
    DrawImageRect(sharedmedia.imgMessageBg, 0, top, sw, b);
    DrawImageRect(sharedmedia.imgMessageLine, 0, top - 2, sw, 4);
    DrawImageRect(sharedmedia.imgMessageLine, 0, (float)y - 5 + b * 0.5f - 2, sw, 4);

    SetColourHex(colour);
    SetAlpha(alfa);
    bmfnt->DrawText(message, (float)x0, (float)y0, 1);
    if (img) {
      SetColour(255, 255, 255);
      DrawImage(img, (float)(x0 - ImageWidth(img)), (float)(y0 - 1 + fh / 2));
    }
  }
  // The drawing state back to plain for whatever draws next.
  SetDrawStyle(u"FFFFFF", 1, 1, 0, ALPHABLEND);
}

void ResetScreenMessages() { screenmessages = TScreenMessageQueue{}; }

}  // namespace kv
