// The WAV reader and the converter: any bytes are read or refused, by the whole-file
// reader and by the header check that decides whether a sound plays; what is read
// converts to the rates and channel counts of a sound device, and to ones the input picks.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/audio/wav.h"

namespace {
// The header check reads a file: the input goes to one in memory.
void checkHeader(const std::uint8_t* data, std::size_t size) {
  static const int fd = ::memfd_create("fuzz-wav", 0);
  if (fd < 0 || ::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != ssize_t(size)) return;
  auto info = pf::readWavInfo("/proc/self/fd/" + std::to_string(fd));
  if (info && (info->dataBytes > pf::kMaxWavBytes || !(info->seconds() >= 0))) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  checkHeader(data, size);
  auto pcm = pf::decodeWav(std::span<const std::uint8_t>(data, size));
  if (!pcm) return 0;
  if (pcm->rate < pf::kMinWavRate || pcm->rate > pf::kMaxWavRate || pcm->channels < 1 || pcm->channels > 2) std::abort();
  for (auto [rate, channels] : {std::pair{48000, 2}, std::pair{44100, 1}, std::pair{8000, 6}}) {
    pf::Pcm16 out = pf::convertPcm(*pcm, rate, channels);
    if (out.samples.size() > pf::kMaxPcmSamples || out.samples.size() % std::size_t(channels) != 0) std::abort();
  }
  // A rate and channel count from the input's last bytes, sane or not.
  if (size >= 3) {
    const int rate = int(data[size - 1]) << 10 | int(data[size - 2]) << 2;
    (void)pf::convertPcm(*pcm, rate, int(data[size - 3] % 10));
  }
  return 0;
}
