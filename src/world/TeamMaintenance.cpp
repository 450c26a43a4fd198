// Work on the nations and clubs as a whole: renumbering by name, levelling club strengths within
// a country, minimum stadium sizes, and the button face of flags.
#include <map>

#include "core/Log.h"
#include "core/Numbers.h"
#include "core/Random.h"
#include "core/Text.h"
#include "platform/Image.h"
#include "ui/Colour.h"
#include "ui/Media.h"
#include "ui/Settings.h"
#include "world/Competition.h"
#include "world/Team.h"

namespace kv {

namespace {

// Old id -> new id; ids that no record had stay as they are.
int Renumbered(const std::map<int, int>& ids, int id) {
  auto it = ids.find(id);
  return it == ids.end() ? id : it->second;
}

// The flag's copy at 42x30 for lists, handle centred.
Image SmallFlag(const Image& flag) {
  Image small = ResizeImage(flag, 42, 30);
  if (small) MidHandleImage(small);
  return small;
}

// Alpha of the rounded corners, by distance from the corner (row r across, column c down).
const uint8_t kCornerAlpha[6][6] = {
    {0, 0, 0, 0, 128, 192},       {0, 0, 64, 192, 255, 255},    {0, 64, 255, 255, 255, 255},
    {0, 192, 255, 255, 255, 255}, {128, 255, 255, 255, 255, 255}, {192, 255, 255, 255, 255, 255}};

}  // namespace

void TNation::ReorderNations() {
  WriteLog("ReorderNations");
  if (!list) return;
  SortListBy(2, 1);
  std::map<int, int> ids;
  int next = 1;
  for (const auto& n : *list) ids.emplace(n->id, next++);
  next = 1;
  for (const auto& n : *list) {
    n->id = next++;
    n->rivalid1 = Renumbered(ids, n->rivalid1);
    n->rivalid2 = Renumbered(ids, n->rivalid2);
    n->rivalid3 = Renumbered(ids, n->rivalid3);
  }
  if (TClub::list)
    for (const auto& c : *TClub::list) c->nationid = Renumbered(ids, c->nationid);
  if (competitionlist)
    for (const auto& comp : *competitionlist)
      if (comp->locale == 0) comp->based = Renumbered(ids, comp->based);
}

void TClub::ReorderClubs() {
  WriteLog("ReorderClubsByName");
  if (!list) return;
  SortListBy(20, 1);
  std::map<int, int> ids;
  int next = 1;
  for (const auto& c : *list) ids.emplace(c->id, next++);
  next = 1;
  for (const auto& c : *list) {
    c->id = next++;
    c->rivalid1 = Renumbered(ids, c->rivalid1);
    c->rivalid2 = Renumbered(ids, c->rivalid2);
    c->rivalid3 = Renumbered(ids, c->rivalid3);
    c->bteamofid = Renumbered(ids, c->bteamofid);
  }
}

void TClub::AverageOutStrengthAll() {
  if (!TNation::list) return;
  for (const auto& nation : *TNation::list) {
    auto clubs = SelectListByNationId(nation->id);
    if (clubs->IsEmpty()) continue;
    int hi = 0;
    int lo = clubs->First()->strength;
    for (const auto& c : *clubs) {
      if (c->strength > hi) hi = c->strength;
      if (c->strength < lo) lo = c->strength;
    }
    const int floor = lo >= 15 ? lo : 15;
    teamglobals.clubsortmode = 34;
    clubs->Sort(true);
    const float step = static_cast<float>(hi - floor) / static_cast<float>(clubs->Count());
    float s = static_cast<float>(hi);
    for (const auto& c : *clubs) {
      c->strength = FloatToInt(s);
      s -= step;
    }
  }
}

void TClub::CheckStadiumSizeAll() {
  bool leagues = false;
  if (competitionlist)
    for (const auto& comp : *competitionlist)
      if (comp->level == 0 && comp->locale == 0 && comp->comptype == 0 && comp->compstatus >= 1)
        leagues = true;
  if (!leagues || !list) return;
  for (const auto& c : *list) {
    int minimum = 0;
    if (c->strength > 80 && c->stadiumcapacity < 20000)
      minimum = 20000;
    else if (c->strength > 70 && c->stadiumcapacity < 10000)
      minimum = 10000;
    else if (c->strength > 60 && c->stadiumcapacity < 5000)
      minimum = 5000;
    if (minimum) {
      c->stadiumcapacity = minimum;
      WriteLog(u"Club stadium upgrade:" + c->name);
    }
  }
}

void TNation::ButtonizeFlag(const Image& image, int save) {
  PixelBuffer px = LockImage(image, 0);
  if (!px) return;
  const int w = px->width;
  const int h = px->height;
  // Light from above: the bottom row darkened by 50, each row above 3 lighter.
  for (int y = h - 1, offset = -50; y >= 0; --y, offset += 3) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = px->PixelPtr(x, y);
      for (int ch = 0; ch < 3; ++ch) {
        int v = p[ch] + offset;
        p[ch] = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
      }
      p[3] = 255;
    }
  }
  auto setalpha = [&px, w, h](int x, int y, uint8_t a) {
    if (x >= 0 && x < w && y >= 0 && y < h) px->PixelPtr(x, y)[3] = a;
  };
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) {
      const uint8_t a = kCornerAlpha[r][c];
      setalpha(r, c, a);
      setalpha(w - 1 - r, c, a);
      setalpha(r, h - 1 - c, a);
      setalpha(w - 1 - r, h - 1 - c, a);
    }
  if (save)
    SavePixmapPNG(px, datapath + u"GameMedia/Images/ButtonNationIm_" +
                          IntToString(RandomInt(1, 999)) + u".png");
  UnlockImage(image, 0);
}

void TNation::LoadFlag() {
  if (!teamglobals.defaultflagloaded) {
    // Given its button face once: nations without a flag share this image, and treating it
    // again for each of them would darken it further every time.
    teamglobals.defaultflagloaded = true;
    teamglobals.defaultflag = LoadMyImage(u"GameMedia/Images/Nations/NationIm_0.png", -1);
    if (teamglobals.defaultflag) {
      MidHandleImage(teamglobals.defaultflag);
      ButtonizeFlag(teamglobals.defaultflag, 0);
      teamglobals.defaultflagsmall = SmallFlag(teamglobals.defaultflag);
    }
  }
  imgFlag = LoadMyImage(u"GameMedia/Images/Nations/NationIm_" + IntToString(id) + u".png", -1);
  if (!imgFlag) {
    imgFlag = teamglobals.defaultflag;
    imgFlagSmall = teamglobals.defaultflagsmall;
    return;
  }
  ButtonizeFlag(imgFlag, 0);
  imgFlagSmall = SmallFlag(imgFlag);
  MidHandleImage(imgFlag);
}

}  // namespace kv
