/*
 * Turns the keyboard, stick and kick buttons into one direction, force and kick state, once per
 * call of Update. Movement input gathers in two axes that carry over between calls; normally they
 * fade and pull the direction round gradually, while in aiming they step it by fixed degrees and
 * are then emptied. The shared keyboardsteer flag records whether keys or the controller steered
 * last, so that a resting stick does not overwrite the keys. Kicks are handled apart from steering
 * and are held back until the buttons have been let go.
 */
#include "match/Joy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Geometry.h"
#include "match/Engine.h"
#include "match/player/Player.h"
#include "platform/Input.h"
#include "ui/GameGlobals.h"
#include "ui/Options.h"

namespace kv {

// In degrees from -180 to 180, with 0 toward +x and 90 toward +y.
float TJoy::GetActualDirection() const {
  ResolveAxes();
  return std::atan2(axis_y, axis_x) * 180.0f / std::numbers::pi_v<float>;
}

void TJoy::Update(int humannumber, int mousedirection, int aimmode) {
  (void)humannumber;
  (void)mousedirection;
  ResolveAxes();
  const float o = direction;
  const int port = MatchJoyPort();
  const bool joy = session.joystickcount > 0;
  const bool kleft = KeyDown(options.controlLeft[0]), kright = KeyDown(options.controlRight[0]);
  const bool kup = KeyDown(options.controlUp[0]), kdown = KeyDown(options.controlDown[0]);
  // From rest, a held key gives 0.1, 0.19, 0.271 and so on with the fading below, so force passes
  // the 0.2 needed to turn on the third step.
  if (kleft) axis_x -= 0.1f, matchglobals.keyboardsteer = 1;
  if (kright) axis_x += 0.1f, matchglobals.keyboardsteer = 1;
  if (kup) axis_y -= 0.1f, matchglobals.keyboardsteer = 1;
  if (kdown) axis_y += 0.1f, matchglobals.keyboardsteer = 1;
  if (joy) {
    // A left binding of -1 means the stick itself steers; any other value means buttons do, and
    // these add tenths as keys do.
    if (options.controlLeft[1] == -1) {
      const float sx = JoyX(port), sy = JoyY(port);
      if (matchglobals.keyboardsteer == 0) {
        axis_x = sx;
        axis_y = sy;
      }
      // A push either way takes the steering back from the keys (left and up too).
      if (std::fabs(sx) > 0.25f || std::fabs(sy) > 0.25f) matchglobals.keyboardsteer = 0;
    } else {
      if (JoyDown(options.controlLeft[1], port)) axis_x -= 0.1f, matchglobals.keyboardsteer = 0;
      if (JoyDown(options.controlRight[1], port)) axis_x += 0.1f, matchglobals.keyboardsteer = 0;
      if (JoyDown(options.controlUp[1], port)) axis_y -= 0.1f, matchglobals.keyboardsteer = 0;
      if (JoyDown(options.controlDown[1], port)) axis_y += 0.1f, matchglobals.keyboardsteer = 0;
    }
  }
  const bool advanced = options.j_Scheme == 1;
  if (kickenabled) {
    kickbuttondown = 0;
    // Stores the time of the press, not a count. When several buttons are hit in one step, the
    // last one checked becomes the active one.
    auto press = [&](int hit, int button) {
      if (hit) {
        kickbuttonhits = frameclock.currenttime;
        activebutton = button;
      }
    };
    press(KeyHit(options.controlKick[0]), 1);
    if (KeyDown(options.controlKick[0])) kickbuttondown = 1;
    if (joy) {
      press(JoyHit(options.controlKick[1], port), 1);
      if (JoyDown(options.controlKick[1], port)) kickbuttondown = 1;
    }
    if (advanced) {
      press(KeyHit(options.controlKick2[0]), 2);
      press(KeyHit(options.controlKick3[0]), 3);
      if (KeyDown(options.controlKick2[0]) || KeyDown(options.controlKick3[0]) || KeyDown(options.controlKick4[0]))
        kickbuttondown = 1;
      if (joy) {
        press(JoyHit(options.controlKick2[1], port), 2);
        press(JoyHit(options.controlKick3[1], port), 3);
        if (JoyDown(options.controlKick2[1], port) || JoyDown(options.controlKick3[1], port) ||
            JoyDown(options.controlKick4[1], port))
          kickbuttondown = 1;
      }
    }
  } else {
    // Kicking stays off until every kick button is up, so a button still held from before does not
    // kick at once. All four are checked here whatever the scheme.
    kickbuttonhits = kickbuttondown = activebutton = 0;
    bool held = KeyDown(options.controlKick[0]) || KeyDown(options.controlKick2[0]) || KeyDown(options.controlKick3[0]) ||
                KeyDown(options.controlKick4[0]);
    if (joy)
      held = held || JoyDown(options.controlKick[1], port) || JoyDown(options.controlKick2[1], port) ||
             JoyDown(options.controlKick3[1], port) || JoyDown(options.controlKick4[1], port);
    if (!held) kickenabled = 1;
  }
  ClampFloat(axis_x, -1, 1);
  ClampFloat(axis_y, -1, 1);
  const int leftcode = options.j_Control == 0 ? options.controlLeft[0] : options.controlLeft[1];
  // A stick with no left binding goes to the other branch even when aiming, and points the
  // direction itself.
  if (aimmode != 0 && (matchglobals.keyboardsteer == 1 || leftcode > -1)) {
    // Controller buttons add only a tenth a step to emptied axes, so their threshold is that low.
    const float h = matchglobals.keyboardsteer == 0 && options.controlLeft[1] >= 0 ? 0.1f : 0.9f;
    // The axes start from nothing at every aiming step, so a key's tenth a step would never
    // reach the keyboard's threshold: a held arrow key aims as a stick pushed all the way does.
    if (matchglobals.keyboardsteer == 1) {
      if (kleft || kright) axis_x = float(int(kright) - int(kleft));
      if (kup || kdown) axis_y = float(int(kdown) - int(kup));
    }
    if (axis_x <= -h) direction = aimmode == 1 ? o + 2 : o - 2;
    if (axis_x >= h) direction = aimmode == 1 ? o - 2 : o + 2;
    // Up and down act only if left or right has not turned the aim already.
    if (direction.Value() == o) {
      if (axis_y <= -h) {
        // Up turns toward 270 by the shorter way. From 264 to 276 nothing moves, so the aim
        // settles instead of swinging to and fro: 280 goes to 274 and stays. Down does the same
        // around 90.
        if (o > 276 || o < 90)
          direction = o - 6;
        else if (o < 264)
          direction = o + 6;
      } else if (axis_y >= h) {
        if (o < 84 || o > 270)
          direction = o + 6;
        else if (o > 96)
          direction = o - 6;
      }
    }
    axis_x = axis_y = 0;
  } else {
    axis_x *= 0.9f;
    axis_y *= 0.9f;
    force = std::sqrt(axis_x * axis_x + axis_y * axis_y);
    ClampFloat(force, 0, 0.9f);
    // Below this force the target is the present direction, so a fading push does not turn the
    // player.
    const float d = force > 0.2f ? GetActualDirection() : direction;
    direction = o + GetAngleDifference(o, d, 0) * playertunables.turningcircle;
  }
  // The steps above can leave the circle, as 1 less 2 does.
  WrapAngle(direction.Ref());
}

}  // namespace kv
