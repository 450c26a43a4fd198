// Web addresses opened in the user's browser from a screen.
#pragma once

#include "core/String.h"

namespace kv {

// Opens the address; one that cannot be opened (no browser opener on the machine) says so and
// shows the address, or the shorter one given to show in its place (a share link's query is too
// long to read), so that the player can type it elsewhere.
void OpenLink(const String& url, const String& shown = String());

}  // namespace kv
