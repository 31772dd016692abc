/*
 * Turns PNG and JPEG bytes into pixels and pixels back into such bytes, through SDL_image for PNG
 * and libjpeg for JPEG. Decoding picks the format from the leading bytes and checks the size
 * stated in the header before the pixels are decoded, so a small input cannot ask for a huge
 * picture. PNG comes out as RGBA32 and JPEG as RGB24, in tightly packed rows. Input that cannot be
 * decoded gives an empty optional, while a failed encode throws. libjpeg reports errors by a jump
 * back into the calling function, which then releases the library's state.
 */
#include "engine/render/image_codec.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <csetjmp>
#include <stdexcept>

namespace Engine::Render {
namespace {

bool IsJpeg(std::span<const uint8_t> b) { return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }
bool IsPng(std::span<const uint8_t> b) {
  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  return b.size() >= 8 && std::memcmp(b.data(), sig, 8) == 0;
}

void InitImageLibrary() {
  // The initialiser of a function's static runs once, even when several threads arrive together.
  static const bool done = [] {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    return true;
  }();
  (void)done;
}

// SDL_RWops that appends everything written to a vector.
struct VectorWriter {
  static SDL_RWops* Open(std::vector<uint8_t>& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    // Only the vector's address is kept, so the vector must outlive the stream.
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* ctx) -> Sint64 { return static_cast<Sint64>(Out(ctx).size()); };
    rw->seek = [](SDL_RWops* ctx, Sint64, int whence) -> Sint64 {
      // Encoders only ask for the current position.
      return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? static_cast<Sint64>(Out(ctx).size()) : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t num) -> size_t {
      const auto* p = static_cast<const uint8_t*>(data);
      Out(ctx).insert(Out(ctx).end(), p, p + size * num);
      // SDL counts items here, not bytes: 1 item of 100 bytes returns 1.
      return num;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
      // Frees the stream alone; the vector stays with its owner.
      SDL_FreeRW(ctx);
      return 0;
    };
    return rw;
  }
  static std::vector<uint8_t>& Out(SDL_RWops* ctx) { return *static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1); }
};

struct JpegError {
  // Must stay the first member: libjpeg hands back a pointer to mgr, and the error handler casts
  // it to the whole struct to reach jump.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

}  // namespace

namespace {

bool WithinBound(uint64_t width, uint64_t height) {
  // The sides come from fields of at most 32 bits, so their product fits in 64 bits and cannot
  // wrap past the bound.
  return width > 0 && height > 0 && width * height <= static_cast<uint64_t>(kMaxDecodedPixels);
}

uint32_t ReadBE32(const uint8_t* p) {
  // Each byte is widened before the shift, as a plain int could overflow at 24 bits. Bytes 00 00
  // 01 2C give 300.
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Every chunk, up to IEND, lies within the bytes. libpng would otherwise skip through a chunk
// that claims gigabytes one read at a time before it fails.
bool PngChunksFit(std::span<const uint8_t> bytes) {
  // Starts after the 8-byte signature. A chunk is a 4-byte length, a 4-byte type, the data and a
  // 4-byte checksum, so 12 bytes besides its data: an IHDR of 13 bytes at 8 puts the next chunk at
  // 33.
  size_t at = 8;
  while (at + 12 <= bytes.size()) {
    const uint32_t length = ReadBE32(bytes.data() + at);
    // The loop condition keeps this subtraction from going below zero. Comparing with what is left
    // also avoids adding a huge length to the position.
    if (length > bytes.size() - at - 12) return false;
    if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return true;
    at += 12 + length;
  }
  // The bytes ended before an IEND chunk, so a truncated file is refused.
  return false;
}

// PNG through SDL_image's PNG reader only, once the IHDR chunk that must come first states a
// size within the bound and every chunk fits the bytes.
std::optional<DecodedImage> DecodePng(std::span<const uint8_t> bytes) {
  // 24 bytes reach the end of the height: signature 8, chunk length 4, type at 12, width at 16,
  // height at 20.
  if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return std::nullopt;
  if (!WithinBound(ReadBE32(bytes.data() + 16), ReadBE32(bytes.data() + 20))) return std::nullopt;
  if (!PngChunksFit(bytes)) return std::nullopt;
  InitImageLibrary();
  // Reads the caller's bytes in place, without a copy.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return std::nullopt;
  SDL_Surface* surface = IMG_LoadPNG_RW(rw);
  // The PNG loader leaves the stream open, so it is closed here whether or not loading worked.
  SDL_RWclose(rw);
  if (!surface) return std::nullopt;
  // Palette, grey and RGB files all become four bytes a pixel here, in the order R, G, B, A.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!converted) return std::nullopt;
  DecodedImage image;
  image.format = TextureFormat::RGBA32;
  image.width = converted->w;
  image.height = converted->h;
  const size_t stride = static_cast<size_t>(image.width) * 4;
  image.pixels.resize(stride * static_cast<size_t>(image.height));
  SDL_LockSurface(converted);
  // Copied row by row because a surface's pitch may be larger than the width times 4.
  for (int row = 0; row < image.height; ++row)
    std::memcpy(image.pixels.data() + static_cast<size_t>(row) * stride,
                static_cast<const uint8_t*>(converted->pixels) + static_cast<size_t>(row) * converted->pitch, stride);
  SDL_UnlockSurface(converted);
  SDL_FreeSurface(converted);
  return image;
}

// JPEG through libjpeg-turbo, its header read first. Warnings about damaged data are not
// printed; errors end the decode.
std::optional<DecodedImage> DecodeJpeg(std::span<const uint8_t> bytes) {
  jpeg_decompress_struct cinfo{};
  JpegError error{};
  cinfo.err = jpeg_std_error(&error.mgr);
  // This handler must not return, and libjpeg's default one would end the process.
  error.mgr.error_exit = [](j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); };
  error.mgr.output_message = [](j_common_ptr) {};
  DecodedImage image;
  // Returns 0 when set and 1 after an error. It is set before the decoder is created because
  // creation can already fail.
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return std::nullopt;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK || !WithinBound(cinfo.image_width, cinfo.image_height)) {
    jpeg_destroy_decompress(&cinfo);
    return std::nullopt;
  }
  // Must stand between the two calls: reading the header sets a default colour space, and starting
  // fixes the output. Grey files thus also give three bytes a pixel.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  image.format = TextureFormat::RGB24;
  image.width = static_cast<int>(cinfo.output_width);
  image.height = static_cast<int>(cinfo.output_height);
  const size_t stride = static_cast<size_t>(image.width) * 3;
  image.pixels.resize(stride * static_cast<size_t>(image.height));
  // The library advances output_scanline itself. A memory source that runs out is given an end
  // marker, so the loop also ends on truncated data.
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = image.pixels.data() + static_cast<size_t>(cinfo.output_scanline) * stride;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return image;
}

}  // namespace

