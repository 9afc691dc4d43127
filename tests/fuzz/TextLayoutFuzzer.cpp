// Arbitrary UTF-8 (translations, player names): shaping, wrapping and aligning must survive any bytes.
#include "FuzzSupport.h"

#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    static engine::FontFace* face = [] {
        engine::FontLibrary::getInstance().addSearchPath(LEXAVO_ASSET_DIR);
        return engine::FontLibrary::getInstance().findFace("fonts/arial.ttf");
    }();
    // The first two bytes pick the box and the alignment, so wrapping and clipping get reached as well.
    const float boxWidth = float(data[0] % 64) * 8.0f;
    const float boxHeight = float(data[1] % 16) * 16.0f;
    const auto hAlign = static_cast<engine::TextHAlignment>(data[1] / 16 % 3);
    const auto vAlign = static_cast<engine::TextVAlignment>(data[1] / 64 % 3);
    const std::string text = fuzzText(data + 2, size - 2);
    engine::TextStyle style{face, 24.0f, (data[0] & 0x80) != 0};
    engine::TextLayout::build(text, style, boxWidth, boxHeight, hAlign, vAlign);
    engine::TextShaper::splitRuns(text, 0, text.size());
    return 0;
}
