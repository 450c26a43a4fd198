// Ogg Vorbis decoding through vorbisfile, over any of our streams.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

#include "core/Files.h"
#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/AudioDriver.h"

namespace kv {

namespace {

// Sounds are decoded whole, and a few bytes of Ogg can decode to thousands of samples: a sound
// longer than ten minutes (at most 48 kHz counted, 110 MB of stereo) is taken for damage.
constexpr int64_t kMaxSoundSeconds = 600;
constexpr int64_t kMaxCountedRate = 48000;

size_t ReadCb(void* ptr, size_t size, size_t nmemb, void* ds) {
  if (size == 0) return 0;
  auto* s = static_cast<TStream*>(ds);
  return s->Read(ptr, size * nmemb) / size;
}

int SeekCb(void* ds, ogg_int64_t offset, int whence) {
  auto* s = static_cast<TStream*>(ds);
  int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? s->Pos() : s->Size();
  int64_t to = base + offset;
  if (to < 0 || to > s->Size()) return -1;
  return s->Seek(to) ? 0 : -1;
}

// The caller owns the stream and closes it; vorbisfile only borrows it.
int CloseCb(void*) { return 0; }

long TellCb(void* ds) { return static_cast<long>(static_cast<TStream*>(ds)->Pos()); }

// The headers of an Ogg Vorbis stream, read without decoding its audio.
struct THeaders {
  int channels = 0;
  long rate = 0;
  int64_t frames = 0;
};

}  // namespace

// A sound's file as read, kept until its samples are wanted.
struct TEncodedSound {
  std::vector<uint8_t> bytes;
  int64_t frames = 0;
};

namespace {

// The layout and length of a stream that decodes as one sound, as vorbisfile reads them from
// its headers and its last page; false for anything LoadSound could not hold whole: a stream it
// cannot open, a chain of streams, a length it would refuse.
bool ReadHeaders(TStream& stream, THeaders& h) {
  ov_callbacks cb{ReadCb, SeekCb, CloseCb, TellCb};
  OggVorbis_File vf;
  if (ov_open_callbacks(&stream, &vf, nullptr, 0, cb) != 0) return false;
  const vorbis_info* info = ov_info(&vf, -1);
  bool ok = info && info->channels >= 1 && info->channels <= 2 && info->rate > 0 && ov_seekable(&vf) &&
            ov_streams(&vf) == 1;
  if (ok) {
    h.channels = info->channels;
    h.rate = info->rate;
    h.frames = ov_pcm_total(&vf, -1);
    const int64_t maxframes = kMaxSoundSeconds * std::min<int64_t>(h.rate, kMaxCountedRate);
    ok = h.frames > 0 && h.frames <= maxframes;
  }
  ov_clear(&vf);
  return ok;
}

}  // namespace

int64_t TSound::Frames() const {
  if (encoded) return encoded->frames;
  return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0;
}

namespace {

// The samples of a sound's file: none when its audio, read whole, does not decode as its headers
// promised (damaged past them).
std::vector<int16_t> DecodeEncoded(TMemoryStream& stream, int channels, int rate) {
  if (Sound decoded = LoadSound(stream, 0); decoded && decoded->channels == channels && decoded->rate == rate)
    return std::move(decoded->samples);
  return {};
}

}  // namespace

const std::vector<int16_t>& TSound::Samples() const {
  if (!encoded) return samples;
  // A back end still streaming from the bytes keeps them.
  TMemoryStream stream(encoded.use_count() > 1 ? encoded->bytes : std::move(encoded->bytes));
  encoded.reset();
  samples = DecodeEncoded(stream, channels, rate);
  return samples;
}

std::vector<int16_t> TSound::DecodedCopy() const {
  if (!encoded) return samples;
  TMemoryStream stream(encoded->bytes);
  return DecodeEncoded(stream, channels, rate);
}

Sound CreateSound(std::vector<int16_t> samples, int channels, int rate, int flags) {
  if (channels < 1 || channels > 2 || rate <= 0 || samples.empty() || samples.size() % channels != 0) return nullptr;
  auto s = std::make_shared<TSound>();
  s->samples = std::move(samples);
  s->channels = channels;
  s->rate = rate;
  s->loop = (flags & SOUND_LOOP) != 0;
  return s;
}

namespace {

// Decodes an opened stream from where it is to its end, handing put each run of samples read
// (at most maxsamples in all): false when the audio is damaged past its headers, changes its
// layout on the way, runs past the limit, or put refuses a run.
template <class Put>
bool DecodeRuns(OggVorbis_File& vf, int channels, long rate, size_t maxsamples, Put&& put) {
  char buf[8192];
  size_t total = 0;
  for (;;) {
    int link = 0;
    long n = ov_read(&vf, buf, sizeof buf, 0 /*little endian*/, 2, 1 /*signed*/, &link);
    if (n == 0) return true;
    if (n == OV_HOLE) continue;  // a gap in the data: vorbisfile resyncs, the rest still plays
    if (n < 0) return false;
    // A chained stream that changes its layout cannot be held as one sound.
    const vorbis_info* li = ov_info(&vf, link);
    if (!li || li->channels != channels || li->rate != rate) return false;
    const size_t count = static_cast<size_t>(n / 2);
    if (count == 0) continue;
    if (total + count > maxsamples) return false;
    int16_t* to = put(count);
    if (!to) return false;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(to, buf, count * sizeof(int16_t));
    } else {
      const unsigned char* b = reinterpret_cast<const unsigned char*>(buf);
      for (size_t i = 0; i < count; ++i)
        to[i] = static_cast<int16_t>(static_cast<uint16_t>(b[2 * i] | (b[2 * i + 1] << 8)));
    }
    total += count;
  }
}

size_t MaxSamples(long rate, int channels) {
  return static_cast<size_t>(kMaxSoundSeconds * std::min<int64_t>(rate, kMaxCountedRate) * channels);
}

}  // namespace

