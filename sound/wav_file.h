// WAV files of 32-bit float samples: the 44-byte RIFF header, and a writer that fills a file
// piece by piece. The writer works on a temporary file beside the target and only renames it
// over the target once the header holds the final sizes, so a program killed while saving
// leaves the previous file (or none), never one whose header lies about its data.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "base/safe_file.h"

// The most sample bytes a RIFF size field can describe (the field also counts 36 header bytes).
constexpr uint64_t max_wav_data_bytes = 0xFFFFFFFFull - 36;

// wav_header: "RIFF", data + 36, "WAVE", the "fmt " chunk of IEEE float (3) with the channels,
// rate, byte rate, frame size and 32 bits, then "data" and the data size; little-endian.
std::array<unsigned char, 44> wav_header(uint32_t data_bytes, int rate, int channels);

class wav_writer {
 public:
  uint64_t data_bytes = 0;   // sample bytes written so far
  int rate = 0, channels = 0;

  wav_writer() = default;
  wav_writer(const wav_writer&) = delete;
  wav_writer& operator=(const wav_writer&) = delete;

  // open: starts the save's temporary file beside path (base/safe_file.h) with a header of zero
  // sizes. False (nothing left behind) on failure.
  bool open(const std::string& path, int rate, int channels);
  // write: count interleaved floats. False when the write failed or the data would outgrow the
  // header's size fields; the file is then abandoned.
  bool write(const float* samples, size_t count);
  // finish: writes the sizes into the header and renames the file over path. False when any of
  // it failed; the temporary file is removed and an old file at path stays as it was.
  bool finish();
  // abort: closes and removes the temporary file, if one is open.
  void abort();
  bool is_open() const { return file.is_open(); }
  const std::string& path() const { return file.target(); }

 private:
  safe_file_writer file;  // the temporary file, renamed over the target by finish
};
