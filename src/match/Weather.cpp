// Rain and snow: their minutes, fades, sound and drawing.
#include "match/Weather.h"

#include <algorithm>
#include <string>

#include "core/Log.h"
#include "core/Random.h"
#include "match/DrawOb.h"
#include "match/MatchSounds.h"
#include "platform/Audio.h"
#include "platform/Image.h"
#include "ui/GameGlobals.h"
#include "ui/Options.h"

namespace kv {

// Keeps one match's rain or snow going, from scheduling it to fading, sounding and drawing it.
// SetWeatherTimes sets the span and clears the fades, Update then moves the shared weatherglobals
// on by one step per call, and Render only reads that state. Rain is a tiled overlay whose sound
// channel lives in matchsounds; snow is a list of flakes that UpdateAll moves and recycles. In a
// replay, UpdateReplay takes the recorded rain strength in place of the fades. The images and
// sound must be loaded and the flakes created beforehand, otherwise those parts are skipped.
TWeatherState weatherglobals;
TWeatherMedia weathermedia;

namespace {

constexpr float kRainAlphaMax = 0.35f;
constexpr int kRainFrameMs = 70;

// The rain animation runs on the clock, not on match steps, so it looks the same at every match
// speed.
void StepRainFrame() {
  if (frameclock.currenttime - weatherglobals.rainframetime <= kRainFrameMs) return;
  weatherglobals.rainframetime = frameclock.currenttime;
  // The eight frames run backwards, 7 down to 0, then wrap to 7.
  weatherglobals.rainframe = weatherglobals.rainframe == 0 ? 7 : weatherglobals.rainframe - 1;
}

}  // namespace

void TWeather::SetUp() {
  TSnowFlake::SetUp();
}

void TWeather::LoadMedia() {
  weathermedia.imgRain = LoadMyAnimImage(u"EngineMedia/Match/Pitch/Rain.png", 64, 64, 0, 8, -1);
  weathermedia.sndRain = LoadMySound(u"EngineMedia/Match/Sounds/Rain.ogg", 1);
  TSnowFlake::LoadMedia();
}

void TWeather::SetWeatherTimes(int start, int finish, int type) {
  WriteLog("SetWeatherTimes s=" + std::to_string(start) + "  f=" + std::to_string(finish));
  weatherglobals.weatherstart = start;
  // A finish before the start becomes a spell of 15 minutes: start 30 with finish 20 ends at 45.
  weatherglobals.weatherfinish = finish < start ? start + 15 : finish;
  weatherglobals.weathertype = type;
  weatherglobals.doingweather = 0;
  weatherglobals.rainframetime = 0;
  weatherglobals.rainframe = 0;
  weatherglobals.rainvolume = 0;
  weatherglobals.weatheralpha = 0;
  TSnowFlake::ResetAll();
  // Weather from the kick-off starts at full strength (rain is cut to its ceiling on the first
  // step).
  if (start < 1 && finish > 0) {
    weatherglobals.rainvolume = 1.0f;
    weatherglobals.weatheralpha = 1.0f;
  }
  // Must follow the full-strength case above, so that snow from the kick-off finds the grass
  // already white. The flakes still fade in, because ResetAll has put snowalpha to 0.
  weatherglobals.snowcover = weatherglobals.weathertype == 1 ? weatherglobals.weatheralpha : 0.0f;
}

void TWeather::Update(int minute) {
  weatherglobals.doingweather = weatherglobals.weatherstart < minute && minute <= weatherglobals.weatherfinish ? 1 : 0;
  if (weatherglobals.weathertype == 0) return UpdateRain();
  // Nothing lowers this for snow, so the cover stays after the fall ends; from bare grass it takes
  // about 2000 falling steps to reach 1.
  if (weatherglobals.doingweather) weatherglobals.weatheralpha += 0.0005f;
  weatherglobals.weatheralpha = std::clamp(weatherglobals.weatheralpha, 0.0f, 1.0f);
  weatherglobals.snowcover = weatherglobals.weatheralpha;
  TSnowFlake::UpdateAll(weatherglobals.doingweather);
}

void TWeather::UpdateRain() {
  StepRainFrame();
  if (weatherglobals.doingweather) {
    weatherglobals.weatheralpha += 0.001f;
    weatherglobals.rainvolume += 0.001f;
  } else {
    weatherglobals.weatheralpha -= 0.001f;
    // The sound fades out three times as fast as it fades in.
    weatherglobals.rainvolume -= 0.003f;
  }
  weatherglobals.weatheralpha = std::clamp(weatherglobals.weatheralpha, 0.0f, kRainAlphaMax);
  // The inner max keeps the upper bound from dropping below 0, which std::clamp does not allow. A
  // soundfx of 80 caps the volume at 0.8.
  weatherglobals.rainvolume = std::clamp(weatherglobals.rainvolume, 0.0f, std::max(0.0f, options.soundfx / 100.0f));
  // The channel is taken on the first rainy step and kept through dry spells, when only its volume
  // falls.
  if (weatherglobals.doingweather && weathermedia.sndRain && !matchsounds.rainchannel) matchsounds.rainchannel = AllocChannel();
  if (matchsounds.rainchannel) {
    SetChannelVolume(matchsounds.rainchannel, weatherglobals.rainvolume);
    if (weatherglobals.doingweather && weathermedia.sndRain && !ChannelPlaying(matchsounds.rainchannel)) PlaySound(weathermedia.sndRain, matchsounds.rainchannel);
  }
}

void TWeather::UpdateReplay(float alpha, int frametime) {
  if (weatherglobals.weathertype == 0) UpdateReplayRain(alpha, frametime);
}

void TWeather::UpdateReplayRain(float alpha, int frametime) {
  // Drawing the same recorded step again must not move the animation on.
  if (frametime == weatherglobals.lastreplayframe) return;
  weatherglobals.lastreplayframe = frametime;
  StepRainFrame();
  weatherglobals.weatheralpha = std::clamp(alpha, 0.0f, kRainAlphaMax);
  // Replays are silent of rain.
  if (matchsounds.rainchannel) SetChannelVolume(matchsounds.rainchannel, 0);
}

void TWeather::Render(int mode) {
  if (TDrawTarget* t = TDrawOb::GetDrawTarget()) Render(mode, *t);
}

void TWeather::Render(int mode, TDrawTarget& t) {
  t.SetAlpha(weatherglobals.weatheralpha);
  // Where nothing can be seen the rain's tiles and the flakes are left out; the pen ends the
  // same.
  if (weatherglobals.weathertype == 0) {
    if (weathermedia.imgRain && weatherglobals.weatheralpha > 0) {
      t.SetBlend(3);
      t.SetScale(1, 1);
      t.SetRotation(0);
      t.SetColour(255, 255, 255);
      const int tile = 64;
      // The first row starts 0 to 127 pixels above the screen, so no gap shows at the top, and it
      // shifts with each new frame. A rainframetime of 1000 gives 1000 % 128 = 104, so rows start
      // at -104, -40, 24 and so on.
      if (t.MakesPixels())
        for (int y = -(weatherglobals.rainframetime % 128); y < session.screenheight; y += tile)
          for (int x = 0; x < session.screenwidth; x += tile)
            t.DrawImage(weathermedia.imgRain, float(x), float(y), weatherglobals.rainframe);
    }
  } else if (mode == 0) {
    TSnowFlake::RenderAll(t);
  }
  t.SetAlpha(1);
}

void TWeather::Reset() {
  weatherglobals = TWeatherState();
  matchsounds.rainchannel.reset();
}

// ---- Snow flakes ------------------------------------------------------------------------------

void TSnowFlake::LoadMedia() {
  weathermedia.imgFlake = LoadMyImage(u"EngineMedia/Match/Pitch/Snow.png", -1);
  if (weathermedia.imgFlake) MidHandleImage(weathermedia.imgFlake);
}

void TSnowFlake::SetUp() {
  weathermedia.flakes = std::make_shared<ObjectList<TSnowFlake>>();
  // The number of flakes follows the screen width: 1280 pixels give 213 + 1 = 214.
  for (int i = 0; i < session.screenwidth / 6 + 1; ++i) Create();
}

void TSnowFlake::Create() {
  if (!weathermedia.flakes) weathermedia.flakes = std::make_shared<ObjectList<TSnowFlake>>();
  auto f = std::make_shared<TSnowFlake>();
  // The order of the draws is part of the game's repeatable randomness.
  f->x = float(RandomInt(0, session.screenwidth));
  // Starting heights spread over a full screen above the top edge, so the flakes arrive staggered
  // and not as one line.
  f->y = float(RandomInt(-session.screenheight, 0));
  f->rot = 0;
  f->a = float(RandomReal(0.2, 1.0));
  f->g = float(RandomReal(1.5, 4.0));
  f->s = float(RandomReal(0.5, 2.0));
  f->t = 0;
  f->w = RandomInt(2, 5);
  f->d = RandomInt(0, 1);
  f->iner = 0;
  f->inerD = float(RandomReal(-1.0, -0.5));
  f->scl = float(RandomReal(0.25, 0.5));
  weathermedia.flakes->AddLast(f);
}

void TSnowFlake::UpdateAll(int falling) {
  if (falling && weatherglobals.snowalpha < 1) weatherglobals.snowalpha += 0.01f;
  if (!falling && weatherglobals.snowalpha > 0) weatherglobals.snowalpha -= 0.01f;
  if (!weathermedia.flakes) return;
  // Flakes move even when faded out, so they go on drawing random numbers at each restart whether
  // or not snow is visible.
  for (const auto& f : *weathermedia.flakes) f->Update();
}

void TSnowFlake::Update() {
  if (d == 0) x -= iner;
  else x += iner;
  iner -= 0.01f;
  // The sway turns when iner passes zero, not here. With inerD -0.7 and d 0, the flake is already
  // drifting right at about 0.7 when d flips; iner 1 then carries it on to the right.
  if (iner <= inerD) {
    d = 1 - d;
    iner = 1.0f;
  }
  rot = int(float(rot) + s);
  y += g;
  // A flake starting at scale 0.25 is gone after about 250 steps; at a fall of 1.5 that is some
  // 375 pixels, so it may vanish before the bottom.
  scl -= 0.001f;
  if (y >= float(session.screenheight)) {
    y = -5;
    x = float(RandomInt(0, session.screenwidth));
    scl = float(RandomReal(0.25, 0.5));
  }
}

void TSnowFlake::ResetAll() {
  weatherglobals.snowalpha = 0;
  if (!weathermedia.flakes) return;
  for (const auto& f : *weathermedia.flakes)
    if (f->y > -5) {
      f->y -= float(session.screenheight);
      f->x = float(RandomInt(0, session.screenwidth));
    }
}

void TSnowFlake::RenderAll(TDrawTarget& t) {
  t.SetBlend(4);
  t.SetColour(255, 255, 255);
  if (weathermedia.flakes && weathermedia.imgFlake && weatherglobals.snowalpha > 0 && t.MakesPixels())
    for (const auto& f : *weathermedia.flakes) f->Render(t);
  // Each flake leaves its own alpha, scale and rotation on the target, so they are put back for
  // whatever is drawn next.
  t.SetColourHex(u"FFFFFF");
  t.SetAlpha(1);
  t.SetScale(1, 1);
  t.SetRotation(0);
  t.SetBlend(3);
}

void TSnowFlake::Render(TDrawTarget& t) const {
  // A flake shrinks as it falls; once it has melted away it stays unseen until it starts again
  // at the top (a negative scale would grow it back mirrored).
  if (scl <= 0) return;
  t.SetAlpha(a * weatherglobals.snowalpha);
  t.SetRotation(float(rot));
  t.SetScale(scl, scl);
  t.DrawImage(weathermedia.imgFlake, x, y, 0);
}

}  // namespace kv
