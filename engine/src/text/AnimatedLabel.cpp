/*
 * Splits a text into one small Label per letter so the letters can be animated separately.
 * initWith lays the whole text out once, cuts it at glyph clusters and puts a child at the spot
 * its letter has in that layout. It fills m_letters and m_homes together, so one index serves
 * both. flyPastAndRemove later moves the letters around those homes, then takes the label out of
 * its parent after the time flyPastDuration gives.
 */
#include "engine/text/AnimatedLabel.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSineIn.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"

#include <algorithm>

namespace engine {

AnimatedLabel* AnimatedLabel::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* label = new AnimatedLabel();
    if (!label->init() || !label->initWith(text, fontFile, fontSize, dimensions, hAlign, vAlign)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool AnimatedLabel::initWith(const std::string& text, const std::string& fontFile, float fontSize,
                             const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    // The whole text laid out once tells where each letter sits and how big the box is.
    Label* whole = Label::createWithTTF(text, fontFile, fontSize, dimensions, hAlign, vAlign);
    if (!whole) return false;
    m_text = text;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(whole->getContentSize());
    const TextLayout& layout = whole->getLayout();
    const float height = layout.height;
    for (size_t i = 0; i < layout.glyphs.size();) {
        const PlacedGlyph& first = layout.glyphs[i];
        size_t next = i + 1; // a letter is every glyph of one cluster (conjuncts stay whole)
        while (next < layout.glyphs.size() && layout.glyphs[next].cluster == first.cluster)
            ++next;
        // The letter's bytes run up to where the next cluster starts, so a space or newline
        // dropped by the layout stays attached: in "ab\ncd" the second piece is "b\n".
        uint32_t end = next < layout.glyphs.size() ? layout.glyphs[next].cluster : static_cast<uint32_t>(text.size());
        if (end <= first.cluster) end = static_cast<uint32_t>(text.size());
        const std::string letter = text.substr(first.cluster, end - first.cluster);
        i = next;
        if (letter.find_first_not_of(" \n") == std::string::npos) continue;
        Label* piece = Label::createWithTTF(letter, fontFile, fontSize);
        if (!piece) continue;
        piece->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        // Line up the piece's own baseline with the letter's baseline in the whole layout.
        const float pieceBaseline = piece->getLayout().glyphs.empty() ? 0 : piece->getLayout().glyphs.front().baseline;
        // Layout y runs down and node y runs up. With a box height of 40, a baseline at 30, a
        // piece 20 high and its own baseline at 15, the piece's bottom goes to 40 - 30 - (20 - 15)
        // = 5. Using the piece's full height keeps this right when it holds a second, empty line.
        const Vec2 home(first.x, height - first.baseline - (piece->getContentSize().height - pieceBaseline));
        piece->setPosition(home);
        addChild(piece);
        m_letters.push_back(piece);
        m_homes.push_back(home);
    }
    return true;
}

void AnimatedLabel::setColor(const Color3B& color) {
    Node::setColor(color);
    for (Label* letter : m_letters)
        letter->setColor(color);
}

float AnimatedLabel::flyPastDuration(float letterDelay, float flySeconds, float holdSeconds) const {
    // The empty check matters because size() - 1 on an unsigned zero would wrap to a huge number.
    const float spread = letterDelay * static_cast<float>(m_letters.empty() ? 0 : m_letters.size() - 1);
    return 2 * (spread + flySeconds) + holdSeconds;
}

void AnimatedLabel::flyPastAndRemove(float letterDelay, float flySeconds, float holdSeconds) {
    const float width = std::max(getContentSize().width, 1.0f);
    const float spread = letterDelay * static_cast<float>(m_letters.empty() ? 0 : m_letters.size() - 1);
    for (size_t i = 0; i < m_letters.size(); ++i) {
        Label* letter = m_letters[i];
        const Vec2 home = m_homes[i];
        const float delay = letterDelay * static_cast<float>(i);
        letter->setPosition(home.x + width * 1.5f, home.y);
        letter->setVisible(false);
        // Adding spread to the hold makes the first letter wait for the last. For 5 letters, delay
        // 0.1, fly 0.5 and hold 1, the last arrives at 0.9 and the first leaves at 1.9. The last
        // is gone at 2.8, which equals flyPastDuration.
        letter->runAction(Sequence::create(
            DelayTime::create(delay), Show::create(), EaseSineOut::create(MoveTo::create(flySeconds, home)),
            DelayTime::create(spread + holdSeconds),
            EaseSineIn::create(MoveTo::create(flySeconds, Vec2(home.x - width * 1.5f, home.y)))));
    }
    runAction(Sequence::create(DelayTime::create(flyPastDuration(letterDelay, flySeconds, holdSeconds)),
                               RemoveSelf::create()));
}

} // namespace engine
