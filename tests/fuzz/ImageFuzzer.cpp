// Picture bytes (assets, downloads): decoding must fail cleanly or give a consistent image.
#include "FuzzSupport.h"

#include "engine/render/Image.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Image image;
    if (image.initWithImageData(data, size)) {
        const size_t expected = size_t(image.getWidth()) * size_t(image.getHeight()) * 4;
        if (image.getDataLength() != expected) std::abort();
        image.getPixel(image.getWidth() - 1, image.getHeight() - 1);
    } else if (!image.isEmpty()) {
        std::abort();
    }
    return 0;
}
