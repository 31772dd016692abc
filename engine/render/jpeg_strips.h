#pragma once
// A JPEG encoded on several threads at once. The picture is cut into horizontal strips whose
// heights are whole rows of the 16 x 16 blocks of 4:2:0 (the last strip takes what is left), each
// strip is compressed on its own thread, and the strips' coded data are joined under one header
// with a restart marker between them. The restart interval is one strip's blocks, so each strip
// starts at a restart, where the decoder starts its DC predictions anew: the result is the JPEG
// that one pass of EncodeJpeg with that restart interval writes, and any baseline decoder reads it.
#include <cstdint>
#include <vector>

#include "engine/render/texture.h"

namespace Engine::Render {

struct JpegStripPlan {
  int strips = 0;           // how many strips (and threads)
  int stripRows = 0;        // pixel rows of every strip but the last, a multiple of 16
  int restartInterval = 0;  // blocks of one strip
};

// How a picture of this size is cut for at most `threads` threads: strips of equal block rows.
// More strips than threads only where one strip's blocks would pass the restart interval's bound
// of 65535 (pictures of more than 16 million pixels per thread).
JpegStripPlan PlanJpegStrips(int width, int height, int threads);

// EncodeJpeg's picture at the plan's restart interval, the strips compressed side by side (the
// caller's thread takes the first). An encoding failure of any strip throws std::runtime_error.
std::vector<uint8_t> EncodeJpegInStrips(int width, int height, TextureFormat format, const uint8_t* pixels,
                                        int quality, int threads);

}  // namespace Engine::Render
