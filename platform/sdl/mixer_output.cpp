#include "platform/sdl/mixer_output.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <unordered_set>

#include "platform/audio/wav.h"
#include "platform/services/background.h"
#include "platform/services/log.h"

namespace pf {

namespace {
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

bool openDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

int toMixVolume(float v) { return std::clamp(int(v * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME); }

// The samples of one of our own WAVs in the device's format (16-bit or float); empty
// when the file is refused. Touches nothing shared: it runs as background work too.
std::vector<uint8_t> deviceBytes(const std::string& file, int rate, Uint16 format, int channels) {
  auto pcm = decodeWavFile(file);
  if (!pcm) return {};
  Pcm16 out = convertPcm(*pcm, rate, channels);
  std::vector<uint8_t> bytes;
  if (format == AUDIO_S16SYS) {
    bytes.resize(out.samples.size() * sizeof(int16_t));
    std::memcpy(bytes.data(), out.samples.data(), bytes.size());
  } else {
    std::vector<float> f(out.samples.size());
    for (size_t i = 0; i < f.size(); ++i) f[i] = out.samples[i] / 32768.f;
    bytes.resize(f.size() * sizeof(float));
    std::memcpy(bytes.data(), f.data(), bytes.size());
  }
  return bytes;
}

bool ownFormat(Uint16 format) { return format == AUDIO_S16SYS || format == AUDIO_F32SYS; }
}  // namespace

MixerOutput::Opening::~Opening() {
  if (worker.joinable()) worker.join();
}

std::unique_ptr<MixerOutput> MixerOutput::openInBackground() {
  std::unique_ptr<MixerOutput> out(new MixerOutput());
  out->opening_ = std::make_unique<Opening>();
  Opening* raw = out->opening_.get();
  raw->worker = std::thread([raw] {
    raw->ok = openDevice();
    if (!raw->ok) raw->error = SDL_GetError();  // per thread: read it here
    SDL_TLSCleanup();  // SDL frees its per-thread data only for threads it made itself
  });
  return out;
}

std::unique_ptr<MixerOutput> MixerOutput::open() {
  auto out = openInBackground();
  out->finishOpening();
  if (!out->open_) return nullptr;
  return out;
}

void MixerOutput::finishOpening() {
  if (!opening_) return;
  auto op = std::move(opening_);
  if (op->worker.joinable()) op->worker.join();
  open_ = op->ok;
  if (!open_) {
    const std::string& why = op->error;
    // No sound card (a server, a container): the dummy driver consumes the mix in real
    // time, so the game's timing stays the same without sound.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    open_ = openDevice();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!open_)
      log::warn("audio: no sound output (" + why + "; dummy driver: " + SDL_GetError() + "); running silent");
    else
      log::info("audio: no sound card (" + why + "); using the silent dummy driver");
  }
  auto waited = std::move(waiting_);
  waiting_.clear();
  if (!open_) return;
  const char* drv = SDL_GetCurrentAudioDriver();
  driver_ = drv ? drv : "?";
  voiceOnChannel_.assign(size_t(Mix_AllocateChannels(kInitialChannels)), 0);
  for (const Waiting& w : waited) startWaited(w);
}

void MixerOutput::startWaited(const Waiting& w) {
  int ch = startChannel(w.clip, w.volume, w.loop);
  if (ch < 0) return;
  voiceOnChannel_[size_t(ch)] = w.voice;  // the voice keeps the id it was given
  if (w.paused) Mix_Pause(ch);
}

MixerOutput::~MixerOutput() {
  finishOpening();  // joins the worker, which may have opened the device
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [_, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerOutput::chunk(const std::string& file) {
  auto it = chunks_.find(file);
  if (it != chunks_.end()) return it->second;
  // A file our reader refuses never reaches the sound library's: it would believe
  // the same header (a 1 Hz rate asks it for gigabytes).
  std::optional<Mix_Chunk*> own = decodeOwn(file);
  Mix_Chunk* c = own ? *own : Mix_LoadWAV(file.c_str());
  if (!c) log::warn("audio: cannot decode " + file + (own ? std::string() : std::string(" (") + Mix_GetError() + ")"));
  chunks_[file] = c;
  return c;
}

// Our own WAVs are converted to the device's format here rather than by the sound
// library: in the window its sample converters were at times left unset at start-up,
// and then every sound failed with "No conversion from source format to float".
std::optional<Mix_Chunk*> MixerOutput::decodeOwn(const std::string& file) {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&rate, &format, &channels) || !ownFormat(format)) return std::nullopt;
  return chunkOf(deviceBytes(file, rate, format, channels));
}

Mix_Chunk* MixerOutput::chunkOf(std::vector<uint8_t> bytes) {
  if (bytes.empty()) return nullptr;
  Mix_Chunk* c = Mix_QuickLoad_RAW(bytes.data(), Uint32(bytes.size()));
  if (c) pcm_[c] = std::move(bytes);  // the chunk points into this buffer
  return c;
}

bool MixerOutput::decodesBeside(const std::string& file) const {
  if (chunks_.count(file)) return false;
  if (decoding_.count(file)) return true;
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(file, ec);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  return !ec && size >= kDecodeBesideBytes && Mix_QuerySpec(&rate, &format, &channels) && ownFormat(format);
}

void MixerOutput::decodeBeside(const std::string& file) {
  if (decoding_.count(file)) return;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  auto d = std::make_shared<Decoding>();
  decoding_[file] = d;
  std::weak_ptr<int> alive = alive_;
  // Without a worker both parts run at once, here.
  runInBackground([d, file, rate, format, channels] { d->bytes = deviceBytes(file, rate, format, channels); },
                  [this, alive, file] {
                    if (alive.lock()) decodedBeside(file);
                  });
}

void MixerOutput::decodedBeside(const std::string& file) {
  auto it = decoding_.find(file);
  if (it == decoding_.end()) return;
  std::shared_ptr<Decoding> d = std::move(it->second);
  decoding_.erase(it);
  Mix_Chunk* c = chunkOf(std::move(d->bytes));
  if (!c) log::warn("audio: cannot decode " + file);
  chunks_[file] = c;
  auto waited = std::move(waiting_);
  waiting_.clear();
  for (const Waiting& w : waited) {
    if (w.clip.file == file) startWaited(w);
    else waiting_.push_back(w);
  }
}

void MixerOutput::releaseIdle() {
  if (!open_) return;
  std::unordered_set<Mix_Chunk*> playing;
  for (int ch = 0; ch < channels(); ++ch)
    if (Mix_Playing(ch)) playing.insert(Mix_GetChunk(ch));
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    Mix_Chunk* c = it->second;
    // A file that failed stays known as failed, so it is not tried (and logged) again.
    if (!c || playing.count(c)) {
      ++it;
      continue;
    }
    Mix_FreeChunk(c);
    pcm_.erase(c);
    it = chunks_.erase(it);
  }
}

size_t MixerOutput::decodedBytes() const {
  size_t n = 0;
  for (auto& [_, c] : chunks_)
    if (c) n += c->alen;
  return n;
}

int MixerOutput::nextVoice() {
  int id = nextVoice_++;
  if (nextVoice_ <= 0) nextVoice_ = 1;
  return id;
}

int MixerOutput::startChannel(const AudioClip& clip, float volume, bool loop) {
  Mix_Chunk* c = clip.file.empty() ? nullptr : chunk(clip.file);
  if (!c) return -1;
  int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (ch < 0 && channels() < kMaxChannels) {
    voiceOnChannel_.resize(size_t(Mix_AllocateChannels(std::min(kMaxChannels, channels() * 2))), 0);
    ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  }
  if (ch < 0 || ch >= channels()) return -1;
  Mix_Volume(ch, toMixVolume(volume));
  return ch;
}

int MixerOutput::play(const AudioClip& clip, float volume, float, bool loop) {
  // Pitch is not supported by the mixer; the sound plays at its own speed.
  if (clip.file.empty()) return -1;
  if (opening_) {
    int id = nextVoice();
    waiting_.push_back({clip, volume, loop, false, id});
    return id;
  }
  if (!open_) return -1;
  if (decodesBeside(clip.file)) {
    int id = nextVoice();
    waiting_.push_back({clip, volume, loop, false, id});
    decodeBeside(clip.file);
    return id;
  }
  int ch = startChannel(clip, volume, loop);
  if (ch < 0) return -1;
  int id = nextVoice();
  voiceOnChannel_[size_t(ch)] = id;
  return id;
}

MixerOutput::Waiting* MixerOutput::waiting(int voice) {
  for (auto& w : waiting_)
    if (w.voice == voice) return &w;
  return nullptr;
}

int MixerOutput::channelOf(int voice) const {
  if (voice <= 0) return -1;
  for (size_t ch = 0; ch < voiceOnChannel_.size(); ++ch)
    if (voiceOnChannel_[ch] == voice) return Mix_Playing(int(ch)) ? int(ch) : -1;
  return -1;
}

void MixerOutput::stop(int voice) {
  waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), [&](const Waiting& w) { return w.voice == voice; }),
                 waiting_.end());
  if (opening_) return;
  if (int ch = channelOf(voice); ch >= 0) {
    Mix_HaltChannel(ch);
    voiceOnChannel_[size_t(ch)] = 0;
  }
}
void MixerOutput::pause(int voice) {
  if (Waiting* w = waiting(voice)) w->paused = true;
  if (int ch = channelOf(voice); ch >= 0) Mix_Pause(ch);
}
void MixerOutput::resume(int voice) {
  if (Waiting* w = waiting(voice)) w->paused = false;
  if (int ch = channelOf(voice); ch >= 0) Mix_Resume(ch);
}
void MixerOutput::setVolume(int voice, float volume) {
  if (Waiting* w = waiting(voice)) w->volume = volume;
  if (int ch = channelOf(voice); ch >= 0) Mix_Volume(ch, toMixVolume(volume));
}

}  // namespace pf
