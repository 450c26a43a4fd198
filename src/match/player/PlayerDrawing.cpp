// Drawing a footballer: his painted sprite sheet, and (to come) the queued sprite with its
// shadow, markers, speech bubble and energy bar.
#include "match/Kit.h"
#include "match/player/Player.h"

namespace kv {

int TPlayer::PaintPlayer(const TKit& kit) {
  imgPlayer = MakeAnimImage(kit.GetPaintedPlayer(bootcol, skincol, haircol, glovecol),
                            spritewidth_player, spriteheight_player, 0, spritecount_player,
                            AUTOIMAGEFLAGS);
  if (imgPlayer) SetImageHandle(imgPlayer, float(handlex_player), float(handley_player));
  return 0;
}

int TPlayer::RenderAll(float f) {
  // To come: Render for every player in list order.
  (void)f;
  return 0;
}

int TPlayer::Render(float f) {
  // To come: the player queued on the draw list between his old and new position, with his
  // shadow, the steered player's arrow, the receiver highlight, the offside flag and bubbles.
  (void)f;
  return 0;
}

int TPlayer::GetShadowOffsetAndRot(int frame, float& offset, float& rotation) {
  // To come: the shadow's offset and rotation for the drawn pose.
  (void)frame;
  (void)offset;
  (void)rotation;
  return 0;
}

int TPlayer::RenderGUIAll(int a, int b) {
  if (!list) return 0;
  for (const Ptr& p : *list) p->RenderGUI(a, b);
  return 0;
}

int TPlayer::RenderGUI(int a, int b) {
  // A player draws nothing over the interface.
  (void)a;
  (void)b;
  return 0;
}

}  // namespace kv
