// OpenAL Soft, loaded at run time so the game starts (into the software mixer) without it
// ("libopenal.so.1"; "OpenAL32.dll" on Windows, see NativeLibrary.h).
#include <AL/al.h>
#include <AL/alc.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/AudioDriver.h"
#include "platform/Clock.h"
#include "platform/NativeLibrary.h"

namespace kv {

namespace {

// ALbitfieldSOFT of AL_SOFT_map_buffer, which older headers do not declare.
using MapBits = unsigned int;

struct ALFuncs {
  LPALCOPENDEVICE OpenDevice;
  LPALCCLOSEDEVICE CloseDevice;
  LPALCCREATECONTEXT CreateContext;
  LPALCDESTROYCONTEXT DestroyContext;
  LPALCMAKECONTEXTCURRENT MakeContextCurrent;
  LPALCGETSTRING GetDeviceString;
  LPALGETERROR GetError;
  LPALGENSOURCES GenSources;
  LPALDELETESOURCES DeleteSources;
  LPALGENBUFFERS GenBuffers;
  LPALDELETEBUFFERS DeleteBuffers;
  LPALBUFFERDATA BufferData;
  LPALSOURCEI Sourcei;
  LPALSOURCEF Sourcef;
  LPALSOURCE3F Source3f;
  LPALSOURCEPLAY SourcePlay;
  LPALSOURCEPAUSE SourcePause;
  LPALSOURCESTOP SourceStop;
  LPALGETSOURCEI GetSourcei;
  LPALGETSOURCEF GetSourcef;
  LPALGETSOURCE3F GetSource3f;
  LPALSOURCEQUEUEBUFFERS SourceQueueBuffers;
  LPALSOURCEUNQUEUEBUFFERS SourceUnqueueBuffers;
  // ALC_SOFT_pause_device, where the library has it: the device stops mixing while paused.
  void(ALC_APIENTRY* DevicePause)(ALCdevice*) = nullptr;
  void(ALC_APIENTRY* DeviceResume)(ALCdevice*) = nullptr;
  // AL_SOFT_map_buffer (AL_SOFTX_map_buffer before it was final), where the library has it: a
  // sound is decoded straight into its buffer's storage rather than through a copy of our own.
  ALboolean(AL_APIENTRY* IsExtensionPresent)(const ALchar*) = nullptr;
  void(AL_APIENTRY* BufferStorage)(ALuint, ALenum, const ALvoid*, ALsizei, ALsizei, MapBits) = nullptr;
  void*(AL_APIENTRY* MapBuffer)(ALuint, ALsizei, ALsizei, MapBits) = nullptr;
  void(AL_APIENTRY* UnmapBuffer)(ALuint) = nullptr;
};

constexpr MapBits kMapWrite = 0x2;  // AL_MAP_WRITE_BIT_SOFT

// The library stays loaded for the rest of the run: its threads may outlive a closed device.
const ALFuncs* LoadLibraryOnce() {
  static bool tried = false;
  static ALFuncs f{};
  static bool ok = false;
  if (tried) return ok ? &f : nullptr;
  tried = true;
  void* lib = native::LoadOpenALLibrary();
  if (!lib) return nullptr;
  bool all = true;
  auto get = [&](auto& fn, const char* name) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(native::LibrarySymbol(lib, name));
    if (!fn) all = false;
  };
  get(f.OpenDevice, "alcOpenDevice");
  get(f.CloseDevice, "alcCloseDevice");
  get(f.CreateContext, "alcCreateContext");
  get(f.DestroyContext, "alcDestroyContext");
  get(f.MakeContextCurrent, "alcMakeContextCurrent");
  get(f.GetDeviceString, "alcGetString");
  get(f.GetError, "alGetError");
  get(f.GenSources, "alGenSources");
  get(f.DeleteSources, "alDeleteSources");
  get(f.GenBuffers, "alGenBuffers");
  get(f.DeleteBuffers, "alDeleteBuffers");
  get(f.BufferData, "alBufferData");
  get(f.Sourcei, "alSourcei");
  get(f.Sourcef, "alSourcef");
  get(f.Source3f, "alSource3f");
  get(f.SourcePlay, "alSourcePlay");
  get(f.SourcePause, "alSourcePause");
  get(f.SourceStop, "alSourceStop");
  get(f.GetSourcei, "alGetSourcei");
  get(f.GetSourcef, "alGetSourcef");
  get(f.GetSource3f, "alGetSource3f");
  get(f.SourceQueueBuffers, "alSourceQueueBuffers");
  get(f.SourceUnqueueBuffers, "alSourceUnqueueBuffers");
  ok = all;
  // Optional: without them the device mixes all the time.
  all = true;
  get(f.DevicePause, "alcDevicePauseSOFT");
  get(f.DeviceResume, "alcDeviceResumeSOFT");
  if (!all) f.DevicePause = nullptr, f.DeviceResume = nullptr;
  all = true;
  get(f.IsExtensionPresent, "alIsExtensionPresent");
  get(f.BufferStorage, "alBufferStorageSOFT");
  get(f.MapBuffer, "alMapBufferSOFT");
  get(f.UnmapBuffer, "alUnmapBufferSOFT");
  if (!all) f.BufferStorage = nullptr;
  return ok ? &f : nullptr;
}

// At file scope, never reset: a generation must never go back, or a gone device's handle could
// pass for one of the next.
uint64_t g_generation = 0;

// A streamed sound is played from a queue of a few buffers, each a piece decoded from its bytes,
// which the feeder keeps topped up: 4 pieces of 8192 frames, 0.74 s at 44.1 kHz, 128 KB of stereo.
constexpr int kQueueLength = 4;
constexpr size_t kPieceFrames = 8192;
// How often the feeder looks at the queues while a stream is heard: a piece goes in 0.19 s.
constexpr auto kFeedEvery = std::chrono::milliseconds(100);

struct ALState;

// A streamed sound on a source: its decoder and buffers, and where the queue stands.
struct ALStream {
  std::weak_ptr<ALState> st;
  uint64_t generation = 0;
  ALuint src = 0;
  ALuint buffers[kQueueLength] = {};
  ALuint idle[kQueueLength] = {};  // buffers not in the queue
  int idlecount = 0;
  int64_t queued[kQueueLength] = {};  // the frames of each queued buffer, oldest first
  int queuehead = 0, queuecount = 0;
  std::unique_ptr<TSoundStream> decoder;
  std::vector<int16_t> piece;
  ALenum format = AL_FORMAT_MONO16;
  int rate = 0;
  int64_t frames = 0;
  bool loop = false;
  int64_t base = 0;  // the sound's frame at which the oldest queued buffer starts
  bool ended = false;  // the decoder has given all it has
  bool wanted = false;  // meant to be heard: a source that ran dry is started again
  ~ALStream();
};

struct ALState {
  const ALFuncs* f = nullptr;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  uint64_t generation = 0;
  bool open = false;
  // Sources whose channel is gone but whose one-shot sound is still under way (and its stream).
  struct Orphan {
    ALuint src;
    Sound sound;
    std::shared_ptr<ALStream> stream;
  };
  std::vector<Orphan> orphans;
  // The game's calls and the feeder's take turns; the feeder tops up the streams' queues from a
  // thread of its own, so that music plays on through a frame that takes seconds (a career
  // loading), and sleeps while no stream is heard.
  std::recursive_mutex m;
  std::condition_variable_any feed;
  std::vector<std::shared_ptr<ALStream>> streams;
  bool stopping = false;
  std::thread feeder;
  // Every source made and not yet deleted, and whether the device is paused because none plays.
  std::vector<ALuint> sources;
  bool resting = false;
  // Whether the context maps buffers (see ALFuncs).
  bool mapping = false;

