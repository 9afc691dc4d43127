// String tables: loading any text as the current table (and as the fallback) and looking tags up.
#include "FuzzSupport.h"

#include "localisation/LanguageTranslator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepareFuzzEnvironment();
    const std::string text = fuzzText(data, size);
    auto* translator = LanguageTranslator::getInstance();
    translator->loadTablesFromText(text, text);
    translator->getTranslatorStringWithTag("LEVEL");
    translator->getTranslatorStringWithTag("");
    translator->loadTablesFromText("{}", text);
    translator->getTranslatorStringWithTag("PLAY");
    return 0;
}