std::optional<DecodedImage> DecodeImage(std::span<const uint8_t> bytes) {
  if (IsPng(bytes)) return DecodePng(bytes);
  if (IsJpeg(bytes)) return DecodeJpeg(bytes);
  return std::nullopt;
}

std::vector<uint8_t> EncodePng(int width, int height, TextureFormat format, const uint8_t* pixels) {
  InitImageLibrary();
  const int bpp = BytesPerPixel(format);
  // The surface borrows the caller's pixels, and freeing it leaves them alone. Rows must be packed
  // without padding, and a format other than RGBA32 is read as RGB24.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(pixels), width, height, bpp * 8, width * bpp,
      format == TextureFormat::RGBA32 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
  if (!surface) throw std::runtime_error(std::string("PNG encode failed: ") + SDL_GetError());
  std::vector<uint8_t> out;
  SDL_RWops* rw = VectorWriter::Open(out);
  // The last argument makes the save close the stream, so it is not closed again here.
  const int rc = rw ? IMG_SavePNG_RW(surface, rw, 1) : -1;
  SDL_FreeSurface(surface);
  if (rc != 0) throw std::runtime_error(std::string("PNG encode failed: ") + SDL_GetError());
  return out;
}

std::vector<uint8_t> EncodeJpeg(int width, int height, TextureFormat format, const uint8_t* pixels, int quality,
                                int restartInterval) {
  jpeg_compress_struct cinfo{};
  JpegError error{};
  cinfo.err = jpeg_std_error(&error.mgr);
  error.mgr.error_exit = [](j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); };
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    throw std::runtime_error("JPEG encode failed");
  }
  jpeg_create_compress(&cinfo);
  // With a null buffer the library allocates and grows one itself. Destroying the encoder does not
  // free it, so this function does.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = BytesPerPixel(format);
  cinfo.in_color_space = format == TextureFormat::RGBA32 ? JCS_EXT_RGBA : JCS_RGB;
  // The defaults depend on the input colour space, so that is set before. They also reset quality
  // and restart interval, so those are set after.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
  // The file stores the interval in 16 bits, hence the limit: 70000 becomes 65535, and 0 writes no
  // restart markers.
  cinfo.restart_interval = static_cast<unsigned int>(std::clamp(restartInterval, 0, 65535));
  jpeg_start_compress(&cinfo, TRUE);
  const int stride = width * BytesPerPixel(format);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(pixels + static_cast<size_t>(cinfo.next_scanline) * stride);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  // Writes out the last data and sets the final buffer and size, so neither may be read earlier.
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

}  // namespace Engine::Render