  // Before a source starts: the device mixes again.
  void Wake() {
    if (!resting) return;
    resting = false;
    f->DeviceResume(device);
  }
  void Rest() {
    if (resting || !open || !f->DevicePause) return;
    for (const auto& s : streams)
      if (s->wanted) return;
    for (ALuint s : sources)
      if (SourcePlaying(s)) return;
    f->DevicePause(device);
    resting = true;
  }

  bool SourcePlaying(ALuint src) const {
    ALint state = 0;
    f->GetSourcei(src, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }
  void FreeSource(ALuint src) {
    f->SourceStop(src);
    f->Sourcei(src, AL_BUFFER, 0);
    f->DeleteSources(1, &src);
    std::erase(sources, src);
  }
  void ReapOrphans() {
    for (size_t i = 0; i < orphans.size();) {
      if (orphans[i].stream ? StreamRunning(*orphans[i].stream) : SourcePlaying(orphans[i].src)) {
        ++i;
        continue;
      }
      FreeSource(orphans[i].src);
      DropStream(orphans[i].stream);
      orphans[i] = std::move(orphans.back());
      orphans.pop_back();
    }
  }

  // --- Streams (with m held) ---

  // Decodes the next piece into an idle buffer and queues it: false when there is none to decode.
  bool QueuePiece(ALStream& s) {
    if (s.ended || s.idlecount == 0) return false;
    const size_t n = s.decoder->Read(s.piece.data(), kPieceFrames);
    if (n < kPieceFrames) s.ended = true;
    if (n == 0) return false;
    ALuint b = s.idle[--s.idlecount];
    const size_t bytes = n * static_cast<size_t>(s.decoder->Channels()) * sizeof(int16_t);
    f->BufferData(b, s.format, s.piece.data(), static_cast<ALsizei>(bytes), s.rate);
    f->SourceQueueBuffers(s.src, 1, &b);
    s.queued[(s.queuehead + s.queuecount) % kQueueLength] = static_cast<int64_t>(n);
    ++s.queuecount;
    return true;
  }
  // Takes back the buffers played, queues new pieces in them, and starts a source meant to be
  // heard that ran dry (the feeder was late).
  void TopUp(ALStream& s) {
    ALint done = 0;
    f->GetSourcei(s.src, AL_BUFFERS_PROCESSED, &done);
    for (; done > 0 && s.queuecount > 0; --done) {
      ALuint b = 0;
      f->SourceUnqueueBuffers(s.src, 1, &b);
      s.idle[s.idlecount++] = b;
      s.base += s.queued[s.queuehead];
      if (s.loop && s.frames > 0) s.base %= s.frames;
      s.queuehead = (s.queuehead + 1) % kQueueLength;
      --s.queuecount;
    }
    while (QueuePiece(s)) {
    }
    // A one-shot played to its end: nothing more to feed.
    if (s.ended && s.queuecount == 0) s.wanted = false;
    if (s.wanted && s.queuecount > 0 && !SourcePlaying(s.src)) {
      Wake();
      f->SourcePlay(s.src);
    }
  }
  // Whether a stream is still heard, or about to be once topped up.
  bool StreamRunning(ALStream& s) {
    if (SourcePlaying(s.src)) return true;
    if (!s.wanted) return false;
    TopUp(s);
    return SourcePlaying(s.src);
  }
  // The stream from a frame on: its source stopped, its queue emptied and filled again.
  void Restart(ALStream& s, int64_t frame) {
    f->SourceStop(s.src);
    f->Sourcei(s.src, AL_BUFFER, 0);
    for (int i = 0; i < kQueueLength; ++i) s.idle[i] = s.buffers[i];
    s.idlecount = kQueueLength;
    s.queuehead = s.queuecount = 0;
    s.ended = !s.decoder->Seek(frame);
    s.base = s.loop && s.frames > 0 ? frame % s.frames : frame;
    while (QueuePiece(s)) {
    }
  }
  // Where a stream is: the frames played of the buffers taken back and of the queue.
  int64_t StreamPlace(const ALStream& s) const {
    ALint offset = 0;
    f->GetSourcei(s.src, AL_SAMPLE_OFFSET, &offset);
    int64_t place = s.base + offset;
    if (s.loop && s.frames > 0) place %= s.frames;
    return place;
  }
  void DropStream(std::shared_ptr<ALStream>& s) {
    if (!s) return;
    s->wanted = false;
    std::erase(streams, s);
    s.reset();
  }
};

ALStream::~ALStream() {
  auto s = st.lock();
  if (s && s->open && s->generation == generation) s->f->DeleteBuffers(kQueueLength, buffers);
}

// Tops up the queues of the streams heard until the back end closes.
void FeedStreams(ALState* st) {
  std::unique_lock<std::recursive_mutex> lock(st->m);
  while (!st->stopping) {
    bool heard = false;
    for (const auto& s : st->streams) {
      st->TopUp(*s);
      heard = heard || s->wanted;
    }
    if (heard)
      st->feed.wait_for(lock, kFeedEvery);
    else
      st->feed.wait(lock);
  }
}

// A stream of a streamed sound on a source, its queue filled from the start; null where OpenAL
// has no buffers to give or the bytes do not open (the sound is then played whole).
std::shared_ptr<ALStream> OpenStream(const std::shared_ptr<ALState>& st, ALuint src, const Sound& sound) {
  auto decoder = TSoundStream::Open(*sound);
  if (!decoder) return nullptr;
  const ALFuncs& f = *st->f;
  auto s = std::make_shared<ALStream>();
  f.GetError();
  f.GenBuffers(kQueueLength, s->buffers);
  if (f.GetError() != AL_NO_ERROR) return nullptr;
  s->st = st;
  s->generation = st->generation;
  s->src = src;
  s->decoder = std::move(decoder);
  s->piece.resize(kPieceFrames * static_cast<size_t>(sound->channels));
  s->format = sound->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  s->rate = sound->rate;
  s->frames = sound->Frames();
  s->loop = sound->loop;
  st->Restart(*s, 0);
  return s;
}

struct ALBuffer : TDriverData {
  std::weak_ptr<ALState> st;
  ALuint id = 0;
  ~ALBuffer() override {
    auto s = st.lock();
    if (s && s->open && s->generation == generation) s->f->DeleteBuffers(1, &id);
  }
};

// An undecoded sound decoded straight into a new buffer's mapped storage: false (and the buffer
// deleted) where that cannot be done or the samples do not decode to the length the file's
// headers give.
bool DecodeIntoStorage(const ALFuncs& f, ALuint& id, ALenum format, const TSound& sound) {
  const size_t count = static_cast<size_t>(sound.Frames()) * static_cast<size_t>(sound.channels);
  const size_t bytes = count * sizeof(int16_t);
  bool ok = bytes > 0 && bytes <= 0x7fffffff;
  if (ok) {
    f.BufferStorage(id, format, nullptr, static_cast<ALsizei>(bytes), sound.rate, kMapWrite);
    void* to = f.GetError() == AL_NO_ERROR ? f.MapBuffer(id, 0, static_cast<ALsizei>(bytes), kMapWrite) : nullptr;
    ok = to && f.GetError() == AL_NO_ERROR;
    if (ok) {
      ok = sound.DecodeInto(static_cast<int16_t*>(to), count);
      f.UnmapBuffer(id);
      ok = f.GetError() == AL_NO_ERROR && ok;
    }
  }
  if (!ok) {
    f.DeleteBuffers(1, &id);
    f.GetError();
    id = 0;
  }
  return ok;
}

// The sound's buffer on this device, made on first use.
ALuint BufferFor(const std::shared_ptr<ALState>& st, const Sound& sound) {
  if (sound->driverdata && sound->driverdata->generation == st->generation)
    return static_cast<ALBuffer*>(sound->driverdata.get())->id;
  const ALFuncs& f = *st->f;
  f.GetError();
  ALuint id = 0;
  f.GenBuffers(1, &id);
  if (f.GetError() != AL_NO_ERROR) return 0;
  ALenum format = sound->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  // Held by OpenAL from here: an undecoded sound is decoded for the buffer only, into its
  // storage where the library lends it (a music track is megabytes: a copy of our own on the way
  // would double it for a moment), else into a copy handed over and let go.
  if (!(sound->Undecoded() && st->mapping && DecodeIntoStorage(f, id, format, *sound))) {
    if (id == 0) {
      f.GenBuffers(1, &id);
      if (f.GetError() != AL_NO_ERROR) return 0;
    }
    std::vector<int16_t> decoded;
    if (sound->Undecoded()) decoded = sound->DecodedCopy();
    const std::vector<int16_t>& samples = sound->Undecoded() ? decoded : sound->samples;
    f.BufferData(id, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
                 sound->rate);
    if (f.GetError() != AL_NO_ERROR) {
      f.DeleteBuffers(1, &id);
      return 0;
    }
  }
  auto b = std::make_shared<ALBuffer>();
  b->st = st;
  b->id = id;
  b->generation = st->generation;
  sound->driverdata = b;
  return id;
}

// A channel turned down to nothing is not mixed: its source is paused where it was ("held") and
// the sound's place moves on by the clock instead, so the device can rest while everything is
// silent (a replay, the match's music under the crowd) and a sound turned up again carries on
// where it would have been, or has ended.
class ALChannel : public TSoundChannel {
 public:
  explicit ALChannel(std::shared_ptr<ALState> st) : st_(std::move(st)) {
    std::lock_guard<std::recursive_mutex> lock(st_->m);
    const ALFuncs& f = *st_->f;
    f.GetError();
    f.GenSources(1, &src_);
    if (f.GetError() != AL_NO_ERROR) {
      src_ = 0;  // out of sources: an inert channel rather than a failure
      return;
    }
    st_->sources.push_back(src_);
    // Pan is a position around the listener, one unit away, so distance never changes the gain.
    f.Sourcei(src_, AL_SOURCE_RELATIVE, AL_TRUE);
    f.Sourcef(src_, AL_ROLLOFF_FACTOR, 0.0f);
    ApplyPan();
  }
  ~ALChannel() override {
    std::lock_guard<std::recursive_mutex> lock(st_->m);
    if (!Live()) return;
    // A held one-shot would play on unheard: it goes with its channel.
    if (sound_ && !sound_->loop && !paused_ && !held_ && SourceRunning()) {
      st_->orphans.push_back({src_, std::move(sound_), std::move(stream_)});
    } else {
      st_->FreeSource(src_);
      st_->DropStream(stream_);
    }
  }

