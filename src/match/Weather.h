// Rain and snow. The weather falls from one match minute to another and fades in and out
// rather than switching: rain is an animated overlay tiled over the whole screen with a looping
// sound, snow a field of drifting flakes in screen space that also whitens the grass
// (`snowcover`). The match set-up picks the minutes and hands them to SetWeatherTimes; a replay
// restores them from its file and follows the recorded rain strength.
#pragma once
#include <cstdint>
#include <memory>

#include "core/ObjectList.h"
#include "ui/Media.h"

namespace kv {

class TDrawTarget;

// The weather of the match: set by SetWeatherTimes, changed by every step.
struct TWeatherState {
  // The weather falls while weatherstart < matchminute <= weatherfinish.
  int weatherstart = 0, weatherfinish = 0;
  int weathertype = 0;     // 0 rain, 1 snow
  int doingweather = 0;    // 1 while it falls
  float weatheralpha = 0;  // the overlay's strength: rain 0..0.35, snow 0..1
  float rainvolume = 0;    // 0..soundfx / 100
  int rainframe = 0;       // 0..7
  int rainframetime = 0;   // currenttime of the rain frame's last change
  int lastreplayframe = 0;
  // How white the grass is, 0..1: it settles while snow falls and stays when it stops.
  float snowcover = 0;
  float snowalpha = 0;  // fades the whole snowfall in and out

  bool operator==(const TWeatherState&) const = default;
};
extern TWeatherState weatherglobals;

struct TSnowFlake;

// The rain's frames and loop and the snowflake, loaded with the match's media (TWeather::LoadMedia)
// for the run, and the run's flakes (TWeather::SetUp); TEngine::Reset brings them back.
struct TWeatherMedia {
  Image imgRain;   // 8 frames of 64 x 64
  Sound sndRain;   // looping
  Image imgFlake;  // the snowflake, handled at its centre
  std::shared_ptr<ObjectList<TSnowFlake>> flakes;
  bool operator==(const TWeatherMedia&) const = default;
};
extern TWeatherMedia weathermedia;

struct TSnowFlake : TObject {
  float x = 0, y = 0;   // screen pixels
  float g = 0;          // fall per step
  int rot = 0;
  float a = 0;          // the flake's own alpha
  float s = 0;          // spin per step
  uint8_t t = 0;        // kind: always 0, the image flake
  int w = 0;            // size of the square kind
  float iner = 0;       // current sway
  float inerD = 0;      // sway limit
  int d = 0;            // sway direction
  float scl = 0;


  static void SetUp();
  static void LoadMedia();
  static void Create();
  static void UpdateAll(int falling);
  static void ResetAll();
  static void RenderAll(TDrawTarget& target);
  void Update();
  void Render(TDrawTarget& target) const;
};

struct TWeather {

  // Once per run: the flakes.
  static void SetUp();
  // The rain and flake images and the rain sound, with the match's media.
  static void LoadMedia();
  static void SetWeatherTimes(int start, int finish, int type);
  // One match step with the match minute.
  static void Update(int minute);
  static void UpdateRain();
  // The recorded strength of the replay step on show (rain only; snow keeps its state).
  static void UpdateReplay(float alpha, int frametime);
  static void UpdateReplayRain(float alpha, int frametime);
  // Over the pitch and players: mode 0 in a match, 1 in a replay (no snowflakes there). Without
  // a target, on the draw list's target.
  static void Render(int mode);
  static void Render(int mode, TDrawTarget& target);
  // The weather back to its start values, the snowfall faded out and the rain channel let go
  // (tests); the media and the flakes stay (TEngine::Reset lets go of them).
  static void Reset();
};

}  // namespace kv
