/* A stand-in store shim for the tests: answers by name and remembers what it was asked. */
#include <string.h>

static char last_set[64];
static int open_calls;
static int set_calls;
/* Achievements the pretend store already holds: ACHIEVEMENT_7, and what tests grant. */
static char granted[8][64];
static int granted_count;

int OpenSteam(int appid) {
  ++open_calls;
  return appid == 480 ? 1 : 0;
}

int GetSteamAchievement(const char* name) {
  if (strcmp(name, "ACHIEVEMENT_7") == 0) return 1;
  for (int i = 0; i < granted_count; ++i)
    if (strcmp(name, granted[i]) == 0) return 1;
  return 0;
}

int SetSteamAchievement(const char* name) {
  ++set_calls;
  strncpy(last_set, name, sizeof last_set - 1);
  return 1;
}

/* For the tests only: what the game set last, how often it opened the store and set. */
const char* ShimLastSet(void) { return last_set; }
int ShimOpenCalls(void) { return open_calls; }
int ShimSetCalls(void) { return set_calls; }
/* The store holds this achievement from now on. */
void ShimGrant(const char* name) {
  if (granted_count < 8) strncpy(granted[granted_count++], name, 63);
}
