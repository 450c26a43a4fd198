// Texts read from files (saves, world tables, settings) are outside input: each kind is cut to
// what the game's gadgets can show, with room to spare, so that a forged file's name of a
// million characters costs no more than a real one.
#pragma once
#include <cstddef>

#include "core/String.h"

namespace kv {

// The player's name: the new player's box takes 29 characters, and a save adds its marker.
inline constexpr size_t kMaxPlayerNameText = 30;
// Names of places, clubs, stadiums, competitions, horses and trophies (the editors' boxes take 32).
inline constexpr size_t kMaxNameText = 64;
// Abbreviations, colours, kit styles, digests.
inline constexpr size_t kMaxCodeText = 64;
// Headlines and reports: a few sentences of the language table with names put in.
inline constexpr size_t kMaxNewsText = 2048;
// Paths and other free texts of the settings.
inline constexpr size_t kMaxSettingText = 1024;

// The first units of text (all of it when shorter), never ending inside a surrogate pair.
String CutText(String text, size_t units);
// The part before the first separator (as PopField), cut to units.
String PopFieldText(String& text, StringView separator, size_t units);

}  // namespace kv
