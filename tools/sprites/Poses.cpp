/*
 * Turns a frame number into a Pose, a set of joint angles and body offsets that the sheet code in
 * main.cpp hands to DrawFigure. The lookups start from Stand() and overwrite only what differs, so
 * anything a case leaves alone keeps its standing value; cases built on Run, Lying or KeeperReady
 * replace the whole pose and start from a default Pose instead. Each call builds a fresh value
 * with no shared state, so the order of calls doesn't matter.
 */
#include "Poses.h"

#include <cmath>

namespace sprites {

namespace {

constexpr float kPi = 3.14159265f;

// Editing these angles also shifts each case that doesn't set them: frame 12, for example, sets
// the arms' fwd and out but keeps the bend of 10 from here.
Pose Stand() {
  Pose p;
  p.larm.out = p.rarm.out = 11;
  p.larm.bend = p.rarm.bend = 10;
  return p;
}

// One step of the running cycle; phase 0..1.
Pose Run(float phase, float stride = 1.0f) {
  Pose p;
  float s = std::sin(phase * 2 * kPi), c = std::cos(phase * 2 * kPi);
  // Legs swing in opposition and each arm opposes the leg on its own side. At phase 0.25 and
  // stride 1, s is 1: left leg 38, right leg -38, left arm -35, right arm 35.
  p.lleg.fwd = 38 * s * stride;
  p.rleg.fwd = -38 * s * stride;
  // fmax lets only the trailing leg fold. With s at 1 the right leg is behind and bends 15 + 55 =
  // 70, while the left stays at 15.
  p.lleg.bend = 15 + 55 * std::fmax(0.0f, -s) * stride;
  p.rleg.bend = 15 + 55 * std::fmax(0.0f, s) * stride;
  p.larm.fwd = -35 * s * stride;
  p.rarm.fwd = 35 * s * stride;
  p.larm.bend = p.rarm.bend = 75;
  p.larm.out = p.rarm.out = 12;
  p.lean = 12 * stride;
  // The absolute value gives two bobs per cycle: 0 as the legs pass (phase 0 and 0.5), -1.5 at
  // full stride. Stride doesn't scale it.
  p.rooty = -1.5f + 1.5f * std::fabs(c);
  return p;
}

// A positive pitch tips the body forward, a negative one backward. The arm bend isn't set, so it
// is that of a default Pose, not the 10 of Stand().
Pose Lying(bool face, float armsfwd) {
  Pose p;
  p.pitch = face ? 86 : -84;
  p.rooty = -18.5f;
  p.larm.fwd = p.rarm.fwd = armsfwd;
  p.larm.out = p.rarm.out = 20;
  p.lleg.out = 6;
  p.rleg.out = 10;
  p.rleg.bend = 20;
  return p;
}

// Arms is the sideways spread of both arms in degrees; frames 48 and 49 differ only in this and a
// half-unit drop of the root.
Pose KeeperReady(float arms) {
  Pose p;
  p.lleg.fwd = p.rleg.fwd = 25;
  p.lleg.bend = p.rleg.bend = 45;
  p.lleg.out = p.rleg.out = 12;
  p.rooty = -3.5f;
  p.lean = 22;
  p.larm.fwd = p.rarm.fwd = 40;
  p.larm.out = p.rarm.out = arms;
  p.larm.bend = p.rarm.bend = 35;
  return p;
}

Pose HoldBall() {
  Pose p = Stand();
  p.larm.fwd = p.rarm.fwd = 55;
  p.larm.out = p.rarm.out = 8;
  p.larm.bend = p.rarm.bend = 70;
  p.ball = true;
  return p;
}

}  // namespace

// Must list exactly the values that have a case in PlayerPose. PlayerSheet draws pose 0 for the
// rest, so a new case left out here would never reach the sheet.
bool PlayerPoseNamed(int v) {
  return (v >= 0 && v <= 30) || v == 34 || (v >= 48 && v <= 63);
}

Pose PlayerPose(int v) {
  Pose p = Stand();
  switch (v) {
    case 0: break;
    case 1:
      p.rooty = -0.6f;
      p.larm.out = p.rarm.out = 14;
      break;
    // Six phases from 0 to 5/6. Phase 1 is left out because it equals phase 0, so the cycle loops
    // without a repeated frame.
    case 2: case 3: case 4: case 5: case 6: case 7: p = Run((v - 2) / 6.0f); break;
    case 8:  // into the slide
      // Over frames 8 to 10 the pitch goes -22, -45, -70 while the root sinks -6, -12, -16.5;
      // change them together or the body leaves the ground line.
      p.pitch = -22; p.rooty = -6;
      p.rleg.fwd = 70; p.lleg.fwd = 10; p.lleg.bend = 60;
      p.larm.out = p.rarm.out = 40;
      break;
    case 9:
      p.pitch = -45; p.rooty = -12;
      p.rleg.fwd = 80; p.lleg.fwd = 30; p.lleg.bend = 80;
      p.larm.out = p.rarm.out = 60; p.larm.fwd = p.rarm.fwd = 20;
      break;
    case 10:  // sliding along the grass
      p.pitch = -70; p.rooty = -16.5f;
      p.rleg.fwd = 85; p.lleg.fwd = 55; p.lleg.bend = 95;
      p.larm.out = p.rarm.out = 70; p.larm.fwd = p.rarm.fwd = -20;
      break;
    case 11:  // diving header, take-off
      p.pitch = 45; p.rooty = 0;
      p.lleg.fwd = p.rleg.fwd = -25; p.lleg.bend = 30;
      p.larm.fwd = p.rarm.fwd = 120; p.larm.out = p.rarm.out = 20;
      // Head tilt runs against the pitch, here -30 against 45 and in the next frame -50 against
      // 82.
      p.headtilt = -30;
      break;
    case 12:  // stretched out in the air
      p.pitch = 82; p.rooty = -14;
      p.lleg.fwd = p.rleg.fwd = -10;
      p.larm.fwd = p.rarm.fwd = 150; p.larm.out = p.rarm.out = 25;
      p.headtilt = -50;
      break;
    case 13:  // stumbling
      p.pitch = 35; p.rooty = -5;
      p.larm.fwd = p.rarm.fwd = 100; p.larm.out = p.rarm.out = 30;
      p.lleg.fwd = -35; p.lleg.bend = 40; p.rleg.fwd = 20;
      break;
    case 14: p = Lying(true, 160); break;
    case 15:  // arms raised in a V
      p.larm.out = p.rarm.out = 150; p.larm.bend = p.rarm.bend = 5;
      p.rooty = 0.5f;
      break;
    case 16:  // throw-in: ball held behind the head
      p.larm.fwd = p.rarm.fwd = 165; p.larm.out = p.rarm.out = 15;
      p.larm.bend = p.rarm.bend = 70;
      p.lean = -10;
      break;
    case 17:  // the throw
      p.larm.fwd = p.rarm.fwd = 130; p.larm.out = p.rarm.out = 12;
      p.lean = 18; p.rleg.fwd = -20;
      break;
    case 18:  // rising for a header
      p.rooty = 1; p.lleg.bend = p.rleg.bend = 35; p.lleg.fwd = p.rleg.fwd = 10;
      p.larm.out = p.rarm.out = 45; p.larm.fwd = p.rarm.fwd = 25;
      p.lean = -6;
      break;
    case 19:  // heading
      p.rooty = 1; p.lean = 22; p.headtilt = 25;
      p.lleg.bend = p.rleg.bend = 55; p.lleg.fwd = -10;
      p.larm.out = p.rarm.out = 55; p.larm.fwd = p.rarm.fwd = -25;
      break;
    case 20:  // fists pumped
      p.larm.fwd = p.rarm.fwd = 70; p.larm.bend = p.rarm.bend = 110;
      p.larm.out = p.rarm.out = 20; p.rooty = -1; p.lean = -5;
      break;
    case 21:
      p.larm.out = p.rarm.out = 115; p.larm.bend = p.rarm.bend = 60; p.lean = -8;
      break;
    case 22:  // on the knees
      p.rooty = -11; p.lleg.fwd = p.rleg.fwd = 0; p.lleg.bend = p.rleg.bend = 95;
      p.larm.out = p.rarm.out = 55; p.lean = 8;
      break;
    case 23:  // hands on the head
      p.larm.fwd = p.rarm.fwd = 150; p.larm.out = p.rarm.out = 35;
      p.larm.bend = p.rarm.bend = 135; p.headtilt = 15;
      break;
    case 24: case 25: case 26: case 27: case 28: case 29: {  // aeroplane run
      float ph = (v - 24) / 6.0f;
      p = Run(ph, 0.8f);
      // Run has set pumping arms bent at 75, so out, fwd and bend must all be replaced after the
      // call; its legs, lean and bob stay.
      p.larm.out = p.rarm.out = 88;
      p.larm.fwd = p.rarm.fwd = 0;
      p.larm.bend = p.rarm.bend = 0;
      // Twist follows the same sine as the legs: frame 25 has phase 1/6, giving about 15.6.
      p.twist = 18 * std::sin(ph * 2 * kPi);
      break;
    }
    case 30: p = Lying(true, 15); break;
    case 34:  // kick
      p.rleg.fwd = 70; p.rleg.bend = 10;
      p.lleg.bend = 18; p.lleg.fwd = -8;
      p.larm.out = 55; p.larm.fwd = 20; p.rarm.out = 40; p.rarm.fwd = -30;
      p.lean = -10;
      break;
    case 48: p = KeeperReady(35); break;
    case 49: p = KeeperReady(42); p.rooty = -4; break;
    case 50: p = HoldBall(); break;
    case 51: case 52: case 53: case 54: {
      // The case labels keep v - 51 within 0..3.
      const float ph[] = {0.0f, 0.25f, 0.5f, 0.75f};
      Pose r = Run(ph[v - 51], 0.55f);
      p = HoldBall();
      // Only the legs and the bob are taken from the run, so the arms stay around the ball and the
      // run's lean is dropped.
      p.lleg = r.lleg; p.rleg = r.rleg; p.rooty = r.rooty;
      break;
    }
    case 55:  // crouch before the jump
      p.lleg.bend = p.rleg.bend = 70; p.lleg.fwd = p.rleg.fwd = 35; p.rooty = -7;
      p.lean = 25; p.larm.fwd = p.rarm.fwd = -25; p.larm.out = p.rarm.out = 15;
      break;
    case 56:  // arms up for the high ball
      p.larm.fwd = p.rarm.fwd = 165; p.larm.out = p.rarm.out = 14;
      p.larm.bend = p.rarm.bend = 10;
      break;
    case 57:
      p.larm.fwd = p.rarm.fwd = 170; p.larm.out = p.rarm.out = 10;
      p.lleg.bend = p.rleg.bend = 45; p.lleg.fwd = 15; p.rooty = 2;
      break;
    case 58:
      p.larm.fwd = p.rarm.fwd = 168; p.larm.out = p.rarm.out = 8; p.larm.bend = p.rarm.bend = 15;
      p.lleg.bend = p.rleg.bend = 45; p.lleg.fwd = 15; p.rooty = 2;
      p.ball = true;
      break;
    case 59:  // dive: take-off toward the screen's right
      // Across the three dive frames the roll grows 35, 68, 86 while the root goes 0, 8, -18, up
      // and then down. Fitted in main.cpp shifts these same frames sideways, so a changed roll may
      // need a changed shift.
      p.screenroll = true; p.roll = 35; p.rooty = 0;
      p.larm.out = p.rarm.out = 160; p.larm.bend = p.rarm.bend = 5;
      p.lleg.out = 25; p.rleg.bend = 30;
      break;
    case 60:  // dive: stretched in the air
      p.screenroll = true; p.roll = 68; p.rooty = 8;
      p.larm.out = p.rarm.out = 172;
      p.lleg.out = 12; p.rleg.out = 4; p.lleg.bend = 20;
      break;
    case 61:  // dive: down on the grass
      p.screenroll = true; p.roll = 86; p.rooty = -18;
      p.larm.out = p.rarm.out = 170;
      p.lleg.out = 10; p.rleg.bend = 35;
      break;
    case 62: case 63:  // gathering a low ball
      p.lean = 55; p.lleg.bend = p.rleg.bend = 75; p.lleg.fwd = p.rleg.fwd = 40;
      p.rooty = -9;
      p.larm.fwd = p.rarm.fwd = 55; p.larm.out = p.rarm.out = 10; p.larm.bend = p.rarm.bend = 20;
      // Both frames share the reach; only 63 has the ball in hand.
      p.ball = v == 63;
      break;
    default: break;
  }
  return p;
}

// Takes k as 0..9 within one view, since FanSheet supplies the facing; other values stand still.
Pose FanPose(int k) {
  Pose p = Stand();
  switch (k) {
    case 0: break;
    case 1:  // cheering, arms up
      p.larm.out = p.rarm.out = 150; p.larm.bend = p.rarm.bend = 20;
      break;
    case 2:  // cheering, jumping
      p.larm.fwd = p.rarm.fwd = 165; p.larm.out = p.rarm.out = 25;
      p.larm.bend = p.rarm.bend = 40; p.rooty = 3;
      p.lleg.bend = p.rleg.bend = 25;
      break;
    case 3:  // clapping
      // A negative out brings the arms inward past straight, so the hands meet.
      p.larm.fwd = p.rarm.fwd = 60; p.larm.bend = p.rarm.bend = 80; p.larm.out = p.rarm.out = -4;
      break;
    case 4:  // arms folded
      p.larm.fwd = p.rarm.fwd = 35; p.larm.bend = p.rarm.bend = 120; p.larm.out = p.rarm.out = 0;
      break;
    case 5: p.lean = 8; p.larm.out = 20; break;
    case 6: p.larm.fwd = 140; p.larm.out = 20; p.larm.bend = 30; break;   // one arm up
    case 7: p.rarm.fwd = 140; p.rarm.out = 20; p.rarm.bend = 30; break;
    case 8: p.twist = -8; p.headtilt = -10; break;
    case 9: p.twist = 8; p.larm.fwd = p.rarm.fwd = 20; break;
    default: break;
  }
  return p;
}

Pose BossPose(int k) {
  Pose p = Stand();
  // BossSheet passes the whole frame number 0..8 and takes the facing from k / 3. Frame 7 is
  // facing 2, pose 1.
  switch (k % 3) {
    case 0:
      p.larm.fwd = p.rarm.fwd = 10; p.larm.out = p.rarm.out = 6;
      p.larm.bend = p.rarm.bend = 20;
      break;
    case 1:  // fist up
      p.rarm.fwd = 160; p.rarm.out = 15; p.rarm.bend = 40;
      p.larm.fwd = 60; p.larm.bend = 100;
      break;
    case 2:  // both arms up
      p.larm.out = p.rarm.out = 145; p.larm.bend = p.rarm.bend = 25; p.rooty = 1;
      break;
  }
  return p;
}

}  // namespace sprites
