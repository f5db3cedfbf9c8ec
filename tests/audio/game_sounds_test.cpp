// The game's synthesised clips: all there, long enough, clean samples,
// seamless loops, five engines that sound different, the same every time;
// and the WAV files written for listening.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>

#include "content/sounds/game_sounds.h"
#include "content/sounds/music.h"
#include "content/sounds/wav_writer.h"
#include "platform/log.h"

namespace rc {
namespace {

// Generates all the game's clips once for the suite, files them by path and checks them against a
// table of expected lengths and loop flags. The tests read this shared map through Get and do not
// change it, so their order does not matter. Small measures of level, step size and octave balance
// turn samples into numbers that can be compared with limits. A separate test writes a short clip
// as WAV and reads its header and samples back byte by byte.
struct GameSoundsTest : ::testing::Test {
  static void SetUpTestSuite() {
    // Two clips under one path would collapse into one entry here. The size check in
    // EveryGenerationIsTheSame exposes that, because it counts the generated list itself.
    for (auto& clip : GenerateGameSounds()) clips[clip->path] = clip;
  }
  static void TearDownTestSuite() { clips.clear(); }
  static const SoundClip& Get(std::string_view path) {
    auto it = clips.find(std::string(path));
    // Throwing makes a missing clip fail the running test with its name, instead of dereferencing
    // the end iterator.
    if (it == clips.end()) throw std::runtime_error("no clip " + std::string(path));
    return *it->second;
  }
  static inline std::map<std::string, std::shared_ptr<const SoundClip>> clips;
};

// One row of the table: length limits in seconds, and whether the clip must join end to start or
// fade to silence at both ends.
struct Expected {
  std::string_view path;
  float min_seconds;
  float max_seconds;
  bool loop;
};

std::vector<Expected> ExpectedClips() {
  std::vector<Expected> all;
  // Engines must outlast the 5 s mark the start line jumps to.
  for (std::string_view engine : kEngineClips) all.push_back({engine, 5.5f, 12.0f, true});
  all.push_back({kIdleClip, 1.0f, 10.0f, true});
  all.push_back({kGravelClip, 1.0f, 10.0f, true});
  all.push_back({kSkidClip, 1.0f, 10.0f, true});
  all.push_back({kImpactClip, 0.3f, 0.5f, false});
  all.push_back({kClickClip, 0.03f, 0.08f, false});
  all.push_back({kMenuMusicClip, 8.0f, 30.0f, true});
  all.push_back({kRaceMusicClip, 8.0f, 30.0f, true});
  return all;
}

std::vector<float> Floats(const SoundClip& c) {
  std::vector<float> x(c.samples.size());
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = c.sample(i);
  return x;
}

double Rms(const std::vector<float>& x) {
  double sum = 0.0;
  for (float v : x) sum += static_cast<double>(v) * v;
  // An empty clip gives 0/0, which is NaN and fails the audibility check, as comparisons with NaN
  // are false.
  return std::sqrt(sum / static_cast<double>(x.size()));
}

// The typical change between neighbouring samples, used as a yardstick for a loop's seam. The
// samples 0, 0.1, 0, -0.1 give 0.1. It needs at least two samples.
double RmsStep(const std::vector<float>& x) {
  double sum = 0.0;
  for (std::size_t i = 1; i < x.size(); ++i) sum += std::pow(static_cast<double>(x[i]) - x[i - 1], 2);
  return std::sqrt(sum / static_cast<double>(x.size() - 1));
}

TEST_F(GameSoundsTest, EveryClipIsRegisteredUnderItsPath) {
  RegisterGameSounds();
  // Captures from here on, so it sees what the lookups below log if a clip comes out in another
  // shape than the one registered.
  LogCapture log;
  for (const Expected& e : ExpectedClips()) {
    SCOPED_TRACE(e.path);
    // The shape sources play by, before the clip is made, is the shape made.
    const std::optional<ClipShape> shape = FindClipShape(e.path);
    ASSERT_TRUE(shape.has_value());
    // The shape is asked for before FindClip, so it is compared with an independently generated
    // clip.
    EXPECT_EQ(shape->frames, Get(e.path).samples.size());
    EXPECT_EQ(shape->sample_rate, kSoundRate);
    auto clip = FindClip(e.path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->path, e.path);
    EXPECT_EQ(clip->sample_rate, kSoundRate);
    EXPECT_EQ(clip->samples, Get(e.path).samples);
  }
  EXPECT_EQ(clips.size(), ExpectedClips().size());  // nothing generated that is not listed
  EXPECT_FALSE(log.Contains("was made with"));
}

TEST_F(GameSoundsTest, LengthsAndSamples) {
  for (const Expected& e : ExpectedClips()) {
    SCOPED_TRACE(e.path);
    const SoundClip& c = Get(e.path);
    EXPECT_GE(c.length(), e.min_seconds);
    EXPECT_LE(c.length(), e.max_seconds);
    // Full scale only where the sound was clipped on its way to 16 bits.
    const bool clean = std::none_of(c.samples.begin(), c.samples.end(),
                                    [](std::int16_t v) { return v == 32767 || v <= -32767; });
    // Negative full scale covers -32767 and -32768 alike. Clipped input ends at plus or minus
    // 32767, as the WAV test shows.
    EXPECT_TRUE(clean);
    EXPECT_GT(Rms(Floats(c)), 0.03);  // audible, not silence
  }
}

// A loop's last sample runs on into its first: the step across the seam is
// no bigger than the steps the sound takes anyway.
TEST_F(GameSoundsTest, LoopsAreSeamlessAndOneOffsEndInSilence) {
  for (const Expected& e : ExpectedClips()) {
    SCOPED_TRACE(e.path);
    const std::vector<float> x = Floats(Get(e.path));
    if (e.loop) {
      // A pure sine's largest step is about 1.4 times its RMS step, so a factor of 3 leaves room
      // for richer sounds but still catches a break.
      EXPECT_LE(std::fabs(x.back() - x.front()), 3.0 * RmsStep(x));
    } else {
      EXPECT_LT(std::fabs(x.front()), 0.01f);
      EXPECT_LT(std::fabs(x.back()), 0.01f);
    }
  }
}

// Level in each octave from 62.5 Hz to 8 kHz, in dB of the whole, from a
// Hann-windowed DFT over a few spots of the clip.
std::vector<double> OctaveProfile(const std::vector<float>& x, int rate) {
  constexpr int kWindow = 1024;
  constexpr int kBands = 7;
  std::vector<double> cosine(kWindow), sine(kWindow), hann(kWindow);
  for (int i = 0; i < kWindow; ++i) {
    cosine[static_cast<std::size_t>(i)] = std::cos(2.0 * std::numbers::pi * i / kWindow);
    sine[static_cast<std::size_t>(i)] = std::sin(2.0 * std::numbers::pi * i / kWindow);
    hann[static_cast<std::size_t>(i)] = 0.5 - 0.5 * cosine[static_cast<std::size_t>(i)];
  }
  // The tiny starting value keeps the logarithm finite for a band that receives no power.
  std::vector<double> band(kBands, 1e-30);
  double total = 0.0;
  for (int spot = 0; spot < 6; ++spot) {
    // The spots start at 0 to 5 sixths of the usable range, so each window ends inside the clip. A
    // clip shorter than the window would make the unsigned subtraction wrap.
    const std::size_t start = (x.size() - kWindow) * static_cast<std::size_t>(spot) / 6;
    // Bin 0, the constant offset, is left out, and so is everything from half the sample rate up,
    // which mirrors the lower bins.
    for (int k = 1; k < kWindow / 2; ++k) {
      double re = 0.0, im = 0.0;
      for (int i = 0; i < kWindow; ++i) {
        // The angle repeats every 1024 steps, so one table serves all bins: k = 3 and i = 500 give
        // 1500, which is entry 476.
        const std::size_t j = static_cast<std::size_t>((k * i) % kWindow);
        const double v = hann[static_cast<std::size_t>(i)] * x[start + static_cast<std::size_t>(i)];
        re += v * cosine[j];
        im -= v * sine[j];
      }
      const double power = re * re + im * im;
      // The octave number above 62.5 Hz: a bin at 1000 Hz is 16 times that, log2 gives 4, so it
      // falls into band 4, from 1000 to 2000 Hz.
      const int b = static_cast<int>(std::floor(std::log2(k * static_cast<double>(rate) / kWindow / 62.5)));
      if (b >= 0 && b < kBands) band[static_cast<std::size_t>(b)] += power;
      // Bins outside the seven bands still count here. Dividing by the total makes the profile
      // independent of loudness, so a quieter copy of an engine would not pass as a different one.
      total += power;
    }
  }
  for (double& b : band) b = 10.0 * std::log10(b / total);
  return band;
}

TEST_F(GameSoundsTest, TheFiveEnginesSoundDifferent) {
  std::vector<std::vector<double>> profiles;
  for (std::string_view engine : kEngineClips) profiles.push_back(OctaveProfile(Floats(Get(engine)), kSoundRate));
  for (std::size_t a = 0; a < profiles.size(); ++a) {
    for (std::size_t b = a + 1; b < profiles.size(); ++b) {
      double sum = 0.0;
      for (std::size_t k = 0; k < profiles[a].size(); ++k) sum += std::pow(profiles[a][k] - profiles[b][k], 2);
      // The RMS difference over the bands: if a single band of seven differs by 8 dB, the distance
      // is sqrt(64/7), just over the 3 dB asked for.
      const double distance_db = std::sqrt(sum / static_cast<double>(profiles[a].size()));
      EXPECT_GE(distance_db, 3.0) << kEngineClips[a] << " vs " << kEngineClips[b];
    }
  }
}

TEST_F(GameSoundsTest, EveryGenerationIsTheSame) {
  const auto again = GenerateGameSounds();
  ASSERT_EQ(again.size(), clips.size());
  for (const auto& clip : again) {
    SCOPED_TRACE(clip->path);
    EXPECT_EQ(clip->samples, Get(clip->path).samples);
  }
}

// ---------------------------------------------------------------- WAV files

std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t Le(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t v = 0;
  // Goes from the last byte down because the lowest byte comes first: 40 1F 00 00 in hex becomes
  // 0x1F40, or 8000. The cast to unsigned char stops bytes from 0x80 up from being sign-extended.
  for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return v;
}

TEST(WavWriter, WritesSixteenBitMonoThatReadsBack) {
  // The process id keeps test processes running side by side from writing to the same file.
  const std::string file = ::testing::TempDir() + "clip" + std::to_string(::getpid()) + ".wav";
  SoundClip clip;
  clip.path = "test/wav";
  clip.sample_rate = 8000;
  clip.SetSamples({0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.7f, std::nanf("")});
  ASSERT_TRUE(WriteWav(clip, file));
  const std::string bytes = ReadAll(file);
  // A 44-byte header plus seven samples of two bytes is 58 bytes. The size field checked below
  // leaves out its own first 8 bytes and so reads 50.
  ASSERT_EQ(bytes.size(), 44u + 2u * clip.samples.size());
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(Le(bytes, 4, 4), bytes.size() - 8);
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(Le(bytes, 20, 2), 1u);     // integer samples
  EXPECT_EQ(Le(bytes, 22, 2), 1u);     // mono
  EXPECT_EQ(Le(bytes, 24, 4), 8000u);  // rate
  EXPECT_EQ(Le(bytes, 28, 4), 16000u); // bytes per second
  EXPECT_EQ(Le(bytes, 34, 2), 16u);    // bits
  EXPECT_EQ(bytes.substr(36, 4), "data");
  EXPECT_EQ(Le(bytes, 40, 4), 2u * clip.samples.size());
  const std::int16_t expected[] = {0, 16384, -16384, 32767, -32767, 32767, 0};  // clamped; NaN is silence
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    // Le returns an unsigned value, so -16384 arrives as 49152. Narrowing to 16 bits restores the
    // sign.
    EXPECT_EQ(static_cast<std::int16_t>(Le(bytes, 44 + 2 * i, 2)), expected[i]) << i;
  }
  std::filesystem::remove(file);

  LogCapture log;
  EXPECT_FALSE(WriteWav(clip, "/nonexistent-folder/clip.wav"));
  EXPECT_TRUE(log.Contains("/nonexistent-folder/clip.wav"));
}

}  // namespace
}  // namespace rc
