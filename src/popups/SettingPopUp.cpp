#include "popups/SettingPopUp.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "localisation/LangLabel.h"
#include "popups/ComfortSettings.h"
#include "popups/HowToPlayCard.h"
#include "online/FacebookManager.h"
#include "localisation/Romaniser.h"
#include "localisation/WordSpeaker.h"
#include "popups/PopUpFrame.h"
#include "popups/PopUpManager.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using engine::Vec2;

namespace {

bool soundOn() { return GameController::getInstance()->isSFXEnabled(); }
bool musicOn() { return GameController::getInstance()->isBGMEnabled(); }
bool notificationsOn() { return me_bNotification; }
bool largeTextOn() { return ComfortSettings::isOn(ComfortSwitch::LargeText); }
bool highContrastOn() { return ComfortSettings::isOn(ComfortSwitch::HighContrast); }
bool reducedMotionOn() { return ComfortSettings::isOn(ComfortSwitch::ReducedMotion); }

// The label of the sign-out line, which shows only while signed in.
constexpr const char* kSignOutTag = "SignOut";
bool romanisedOn() { return Romaniser::isShown(); }
bool sayWordsOn() { return WordSpeaker::isSayFoundOn(); }
constexpr const char* kSayWordsTag = "SayWords";

void click() { GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3"); }

// The room above the first line (header) and below the last (frame rim), and the gap between lines.
constexpr float kTopRoom = 100.0f, kBottomRoom = 50.0f, kLineGapRatio = 0.25f, kMinFrameHeight = 940.0f;
constexpr float kLineHeight = 104.0f;
// A line of three compact switches: the button is drawn smaller and its caption sits under it.
constexpr float kTrioScale = 0.7f, kTrioGap = 200.0f, kTrioCaptionSize = 26.0f;
// The trio's band is this many ordinary bands high, or more where a caption takes two lines.
constexpr float kTrioBand = 1.15f, kTrioBandTwoLines = 1.5f;

float bandsOf(const SettingPopUp::Line& line) {
    if (line.rows.size() != 3) return 1.0f;
    for (const SettingPopUp::Row& row : line.rows) {
        engine::Label* caption = createLangLabel(row.labelTag, kTrioCaptionSize);
        if (caption && caption->getContentSize().width > kTrioGap - 16.0f) return kTrioBandTwoLines;
    }
    return kTrioBand;
}

} // namespace

const std::vector<SettingPopUp::Line>& SettingPopUp::getLines() {
    using P = SettingPopUp;
    static const std::vector<Line> lines = {
        {{{"Sound", 35.0f, "sound-on.png", 0, &P::onSoundButttonCallBack, soundOn},
          {"Music", 35.0f, "music-on.png", 1, &P::musicButttonCallBack, musicOn}}},
        {{{"Notification", 35.0f, "notification-on.png", 1, &P::notificationCallBack, notificationsOn},
          {"Romanised", 35.0f, "language.png", -1, &P::romanisedCallBack, romanisedOn}}},
        {{{"Language", 35.0f, "language.png", -1, &P::languageButttonCallBack, nullptr},
          {kSayWordsTag, 35.0f, "say-words.png", -1, &P::sayWordsCallBack, sayWordsOn}}},
        {{{"How to play", 35.0f, "haw-to-play.png", 2, &P::OnButtonPressed, nullptr}}},
        {{{"Feedback", 35.0f, "feedback.png", 3, &P::OnButtonPressed, nullptr}}},
        {{{"LargeText", 35.0f, "comfort-text.png", -1, &P::largeTextCallBack, largeTextOn},
          {"HighContrast", 35.0f, "comfort-contrast.png", -1, &P::highContrastCallBack, highContrastOn},
          {"ReducedMotion", 35.0f, "comfort-motion.png", -1, &P::reducedMotionCallBack, reducedMotionOn}}},
        {{{"Rate", 45.0f, nullptr, 4, &P::OnButtonPressed, nullptr},
          {"Share", 45.0f, nullptr, 5, &P::OnButtonPressed, nullptr}}},
        {{{kSignOutTag, 35.0f, nullptr, -1, &P::signOutCallBack, nullptr}}},
    };
    return lines;
}

std::vector<SettingPopUp::Line> SettingPopUp::getShownLines() {
    // The sign-out shows only while someone is signed in, beside "Feedback", so the pop-up keeps its height.
    const bool signedIn = FacebookManager::getInstance()->isLoggedIn();
    std::vector<Line> shown;
    const Row* signOut = nullptr;
    for (const Line& line : getLines()) {
        if (line.rows.front().labelTag == std::string(kSignOutTag)) signOut = &line.rows.front();
        else shown.push_back(line);
    }
    // A build that cannot speak has no switch for it.
    if (!WordSpeaker::isAvailable())
        for (Line& line : shown)
            std::erase_if(line.rows, [](const Row& row) { return row.labelTag == std::string(kSayWordsTag); });
    for (Line& line : shown) {
        if (signedIn && signOut && line.rows.size() == 1 && line.rows.front().labelTag == std::string("Feedback"))
            line.rows.push_back(*signOut);
    }
    return shown;
}

void SettingPopUp::signOutCallBack(engine::Ref*) {
    click();
    FacebookManager::getInstance()->signOut();
    closeWithResult("close");
}

SettingPopUp::SettingPopUp(std::function<void()> closeCallback) : PopUp(std::move(closeCallback)) {
    build();
    // Larger text changes every label's size: the pop-up on show lays itself out again at once (on the next
    // frame, so the switch that was pressed is not removed inside its own press).
    m_comfortListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        kComfortChangedEvent, [this](engine::EventCustom*) { scheduleOnce([this](float) { build(); }, 0.0f, "relayout"); });
}

