/*
 * Builds a pop-up that names the next country to unlock, or celebrates the finished journey when
 * every country is completed. The constructor asks StatsManager which case applies and lays out
 * title, message, picture, name and button from the rectangle of the background, so the background
 * has to be added first. A press on the button ends in OnButtonPressed, which closes the pop-up
 * with a result name. That name is also what keeps a second press from counting.
 */
#include "world/WorldUnlockPopUp.h"

#include "app/GameController.h"
#include "localisation/LangLabel.h"
#include "localisation/LanguageTranslator.h"
#include "popups/PopUpFrame.h"
#include "world/PlacePopUpLook.h"
#include "world/StatsManager.h"

#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/render/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItemSprite.h"

using engine::Color4B;
using engine::Vec2;

namespace {
const Color4B kYellow(255, 244, 55, 255);
const Color4B kRed(196, 56, 63, 255);
} // namespace

WorldUnlockPopUp::WorldUnlockPopUp(std::function<void()> closeCallback) : PopUp(std::move(closeCallback)) {
    const engine::Rect bg = PlacePopUpLook::addBackground(this, true);
    auto* stats = StatsManager::getInstance();
    // Past the last country there is nothing new to name: the journey itself is what is complete.
    m_bJourneyComplete = stats->checkAllCountriesPlayed();
    // Left empty at the end of the journey, so getCountry() has no name to give and the name label
    // further down is not built.
    if (!m_bJourneyComplete) m_strCountry = stats->getNextUnlockCountry();

    if (auto* title = createLabelBasedOnLang("Complete", 60.0f)) {
        PlacePopUpLook::style(title, kYellow, kRed, 3);
        fitHeaderTitle(title, bg, bg.size.width, 150.0f);
        title->setPosition(0.0f, bg.getMaxY());
        addChild(title, 2);
    }
    if (auto* message = createLabelBasedOnLang(m_bJourneyComplete ? "JourneyComplete" : "CountryUnlock", 50.0f)) {
        styleOnPanel(message);
        message->setDimensions(bg.size.width - 80.0f, 0.0f);
        message->setPosition(0.0f, bg.getMaxY() - 150.0f);
        addChild(message, 2);
    }
    const float nameY = bg.getMaxY() - 270.0f;
    // The journey's end earns the gold medal; an unlock shows the new country.
    std::string picture = m_bJourneyComplete ? std::string("1st.png") : "Countries/" + m_strCountry + ".png";
    // An empty path means the picture was not found, so a country without its own image shows
    // India's instead of leaving the sprite without a file.
    if (engine::FileUtils::getInstance()->fullPathForFilename(picture).empty()) picture = "Countries/India.png";
    if (auto* glow = engine::Sprite::create("glow.png")) {
        // The glow sits behind the medal at the end of the journey and behind the country's name
        // on an unlock. Its layer 1 keeps it under the picture on 2 and the name on 3.
        glow->setPosition(0.0f, m_bJourneyComplete ? -10.0f : nameY);
        addChild(glow, 1);
        // Turns 80 degrees each second, without end.
        glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 80.0f)));
    }
    if (auto* flag = engine::Sprite::create(picture)) {
        if (flag->getContentSize().width > bg.size.width) flag->setScale(0.7f);
        // Comes after the width check on purpose: the medal is always scaled to 2.5, even if the
        // line above had set 0.7.
        if (m_bJourneyComplete) flag->setScale(2.5f);
        flag->setPosition(0.0f, -10.0f);
        addChild(flag, 2);
    }
    if (!m_bJourneyComplete) {
        // The country in the player's language (capitals in English).
        const std::string shown = LanguageTranslator::getInstance()->getTranslatorStringWithTag(m_strCountry);
        if (auto* name = createLangTextLabel(shown, 70.0f, true, true)) {
            styleOnPanel(name);
            // Keeps a long translated name within the panel, 40 units clear on each side.
            fitLabel(name, bg.size.width - 80.0f, 90.0f);
            name->setPosition(0.0f, nameY);
            addChild(name, 3);
        }
    }
    m_pCheckOutBtn = getButtonMade("CheckOut", 35.0f);
    PlacePopUpLook::addBottomButton(this, m_pCheckOutBtn, bg);
}

engine::Label* WorldUnlockPopUp::createLabelBasedOnLang(const std::string& tag, float fontSize) {
    return createLangLabel(tag, fontSize);
}

// The callback captures this pop-up, so the button must not be pressed after the pop-up is gone.
engine::MenuItemSprite* WorldUnlockPopUp::getButtonMade(const std::string& tag, float fontSize) {
    return PlacePopUpLook::makeButton(createLabelBasedOnLang(tag, fontSize),
                                      [this](engine::Ref* sender) { OnButtonPressed(sender); });
}

void WorldUnlockPopUp::OnButtonPressed(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // Ignores a sender that is not a node, since its tag could not be read, and any press after a
    // result has been set, so neither the sound nor the closing happens twice.
    if (!node || !getResultName().empty()) return;
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    closeWithResult(node->getTag() == 1 ? "Check_Out" : "close");
}
