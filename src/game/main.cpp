// The game program: no arguments, exit code 0.
#include "shell/Game.h"

int main() { return kv::GameMain(); }