void SettingPopUp::build() {
    removeAllChildren();
    m_buttons.clear();
    const std::vector<Line> lines = getShownLines();
    float bands = 0.0f;
    for (const Line& line : lines)
        bands += bandsOf(line);
    const float lineStep = kLineHeight * (1.0f + kLineGapRatio);
    const float needed = kTopRoom + kBottomRoom + 150.0f / 2 + bands * lineStep;
    // Never taller than the safe area shows it (the header stands out above the frame by about this much).
    const float most = m_safeSize.height / std::max(PopUpManager::popUpScale(m_safeSize), 0.01f) - 100.0f;
    const PopUpFrame frame = buildPopUpFrame(this, "Settings", 50.0f, std::min(std::max(kMinFrameHeight, needed), most));
    m_bgRect = frame.bgRect;
    auto* menu = addPopUpMenu(this, 3);
    // The lines share the room below the header, each by its number of bands.
    const float top = frame.headerBottom - 20.0f, bottom = m_bgRect.getMinY() + kBottomRoom;
    const float step = (top - bottom) / bands;
    float y = top;
    for (const Line& line : lines) {
        const float band = step * bandsOf(line);
        addLine(line, menu, y - band / 2, band);
        y -= band;
    }
    addCloseButton(static_cast<engine::Menu*>(menu), m_bgRect, [this](engine::Ref* sender) { OnButtonPressed(sender); });
}

SettingPopUp::~SettingPopUp() {
    if (auto* listener = m_comfortListener.get())
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

void SettingPopUp::addLine(const Line& line, engine::Node* menu, float y, float band) {
    const bool pair = line.rows.size() == 2;
    if (line.rows.size() == 3) {
        addTrioLine(line, menu, y, band);
        return;
    }
    for (size_t i = 0; i < line.rows.size(); ++i) {
        const Row& row = line.rows[i];
        const char* picture = !pair ? "large_button.png" : row.icon ? "small_button.png" : "empty_smallButton.png";
        auto* button = addRowButton(row, picture);
        if (!button) continue;
        const float half = button->getContentSize().width / 2;
        const float gap = row.icon ? 5.0f : 10.0f;
        button->setPosition(pair ? (i == 0 ? -half - gap : half + gap) : 0.0f, y);
        menu->addChild(button);
    }
}

void SettingPopUp::addTrioLine(const Line& line, engine::Node* menu, float y, float band) {
    for (size_t i = 0; i < line.rows.size(); ++i) {
        auto* button = addRowButton(line.rows[i], "small_button.png");
        if (!button) continue;
        const engine::Size size = button->getContentSize();
        button->setScale(kTrioScale);
        // The button takes the band's top; its caption, at its own size, the room under it.
        const float buttonHeight = size.height * kTrioScale;
        const float buttonTop = y + band / 2 - 6.0f;
        button->setPosition(kTrioGap * (static_cast<float>(i) - 1.0f), buttonTop - buttonHeight / 2);
        const float captionRoom = band - buttonHeight - 6.0f - 4.0f - 6.0f;
        menu->addChild(button);
        if (auto* icon = button->getChildByName("Icon")) {
            icon->setPosition(size.width / 2, size.height / 2 + 4.0f);
            icon->setScale(1.25f);
        }
        auto* label = button->getChildByName<engine::Label>("label");
        if (!label) continue;
        label->setFontSize(kTrioCaptionSize * ComfortSettings::getTextScale());
        label->disableEffect();
        styleLabel(label, PopUpColours::kBrownOutline, PopUpColours::kBrownOutline, 0);
        label->setScale(1.0f / kTrioScale);
        label->setDimensions(0.0f, 0.0f);
        // The high-contrast ring around the letters keeps clear of the button too.
        const float ring = label->getOutlineSize();
        fitLabel(label, (kTrioGap - 16.0f - 2 * ring) / kTrioScale, (captionRoom - 2 * ring) / kTrioScale,
                 FitWrap::Always);
        label->setPosition(size.width / 2, -label->getBoundingBox().size.height / 2 - 4.0f - ring / kTrioScale);
    }
}

engine::MenuItemSprite* SettingPopUp::addRowButton(const Row& row, const char* picture) {
    auto handler = row.handler;
    auto* button = makeTextButton(picture, row.labelTag, row.fontSize, [this, handler](engine::Ref* sender) {
        (this->*handler)(sender);
    });
    if (!button) return nullptr;
    button->setTag(row.tag);
    m_buttons.emplace_back(row.labelTag, button);
    if (!row.icon) return button;
    const engine::Size size = button->getContentSize();
    auto* icon = addSpriteAt(button, row.icon, Vec2(55.0f, size.height / 2 + 4.0f), 2);
    if (!icon) return button;
    // The text takes the room right of the icon.
    if (auto* label = button->getChildByName<engine::Label>("label")) {
        label->setScale(1.0f);
        fitLabel(label, size.width - 140.0f, size.height - 24.0f);
        label->setPositionX((100.0f + size.width - 20.0f) / 2);
    }
    if (!row.isOn) return button;
    icon->setName("Icon");
    if (auto* off = addSpriteAt(icon, "off-image.png",
                                Vec2(icon->getContentSize().width / 2, icon->getContentSize().height / 2), 1)) {
        off->setName("off");
        off->setVisible(!row.isOn());
    }
    return button;
}

engine::MenuItemSprite* SettingPopUp::getButton(const std::string& labelTag) const {
    for (const auto& [tag, button] : m_buttons)
        if (tag == labelTag) return button;
    return nullptr;
}

bool SettingPopUp::isOffMarkShown(const std::string& labelTag) const {
    auto* button = getButton(labelTag);
    auto* icon = button ? button->getChildByName("Icon") : nullptr;
    auto* off = icon ? icon->getChildByName("off") : nullptr;
    return off && off->isVisible();
}

bool SettingPopUp::showOffMark(engine::Ref* sender, bool off) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    auto* icon = node ? node->getChildByName("Icon") : nullptr;
    auto* mark = icon ? icon->getChildByName("off") : nullptr;
    if (!mark) return false;
    mark->setVisible(off);
    return true;
}

