// Runs the matchrun program headless with the given arguments and returns what it printed
// (standard output and error together).
#pragma once
#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace kvtest {

inline std::string RunMatchrun(const std::string& args) {
  const std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") +
                              KV_MATCHRUN + " " + args + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  if (!pipe) return out;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) out.append(buffer.data(), n);
  return out;
}

}  // namespace kvtest
