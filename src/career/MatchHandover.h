// The career's side of a match: its player handed to the match, the match's news of him taken
// into the profile, and the result's consequences (MatchConsequences.cpp).
#pragma once
#include "match/MatchSetup.h"

namespace kv {

TMatchCareer& CareerForMatch();

// What a finished match leaves in the career (statistics lines, man of the match, bonuses,
// bookings and bans, relationships, reports, headlines, achievements and the skill ratings).
void ApplyMatchResult(TMatchResult& result);

}  // namespace kv
