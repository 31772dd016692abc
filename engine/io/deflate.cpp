/*
 * Compresses and inflates raw DEFLATE data held in memory, through zlib. Inflate feeds the input
 * in pieces and grows the output chunk by chunk until zlib reports the end of the stream, checking
 * the size cap as it goes; Compress sizes its buffer up front and does the work in one call. Calls
 * share nothing, as each has its own zlib stream.
 */
#include "engine/io/deflate.h"

#include <zlib.h>

#include <algorithm>
#include <string>

namespace Engine::Deflate {
namespace {

// A negative value asks zlib for raw data without header or trailer; 15 stands for a 32 KiB
// window.
constexpr int kRawWindowBits = -15;
constexpr size_t kChunk = 64 * 1024;

// Ties inflateEnd to scope, so the exceptions thrown inside Inflate's loop release zlib's memory
// too.
class InflateStream {
 public:
  InflateStream() {
    if (inflateInit2(&stream_, kRawWindowBits) != Z_OK) throw DecodeError("Cannot start the inflater.");
  }
  ~InflateStream() { inflateEnd(&stream_); }
  InflateStream(const InflateStream&) = delete;
  InflateStream& operator=(const InflateStream&) = delete;
  z_stream* operator->() { return &stream_; }
  z_stream* Get() { return &stream_; }

 private:
  z_stream stream_{};
};

}  // namespace

std::vector<uint8_t> Inflate(std::span<const uint8_t> compressed, size_t maxSize) {
  if (compressed.empty()) throw DecodeError("The compressed data is empty.");
  InflateStream stream;
  std::vector<uint8_t> out;
  // zlib counts in 32-bit units: feed large inputs in pieces.
  size_t inputLeft = compressed.size();
  const uint8_t* input = compressed.data();
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    if (stream->avail_in == 0) {
      if (inputLeft == 0) throw DecodeError("The compressed data is truncated.");
      const auto piece = static_cast<uInt>(std::min<size_t>(inputLeft, 1u << 30));
      stream->next_in = const_cast<Bytef*>(input);
      stream->avail_in = piece;
      input += piece;
      inputLeft -= piece;
    }
    const size_t before = out.size();
    // One byte past the cap is enough to know the cap is passed.
    const size_t remaining = maxSize - before;
    // out never exceeds maxSize at the start of a turn, so the subtraction above cannot wrap. With
    // maxSize 100 and no output yet, room is 101, and filling it proves that the cap is passed.
    const size_t room = remaining >= kChunk ? kChunk : remaining + 1;
    out.resize(before + room);
    stream->next_out = out.data() + before;
    stream->avail_out = static_cast<uInt>(room);
    status = inflate(stream.Get(), Z_NO_FLUSH);
    out.resize(before + (room - stream->avail_out));
    if (status == Z_NEED_DICT || status == Z_DATA_ERROR || status == Z_MEM_ERROR) {
      throw DecodeError(std::string("The compressed data is corrupted: ") + (stream->msg ? stream->msg : "bad data") + ".");
    }
    if (out.size() > maxSize) {
      throw DecodeError("The inflated data is larger than the limit of " + std::to_string(maxSize) + " bytes.");
    }
    if (status == Z_BUF_ERROR && stream->avail_in != 0) throw DecodeError("The compressed data is corrupted.");
  }
  return out;
}

std::vector<uint8_t> Compress(std::span<const uint8_t> bytes) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("Cannot start the deflater.");
  }
  // deflateBound covers the worst case for this stream's settings, which is what lets a single
  // deflate call with Z_FINISH complete.
  std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  // The stream is released before the status check, because the throw would skip it.
  deflateEnd(&stream);
  if (status != Z_STREAM_END) throw std::runtime_error("Deflate did not finish.");
  return out;
}

std::vector<uint8_t> Compress(std::string_view text) {
  return Compress(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace Engine::Deflate
