/*
 * Fills the view window's rectangle of the screen from an image or with zeros, line by line,
 * leaving the bytes beside it alone.
 */
#include <algorithm>

#include "platform/platform.h"
#include "shell/screen.h"
#include "shell/screen_layout.h"

namespace vellomir {

// `image` must hold kViewHeightLines rows of kViewWidthBytes bytes, packed without gaps.
void ShowViewImage(Platform& platform, const uint8_t* image) {
  for (int k = 0; k < kViewHeightLines; ++k) {
    std::copy_n(image + kViewWidthBytes * k, kViewWidthBytes,
                ScreenLineBytes(platform, kViewTopLine + k) + kViewLeftColumn);
  }
}

void ClearView(Platform& platform) {
  for (int k = 0; k < kViewHeightLines; ++k) {
    std::fill_n(ScreenLineBytes(platform, kViewTopLine + k) + kViewLeftColumn, kViewWidthBytes,
                uint8_t{0});
  }
}

}  // namespace vellomir
