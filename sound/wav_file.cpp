// The WAV header and the writer. Samples are written as they lie in memory, which is the file's
// little-endian order on every machine the program builds for.
#include "sound/wav_file.h"
#include <cstring>

// Builds the header and streams samples behind it. open writes a header with zero sizes to hold
// its place, write appends floats and counts their bytes, and finish overwrites the header at
// offset 0 with the counted sizes before committing. A failed write at any stage aborts the file,
// so later write and finish calls return false.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "WAV samples are written as in memory");

static void put16(unsigned char* p, uint32_t v) {
  p[0] = v & 0xFF;
  p[1] = (v >> 8) & 0xFF;
}
static void put32(unsigned char* p, uint32_t v) {
  put16(p, v & 0xFFFF);
  put16(p + 2, v >> 16);
}

std::array<unsigned char, 44> wav_header(uint32_t data_bytes, int rate, int channels) {
  std::array<unsigned char, 44> h{};
  unsigned char* p = h.data();
  std::memcpy(p, "RIFF", 4);
  // Leaves out the 8 bytes of the tag and this field: 800 data bytes give 836.
  put32(p + 4, data_bytes + 36);
  std::memcpy(p + 8, "WAVEfmt ", 8);
  put32(p + 16, 16);
  put16(p + 20, 3);
  put16(p + 22, static_cast<uint32_t>(channels));
  put32(p + 24, static_cast<uint32_t>(rate));
  // Four bytes per float, so 2 channels at 48000 give 384000 bytes a second.
  put32(p + 28, static_cast<uint32_t>(channels) * static_cast<uint32_t>(rate) * 4);
  put16(p + 32, static_cast<uint32_t>(channels) * 4);
  put16(p + 34, 32);
  std::memcpy(p + 36, "data", 4);
  put32(p + 40, data_bytes);
  return h;
}

bool wav_writer::open(const std::string& target, int r, int ch) {
  if (!file.open(target)) return false;
  auto h = wav_header(0, r, ch);
  if (!file.write(h.data(), h.size())) {
    abort();
    return false;
  }
  rate = r;
  channels = ch;
  data_bytes = 0;
  return true;
}

bool wav_writer::write(const float* samples, size_t count) {
  if (!file.is_open()) return false;
  uint64_t bytes = static_cast<uint64_t>(count) * sizeof(float);
  // Checked before writing, so data_bytes always fits the 32-bit cast in finish.
  if (data_bytes + bytes > max_wav_data_bytes || !file.write(samples, bytes)) {
    abort();
    return false;
  }
  data_bytes += bytes;
  return true;
}

bool wav_writer::finish() {
  if (!file.is_open()) return false;
  auto h = wav_header(static_cast<uint32_t>(data_bytes), rate, channels);
  if (!file.write_at(0, h.data(), h.size())) {
    abort();
    return false;
  }
  return file.commit();
}

void wav_writer::abort() { file.abort(); }
