// SPDX-License-Identifier: MIT
// Byte-level parsing of the asset formats for the tests.
#include "tests/assets/Readers.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

namespace assettest {
namespace {

// Turns whole files held in memory into plain structs the asset tests can compare, and throws
// std::runtime_error as soon as a file breaks a rule it checks. Each parser walks the bytes from
// front to back with a Cursor, a bounds-checked reading position, and opens a second Cursor over a
// chunk or track so that reads inside it cannot pass its end. The outer Cursor does not move with
// the inner one and is skipped over the chunk afterwards. The length in seconds is worked out
// separately, from an already parsed MIDI file.
class Cursor {
 public:
  Cursor(const Bytes& b, std::size_t begin, std::size_t end) : b_(b), at_(begin), end_(end) {
    if (end > b.size()) throw std::runtime_error("chunk runs past the end of the file");
  }
  bool done() const { return at_ >= end_; }
  std::size_t at() const { return at_; }
  std::uint8_t byte() {
    if (at_ >= end_) throw std::runtime_error("unexpected end of data");
    return b_[at_++];
  }
  // Least significant byte first, as BMP and WAV store numbers: 28 00 00 00 gives 40. At most four
  // bytes fit the result.
  std::uint32_t le(int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v |= std::uint32_t(byte()) << (8 * i);
    return v;
  }
  // Most significant byte first, as MIDI stores them: 00 00 00 06 gives 6.
  std::uint32_t be(int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | byte();
    return v;
  }
  std::string text(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(char(byte()));
    return s;
  }
  // Seven bits a byte, the high group first, the top bit set on all but the last: 81 48 gives 1 *
  // 128 + 72 = 200.
  std::uint32_t varLength() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const std::uint8_t c = byte();
      v = (v << 7) | (c & 0x7F);
      if (!(c & 0x80)) return v;
    }
    throw std::runtime_error("variable-length number longer than four bytes");
  }
  void skip(std::size_t n) {
    if (at_ + n > end_) throw std::runtime_error("skip past the end of data");
    at_ += n;
  }

 private:
  // Held by reference, so the bytes must outlive the cursor.
  const Bytes& b_;
  std::size_t at_, end_;
};

}  // namespace

Bytes readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string assetPath(const std::string& file) { return std::string(STACKLE_ASSETS_DIR) + "/" + file; }

Bmp parseBmp(const Bytes& file) {
  Cursor c(file, 0, file.size());
  if (c.text(2) != "BM") throw std::runtime_error("no BM signature");
  if (c.le(4) != file.size()) throw std::runtime_error("file size field does not match");
  // Reserved bytes, read only to reach the pixel offset.
  c.le(4);
  const std::uint32_t pixelOffset = c.le(4);
  Bmp bmp;
  bmp.headerSize = c.le(4);
  if (bmp.headerSize != 40) throw std::runtime_error("not a BITMAPINFOHEADER");
  bmp.width = std::int32_t(c.le(4));
  bmp.height = std::int32_t(c.le(4));
  bmp.planes = std::uint16_t(c.le(2));
  bmp.bitCount = std::uint16_t(c.le(2));
  bmp.compression = c.le(4);
  c.le(4);  // image size
  c.le(4);
  c.le(4);  // resolution
  bmp.coloursUsed = c.le(4);
  c.le(4);
  if (bmp.bitCount != 8 || bmp.compression != 0) throw std::runtime_error("not uncompressed 8-bit");
  // A count of zero stands for the full 256 colours of an 8-bit bitmap.
  const std::uint32_t entries = bmp.coloursUsed ? bmp.coloursUsed : 256;
  if (entries > 256 || 14 + 40 + 4 * entries > pixelOffset) throw std::runtime_error("palette does not fit");
  for (std::uint32_t i = 0; i < entries; ++i) {
    // The file stores blue, green, red and a fourth unused byte.
    const int b = c.byte(), g = c.byte(), r = c.byte();
    c.byte();
    bmp.palette.push_back({r, g, b});
  }
  const int w = bmp.width, h = std::abs(bmp.height);
  if (w <= 0 || h == 0) throw std::runtime_error("empty bitmap");
  // Rows are padded to a multiple of four bytes: a width of 338 takes 340.
  const std::size_t stride = (std::size_t(w) + 3) / 4 * 4;
  // The pixel loop indexes the file directly, without the cursor's checks, so this test is what
  // keeps it in bounds.
  if (pixelOffset + stride * std::size_t(h) > file.size()) throw std::runtime_error("pixel rows run past the end");
  bmp.index.resize(std::size_t(w) * std::size_t(h));
  for (int row = 0; row < h; ++row) {
    // A positive height means the bottom row comes first: with 16 rows, file row 0 becomes y = 15.
    // A negative height means top row first. The index always ends up top row first.
    const int y = bmp.height > 0 ? h - 1 - row : row;
    for (int x = 0; x < w; ++x) {
      const std::uint8_t i = file[pixelOffset + std::size_t(row) * stride + std::size_t(x)];
      if (i >= entries) throw std::runtime_error("pixel index outside the palette");
      bmp.index[std::size_t(y * w + x)] = i;
    }
  }
  return bmp;
}

