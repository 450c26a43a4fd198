// Runs the headless drivers as their own processes, as a player would from a shell.
#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace kvtest {

struct TRun {
  int rc = -1;      // the exit code; -1 when the program did not exit by itself
  std::string out;  // standard output and error together
};

// Runs one of our programs headless with the given arguments.
inline TRun RunProgram(const std::string& program, const std::string& args) {
  const std::string command =
      std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") + program + " " + args + " 2>&1";
  TRun r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

inline std::string RunMatchrun(const std::string& args) { return RunProgram(KV_MATCHRUN, args).out; }

}  // namespace kvtest
