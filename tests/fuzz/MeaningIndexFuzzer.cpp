// Meaning indexes: loading any text as the English and the Hindi index and looking words up, the first and last
// words of the text among them, through the irregular forms and the regular endings.
#include "FuzzSupport.h"

#include "localisation/MeaningIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepareFuzzEnvironment();
    const std::string text = fuzzText(data, size);
    auto* index = MeaningIndex::getInstance();
    const std::string first = text.substr(0, text.find('\t'));
    const size_t lastLine = text.rfind('\n', text.size() > 1 ? text.size() - 2 : 0);
    const std::string last = text.substr(lastLine == std::string::npos ? 0 : lastLine + 1, 64);
    for (const char* language : {"ENGLISH", "HINDI"}) {
        index->loadFromText(language, text);
        for (const std::string& word : {first, last, std::string("cats"), std::string("walked"), std::string("मन")})
            if (const auto meaning = index->findMeaning(language, word)) meaning->getText();
    }
    index->unload();
    return 0;
}