bool TSound::DecodeInto(int16_t* out, size_t count) const {
  if (!encoded) return false;
  TMemoryStream stream(encoded->bytes);
  ov_callbacks cb{ReadCb, SeekCb, CloseCb, TellCb};
  OggVorbis_File vf;
  if (ov_open_callbacks(&stream, &vf, nullptr, 0, cb) != 0) return false;
  const vorbis_info* info = ov_info(&vf, -1);
  size_t at = 0;
  const bool ok = info && info->channels == channels && info->rate == rate &&
                  DecodeRuns(vf, channels, info->rate, MaxSamples(info->rate, channels), [&](size_t n) -> int16_t* {
                    if (n > count - at) return nullptr;
                    at += n;
                    return out + (at - n);
                  });
  ov_clear(&vf);
  return ok && at == count;
}

Sound LoadSound(TStream& stream, int flags) {
  ov_callbacks cb{ReadCb, SeekCb, CloseCb, TellCb};
  OggVorbis_File vf;
  if (ov_open_callbacks(&stream, &vf, nullptr, 0, cb) != 0) return nullptr;
  const vorbis_info* info = ov_info(&vf, -1);
  if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0) {
    ov_clear(&vf);
    return nullptr;
  }
  const int channels = info->channels;
  const long rate = info->rate;
  std::vector<int16_t> samples;
  ogg_int64_t total = ov_seekable(&vf) ? ov_pcm_total(&vf, -1) : -1;
  const size_t maxsamples = MaxSamples(rate, channels);
  // The total is the last page's word: it sizes a first guess within the limit, and the samples
  // grow with what really decodes. A music track is millions of samples: grown as it decodes, it
  // would be copied again and again. Room reserved and never written costs no memory.
  if (total > 0) samples.reserve(std::min(static_cast<size_t>(total) * channels, maxsamples));
  const bool ok = DecodeRuns(vf, channels, rate, maxsamples, [&](size_t n) {
    samples.resize(samples.size() + n);
    return samples.data() + (samples.size() - n);
  });
  ov_clear(&vf);
  if (!ok) return nullptr;
  // A partial last frame can only come from damage; drop it.
  samples.resize(samples.size() - samples.size() % channels);
  return CreateSound(std::move(samples), channels, static_cast<int>(rate), flags);
}

