#include "platform/web/WebTextEntry.h"

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/TextInput.h"
#include "engine/platform/WebRunner.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>

namespace engine {

namespace {

constexpr const char* kFollowKey = "textEntry";
int g_owner = 0; // the scheduler's target for the follow timer
Rect g_placed;
std::string g_shown; // the text the page's input holds

// Where the focused field shows on the page, in CSS pixels.
Rect pageRect(const TextInputTarget& target) {
    const Rect design = target.getInputRect();
    const Vec2 a = WebRunner::designToPage(design.origin);
    const Vec2 b = WebRunner::designToPage(Vec2(design.getMaxX(), design.getMaxY()));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

void place(const Rect& rect) {
    g_placed = rect;
    EM_ASM({ Module.lexavoTextEntry.place($0, $1, $2, $3); }, rect.origin.x, rect.origin.y, rect.size.width,
           rect.size.height);
}

void show(bool on) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    TextInputTarget* target = TextInput::getInstance().focused();
    if (!on || !target) {
        scheduler->unschedule(kFollowKey, &g_owner);
        EM_ASM({ Module.lexavoTextEntry.hide(); });
        return;
    }
    g_shown = target->getInputText();
    EM_ASM({ Module.lexavoTextEntry.show(UTF8ToString($0), $1); }, g_shown.c_str(), target->isInputMasked() ? 1 : 0);
    place(pageRect(*target));
    // A pop-up sliding in, or a turned phone, moves the field: the input follows it, and the text the game set
    // itself (a scripted sign-in, a cleared field).
    scheduler->schedule(
        [](float) {
            TextInputTarget* focused = TextInput::getInstance().focused();
            if (!focused) return;
            const Rect rect = pageRect(*focused);
            if (!(rect == g_placed)) place(rect);
            if (focused->getInputText() == g_shown) return;
            g_shown = focused->getInputText();
            EM_ASM({ Module.lexavoTextEntry.setValue(UTF8ToString($0)); }, g_shown.c_str());
        },
        &g_owner, 0.0f, false, kFollowKey);
}

} // namespace

void WebTextEntry::install() {
    TextInput::getInstance().setActivationHandler(show);
}

} // namespace engine

/// The page's input changed to `text`: the field takes it as typing; returns the text the field kept.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lexavo_text_entry_changed(const char* text) {
    engine::TextInput& input = engine::TextInput::getInstance();
    input.replaceText(text ? text : "");
    engine::g_shown = input.focused() ? input.focused()->getInputText() : std::string();
    return engine::g_shown.c_str();
}

/// The keyboard's return key on the page's input.
extern "C" EMSCRIPTEN_KEEPALIVE void lexavo_text_entry_submit() {
    engine::TextInput::getInstance().submit();
}

/// The player closed the keyboard (the input lost the focus): the field stops editing, as after a tap elsewhere.
extern "C" EMSCRIPTEN_KEEPALIVE void lexavo_text_entry_dismissed() {
    engine::TextInput::getInstance().dismiss();
}