void SettingPopUp::onSoundButttonCallBack(engine::Ref* sender) {
    auto* game = GameController::getInstance();
    const bool on = game->isSFXEnabled();
    if (!showOffMark(sender, on)) return;
    game->setSFXEnabled(!on);
    if (!on) click();
}

void SettingPopUp::musicButttonCallBack(engine::Ref* sender) {
    click();
    auto* game = GameController::getInstance();
    const bool on = game->isBGMEnabled();
    if (!showOffMark(sender, on)) return;
    game->setBGMEnabled(!on);
    if (on)
        game->stopSounds();
    else
        game->playBGM("Sound/bgm_gameBg.mp3", true);
}

void SettingPopUp::notificationCallBack(engine::Ref* sender) {
    click();
    if (!showOffMark(sender, me_bNotification)) return;
    me_bNotification = !me_bNotification;
    auto* prefs = engine::Preferences::getInstance();
    prefs->setBoolForKey("Notification", me_bNotification);
    prefs->flush();
}

void SettingPopUp::toggleComfort(engine::Ref* sender, ComfortSwitch which) {
    click();
    const bool on = ComfortSettings::isOn(which);
    if (!showOffMark(sender, on)) return;
    ComfortSettings::setOn(which, !on);
}

void SettingPopUp::largeTextCallBack(engine::Ref* sender) { toggleComfort(sender, ComfortSwitch::LargeText); }

void SettingPopUp::highContrastCallBack(engine::Ref* sender) { toggleComfort(sender, ComfortSwitch::HighContrast); }

void SettingPopUp::reducedMotionCallBack(engine::Ref* sender) { toggleComfort(sender, ComfortSwitch::ReducedMotion); }

void SettingPopUp::romanisedCallBack(engine::Ref* sender) {
    click();
    const bool on = Romaniser::isShown();
    if (!showOffMark(sender, on)) return;
    Romaniser::setShown(!on);
}

void SettingPopUp::sayWordsCallBack(engine::Ref* sender) {
    click();
    const bool on = WordSpeaker::isSayFoundOn();
    if (!showOffMark(sender, on)) return;
    WordSpeaker::setSayFoundOn(!on);
}

void SettingPopUp::languageButttonCallBack(engine::Ref* /*sender*/) {
    click();
    closeWithResult("Language");
}

void SettingPopUp::showHowToPlay() {
    if (getChildByName(HowToPlayCard::kName)) return;
    addChild(HowToPlayCard::create(m_bgRect, {}), 10);
}

bool SettingPopUp::closeByKey() {
    auto* card = getChildByName<HowToPlayCard>(HowToPlayCard::kName);
    if (card && card->isVisible()) {
        card->close();
        return true;
    }
    return PopUp::closeByKey();
}

void SettingPopUp::OnButtonPressed(engine::Ref* sender) {
    static const char* const kResults[] = {"close", "Notification", "HowtoPlay", "Feedback", "Rate", "Share"};
    click();
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node ? node->getTag() : 0;
    if (tag < 0 || tag > 5) return;
    if (tag == 2) showHowToPlay();
    closeWithResult(kResults[tag]);
}
