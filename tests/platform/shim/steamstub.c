/* A stand-in store shim for the tests: answers by name and remembers what it was asked. */
#include <string.h>

static char last_set[64];
static int open_calls;

int OpenSteam(int appid) {
  ++open_calls;
  return appid == 480 ? 1 : 0;
}

int GetSteamAchievement(const char* name) { return strcmp(name, "ACHIEVEMENT_7") == 0; }

int SetSteamAchievement(const char* name) {
  strncpy(last_set, name, sizeof last_set - 1);
  return 1;
}

/* For the tests only: what the game set last, and how often it opened the store. */
const char* ShimLastSet(void) { return last_set; }
int ShimOpenCalls(void) { return open_calls; }
