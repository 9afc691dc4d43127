#include "localisation/MeaningCardPopUp.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "gameplay/GameNodes.h"
#include "localisation/LangLabel.h"
#include "localisation/LanguageTranslator.h"
#include "localisation/MeaningIndex.h"
#include "localisation/Romaniser.h"
#include "localisation/WordSpeaker.h"
#include "platform/InterfaceManager.h"
#include "platform/InterfaceManagerInstance.h"
#include "popups/ButtonFactory.h"
#include "popups/PopUpFrame.h"

#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kCardHeight = 600.0f;
constexpr float kTextWidthMargin = 90.0f;
constexpr float kSpeakerRoom = 110.0f;  // kept free right of the word for the speaker button
constexpr float kMeaningSize = 30.0f;
constexpr float kMoreRoom = 60.0f;
constexpr size_t kSensesPerPage = 2;

std::string& pendingWord() {
    static std::string word;
    return word;
}

// The natural height of `text` wrapped to `width` at the label's own size.
float naturalHeight(engine::Label* label, const std::string& text, float width) {
    label->setScale(1.0f);
    label->setDimensions(width, 0.0f);
    label->setString(text);
    return label->getContentSize().height;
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
    auto* menu = addPopUpMenu(this, 3);
    WordSpeaker::prepare(me_Language);

    m_pWord = createGameLabel(getWord(), 64, {0, 0}, kSystemFont, 60, {0, 0});
    styleLabel(m_pWord, PopUpColours::kWhite, PopUpColours::kBrownOutline, 3);
    const float wordHeight = placeMessage(this, m_pWord, top, width - 2 * kSpeakerRoom, 90.0f);
    addSpeaker(menu, top - wordHeight / 2);
    // The speaker button may stand taller than a one-line word: the texts below start under both.
    const float speakerHeight = m_pSpeaker ? m_pSpeaker->getBoundingBox().size.height : 0.0f;
    top -= std::max(wordHeight, speakerHeight) + 10.0f;

    const std::string romanised = Romaniser::getInstance()->romanise(me_Language, getWord());
    if (!romanised.empty()) {
        m_pRomanised = createGameLabel(romanised, 34, {0, 0}, kSystemFont, 34, {0, 0});
        styleLabel(m_pRomanised, PopUpColours::kWhite, PopUpColours::kBrownOutline, 2);
        if (m_pRomanised) m_pRomanised->setName(kLatinByDesignName);
        top -= placeMessage(this, m_pRomanised, top, width, 50.0f) + 20.0f;
    }
    buildMeaning(menu, top, bg.getMinY() + 40.0f, width);
    addCloseButton(static_cast<engine::Menu*>(menu), bg, [this](engine::Ref* sender) { OnButtonPressed(sender); });
}

MeaningCardPopUp::~MeaningCardPopUp() = default;

void MeaningCardPopUp::buildMeaning(engine::Node* menu, float top, float bottom, float width) {
    const auto meaning = MeaningIndex::getInstance()->findMeaning(me_Language, getWord());
    m_pMeaning = createGameLabel("", kMeaningSize, {0, 0}, kSystemFont, kMeaningSize - 2, {0, 0});
    if (!m_pMeaning) return;
    styleLabel(m_pMeaning, PopUpColours::kBrownOutline, PopUpColours::kBrownOutline, 0);
    centreLabel(m_pMeaning);
    // The senses come from an English dictionary (glosses, for a word of another language): English on purpose.
    if (me_Language != "ENGLISH" && meaning && !meaning->senses.empty()) m_pMeaning->setName(kLatinByDesignName);
    addChild(m_pMeaning, 3);
    m_textTop = top;
    m_textWidth = width;
    if (!meaning || meaning->senses.empty()) {
        m_pages.push_back(LanguageTranslator::getInstance()->getTranslatorStringWithTag("NoMeaning"));
    } else {
        // Whole senses only: a page takes a second one when both fit at full size, and a "more" line is shown
        // when the word has more senses than one page shows.
        const float room = top - bottom - kMoreRoom;
        const auto& senses = meaning->senses;
        for (size_t i = 0; i < senses.size();) {
            std::string text = senses[i++].getText();
            for (size_t k = 1; k < kSensesPerPage && i < senses.size(); ++k) {
                const std::string both = text + "\n\n" + senses[i].getText();  // a blank line between senses
                if (naturalHeight(m_pMeaning, both, m_textWidth) > room) break;
                text = both;
                ++i;
            }
            m_pages.push_back(std::move(text));
        }
    }
    m_textHeight = top - bottom - (m_pages.size() > 1 ? kMoreRoom : 0.0f);
    if (m_pages.size() > 1) addMore(menu, bottom + kMoreRoom / 2);
    showPage(0);
}

