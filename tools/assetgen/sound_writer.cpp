/*
 * Turns a synthesised tune into an MP3 by way of a temporary WAV file beside it, which the
 * external encoder reads and which is deleted after a successful run. A failed write or encoder
 * run ends in an exception.
 */
#include "sound_writer.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "tune_synth.hpp"

extern char** environ;

namespace lumora::assetgen {

namespace {

// WAV numbers are little-endian; shifting out the bytes gives that order on any machine.
void put32(std::ofstream& out, std::uint32_t v) {
  const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
  out.write(b, 4);
}

void put16(std::ofstream& out, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
  out.write(b, 2);
}

void writeWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples) {
  std::ofstream out(file, std::ios::binary);
  const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // Counts what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data chunk's
  // header, then the samples. 44100 samples make 88200 bytes, so 88236 is written.
  put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, kSampleRate);
  put32(out, kSampleRate * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, bytes);
  for (std::int16_t s : samples)
    put16(out, static_cast<std::uint16_t>(s));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// Runs the encoder directly, without a shell, and waits for it.
void encode(const std::string& lame, const std::filesystem::path& wav,
            const std::filesystem::path& mp3) {
  std::vector<std::string> args{lame, "--quiet", "-m", "m", "-b", "96", wav.string(), mp3.string()};
  // These pointers lead into the strings of args, so args must stay alive and unchanged until the
  // encoder has been started.
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, lame.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("cannot run the MP3 encoder " + lame);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("the MP3 encoder failed on " + wav.string());
}

}  // namespace

void writeSound(Tune tune, const std::filesystem::path& mp3, const std::string& lame) {
  std::filesystem::create_directories(mp3.parent_path());
  const std::filesystem::path wav = std::filesystem::path(mp3).replace_extension(".wav");
  // The WAV is closed when writeWav returns, so the encoder does not read a file still being
  // written.
  writeWav(wav, synthesiseTune(tune));
  encode(lame, wav, mp3);
  std::filesystem::remove(wav);
}

}  // namespace lumora::assetgen
