// The career's side of a match: its player handed to the match, the match's news of him taken
// into the profile, and the result's consequences (MatchConsequences.cpp).
#pragma once
#include "match/MatchSetup.h"

namespace kv {

struct TProfile;

TMatchCareer& CareerForMatch();

// A relationship's change (UpdateRelationship's kinds; 6 sponsors, 7 fame) summed for the
// coach's report.
void NoteForCoach(TProfile& p, int kind, int change);

// What a finished match leaves in the career (statistics lines, man of the match, bonuses,
// bookings and bans, relationships, reports, headlines, achievements and the skill ratings).
void ApplyMatchResult(TMatchResult& result);

}  // namespace kv
