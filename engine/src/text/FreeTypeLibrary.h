#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine {

/// Returns the process-wide FreeType library, created on first use; null if FreeType cannot start.
FT_Library freeTypeLibrary();

} // namespace engine