void MeaningCardPopUp::showPage(size_t page) {
    if (m_pages.empty() || !m_pMeaning) return;
    m_page = page % m_pages.size();
    naturalHeight(m_pMeaning, m_pages[m_page], m_textWidth);
    // A single sense too long for the card is drawn smaller rather than cut.
    fitLabel(m_pMeaning, m_textWidth + 20.0f, m_textHeight);
    m_pMeaning->setPosition(0.0f, m_textTop - m_pMeaning->getBoundingBox().size.height / 2);
}

void MeaningCardPopUp::addSpeaker(engine::Node* menu, float y) {
    if (!WordSpeaker::isAvailable()) return;
    m_pSpeaker = getButtonMade("speaker_button.png", [this](engine::Ref* sender) { speakerButtonCallBack(sender); });
    if (!m_pSpeaker) return;
    m_pSpeaker->setTag(1);
    const float wordHalf = m_pWord ? m_pWord->getTextSize().width * m_pWord->getScale() / 2 : 0.0f;
    // The word and its button stand centred together.
    const float shift = (20.0f + m_pSpeaker->getContentSize().width) / 2;
    m_pSpeaker->setPosition(wordHalf + 20.0f + m_pSpeaker->getContentSize().width / 2 - shift, y);
    if (m_pWord) m_pWord->setPositionX(m_pWord->getPositionX() - shift);
    menu->addChild(m_pSpeaker);
}

void MeaningCardPopUp::addMore(engine::Node* menu, float y) {
    const std::string text = LanguageTranslator::getInstance()->getTranslatorStringWithTag("MoreMeanings");
    auto* label = createGameLabel(text, 30, {0, 0}, kSystemFont, 28, {0, 0});
    if (!label) return;
    styleLabel(label, PopUpColours::kWhite, PopUpColours::kButtonOutline, 2);
    fitLabel(label, m_textWidth, kMoreRoom - 10.0f);
    m_pMore = engine::MenuItemSprite::create(label, nullptr, [this](engine::Ref* sender) { moreButtonCallBack(sender); });
    if (!m_pMore) return;
    m_pMore->setTag(2);
    m_pMore->setPosition(0.0f, y);
    menu->addChild(m_pMore);
}

void MeaningCardPopUp::OnButtonPressed(engine::Ref* sender) {
    if (!isCloseTag(sender)) return;
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    closeWithResult("close");
}

void MeaningCardPopUp::speakerButtonCallBack(engine::Ref*) {
    if (!WordSpeaker::sayWord(me_Language, getWord())) {
        // The sounds are switched off: the button says how to hear the word.
        InterfaceManagerInstance::getInstance()->getInterfaceManager()->ShowToastMessage(
            LanguageTranslator::getInstance()->getTranslatorStringWithTag("SoundOffForWords"));
        return;
    }
    if (!m_pSpeaker || m_bShowingSpeech) return;
    m_bShowingSpeech = true;
    m_fSpeakerScale = m_pSpeaker->getScale();
    m_fSpeechTime = 0.0f;
    schedule([this](float dt) { showSpeech(dt); }, "speaking");
}

void MeaningCardPopUp::showSpeech(float elapsed) {
    m_fSpeechTime += elapsed;
    if (WordSpeaker::isSpeaking()) {
        // The button beats and glows while the word sounds.
        const float beat = 0.5f + 0.5f * std::sin(m_fSpeechTime * 12.0f);
        m_pSpeaker->setScale(m_fSpeakerScale * (1.0f + 0.12f * beat));
        m_pSpeaker->setColor(engine::Color3B(255, 255, static_cast<uint8_t>(255 - 120 * beat)));
        return;
    }
    m_pSpeaker->setScale(m_fSpeakerScale);
    m_pSpeaker->setColor(engine::Color3B::WHITE);
    m_bShowingSpeech = false;
    unschedule("speaking");
}

void MeaningCardPopUp::moreButtonCallBack(engine::Ref*) {
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    showPage(m_page + 1);
}
