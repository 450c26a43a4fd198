#include "ui/GameGlobals.h"

#include "platform/Memory.h"

namespace kv {

TFrameClock frameclock;
void ResetFrameClock() { frameclock = TFrameClock(); }

int joystickcount = 0;
int steamopen = 0;
int screenwidth = 0;
int screenheight = 0;

SoundChannel interfacechannel;
SoundChannel musicchannel;
SoundChannel fxchannel;
TSharedMedia sharedmedia;
void ResetSharedMedia() { sharedmedia = TSharedMedia(); }

int32_t MemoryInUse() { return static_cast<int32_t>(HeapBytesInUse()); }

}  // namespace kv
