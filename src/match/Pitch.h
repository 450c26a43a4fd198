// The pitch: one flat plane in pitch pixels with the centre spot at (0, 0); x runs across from
// -sideline to +sideline, y along from -goalline to +goalline, and the goals stand on the goal
// lines centred on x = 0. One yard is `pitchscale` pixels. The geometry is read once per run
// from Inc/Engine.ini by TPitch::SetUp; the stadium class and grass patterns are set per match.
#pragma once
#include <functional>

namespace kv {

constexpr float kMetresPerYard = 0.9144f;
constexpr float kYardsPerMetre = 1.0936133f;

extern float pitchscale;  // pixels per yard; 10 until SetUp reads the tunables
extern int sideline;
extern int goalline;
extern int goalpost;
extern int postwidth;
extern int crossbar;
extern int netline;
extern int penboxside;
extern int penboxd;
extern int penspoty;
extern int sixyardside;
extern int hoardingline;  // goalline + 9.5 yards
extern int bossline;      // -sideline - 60
extern int stadiumsize;   // 0..3
extern int neutralvenue;  // 0/1
extern int pitchtype;     // 0..2
extern int mowtype;       // 0..5

struct TPitch {
  // Reads the geometry (and, once the drawing is in, the pitch and stadium media).
  static int SetUp();
  // Just the geometry part of SetUp: the eleven tunables and the two derived lines.
  static int SetUpGeometry();
  // One logic step of the pitch: its camera men follow the play. Called by the match step.
  static int Update();
  static int RandomPitchType();
  static int SetStadiumSize(int capacity, int neutral);
  static int IsOnPitch(int x, int y);
  static int InsidePenaltyBox(int x, int y, int end);
  static int InsideCrossZone(int x, int y, int end);
  static float PixelsToYards(float p);
  static float PixelsToMetres(float p);
  static float YardsToPixels(float yards);
  static float MetresToPixels(float m);
  static float YardsToMetres(float yards);
  static float MetresToYards(float m);
  static int ValidateOnPitch(float& x, float& y);

  // The year of the career's current date, which picks the grass for a season. The career
  // installs its source; until then the year is 1.
  static int CareerYear();
  static void SetCareerYearSource(std::function<int()> source);
  // Back to the values at program start (tests).
  static void Reset();
};

}  // namespace kv
