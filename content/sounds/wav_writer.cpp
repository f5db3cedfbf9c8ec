/*
 * Writes samples as uncompressed 16-bit WAV files, building the header by hand. Both WriteWav
 * overloads refuse values the header cannot describe and then hand 16-bit samples to WritePcm, the
 * float one after converting them with SoundClip::ToPcm. WriteGameSounds sends the generated clips
 * through the clip overload and counts the successes. A failure is logged where it is found and
 * comes back as false, so one bad clip does not stop the rest.
 */
#include "content/sounds/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "content/sounds/game_sounds.h"
#include "platform/log.h"

namespace rc {
namespace {

// Low byte first, as WAV requires, whatever the byte order of the machine: 0x1234 goes out as 34
// 12.
void Put16(std::ofstream& out, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  out.write(b, 2);
}

void Put32(std::ofstream& out, std::uint32_t v) {
  const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                     static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
  out.write(b, 4);
}

}  // namespace

namespace {

// 16-bit integer samples, `channels` interleaved.
bool WritePcm(const std::int16_t* samples, std::size_t count, int channels, int rate, const std::string& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    LogError("cannot write sound file '{}'", file);
    return false;
  }
  const auto data_bytes = static_cast<std::uint32_t>(count * 2);
  const auto frame_bytes = static_cast<std::uint32_t>(channels * 2);
  out.write("RIFF", 4);
  // Counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data header, then
  // the samples. Three samples give 6 data bytes and 42 here.
  Put32(out, 36 + data_bytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);  // size of the format chunk
  Put16(out, 1);   // integer samples
  Put16(out, static_cast<std::uint16_t>(channels));
  Put32(out, static_cast<std::uint32_t>(rate));
  Put32(out, static_cast<std::uint32_t>(rate) * frame_bytes);  // bytes per second
  Put16(out, static_cast<std::uint16_t>(frame_bytes));
  Put16(out, 16);  // bits per sample
  out.write("data", 4);
  Put32(out, data_bytes);
  // The cast keeps the two's complement bits: -2 becomes 0xFFFE.
  for (std::size_t i = 0; i < count; ++i) Put16(out, static_cast<std::uint16_t>(samples[i]));
  // Pushes buffered bytes out before the test below, which would otherwise miss a late write
  // error.
  out.flush();
  if (!out) {
    LogError("writing sound file '{}' failed", file);
    return false;
  }
  return true;
}

}  // namespace

bool WriteWav(const SoundClip& clip, const std::string& file) {
  if (clip.sample_rate <= 0) {
    LogError("cannot write '{}': clip '{}' has no sample rate", file, clip.path);
    return false;
  }
  return WritePcm(clip.samples.data(), clip.samples.size(), 1, clip.sample_rate, file);
}

bool WriteWav(const std::vector<float>& samples, int channels, int sample_rate, const std::string& file) {
  // The channel test comes before the remainder, which would divide by zero. Seven samples in two
  // channels are refused, since the last frame would be incomplete.
  if (sample_rate <= 0 || channels <= 0 || samples.size() % static_cast<std::size_t>(channels) != 0) {
    LogError("cannot write '{}': {} samples in {} channels at {} Hz", file, samples.size(), channels, sample_rate);
    return false;
  }
  std::vector<std::int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), SoundClip::ToPcm);
  return WritePcm(pcm.data(), pcm.size(), channels, sample_rate, file);
}

int WriteGameSounds(const std::string& folder) {
  std::error_code ec;
  // An error here is not reported by itself; it shows when the files below fail to open.
  std::filesystem::create_directories(folder, ec);
  int written = 0;
  for (const auto& clip : GenerateGameSounds()) {
    std::string name = clip->path;
    std::replace(name.begin(), name.end(), '/', '_');
    if (WriteWav(*clip, (std::filesystem::path(folder) / (name + ".wav")).string())) ++written;
  }
  return written;
}

}  // namespace rc