Sound LoadSound(const String& path, int flags) {
  StreamPtr s = OpenFile(path, FileMode::Read);
  if (!s) return nullptr;
  if (const std::string driver = AudioDriverName(); driver == kAudioSilent || driver == kAudioOpenAL) {
    // Nobody hears it, and the headers give its length, which is all silence plays by; or OpenAL
    // copies the samples into a buffer of its own, and a second copy here would only sit there.
    THeaders h;
    if (ReadHeaders(*s, h) && s->Seek(0)) {
      auto encoded = std::make_shared<TEncodedSound>();
      encoded->bytes = s->ReadAll();
      encoded->frames = h.frames;
      s->Close();
      auto snd = std::make_shared<TSound>();
      snd->channels = h.channels;
      snd->rate = static_cast<int>(h.rate);
      snd->loop = (flags & SOUND_LOOP) != 0;
      snd->stream = (flags & SOUND_STREAM) != 0;
      snd->encoded = std::move(encoded);
      return snd;
    }
    if (!s->Seek(0)) return nullptr;
  }
  if (flags & SOUND_STREAM) {
    // Streamed under every back end: its bytes, never its samples whole.
    THeaders h;
    if (!ReadHeaders(*s, h) || !s->Seek(0)) return nullptr;
    auto snd = std::make_shared<TSound>();
    snd->channels = h.channels;
    snd->rate = static_cast<int>(h.rate);
    snd->loop = (flags & SOUND_LOOP) != 0;
    snd->stream = true;
    snd->encoded = std::make_shared<TEncodedSound>();
    snd->encoded->bytes = s->ReadAll();
    snd->encoded->frames = h.frames;
    s->Close();
    return snd;
  }
  Sound snd = LoadSound(*s, flags);
  s->Close();
  return snd;
}

struct TSoundStream::Impl {
  std::shared_ptr<TEncodedSound> encoded;  // held while it is read
  TReadOnlyStream bytes;
  OggVorbis_File vf{};
  int channels = 1;
  long rate = 0;
  int64_t frames = 0;
  bool loop = false;
  bool open = false;
  bool damaged = false;  // stops the stream for good
  Impl(std::shared_ptr<TEncodedSound> e) : encoded(std::move(e)), bytes(encoded->bytes.data(), encoded->bytes.size()) {}
  ~Impl() {
    if (open) ov_clear(&vf);
  }
};

TSoundStream::TSoundStream(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TSoundStream::~TSoundStream() = default;

std::unique_ptr<TSoundStream> TSoundStream::Open(const TSound& sound) {
  if (!sound.Streamed()) return nullptr;
  auto impl = std::make_unique<Impl>(sound.encoded);
  ov_callbacks cb{ReadCb, SeekCb, CloseCb, TellCb};
  if (ov_open_callbacks(&impl->bytes, &impl->vf, nullptr, 0, cb) != 0) return nullptr;
  impl->open = true;
  const vorbis_info* info = ov_info(&impl->vf, -1);
  if (!info || info->channels != sound.channels || info->rate != sound.rate) return nullptr;
  impl->channels = sound.channels;
  impl->rate = sound.rate;
  impl->frames = sound.Frames();
  impl->loop = sound.loop;
  return std::unique_ptr<TSoundStream>(new TSoundStream(std::move(impl)));
}

int TSoundStream::Channels() const { return impl_->channels; }

bool TSoundStream::Seek(int64_t frame) {
  Impl& m = *impl_;
  if (m.loop && m.frames > 0) frame %= m.frames;
  if (frame < 0 || ov_pcm_seek(&m.vf, frame) != 0) {
    m.damaged = true;
    return false;
  }
  m.damaged = false;
  return true;
}

size_t TSoundStream::Read(int16_t* out, size_t frames) {
  Impl& m = *impl_;
  const size_t framebytes = static_cast<size_t>(m.channels) * sizeof(int16_t);
  size_t got = 0;
  bool rewound = false;  // a loop that gives nothing from its start has nothing to give
  while (got < frames && !m.damaged) {
    int link = 0;
    const size_t room = std::min<size_t>((frames - got) * framebytes, 8192);
    long n = ov_read(&m.vf, reinterpret_cast<char*>(out + got * m.channels), static_cast<int>(room), 0, 2, 1, &link);
    if (n == OV_HOLE) continue;
    if (n == 0 && m.loop && !rewound) {
      rewound = true;
      if (ov_pcm_seek(&m.vf, 0) != 0) m.damaged = true;
      continue;
    }
    const vorbis_info* li = n > 0 ? ov_info(&m.vf, link) : nullptr;
    if (n <= 0 || !li || li->channels != m.channels || li->rate != m.rate) {
      m.damaged = n != 0 || m.loop;
      break;
    }
    rewound = false;
    if constexpr (std::endian::native != std::endian::little) {
      uint8_t* b = reinterpret_cast<uint8_t*>(out + got * m.channels);
      for (long i = 0; i + 1 < n; i += 2) std::swap(b[i], b[i + 1]);
    }
    got += static_cast<size_t>(n) / framebytes;
  }
  return got;
}

}  // namespace kv
