#include "localisation/LangLabel.h"

#include "app/Globals.h"
#include "localisation/LanguageTranslator.h"

#include "engine/text/Label.h"

LangLabelStyle getLangLabelStyle(const std::string& language, float fontSize) {
    if (language == "ENGLISH") return {kDisplayFont, false, false, fontSize};
    return {kSystemFont, true, true, fontSize};
}

float getLangFontSize(const std::string& language, float base,
                      std::initializer_list<std::pair<const char*, float>> perLanguage) {
    for (const auto& [name, size] : perLanguage)
        if (language == name) return size;
    return base;
}

std::string toUpperAscii(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

namespace {

engine::Label* makeLabel(const std::string& text, const LangLabelStyle& style) {
    auto* label = style.systemFont ? engine::Label::createWithSystemFont(text, style.fontFile, style.fontSize)
                                   : engine::Label::createWithTTF(text, style.fontFile, style.fontSize);
    if (label && style.bold) label->enableBold();
    return label;
}

} // namespace

engine::Label* createLangLabel(const std::string& tag, float fontSize, const LangLabelOptions& options) {
    std::string text = LanguageTranslator::getInstance()->getTranslatorStringWithTag(tag);
    if (me_Language == "ENGLISH" && !options.capitalsWhenTextIs.empty() && text == options.capitalsWhenTextIs)
        text = toUpperAscii(text);
    return makeLabel(text, getLangLabelStyle(me_Language, fontSize));
}

engine::Label* createLangTextLabel(const std::string& text, float fontSize, bool capitalsInEnglish, bool bold) {
    const bool english = me_Language == "ENGLISH";
    LangLabelStyle style = getLangLabelStyle(me_Language, fontSize);
    style.bold = bold && !english;
    return makeLabel(english && capitalsInEnglish ? toUpperAscii(text) : text, style);
}

engine::Label* createDisplayFontLabel(const std::string& text, float fontSize) {
    return makeLabel(text, getLangLabelStyle("ENGLISH", fontSize));
}
