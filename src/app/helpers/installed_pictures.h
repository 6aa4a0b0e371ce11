#pragma once

#include "app/ui/picture_sources.h"

namespace ozu {

// The picture sources of the installed client.
PictureSources installedPictureSources();

}  // namespace ozu
