#include "platform/desktop/DesktopEscapeKey.h"

#include "popups/PopUpManager.h"

#include "engine/base/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/scene/Scene.h"

namespace {
// Before the wheel's keys (-10) and every listener tied to a node.
constexpr int kEscapePriority = -20;
} // namespace

engine::EventListenerKeyboard* DesktopEscapeKey::s_listener = nullptr;
engine::EventDispatcher* DesktopEscapeKey::s_dispatcher = nullptr;

void DesktopEscapeKey::install() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (s_listener && s_dispatcher == dispatcher) return;
    // A listener of a director that has gone (tests start a new one) is only let go.
    if (s_listener) s_listener->release();
    s_dispatcher = dispatcher;
    s_listener = engine::EventListenerKeyboard::create();
    s_listener->retain();
    auto handle = [](engine::KeyCode code, engine::Event* event, bool released) {
        if (code != engine::KeyCode::Back) return;
        PopUpManager* manager = PopUpManager::findShowing(engine::Director::getInstance()->getRunningScene());
        if (!manager) return;
        // The screens act on the release, so the pop-up does too; both halves stop here.
        if (released) manager->closePopUpByKey();
        event->stopPropagation();
    };
    s_listener->onKeyPressed = [handle](engine::KeyCode code, engine::Event* event) { handle(code, event, false); };
    s_listener->onKeyReleased = [handle](engine::KeyCode code, engine::Event* event) { handle(code, event, true); };
    dispatcher->addEventListenerWithFixedPriority(s_listener, kEscapePriority);
}

void DesktopEscapeKey::uninstall() {
    if (!s_listener) return;
    if (engine::Director::getInstanceIfExists() && engine::Director::getInstance()->getEventDispatcher() == s_dispatcher)
        s_dispatcher->removeEventListener(s_listener);
    s_listener->release();
    s_listener = nullptr;
    s_dispatcher = nullptr;
}
