// Makes the game's own music and sound effects as Ogg Vorbis files, synthesised from nothing.
// Usage: kv_make_sounds <output folder> [stamp file]
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Tracks.h"
#include "platform/Audio.h"

namespace {

bool WritePiece(const std::filesystem::path& root, const snd::Piece& p) {
  snd::Buffer b = p.make();
  std::vector<int16_t> pcm = b.Pcm();
  std::vector<uint8_t> ogg = kv::EncodeOggVorbis(pcm.data(), b.Frames(), b.channels, b.rate, 0.3f);
  if (ogg.empty()) {
    std::fprintf(stderr, "kv_make_sounds: could not encode %s\n", p.path.c_str());
    return false;
  }
  std::filesystem::path out = root / p.path;
  std::error_code ec;
  std::filesystem::create_directories(out.parent_path(), ec);
  std::filesystem::path tmp = out;
  tmp += ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(ogg.data()), static_cast<std::streamsize>(ogg.size()));
    if (!f) {
      std::fprintf(stderr, "kv_make_sounds: could not write %s\n", tmp.string().c_str());
      return false;
    }
  }
  // Replaced in one step, so a build that stops half-way never leaves a cut file behind.
  std::filesystem::rename(tmp, out, ec);
  if (ec) {
    std::fprintf(stderr, "kv_make_sounds: could not write %s\n", out.string().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: kv_make_sounds <output folder> [stamp file]\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  std::vector<snd::Piece> pieces = snd::MusicPieces();
  for (auto& p : snd::EffectPieces()) pieces.push_back(std::move(p));

  // Every piece has its own seeded generator, so making them side by side changes nothing.
  std::atomic<size_t> next{0};
  std::atomic<bool> ok{true};
  unsigned n = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
  std::vector<std::thread> workers;
  for (unsigned w = 0; w < n; ++w)
    workers.emplace_back([&] {
      for (size_t i; (i = next++) < pieces.size();)
        if (!WritePiece(root, pieces[i])) ok = false;
    });
  for (auto& t : workers) t.join();
  if (!ok) return 1;

  if (argc > 2) std::ofstream(argv[2]) << pieces.size() << " sounds\n";
  return 0;
}
