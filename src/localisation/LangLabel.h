#pragma once

#include <initializer_list>
#include <string>
#include <utility>

namespace engine {
class Label;
}

// Every label made here is drawn at the comfort text scale (larger with larger text on).

/// The display font: every English text, and numbers in every language.
inline constexpr const char* kDisplayFont = "fonts/FUTURAXK_0.TTF";
/// The face of the platform-rendered labels used for the Indian languages.
inline constexpr const char* kSystemFont = "fonts/arial.ttf";

/// The smallest font size any text is drawn at, in design units: 12 px in a 540-pixel-wide window (the design is
/// 768 wide), a desktop's small caption size and on a phone at least the size of its status bar; it scales with
/// the window. The fit helpers wrap a text between words rather than shrink it below this.
inline constexpr float kLegibleFontSize = 12.0f * 768.0f / 540.0f;

/// Node name of a label that shows Latin letters in every language on purpose (a romanised reading, a player's
/// own name, another app's name), so the layout review does not take it for an untranslated text.
inline constexpr const char* kLatinByDesignName = "latinByDesign";

/// How a language-aware label is drawn.
struct LangLabelStyle {
    std::string fontFile;
    /// True: the engine's system-font label (platform text renderer); false: its TrueType label.
    bool systemFont = false;
    bool bold = false;
    float fontSize = 0.0f;
};

/// Returns the font rule for `language`: the display font for "ENGLISH", bold arial system font otherwise.
LangLabelStyle getLangLabelStyle(const std::string& language, float fontSize);

/// Returns `base`, or the size listed for `language` in `perLanguage` (first match wins).
float getLangFontSize(const std::string& language, float base,
                      std::initializer_list<std::pair<const char*, float>> perLanguage);

/// Upper-cases the ASCII letters of `text` (English names are shown in capitals; other scripts pass unchanged).
std::string toUpperAscii(const std::string& text);

/// Returns "X " before an amount ("X 25") in English and the times sign "\u00d7 " in the other languages, whose
/// players read no Latin letters.
std::string getTimesPrefix();

/// Options of the shared label maker.
struct LangLabelOptions {
    /// In English, show the text in capitals when it is exactly this (empty: never).
    std::string capitalsWhenTextIs;
};

/// The shared body of every class's `createLabelBasedOnLang(tag, size)`: looks `tag` up in the current
/// language and makes an autoreleased label (left/top aligned) in the language's font; null when the engine
/// cannot make the label.
engine::Label* createLangLabel(const std::string& tag, float fontSize, const LangLabelOptions& options = {});

/// Makes a label for an already translated `text` (place names) with the language's font rule; English text is
/// put in capitals when `capitalsInEnglish`; `bold` makes a label of another language bold.
engine::Label* createLangTextLabel(const std::string& text, float fontSize, bool capitalsInEnglish, bool bold);

/// Makes a label in the display font whatever the language (numbers, coin amounts, level numbers).
engine::Label* createDisplayFontLabel(const std::string& text, float fontSize);

/// Returns the scale (at most 1) that makes `label` at most `maxWidth` wide and `maxHeight` high (0: no limit),
/// but never so small that its letters fall under kLegibleFontSize.
float getLabelFitFactor(engine::Label* label, float maxWidth, float maxHeight);

/// Returns kLegibleFontSize in the units of the pop-ups and menu pieces, which are drawn at the artwork's scale
/// (`m_fScale`): the size no fitted label goes under; with larger text a `label` of several words (which can
/// wrap) has it raised by the text scale.
float getLegibleFontSize(const engine::Label* label = nullptr);

/// Returns the least scale `label` may be drawn at: the one that puts its letters at getLegibleFontSize() (at most 1).
float getLegibleScale(const engine::Label* label);

/// Makes a label wrapped to a fixed width smaller until no word of it is cut across two lines (a word wider
/// than the width would be); the fit helpers call it before fitting the block.
void keepWordsWhole(engine::Label* label);

/// When a fitted label may break onto more lines.
enum class FitWrap {
    WithLargerText, ///< only with larger text on (messages keep the look they were drawn for)
    Always,         ///< whenever that keeps it larger (short captions and button texts of several words)
};

/// Wraps a one-line `label` wider than `maxWidth` onto lines of that width when that keeps it larger than
/// shrinking it would and `wrap` allows it now, or whenever shrinking would put it under kLegibleFontSize;
/// otherwise leaves it as it is. The fit helpers call it before shrinking.
void wrapLabelToFit(engine::Label* label, float maxWidth, float maxHeight, FitWrap wrap = FitWrap::WithLargerText);

/// Makes a label wrapped to a fixed width smaller until its lines fit `maxHeight` (never under the legible size),
/// so the lines keep filling the width; the fit helpers call it before shrinking the block as a whole.
void reflowToHeight(engine::Label* label, float maxHeight);
