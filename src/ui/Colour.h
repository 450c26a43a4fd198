// Colours as texts of six hexadecimal digits (red, green, blue), the drawing style in one call,
// the fixed palette, and the generated images of the interface.
#pragma once
#include <cstdint>

#include "core/String.h"
#include "ui/Media.h"

namespace kv {

// A text of five characters or fewer writes nothing; a text longer than six first loses its
// first three characters (a prefix such as "$FF" or "#00"). Pairs that are no hex read as 0.
void HexToRGB(const String& hex, int& red, int& green, int& blue);
// Six upper-case digits; each value keeps only its low byte.
String RGBToHex(int red, int green, int blue);
// alpha << 24 | red << 16 | green << 8 | blue, the arguments unmasked.
int32_t PackARGB(int red, int green, int blue, int alpha);
// Sets the drawing colour; a short text leaves it as it was.
void SetColourHex(const String& hex);
// Colour, scale (both axes), alpha, rotation and blend mode, in that order.
void SetDrawStyle(const String& hex, float scale, float alpha, float rotation, int blend);
// Each channel plus amount, clamped to 0..255.
String ShadeHex(const String& hex, int amount);
// The palette of 17 colours; -1 picks one of 0..12 at random; anything else gives "".
String GetColourHex(int index);
// The palette index of exactly this text (upper case), 0 when none.
int GetColourIndex(const String& hex);
String GetColourGreen(int ignored = 0);
String GetColourWhite(int ignored = 0);

// The grey gradient frame behind a gadget, corners rounded by style (1 all, 2 top, 3 bottom,
// 4 left, 5 right, 6 top-left, 7 top-right, 8 bottom-right, 9 bottom-left); split darkens the
// lower half. Empty when w or h is below 12. brightness scales the greys (255: white at the top).
// Gadgets of one size and look share one picture (a front end has hundreds of them), so a
// gadget never draws into its picture or moves its handle; it takes a picture of its own
// (TButton::SetImage) for that.
Image CreateGadgetImage(int w, int h, int style, int split, int brightness = 255);
// The faces of buttons, labels and panel title bars: dark enough that white text on them reads
// clearly; a panel's body a little lighter, so that the faces on it keep their shape.
constexpr int kFaceBrightness = 150;
constexpr int kBodyBrightness = 190;
// Turns the buffer grey in place (and into RGB without alpha) and makes an image of it.
Image MakeGreyscaleImage(const PixelBuffer& pixels);
// A new image of frame 0 scaled to w x h; the source is unchanged.
Image ResizeImage(const Image& image, int w, int h);
// Tiles the image over the whole viewport, anchored at (x, y) plus the origin, so that the
// tiles stay in step when the origin scrolls.
void TileImageScaled(const Image& image, float x, float y, int frame);

}  // namespace kv
