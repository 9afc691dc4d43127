#include "text/FreeTypeLibrary.h"

namespace engine {

FT_Library freeTypeLibrary() {
    // Kept for the whole process: faces cached by the font library outlive any one owner.
    static FT_Library library = [] {
        FT_Library created = nullptr;
        return FT_Init_FreeType(&created) == 0 ? created : nullptr;
    }();
    return library;
}

} // namespace engine
