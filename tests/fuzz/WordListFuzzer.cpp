// Word-list files: reading any entry and the validation pass must survive any text.
#include "FuzzSupport.h"

#include "gameplay/LevelManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The first byte picks the entry, so openings past the end and negative positions get reached as well.
    const int index = static_cast<int8_t>(data[0]);
    const std::string text = fuzzText(data + 1, size - 1);
    LevelContent level;
    if (LevelManager::readLevelFromText(text, index, level)) {
        LevelManager::sortedAnswers(level.answers);
        LevelManager::countLetters(level.letters, level.answers);
    }
    LevelManager::validateText(text);
    LevelManager::splitPieces(text, ',');
    return 0;
}
