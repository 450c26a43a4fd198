#include "ui/GameGlobals.h"

#include "platform/Memory.h"

namespace kv {

int starttime = 0;
int currenttime = 0;
int lasttime = 0;
int accumulator = 0;
int joystickcount = 0;
int steamopen = 0;
int screenwidth = 0;
int screenheight = 0;

SoundChannel interfacechannel;
SoundChannel musicchannel;
SoundChannel fxchannel;
Sound sndCash;
Sound sndAchievement;
String iconpath;
Image imgArrowL, imgArrowR, imgArrowU, imgArrowDRed, imgRefresh, imgCross, imgTick, imgCrossSmall,
    imgTickSmall, imgHelp;
Image imgMessageBg, imgMessageLine;

int32_t MemoryInUse() { return static_cast<int32_t>(HeapBytesInUse()); }

}  // namespace kv
