#pragma once
// PreviewWrites: the creation previews' encoding and file writes, taken off the frame. A save
// hands its preview's pixels (or bytes) over and goes on; one worker thread of the running
// application writes them atomically (Engine::Files::WriteAtomic, the file flushed, its folder
// not: a power cut may leave the preview before, whole), in the order they were handed over, so a
// later preview of a creation is never overtaken by an earlier one. Whatever reads, replaces
// or deletes a preview file waits for the writes handed over before it (Wait), so nobody sees
// a preview that is about to be replaced, and a deleted preview does not come back. The
// application's end lets the queued writes finish; a kill leaves the old preview or the new
// one, whole.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/render/image_codec.h"

namespace Velmo::Sparvo::PreviewWrites {

// The threads a preview's JPEG is encoded on, the worker's among them (a 1080-pixel square: four
// strips of 17 block rows).
inline constexpr int kEncodeThreads = 4;

// Writes on the worker; without a running application, at once. An input-output error is
// logged as an exception.
void Write(std::filesystem::path path, std::vector<uint8_t> bytes);
// Encodes the picture as a JPEG of the quality on the worker (in strips on a few threads of its
// own, Engine::Render::EncodeJpegInStrips), then writes it as Write does.
// An encoding error is logged as an exception and leaves the file as it was.
void Encode(std::filesystem::path path, Engine::Render::DecodedImage picture, int quality);
// Blocks until every write handed over so far has ended.
void Wait();

}  // namespace Velmo::Sparvo::PreviewWrites
