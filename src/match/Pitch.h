// The pitch: one flat plane in pitch pixels with the centre spot at (0, 0); x runs across from
// -sideline to +sideline, y along from -goalline to +goalline, and the goals stand on the goal
// lines centred on x = 0. One yard is `pitchscale` pixels. The geometry is read once per run
// from Inc/Engine.ini by TPitch::SetUp; the stadium class and grass patterns are set per match.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

namespace kv {

constexpr float kMetresPerYard = 0.9144f;
constexpr float kYardsPerMetre = 1.0936133f;

// The pitch's state: the geometry read once per run and the stadium and grass of the match.
struct TPitchState {
  float pitchscale = 10.0f;  // pixels per yard; 10 until SetUp reads the tunables
  int sideline = 0;
  int goalline = 0;
  int goalpost = 0;
  int postwidth = 0;
  int crossbar = 0;
  int netline = 0;
  int penboxside = 0;
  int penboxd = 0;
  int penspoty = 0;
  int sixyardside = 0;
  int hoardingline = 0;  // goalline + 9.5 yards
  int bossline = 0;      // -sideline - 60: the managers' touch line
  int homebossy = 140, awaybossy = -140;  // where along it the two managers stand
  int stadiumsize = 0;   // 0..3
  int neutralvenue = 0;  // 0/1
  int pitchtype = 0;     // 0..2
  int mowtype = 0;       // 0..5
  // This match's crowd: for each seat of a stand, its look (the sheet) and how far it sits off
  // the grid across and along the stand. Drawn at the match's set-up.
  std::array<std::array<std::array<int8_t, 100>, 100>, 3> seatmap{};

  bool operator==(const TPitchState&) const = default;
};
extern TPitchState pitchglobals;

struct TTeam;

struct TPitch {
  // Reads the geometry and sets up the pitch-side figures' lists.
  static void SetUp();
  // The pitch, stadium and pitch-side pictures, with the match's media.
  static void LoadMedia();
  // Just the geometry part of SetUp: the eleven tunables and the two derived lines.
  static void SetUpGeometry();
  // One logic step of the pitch: its camera men follow the play. Called by the match step.
  static void Update();
  static void RandomPitchType();
  static void SetStadiumSize(int capacity, int neutral);
  static int IsOnPitch(int x, int y);
  static int InsidePenaltyBox(int x, int y, int end);
  static int InsideCrossZone(int x, int y, int end);
  static float PixelsToYards(float p);
  static float PixelsToMetres(float p);
  static float YardsToPixels(float yards) { return yards * pitchglobals.pitchscale; }
  static float MetresToPixels(float m);
  static float YardsToMetres(float yards);
  static float MetresToYards(float m);
  static void ValidateOnPitch(float& x, float& y);

  // The year of the career's current date, which picks the grass for a season.
  static int CareerYear();
  // Back to the values at program start (tests).
  static void Reset();

  // ---- Drawing the pitch, the stadium and the crowd (PitchDrawing.cpp, Stadium.cpp) --------
  // The pitch pictures and the stadium and crowd pictures (TPitch::LoadMedia).
  static void LoadPitchImages();
  static void LoadStadiumImages();
  // Per match: the supporters' and managers' sheets in the sides' colours, the seat map and the
  // pitch-side figures. level 0 clubs, 1 national teams.
  static void SetUpFans(const std::shared_ptr<TTeam>& home, const std::shared_ptr<TTeam>& away,
                        int level);
  // Grass, markings and stands straight onto the draw list's target; goals, flags, dugouts,
  // boards, managers and the pitch-side figures onto the draw list.
  static void Render(float zoom, float viewx, float viewy);
  static void DrawStadium(float zoom, float viewx, float viewy);
  // The crowd's look: 0 while every section sits still, else the sections that cheer (a bit
  // each) and which of their two frames they show, so that equal looks draw equal crowds.
  static int CrowdLook();
  // Off: the ground is drawn afresh every frame rather than copied from the pieces kept of it
  // (the pictures are the same at whole-pixel camera positions; for comparing the two).
  static void SetGroundCache(bool on);
  // One crowd section (1..10) through the view (x, y); cheering when flag is set.
  static void DrawFans(int section, float zoom, float x, float y, int flag);
  static void DrawBosses();
  // Which stand pieces and crowd sections a ground of stadiumsize shows.
  static bool SectionShown(int section);
  // 1 for a section of the home supporters, 2 of the away supporters.
  static int SectionSide(int section);

  // Per seat: [0] its crowd sheet (6, 7 the section's side in its first and second look, 0..5 a
  // neutral crowd), [1] its offset across the row (-2..2), [2] along (-1..1).
};

}  // namespace kv
