/*
 * Writes a date onto a calendar picture as two centred labels, the translated month above and the
 * day number in the middle. The moment comes in from the caller and is split in the device's time
 * zone; place() then styles each label and hangs it on the face under a name.
 */
#include "popups/MenuCalendar.h"

#include "app/GameController.h"
#include "localisation/LangLabel.h"
#include "localisation/LanguageTranslator.h"

#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <string>

namespace {
void place(engine::Node* face, engine::Label* label, const engine::Color4B& colour, const engine::Vec2& at,
           const char* name) {
    // Without a label that part of the date stays blank and the other is still written.
    if (!label) return;
    label->setTextColor(colour);
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    label->setPosition(at);
    face->addChild(label, 2, name);
}
} // namespace

void addCalendarFace(engine::Node* face, std::time_t now) {
    if (!face) return;
    std::tm today{};
    localtime_r(&now, &today);
    const engine::Size size = face->getContentSize();
    // The month's tag is its English short name; the strip above the day holds it in any script.
    const std::string month = LanguageTranslator::getInstance()->getTranslatorStringWithTag(
        GameController::getInstance()->getMonthName(today.tm_mon));
    engine::Label* monthLabel = createLangTextLabel(month, 25.0f, true, true);
    // The month may only shrink: on a face of 200 x 200 it has 140 x 40, a fit factor of 0.8 is
    // applied, and one of 1.6 is cut to 1.
    if (monthLabel) monthLabel->setScale(std::min(1.0f, getLabelFitFactor(monthLabel, size.width * 0.7f, size.height * 0.2f)));
    place(face, monthLabel, engine::Color4B(254, 253, 56, 255), {size.width / 2, size.height * 0.84f}, "month");
    place(face, createDisplayFontLabel(std::to_string(today.tm_mday), 40.0f), engine::Color4B(72, 52, 26, 255),
          {size.width / 2, size.height / 2 - 5.0f}, "day");
}
