// Where and in what colours some of the texts over the pitch are drawn.
#pragma once

#include "core/String.h"

namespace kv {

// The colours of the half- and full-time panel's "My Stats" rows, goals to distance; each
// reads on the message band's navy.
inline constexpr const char16_t* kMyStatsColours[10] = {u"00FF00", u"99FF99", u"33CCFF", u"DD88FF", u"9999FF",
                                                        u"FF55AA", u"FF9900", u"FFFF00", u"FF4444", u"FFFFFF"};

// The left edge of a replay's controls panel.
int ReplayControlsX();
// Where the line shown at a replay's end goes: its centre x and its scale in the medium match
// font, within the room left of the controls panel while the panel shows.
void ReplayEndHintPlace(const String& hint, float& x, float& scale);

}  // namespace kv
