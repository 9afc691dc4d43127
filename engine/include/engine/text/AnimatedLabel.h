#pragma once

#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <string>
#include <vector>

namespace engine {

/// A text whose letters (grapheme clusters) are separate labels, so they can be animated one by one.
///
/// The fly-past: each letter in turn flies in from beyond the right edge of the box to its place, the word
/// holds, then the letters fly out to the left one after another; when the last is gone the node removes itself.
class AnimatedLabel : public Node {
public:
    /// Returns a label of the text in the font file, laid out in `dimensions` (0 = measured), or null when the font
    /// cannot be opened.
    static AnimatedLabel* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                        const Size& dimensions = Size::ZERO,
                                        TextHAlignment hAlign = TextHAlignment::LEFT,
                                        TextVAlignment vAlign = TextVAlignment::TOP);

    /// Sets the colour of every letter.
    void setColor(const Color3B& color) override;
    /// Starts the fly-past: letters enter `letterDelay` apart, each in `flySeconds`, hold for `holdSeconds`.
    void flyPastAndRemove(float letterDelay = 0.06f, float flySeconds = 0.35f, float holdSeconds = 0.8f);
    /// Returns the total length of the fly-past with these timings.
    float flyPastDuration(float letterDelay = 0.06f, float flySeconds = 0.35f, float holdSeconds = 0.8f) const;
    /// Returns the letter labels in reading order.
    const std::vector<Label*>& getLetters() const { return m_letters; }
    /// Returns the text.
    const std::string& getString() const { return m_text; }

protected:
    AnimatedLabel() = default;
    bool initWith(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                  TextHAlignment hAlign, TextVAlignment vAlign);

private:
    std::string m_text;
    std::vector<Label*> m_letters;
    std::vector<Vec2> m_homes;
};

} // namespace engine
