#include "localisation/LangLabel.h"

#include "app/Globals.h"
#include "localisation/LanguageTranslator.h"
#include "popups/ComfortSettings.h"

#include "engine/text/Label.h"

#include <algorithm>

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

std::string getTimesPrefix() {
    return me_Language == "ENGLISH" ? "X " : "\u00d7 ";
}

namespace {

engine::Label* makeLabel(const std::string& text, const LangLabelStyle& style) {
    const float size = style.fontSize * ComfortSettings::getTextScale();
    auto* label = style.systemFont ? engine::Label::createWithSystemFont(text, style.fontFile, size)
                                   : engine::Label::createWithTTF(text, style.fontFile, size);
    if (label && style.bold) label->enableBold();
    return label;
}

// True when every line after the first starts right after a space, a line break of the text or a hyphen (no word
// was cut in two).
bool breaksBetweenWords(const engine::Label* label) {
    const std::string& text = label->getString();
    const auto& glyphs = label->getLayout().glyphs;
    for (size_t i = 1; i < glyphs.size(); ++i) {
        if (glyphs[i].line == glyphs[i - 1].line) continue; // a mark's own baseline moves with it: not a new line
        const uint32_t start = glyphs[i].cluster;
        if (start == 0 || start > text.size()) return false;
        const char before = text[start - 1];
        if (before != ' ' && before != '\n' && before != '-') return false;
    }
    return true;
}

} // namespace

engine::Label* createLangLabel(const std::string& tag, float fontSize, const LangLabelOptions& options) {
    std::string text = LanguageTranslator::getInstance()->getTranslatorStringWithTag(tag);
    // The comparison is with the translated text, not the tag, so rewording the English text also
    // ends its capitals.
    if (me_Language == "ENGLISH" && !options.capitalsWhenTextIs.empty() && text == options.capitalsWhenTextIs)
        text = toUpperAscii(text);
    return makeLabel(text, getLangLabelStyle(me_Language, fontSize));
}

engine::Label* createLangTextLabel(const std::string& text, float fontSize, bool capitalsInEnglish, bool bold) {
    const bool english = me_Language == "ENGLISH";
    LangLabelStyle style = getLangLabelStyle(me_Language, fontSize);
    // Replaces the bold of the language's style, so the caller decides; English is not made bold
    // here even when asked.
    style.bold = bold && !english;
    return makeLabel(english && capitalsInEnglish ? toUpperAscii(text) : text, style);
}

engine::Label* createDisplayFontLabel(const std::string& text, float fontSize) {
    return makeLabel(text, getLangLabelStyle("ENGLISH", fontSize));
}

namespace {
float getShrinkFactor(const engine::Label* label, float maxWidth, float maxHeight) {
    const engine::Size size = label->getContentSize();
    float factor = 1.0f;
    if (maxWidth > 0 && size.width > maxWidth) factor = maxWidth / size.width;
    if (maxHeight > 0 && size.height * factor > maxHeight) factor = maxHeight / size.height;
    return factor;
}
} // namespace

float getLegibleFontSize(const engine::Label* label) {
    const float plain = kLegibleFontSize / (m_fScale > 0.0f ? std::min(m_fScale, 1.0f) : 1.0f);
    // Larger text raises the floor of a text that can wrap: a caption left at the floor did not grow. A single
    // word that cannot go onto two lines keeps the plain floor, so it still fits its button.
    const bool wraps = label && label->getString().find(' ') != std::string::npos;
    return wraps ? plain * ComfortSettings::getTextScale() : plain;
}

float getLegibleScale(const engine::Label* label) {
    if (!label || label->getFontSize() <= 0) return 1.0f;
    return std::min(1.0f, getLegibleFontSize(label) / label->getFontSize());
}

float getLabelFitFactor(engine::Label* label, float maxWidth, float maxHeight) {
    if (!label) return 1.0f;
    return std::max(getShrinkFactor(label, maxWidth, maxHeight), getLegibleScale(label));
}

void keepWordsWhole(engine::Label* label) {
    if (!label || label->getDimensions().width <= 0) return;
    // A tenth smaller each pass; a third of the size is the least (never under the legible size), where a single
    // long word may still break.
    const float least = std::max(label->getFontSize() / 3, std::min(getLegibleFontSize(label), label->getFontSize()));
    for (int pass = 0; pass < 12 && !breaksBetweenWords(label) && label->getFontSize() * 0.9f >= least; ++pass)
        label->setFontSize(label->getFontSize() * 0.9f);
}

void wrapLabelToFit(engine::Label* label, float maxWidth, float maxHeight, FitWrap wrap) {
    if (!label || maxWidth <= 0) return;
    if (label->getDimensions().width > 0 || label->getContentSize().width <= maxWidth) return;
    const float unwrapped = getShrinkFactor(label, maxWidth, maxHeight);
    const bool illegible = unwrapped < getLegibleScale(label);
    if (!illegible && wrap == FitWrap::WithLargerText && !ComfortSettings::isOn(ComfortSwitch::LargeText)) return;
    const float size = label->getFontSize();
    label->setDimensions(maxWidth, 0.0f);
    // Text that would shrink past reading may be set smaller (not under the legible size) until its words fit
    // the lines whole.
    if (illegible) keepWordsWhole(label);
    // Wrapping only pays when it breaks between words and lets the text stay larger than shrinking would; text
    // that would shrink past reading wraps whenever it breaks between words.
    if (label->getStringNumLines() < 2 || !breaksBetweenWords(label) ||
        (!illegible && getShrinkFactor(label, maxWidth, maxHeight) <= unwrapped)) {
        label->setDimensions(0.0f, 0.0f);
        label->setFontSize(size);
    }
}

void reflowToHeight(engine::Label* label, float maxHeight) {
    if (!label || maxHeight <= 0 || label->getDimensions().width <= 0) return;
    // Smaller letters in the same width take fewer lines: a tall block shrunk whole became a narrow column.
    const float least = std::min(getLegibleFontSize(label), label->getFontSize());
    for (int pass = 0; pass < 24 && label->getContentSize().height > maxHeight && label->getFontSize() > least; ++pass)
        label->setFontSize(std::max(least, label->getFontSize() * 0.95f));
}
