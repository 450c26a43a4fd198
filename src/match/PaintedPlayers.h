// Footballers painted alike share one set of frames (TKit::GetPaintedPlayerImage). A test that
// tells footballers apart by the pictures they are drawn with turns the sharing off, so that
// each is painted his own (the same pixels).
#pragma once

namespace kv {

extern bool sharepaintedplayers;

}  // namespace kv
