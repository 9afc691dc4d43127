#include "goals/BonusWordPopUp.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "localisation/LangLabel.h"
#include "localisation/MeaningCardPopUp.h"
#include "popups/CoinFlight.h"
#include "popups/PopUpFrame.h"
#include "world/StatsManager.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include <algorithm>

using engine::Vec2;

namespace {
// Room for the message, the found words, the bar and one button.
constexpr float kFrameHeight = 680.0f;
// One row of words; a long hunt shows its latest finds.
constexpr size_t kMostWords = 4;
constexpr float kWordGap = 12.0f;

std::vector<std::string>& foundWords() {
    static std::vector<std::string> words;
    return words;
}

std::string plain(const std::string& word) {
    std::string text;
    for (char c : word)
        if (c != ',') text += c;
    return text;
}
} // namespace

void BonusWordPopUp::setFoundWords(const std::vector<std::string>& words) { foundWords() = words; }

BonusWordPopUp::BonusWordPopUp(std::function<void()> closeCallback) : PopUp(std::move(closeCallback)) {
    const bool tamil = me_Language == "TAMIL";
    const PopUpFrame frame = buildPopUpFrame(this, "bonuswords", tamil ? 50.0f : 55.0f, kFrameHeight);
    m_bgRect = frame.bgRect;
    auto* message = createLangLabel("bonusMsg", tamil ? 30.0f : 35.0f);
    styleLabel(message, PopUpColours::kWhite, PopUpColours::kTitleOutline, 3);
    placeMessage(this, message, frame.headerBottom - 30.0f, m_bgRect.size.width - 120.0f, 110.0f);

    m_iShown = std::min(StatsManager::getInstance()->getLangBonusWordsCount(), kThreshold);
    m_fTarget = std::min(100.0f, m_iShown * 100.0f / kThreshold);
    buildProgress(m_bgRect.getMidY() + 40.0f);

    auto* menu = addPopUpMenu(this, 3);
    buildFoundWords(menu, m_bgRect.getMidY() - 80.0f);
    m_pCollectBtn = makeTextButton("medium_button.png", "Collect", 40.0f,
                                   [this](engine::Ref* sender) { collectButtonCallBack(sender); });
    if (m_pCollectBtn) {
        m_pCollectBtn->setTag(1);
        m_pCollectBtn->setPosition(0.0f, m_bgRect.getMinY() + 60.0f + m_pCollectBtn->getContentSize().height / 2);
        setButtonActive(m_pCollectBtn, false);
        menu->addChild(m_pCollectBtn);
    }
    m_pCloseBtn = addCloseButton(menu, m_bgRect, [this](engine::Ref* sender) { OnButtonPressed(sender); });

    const bool full = m_fTarget >= 100.0f;
    auto* fill = engine::EaseSineInOut::create(engine::ProgressFromTo::create(kFillSeconds, 0.0f, m_fTarget));
    auto* done = engine::CallFunc::create([this, full] {
        if (full) enableCollectButton();
    });
    if (m_pProgress)
        m_pProgress->runAction(engine::Sequence::create(fill, done));
    else
        runAction(engine::Sequence::create(engine::DelayTime::create(kFillSeconds), done));
}

BonusWordPopUp::~BonusWordPopUp() = default;

void BonusWordPopUp::buildProgress(float y) {
    // The bar and the reward coin beside it are centred together.
    constexpr float kBarWidth = 440.0f, kCoinRoom = 120.0f;
    const float barX = -kCoinRoom / 2;
    addSpriteAt(this, "Progress_barBg.png", Vec2(barX, y), 2);
    if (auto* filler = engine::Sprite::create("Progress_bar_filler.png")) {
        m_pProgress = engine::ProgressTimer::create(filler);
        m_pProgress->setType(engine::ProgressTimer::Type::BAR);
        m_pProgress->setMidpoint(Vec2(0.0f, 0.5f));
        m_pProgress->setBarChangeRate(Vec2(1.0f, 0.0f));
        m_pProgress->setPercentage(0.0f);
        m_pProgress->setPosition(barX, y);
        addChild(m_pProgress, 3);
    }
    m_pCountLabel = createDisplayFontLabel(engine::formatString("%d/%d", m_iShown, kThreshold), 40.0f);
    styleLabel(m_pCountLabel, PopUpColours::kWhite, PopUpColours::kButtonOutline, 2);
    centreLabel(m_pCountLabel);
    if (m_pCountLabel) {
        m_pCountLabel->setPosition(barX, y + 2.0f);
        addChild(m_pCountLabel, 4);
    }
    buildReward(y, barX + kBarWidth / 2);
}

