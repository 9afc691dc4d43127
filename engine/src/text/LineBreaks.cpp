#include "text/LineBreaks.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

namespace engine {

namespace {
std::vector<size_t> afterSpaces(const std::string& text, size_t begin, size_t end) {
    std::vector<size_t> breaks;
    for (size_t i = begin; i + 1 < end; ++i)
        if (text[i] == ' ' && text[i + 1] != ' ') breaks.push_back(i + 1);
    return breaks;
}
} // namespace

std::vector<size_t> LineBreaks::find(const std::string& text, size_t begin, size_t end) {
    if (end <= begin) return {};
    UErrorCode status = U_ZERO_ERROR;
    // Offsets of a UTF-8 UText are byte offsets into the paragraph.
    UText* utext = utext_openUTF8(nullptr, text.data() + begin, static_cast<int64_t>(end - begin), &status);
    UBreakIterator* iterator = ubrk_open(UBRK_LINE, "", nullptr, 0, &status);
    if (U_SUCCESS(status)) ubrk_setUText(iterator, utext, &status);
    std::vector<size_t> breaks;
    if (U_SUCCESS(status)) {
        for (int32_t at = ubrk_next(iterator); at != UBRK_DONE; at = ubrk_next(iterator))
            if (begin + static_cast<size_t>(at) < end) breaks.push_back(begin + static_cast<size_t>(at));
    }
    if (iterator) ubrk_close(iterator);
    utext_close(utext);
    return U_SUCCESS(status) ? breaks : afterSpaces(text, begin, end);
}

} // namespace engine