Wav parseWav(const Bytes& file) {
  Cursor c(file, 0, file.size());
  if (c.text(4) != "RIFF") throw std::runtime_error("no RIFF signature");
  // The RIFF size leaves out the eight bytes of the signature and of the size itself.
  if (c.le(4) + 8 != file.size()) throw std::runtime_error("RIFF size does not match the file");
  if (c.text(4) != "WAVE") throw std::runtime_error("not a WAVE file");
  Wav wav;
  bool haveFormat = false, haveData = false;
  while (!c.done()) {
    const std::string id = c.text(4);
    const std::uint32_t size = c.le(4);
    Cursor chunk(file, c.at(), c.at() + size);
    if (id == "fmt ") {
      wav.format = std::uint16_t(chunk.le(2));
      wav.channels = std::uint16_t(chunk.le(2));
      wav.sampleRate = chunk.le(4);
      wav.byteRate = chunk.le(4);
      wav.blockAlign = std::uint16_t(chunk.le(2));
      wav.bitsPerSample = std::uint16_t(chunk.le(2));
      haveFormat = true;
    } else if (id == "data") {
      // The samples are read two bytes at a time, so the format must be known by now.
      if (!haveFormat || wav.bitsPerSample != 16) throw std::runtime_error("data before a 16-bit format");
      if (size % 2) throw std::runtime_error("odd number of data bytes");
      for (std::uint32_t i = 0; i < size / 2; ++i) wav.samples.push_back(std::int16_t(chunk.le(2)));
      haveData = true;
    }
    // Chunks start on even offsets: one of 5 bytes is followed by a pad byte that its size does
    // not count, so 6 are skipped. Unknown chunks are passed over here too.
    c.skip(size + (size & 1));
  }
  if (!haveFormat || !haveData) throw std::runtime_error("missing fmt or data chunk");
  return wav;
}

Midi parseMidi(const Bytes& file) {
  Cursor c(file, 0, file.size());
  if (c.text(4) != "MThd" || c.be(4) != 6) throw std::runtime_error("no MIDI header chunk");
  Midi midi;
  midi.format = std::uint16_t(c.be(2));
  const std::uint16_t count = std::uint16_t(c.be(2));
  midi.division = std::uint16_t(c.be(2));
  // With the top bit set the division counts parts of a second, not ticks per quarter note, which
  // midiSeconds divides by.
  if (midi.division & 0x8000) throw std::runtime_error("SMPTE time division is not expected");
  for (int t = 0; t < count; ++t) {
    if (c.text(4) != "MTrk") throw std::runtime_error("missing track chunk");
    const std::uint32_t size = c.be(4);
    Cursor tr(file, c.at(), c.at() + size);
    MidiTrack track;
    std::uint32_t tick = 0;
    std::uint8_t running = 0;
    bool ended = false;
    while (!tr.done()) {
      if (ended) throw std::runtime_error("events after the end of track");
      // Events store the time since the previous one; the sum is the tick from the start of the
      // track.
      tick += tr.varLength();
      MidiEvent e{tick, 0, 0, {}};
      std::uint8_t first = tr.byte();
      if (first == 0xFF) {
        e.status = 0xFF;
        e.metaType = tr.byte();
        const std::uint32_t n = tr.varLength();
        for (std::uint32_t i = 0; i < n; ++i) e.data.push_back(tr.byte());
        if (e.metaType == 0x2F) {
          ended = true;
          track.endTick = tick;
        }
      } else if (first == 0xF0 || first == 0xF7) {
        e.status = first;
        const std::uint32_t n = tr.varLength();
        for (std::uint32_t i = 0; i < n; ++i) e.data.push_back(tr.byte());
      } else {
        // A byte below 0x80 here is already the first data byte of an event that repeats the last
        // channel status: after 90 3C 40, the bytes 3E 40 are another 90 event.
        if (first & 0x80) {
          running = first;
          first = tr.byte();
        } else if (!running) {
          throw std::runtime_error("data byte without a running status");
        }
        e.status = running;
        e.data.push_back(first);
        const int kind = running & 0xF0;
        // Program change (C0) and channel pressure (D0) carry one data byte, the other channel
        // messages two.
        if (kind != 0xC0 && kind != 0xD0) e.data.push_back(tr.byte());
        for (std::uint8_t d : e.data)
          if (d & 0x80) throw std::runtime_error("channel data byte with the top bit set");
      }
      track.events.push_back(std::move(e));
    }
    if (!ended) throw std::runtime_error("track without an end-of-track event");
    c.skip(size);
    midi.tracks.push_back(std::move(track));
  }
  if (!c.done()) throw std::runtime_error("bytes after the last track");
  return midi;
}

double midiSeconds(const Midi& midi) {
  // Tempo changes from all tracks share one timeline, sorted by tick; for two on the same tick,
  // the one read last counts.
  std::map<std::uint32_t, std::uint32_t> tempo;  // tick -> microseconds per quarter
  std::uint32_t end = 0;
  for (const MidiTrack& t : midi.tracks) {
    end = std::max(end, t.endTick);
    for (const MidiEvent& e : t.events)
      if (e.status == 0xFF && e.metaType == 0x51 && e.data.size() == 3)
        tempo[e.tick] = (std::uint32_t(e.data[0]) << 16) | (std::uint32_t(e.data[1]) << 8) | e.data[2];
  }
  double seconds = 0;
  // Until the first tempo event, MIDI's default of 500000 microseconds per quarter holds, 120
  // beats a minute.
  std::uint32_t at = 0, current = 500000;
  for (const auto& [tick, value] : tempo) {
    // Changes at or after the end add no time, and stopping keeps end - at from wrapping below
    // zero.
    if (tick >= end) break;
    seconds += double(tick - at) * current / 1e6 / midi.division;
    at = tick;
    current = value;
  }
  // The last tempo runs to the end of the longest track. With 480 ticks per quarter, an end at
  // 1920 and a change to 250000 at 960, this is 1 s + 0.5 s = 1.5 s.
  return seconds + double(end - at) * current / 1e6 / midi.division;
}

}  // namespace assettest
