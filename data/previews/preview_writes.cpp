#include "data/previews/preview_writes.h"

#include <exception>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/io_error.h"
#include "engine/render/jpeg_strips.h"
#include "foundation/images/background_writer.h"

namespace Velmo::Sparvo::PreviewWrites {
namespace {

// The running application's worker; destroyed with it, after the writes queued on it.
struct Worker final : Engine::Service {
  BackgroundWriter writer;
};

// The file is flushed, its folder not: a power cut may lose the rename and leave the preview
// before, whole, which the next save makes anew.
void WriteNow(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  try {
    Engine::Files::WriteAtomic(path, bytes, Engine::Files::Flush::ContentOnly);
  } catch (const Engine::IOError& e) {
    Engine::Debug::LogException(e);
  }
}

void Post(std::function<void()> job) {
  Engine::Application::Current().GetService<Worker>().writer.Post(std::move(job));
}

void EncodeNow(const std::filesystem::path& path, const Engine::Render::DecodedImage& picture, int quality) {
  std::vector<uint8_t> bytes;
  try {
    bytes = Engine::Render::EncodeJpegInStrips(picture.width, picture.height, picture.format, picture.pixels.data(),
                                               quality, kEncodeThreads);
  } catch (const std::exception& e) {
    Engine::Debug::LogException(e);
    return;
  }
  WriteNow(path, bytes);
}

}  // namespace

void Write(std::filesystem::path path, std::vector<uint8_t> bytes) {
  if (!Engine::Application::HasCurrent()) return WriteNow(path, bytes);
  Post([path = std::move(path), bytes = std::move(bytes)] { WriteNow(path, bytes); });
}

void Encode(std::filesystem::path path, Engine::Render::DecodedImage picture, int quality) {
  if (!Engine::Application::HasCurrent()) return EncodeNow(path, picture, quality);
  Post([path = std::move(path), picture = std::move(picture), quality] { EncodeNow(path, picture, quality); });
}

void Wait() {
  if (!Engine::Application::HasCurrent()) return;
  if (auto* worker = Engine::Application::Current().FindService<Worker>()) worker->writer.WaitIdle();
}

}  // namespace Velmo::Sparvo::PreviewWrites