void BonusWordPopUp::buildReward(float y, float barRight) {
    auto* coins = engine::Sprite::create("big-coins.png");
    if (!coins) return;
    const engine::Size size = coins->getContentSize();
    coins->setPosition(barRight + 20.0f + size.width / 2, y + 5.0f);
    addChild(coins, 3);
    if (auto* shadow = addSpriteAt(coins, "shadow.png", Vec2(size.width / 2, 8.0f), -1)) {
        shadow->setScale(0.7f);
    }
    auto* circle = addSpriteAt(coins, "circle.png", Vec2(size.width - 10.0f, size.height - 10.0f), 1);
    if (!circle) return;
    circle->setScale(circle->getScale() - 0.25f);
    circle->setColor(engine::Color3B(220, 40, 40));
    if (auto* amount = createDisplayFontLabel(engine::formatString("%d", m_iReward), 30.0f)) {
        centreLabel(amount);
        amount->setPosition(circle->getContentSize().width / 2, circle->getContentSize().height / 2);
        circle->addChild(amount);
    }
}

void BonusWordPopUp::buildFoundWords(engine::Menu* menu, float y) {
    const std::vector<std::string>& words = foundWords();
    const size_t first = words.size() > kMostWords ? words.size() - kMostWords : 0;
    float width = 0.0f;
    for (size_t i = first; i < words.size(); ++i) {
        const std::string word = words[i];
        auto* button = makeTextButton("small_button.png", "", 40.0f, [this, word](engine::Ref*) {
            if (m_bCollected) return;
            GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
            MeaningCardPopUp::setWord(word);
            closeWithResult("MeaningCard");
        });
        if (!button) return;
        setButtonText(button, me_Language == "ENGLISH" ? toUpperAscii(plain(word)) : plain(word));
        width += button->getContentSize().width;
        m_wordButtons.push_back(button);
        menu->addChild(button);
    }
    if (m_wordButtons.empty()) return;
    // Centred as one row, shrunk together to stay inside the frame.
    const float gaps = kWordGap * float(m_wordButtons.size() - 1);
    const float scale = std::min(0.8f, (m_bgRect.size.width - 90.0f - gaps) / std::max(width, 1.0f));
    float x = -(width * scale + gaps) / 2;
    for (engine::MenuItemSprite* button : m_wordButtons) {
        button->setScale(scale);
        const float half = button->getContentSize().width * scale / 2;
        button->setPosition(x + half, y);
        x += 2 * half + kWordGap;
    }
}

void BonusWordPopUp::enableCollectButton() {
    if (!m_bCollected) setButtonActive(m_pCollectBtn, true);
}

void BonusWordPopUp::OnButtonPressed(engine::Ref* sender) {
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    if (isCloseTag(sender)) closeWithResult("close");
}

void BonusWordPopUp::collectButtonCallBack(engine::Ref* /*sender*/) {
    // Paid once, and only for ten words actually found (the button may be pressed before it greys out).
    if (m_bCollected || StatsManager::getInstance()->getLangBonusWordsCount() < kThreshold) return;
    m_bCollected = true;
    payCoins(m_iReward);
    setButtonActive(m_pCollectBtn, false);
    StatsManager::getInstance()->updateLangBonusWordsCount(0);
    runAction(engine::Sequence::create(engine::CallFunc::create([this] { coinAddAnimation(); }),
                                       engine::DelayTime::create(1.8f),
                                       engine::CallFunc::create([this] { coinAnimationDoneClosePopUp(); })));
}

void BonusWordPopUp::coinAddAnimation() {
    if (m_pCloseBtn) m_pCloseBtn->setEnabled(false);
    const Vec2 start = m_pCollectBtn ? m_pCollectBtn->getPosition() : Vec2::ZERO;
    runCoinFlight(this, start, convertToNodeSpace(getCoinCounterPoint()));
}

void BonusWordPopUp::coinAnimationDoneClosePopUp() {
    closeWithResult("close");
    GameController::getInstance()->showInterstial();
}
