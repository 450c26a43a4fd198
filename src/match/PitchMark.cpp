// Marks on the grass.
#include "match/PitchMark.h"

#include "match/DrawOb.h"
#include "match/Engine.h"
#include "match/Pitch.h"
#include "match/Replay.h"
#include "platform/Image.h"

namespace kv {

// Keeps the ground marks in one list, oldest first, and queues each as a sprite, either all of
// them or just those older than the replayed step. Adding a mark creates the list when it is
// absent, but the picture comes only from LoadMedia.
TPitchMark::TState TPitchMark::state;

void TPitchMark::SetUp() {
  state.list = std::make_shared<ObjectList<TPitchMark>>();
}

void TPitchMark::LoadMedia() {
  state.img = LoadMyAnimImage(u"EngineMedia/Match/Pitch/Patch.png", 64, 64, 0, 2, -1);
  if (state.img) MidHandleImage(state.img);
}

void TPitchMark::ResetPitchMarks() {
  if (!state.list) state.list = std::make_shared<ObjectList<TPitchMark>>();
  state.list->Clear();
  // The worn spots go in first, so they are also the first to be dropped once the list is full.
  // The penalty spot distance must already be set here.
  AddPitchMark(0, 0, 0, 0, 0.35f);
  AddPitchMark(0, pitchglobals.penspoty, 0, 0, 0.35f);
  AddPitchMark(0, -pitchglobals.penspoty, 0, 0, 0.35f);
}

void TPitchMark::AddPitchMark(int x, int y, int rot, int frm, float a) {
  if (!state.list) state.list = std::make_shared<ObjectList<TPitchMark>>();
  auto m = std::make_shared<TPitchMark>();
  m->x = x;
  m->y = y;
  m->rot = rot;
  m->frm = frm;
  m->a = a;
  m->frametime = matchglobals.matchframe;
  state.list->AddLast(m);
  // One mark is added per call, so one removal is enough: the 201st mark pushes out the first.
  if (int(state.list->Count()) > kMaxMarks) state.list->RemoveFirst();
}

namespace {

void Queue(const TPitchMark& m) {
  TDrawOb::AddDrawOb({.img = TPitchMark::state.img, .x = float(m.x), .y = float(m.y), .z = 1.0f, .frame = m.frm,
      .alph = m.a, .rot = m.rot, .col = u"FFFFFF", .sclx = 0.5f, .scly = 0.5f, .blend = 3});
}

// The marks are only pictures: where they cannot be seen they are not queued.
bool Unseen() {
  const TDrawTarget* t = TDrawOb::GetDrawTarget();
  // With no draw target at all this is false, and the marks are still queued.
  return t && !t->MakesPixels();
}

}  // namespace

void TPitchMark::Render() {
  if (!state.list || Unseen()) return;
  for (const auto& m : *state.list) Queue(*m);
}

void TPitchMark::RenderReplay() {
  if (!state.list || Unseen()) return;
  for (const auto& m : *state.list)
    if (m->frametime < matchglobals.replaycursor) Queue(*m);
}

void TPitchMark::Reset() { state = TState(); }

}  // namespace kv
