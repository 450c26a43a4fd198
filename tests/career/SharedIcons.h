// The icons the program loads once at its start for every screen (the ticks, crosses, arrows and
// the help mark), for the fixtures that build the screens without the program: loaded as the
// program loads them, and let go again.
#pragma once
#include <array>
#include <utility>

#include "core/Paths.h"
#include "platform/Image.h"
#include "ui/GameGlobals.h"
#include "ui/Media.h"

namespace kv::test {

inline auto SharedIcons() {
  return std::array{std::pair{&sharedmedia.imgArrowL, u"ArrowL.png"}, std::pair{&sharedmedia.imgArrowR, u"ArrowR.png"},
                    std::pair{&sharedmedia.imgArrowU, u"ArrowU.png"}, std::pair{&sharedmedia.imgArrowDRed, u"ArrowD_Red.png"},
                    std::pair{&sharedmedia.imgRefresh, u"Refresh.png"}, std::pair{&sharedmedia.imgCross, u"Cross.png"},
                    std::pair{&sharedmedia.imgTick, u"Tick.png"}, std::pair{&sharedmedia.imgCrossSmall, u"CrossSmall.png"},
                    std::pair{&sharedmedia.imgTickSmall, u"TickSmall.png"}, std::pair{&sharedmedia.imgHelp, u"Help.png"}};
}

inline void LoadSharedIcons() {
  sharedmedia.iconpath = datapath + u"GameMedia/Images/Icons/";
  for (auto [image, file] : SharedIcons()) *image = LoadMyImage(sharedmedia.iconpath + file, -1);
}

inline void ReleaseSharedIcons() {
  for (auto [image, file] : SharedIcons()) image->reset();
}

}  // namespace kv::test
