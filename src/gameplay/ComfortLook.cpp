#include "gameplay/ComfortLook.h"

#include "gameplay/AnswerGrid.h"
#include "gameplay/AnswerLetterTile.h"
#include "gameplay/AnswerWord.h"
#include "gameplay/GameLayer.h"
#include "gameplay/GameNodes.h"
#include "gameplay/OptionGrid.h"
#include "gameplay/OptionLetterTile.h"
#include "popups/ComfortSettings.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

namespace {

bool highContrast() { return ComfortSettings::isOn(ComfortSwitch::HighContrast); }

const ComfortPalette& palette() { return ComfortSettings::getHighContrastPalette(); }

// The letter sizes the tiles are made with; the fit to the tile follows.
constexpr float kWheelLetterSize = 60.0f, kGridLetterSize = 55.0f;

void restyleWheel(OptionGrid* grid) {
    if (!grid) return;
    if (auto* frame = grid->getWheelFrame()) frame->setColor(ComfortLook::getWheelFrame());
    if (auto* bubble = grid->getWordBubble()) bubble->setColor(ComfortLook::getBubble());
    if (auto* word = grid->getAnswerText()) word->setColor(ComfortLook::getWordText());
    for (OptionLetterTile* tile : grid->getOptionTileArray()) {
        engine::Sprite* sprite = tile->getLetterSprite();
        engine::Label* letter = tile->getLetterLabel();
        if (!sprite || !letter) continue;
        sprite->setColor(ComfortLook::getWheelTile());
        letter->setColor(ComfortLook::getWheelLetter());
        letter->setFontSize(kWheelLetterSize * ComfortSettings::getTextScale());
        fitLabelInside(letter, sprite->getBoundingBox().size.width * OptionLetterTile::kLetterRoom, 0);
    }
}

void restyleAnswers(AnswerGrid* grid) {
    if (!grid) return;
    for (AnswerWord* word : grid->getAnswerWordArray()) {
        for (AnswerLetterTile* tile : word->getLetterTiles()) {
            engine::Sprite* sprite = tile->getTileSprite();
            engine::Label* letter = tile->getLetterLabel();
            if (!sprite || !letter) continue;
            letter->setColor(ComfortLook::getGridLetter());
            if (!letter->isVisible()) continue;
            sprite->setColor(ComfortLook::getSolvedTile());
            letter->setFontSize(kGridLetterSize * ComfortSettings::getTextScale());
            fitLabelInside(letter, sprite->getContentSize().width - 24, sprite->getContentSize().height - 10);
        }
    }
}

} // namespace

engine::Color3B ComfortLook::getWheelFrame() { return highContrast() ? palette().wheelFrame : engine::Color3B{250, 250, 240}; }
engine::Color3B ComfortLook::getWheelTile() { return highContrast() ? palette().wheelTile : engine::Color3B::WHITE; }
engine::Color3B ComfortLook::getWheelLetter() { return highContrast() ? palette().wheelLetter : engine::Color3B::WHITE; }
engine::Color3B ComfortLook::getBubble() { return highContrast() ? palette().bubble : engine::Color3B::WHITE; }
engine::Color3B ComfortLook::getWordText() { return highContrast() ? palette().bubbleText : engine::Color3B::WHITE; }
engine::Color3B ComfortLook::getWordRight() { return highContrast() ? palette().bubbleRight : engine::Color3B{255, 207, 87}; }
engine::Color3B ComfortLook::getWordWrong() { return highContrast() ? palette().bubbleWrong : engine::Color3B{242, 95, 92}; }
engine::Color3B ComfortLook::getSolvedTile() { return highContrast() ? palette().gridTile : engine::Color3B{232, 33, 41}; }
engine::Color3B ComfortLook::getGridLetter() { return highContrast() ? palette().gridLetter : engine::Color3B::WHITE; }

void ComfortLook::restyle(GameLayer* layer) {
    if (!layer) return;
    restyleWheel(layer->getOptionGrid());
    restyleAnswers(layer->getAnswerGrid());
    if (engine::Sprite* plate = layer->getPlacePlate()) plate->setOpacity(ComfortSettings::getPlacePlateOpacity());
    if (engine::Sprite* backdrop = layer->getgameBg()) backdrop->setColor(ComfortSettings::getBackdropTint());
}

engine::EventListenerCustom* ComfortLook::listen(GameLayer* layer) {
    return engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        kComfortChangedEvent, [layer](engine::EventCustom*) { restyle(layer); });
}
