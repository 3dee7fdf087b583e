// The title strip the art generator draws across the top of the panner, field, zoom and
// binaural editors: a click on a free part of it opens the editor's size menu.
#pragma once

namespace bformat {
constexpr int kTitleStripHeightPx = 15;
}  // namespace bformat
