/*
 * Both depths round the local z down, not toward zero: -0.5 gives -1, not 0.
 */
#include "platform/screen_image.h"

#include <cmath>

#include "platform/object.h"

namespace rc {

int ScreenImage::depth() const { return static_cast<int>(std::floor(object().local_position().z)); }
int ScreenLabel::depth() const { return static_cast<int>(std::floor(object().local_position().z)); }

}  // namespace rc