  void Play(const Sound& sound, bool paused) override {
    std::lock_guard<std::recursive_mutex> lock(st_->m);
    if (!Live() || !sound) return;
    st_->ReapOrphans();
    const ALFuncs& f = *st_->f;
    f.SourceStop(src_);
    f.Sourcei(src_, AL_BUFFER, 0);
    st_->DropStream(stream_);
    if (sound->Streamed()) {
      // Looped by its decoder, which goes round to the start as it fills the queue.
      f.Sourcei(src_, AL_LOOPING, AL_FALSE);
      stream_ = OpenStream(st_, src_, sound);
      if (stream_) st_->streams.push_back(stream_);
    }
    if (!stream_) {
      ALuint buf = BufferFor(st_, sound);
      if (!buf) return;
      f.Sourcei(src_, AL_BUFFER, static_cast<ALint>(buf));
      f.Sourcei(src_, AL_LOOPING, sound->loop ? AL_TRUE : AL_FALSE);
    }
    SetGain();
    sound_ = sound;
    frames_ = sound->Frames();
    paused_ = paused;
    held_ = pausedheld_ = false;
    if (paused) return;
    if (Silent()) {
      Hold(0);
      return;
    }
    Start();
  }
  void Stop() override {
    std::lock_guard<std::recursive_mutex> lock(st_->m);
    if (!Live()) return;
    st_->f->SourceStop(src_);
    st_->f->Sourcei(src_, AL_BUFFER, 0);
    st_->DropStream(stream_);
    sound_.reset();
    paused_ = held_ = pausedheld_ = false;
  }
  void Pause() override {
    std::lock_guard<std::recursive_mutex> lock(st_->m);
    if (!Playing()) return;
    if (held_) {
      // Paused at the place the clock has reached: a resume carries on from there.
      heldframe_ = HeldPlace();
      SetOffset(heldframe_);
      held_ = false;
      pausedheld_ = true;
    } else {
      Halt();
    }
    paused_ = true;
  }
  void Resume() override {
    std::lock_guard<std::recursive_mutex> lock(st_->m);
    if (!Live() || !sound_ || !paused_) return;
    paused_ = false;
    const bool fromheld = std::exchange(pausedheld_, false);
    if (Silent()) {
      // A source never started reports no place: the one kept at the pause is the place.
      Hold(fromheld ? heldframe_ : SourceOffset());
      return;
    }
    Start();
  }
  bool Playing() override {
    std::lock_guard<std::recursive_mutex> lock(st_->m);
    if (!Live() || !sound_ || paused_) return false;
    if (held_ ? sound_->loop || HeldPlace() < frames_ : SourceRunning()) return true;
    // Played to its end: the channel lets go of the sound as a stopped one does, so that OpenAL's
    // buffer goes with the game's last hold on the sound (the intro, heard once).
    Stop();
    return false;
  }
  void SetVolume(float volume) override {
    std::lock_guard<std::recursive_mutex> lock(st_->m);
    volume_ = volume;
    if (!Live()) return;
    SetGain();
    if (!sound_ || paused_) return;
    if (Silent() && !held_) {
      if (SourceRunning()) {
        Halt();
        Hold(SourceOffset());
      }
    } else if (!Silent() && held_) {
      Unhold();
    }
  }
  void SetPan(float pan) override {
    std::lock_guard<std::recursive_mutex> lock(st_->m);
    pan_ = pan;
    if (Live()) ApplyPan();
  }
  bool ReadBack(TSourceSettings& out) const {
    std::lock_guard<std::recursive_mutex> lock(st_->m);
    if (!Live()) return false;
    st_->f->GetSourcef(src_, AL_GAIN, &out.gain);
    st_->f->GetSource3f(src_, AL_POSITION, &out.x, &out.y, &out.z);
    return true;
  }

