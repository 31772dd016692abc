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
      return num;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
      SDL_FreeRW(ctx);
      return 0;
    };
    return rw;
  }
  static std::vector<uint8_t>& Out(SDL_RWops* ctx) { return *static_cast<std::vector<uint8_t>*>(ctx->hidden.unknown.data1); }
};

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

}  // namespace

std::optional<DecodedImage> DecodeImage(std::span<const uint8_t> bytes) {
  const bool jpeg = IsJpeg(bytes);
  if (!jpeg && !IsPng(bytes)) return std::nullopt;
  InitImageLibrary();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return std::nullopt;
  SDL_Surface* surface = IMG_LoadTyped_RW(rw, 1, jpeg ? "JPG" : "PNG");
  if (!surface) return std::nullopt;
  DecodedImage image;
  image.format = jpeg ? TextureFormat::RGB24 : TextureFormat::RGBA32;
  SDL_Surface* converted =
      SDL_ConvertSurfaceFormat(surface, jpeg ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!converted) return std::nullopt;
  image.width = converted->w;
  image.height = converted->h;
  const int stride = image.width * BytesPerPixel(image.format);
  image.pixels.resize(static_cast<size_t>(stride) * static_cast<size_t>(image.height));
  SDL_LockSurface(converted);
  for (int row = 0; row < image.height; ++row)
    std::memcpy(image.pixels.data() + static_cast<size_t>(row) * stride,
                static_cast<const uint8_t*>(converted->pixels) + static_cast<size_t>(row) * converted->pitch, stride);
  SDL_UnlockSurface(converted);
  SDL_FreeSurface(converted);
  return image;
}

std::vector<uint8_t> EncodePng(int width, int height, TextureFormat format, const uint8_t* pixels) {
  InitImageLibrary();
  const int bpp = BytesPerPixel(format);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(pixels), width, height, bpp * 8, width * bpp,
      format == TextureFormat::RGBA32 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
  if (!surface) throw std::runtime_error(std::string("PNG encode failed: ") + SDL_GetError());
  std::vector<uint8_t> out;
  SDL_RWops* rw = VectorWriter::Open(out);
  const int rc = rw ? IMG_SavePNG_RW(surface, rw, 1) : -1;
  SDL_FreeSurface(surface);
  if (rc != 0) throw std::runtime_error(std::string("PNG encode failed: ") + SDL_GetError());
  return out;
}

std::vector<uint8_t> EncodeJpeg(int width, int height, TextureFormat format, const uint8_t* pixels, int quality) {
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
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = BytesPerPixel(format);
  cinfo.in_color_space = format == TextureFormat::RGBA32 ? JCS_EXT_RGBA : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  const int stride = width * BytesPerPixel(format);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(pixels + static_cast<size_t>(cinfo.next_scanline) * stride);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

}  // namespace Engine::Render
