/*
 * Defines the shared run-wide state objects, each with a reset that assigns a freshly constructed
 * value, and reports heap use as a 32-bit count.
 */
#include "ui/GameGlobals.h"

#include "platform/Memory.h"

namespace kv {

TFrameClock frameclock;
void ResetFrameClock() { frameclock = TFrameClock(); }

TSessionState session;
void ResetSession() { session = TSessionState(); }

TGameChannels gamechannels;
void ResetGameChannels() { gamechannels = TGameChannels(); }

TSharedMedia sharedmedia;
void ResetSharedMedia() { sharedmedia = TSharedMedia(); }

int32_t MemoryInUse() { return static_cast<int32_t>(HeapBytesInUse()); }

}  // namespace kv