 private:
  bool Live() const { return src_ != 0 && st_->open; }
  // The source set going or paused; a stream is then topped up by the feeder, or left alone.
  void Start() {
    st_->Wake();
    st_->f->SourcePlay(src_);
    if (stream_) {
      stream_->wanted = true;
      st_->feed.notify_one();
    }
  }
  void Halt() {
    st_->f->SourcePause(src_);
    if (stream_) stream_->wanted = false;
  }
  bool SourceRunning() { return stream_ ? st_->StreamRunning(*stream_) : st_->SourcePlaying(src_); }
  bool Silent() const { return ClampGain(volume_) == 0.0f; }
  // The source's gain, told to OpenAL only when it changes: the match sets its channels' volumes
  // every step, mostly to what they were, and each change makes the mixer work out the source's
  // panning again.
  void SetGain() {
    const float gain = ClampGain(volume_);
    if (gain == gain_) return;
    gain_ = gain;
    st_->f->Sourcef(src_, AL_GAIN, gain);
  }
  // The pan, as a place round the listener, told only when it changes too (each change has the
  // mixer work the panning out again).
  void ApplyPan() {
    const float p = ClampPan(pan_);
    if (p == toldpan_) return;
    toldpan_ = p;
    st_->f->Source3f(src_, AL_POSITION, p, 0.0f, -std::sqrt(1.0f - p * p));
  }
  int64_t SourceOffset() const {
    if (stream_) return st_->StreamPlace(*stream_);
    ALint offset = 0;
    st_->f->GetSourcei(src_, AL_SAMPLE_OFFSET, &offset);
    return offset;
  }
  void SetOffset(int64_t frame) {
    if (stream_) return st_->Restart(*stream_, frame);
    st_->f->Sourcei(src_, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
  }
  void Hold(int64_t frame) {
    held_ = true;
    heldframe_ = frame;
    heldat_ = MilliSecs();
  }
  // Where the held sound is now: past the end for a one-shot that has ended.
  int64_t HeldPlace() const {
    const uint32_t ms = static_cast<uint32_t>(MilliSecs()) - static_cast<uint32_t>(heldat_);
    int64_t place = heldframe_ + int64_t(ms) * sound_->rate / 1000;
    if (sound_->loop && frames_ > 0) place %= frames_;
    return place;
  }
  void Unhold() {
    const int64_t place = HeldPlace();
    held_ = false;
    if (place >= frames_) {  // it ended while nobody heard it
      st_->f->SourceStop(src_);
      st_->f->Sourcei(src_, AL_BUFFER, 0);
      st_->DropStream(stream_);
      return;
    }
    SetOffset(place);
    Start();
  }

  std::shared_ptr<ALState> st_;
  ALuint src_ = 0;
  float gain_ = 1.0f;  // as told to OpenAL (a new source's gain is 1)
  float toldpan_ = NAN;  // the pan as told to OpenAL; none yet, as a new source sits on the listener
  Sound sound_;
  std::shared_ptr<ALStream> stream_;  // while a streamed sound is on the source
  int64_t frames_ = 0;  // the sound's length in sample frames
  bool paused_ = false;
  bool held_ = false;
  bool pausedheld_ = false;  // paused while held, at heldframe_
  int64_t heldframe_ = 0;  // its place when held, and the clock then
  int32_t heldat_ = 0;
};

}  // namespace

bool ReadOpenALSource(const SoundChannel& channel, TSourceSettings& out) {
  const auto* ch = dynamic_cast<const ALChannel*>(channel.get());
  return ch && ch->ReadBack(out);
}

namespace {

class OpenALDriver : public TAudioDriver {
 public:
  OpenALDriver(std::shared_ptr<ALState> st, std::string device) : st_(std::move(st)), device_(std::move(device)) {}
  ~OpenALDriver() override {
    {
      std::lock_guard<std::recursive_mutex> lock(st_->m);
      st_->stopping = true;
      st_->feed.notify_one();
    }
    if (st_->feeder.joinable()) st_->feeder.join();
    std::lock_guard<std::recursive_mutex> lock(st_->m);
    for (auto& o : st_->orphans) st_->FreeSource(o.src);
    st_->orphans.clear();
    st_->streams.clear();
    st_->open = false;
    st_->f->MakeContextCurrent(nullptr);
    st_->f->DestroyContext(st_->context);
    st_->f->CloseDevice(st_->device);
  }
  std::string Name() const override { return std::string(kAudioOpenAL); }
  std::string Detail() const override { return device_; }
  SoundChannel AllocChannel() override {
    std::lock_guard<std::recursive_mutex> lock(st_->m);
    st_->ReapOrphans();
    return std::make_shared<ALChannel>(st_);
  }
  void Rest() override {
    std::lock_guard<std::recursive_mutex> lock(st_->m);
    st_->Rest();
  }
  bool Resting() const override { return st_->resting; }

