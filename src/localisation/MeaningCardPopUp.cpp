#include "localisation/MeaningCardPopUp.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "gameplay/GameNodes.h"
#include "localisation/LangLabel.h"
#include "localisation/LanguageTranslator.h"
#include "localisation/MeaningIndex.h"
#include "localisation/Romaniser.h"
#include "popups/PopUpFrame.h"

#include "engine/text/Label.h"
#include "engine/ui/Menu.h"

namespace {

constexpr float kCardHeight = 560.0f;
constexpr float kTextWidthMargin = 90.0f;

std::string& pendingWord() {
    static std::string word;
    return word;
}

// "noun: the definition" lines, the most used part of speech first.
std::string meaningText(const WordMeaning& meaning) {
    std::string text;
    for (const WordSense& sense : meaning.senses) {
        if (!text.empty()) text += "\n";
        text += sense.partOfSpeech + ": " + sense.definition;
    }
    return text;
}

} // namespace

void MeaningCardPopUp::setWord(const std::string& word) {
    std::string plain;
    for (char c : word)
        if (c != ',') plain += c;
    pendingWord() = plain;
}

const std::string& MeaningCardPopUp::getWord() { return pendingWord(); }

MeaningCardPopUp::MeaningCardPopUp(std::function<void()> closeCallback) : PopUp(std::move(closeCallback)) {
    const PopUpFrame frame = buildPopUpFrame(this, "Meaning", 50.0f, kCardHeight);
    const engine::Rect& bg = frame.bgRect;
    const float width = bg.size.width - kTextWidthMargin;
    float top = frame.headerBottom - 30.0f;

    m_pWord = createGameLabel(getWord(), 64, {0, 0}, kSystemFont, 60, {0, 0});
    styleLabel(m_pWord, PopUpColours::kWhite, PopUpColours::kBrownOutline, 3);
    top -= placeMessage(this, m_pWord, top, width, 90.0f) + 10.0f;

    const std::string romanised = Romaniser::getInstance()->romanise(me_Language, getWord());
    if (!romanised.empty()) {
        m_pRomanised = createGameLabel(romanised, 34, {0, 0}, kSystemFont, 34, {0, 0});
        styleLabel(m_pRomanised, PopUpColours::kWhite, PopUpColours::kBrownOutline, 2);
        if (m_pRomanised) m_pRomanised->setName(kLatinByDesignName);
        top -= placeMessage(this, m_pRomanised, top, width, 50.0f) + 20.0f;
    }

    const auto meaning = MeaningIndex::getInstance()->findMeaning(me_Language, getWord());
    const std::string text = meaning ? meaningText(*meaning)
                                     : LanguageTranslator::getInstance()->getTranslatorStringWithTag("NoMeaning");
    m_pMeaning = createGameLabel(text, 30, {0, 0}, kSystemFont, 28, {0, 0});
    styleLabel(m_pMeaning, PopUpColours::kBrownOutline, PopUpColours::kBrownOutline, 0);
    placeMessage(this, m_pMeaning, top, width, top - bg.getMinY() - 40.0f);

    auto* menu = addPopUpMenu(this, 3);
    addCloseButton(menu, bg, [this](engine::Ref* sender) { OnButtonPressed(sender); });
}

MeaningCardPopUp::~MeaningCardPopUp() = default;

void MeaningCardPopUp::OnButtonPressed(engine::Ref* sender) {
    if (!isCloseTag(sender)) return;
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    closeWithResult("close");
}
