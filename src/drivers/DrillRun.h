// matchrun --drill KIND --level N: a training drill played headless instead of a match.
#pragma once

namespace kv {

// Whether the command line asks for a drill (it names --drill).
bool WantsDrill(int argc, char** argv);
// Reads the drill's options, plays it and prints its report; the program's exit code.
int DrillRunMain(int argc, char** argv);

}  // namespace kv