 private:
  std::shared_ptr<ALState> st_;
  std::string device_;
};

}  // namespace

std::unique_ptr<TAudioDriver> OpenOpenALDriver() {
  const ALFuncs* f = LoadLibraryOnce();
  if (!f) return nullptr;
  // The default device first, then the names older OpenAL installations offer.
  const char* names[] = {nullptr, "Generic Hardware", "Generic Software"};
  for (const char* name : names) {
    ALCdevice* dev = f->OpenDevice(name);
    if (!dev) continue;
    // No effect sends: the game uses none, and OpenAL Soft keeps mixing buffers for each
    // (ALC_MAX_AUXILIARY_SENDS of ALC_EXT_EFX). No output limiter (ALC_SOFT_output_limiter):
    // it works out a gain for every sample frame through logarithms and exponentials, some three
    // quarters of what the mixer thread does, only to ease a mix over full scale down rather
    // than clip it, and below full scale it passes the samples through as they are, a
    // millisecond late. Our mix stays well below (each sound is made to peak at 0.8 at most and
    // the match plays them at half volume: a match mixes to peaks of 0.4, the front end's music
    // with its clicks to 0.8); over it the samples are clipped, as the software mixer clips
    // them. A library without either ignores the attribute.
    const ALCint attributes[] = {0x20003 /* ALC_MAX_AUXILIARY_SENDS */, 0, 0x199A /* ALC_OUTPUT_LIMITER_SOFT */,
                                 ALC_FALSE, 0};
    ALCcontext* ctx = f->CreateContext(dev, attributes);
    if (!ctx || !f->MakeContextCurrent(ctx)) {
      if (ctx) f->DestroyContext(ctx);
      f->CloseDevice(dev);
      continue;
    }
    auto st = std::make_shared<ALState>();
    st->f = f;
    st->device = dev;
    st->context = ctx;
    st->generation = ++g_generation;
    st->open = true;
    st->mapping = f->BufferStorage && f->IsExtensionPresent &&
                  (f->IsExtensionPresent("AL_SOFT_map_buffer") || f->IsExtensionPresent("AL_SOFTX_map_buffer"));
    st->feeder = std::thread(FeedStreams, st.get());
    const ALCchar* spec = f->GetDeviceString(dev, ALC_DEVICE_SPECIFIER);
    return std::make_unique<OpenALDriver>(st, spec ? spec : (name ? name : "default"));
  }
  return nullptr;
}

}  // namespace kv
