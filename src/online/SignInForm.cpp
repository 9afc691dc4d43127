#include "online/SignInForm.h"

#include "popups/PopUpHost.h"
#include "popups/PopUpManager.h"

#include "engine/base/Director.h"
#include "engine/scene/Scene.h"

namespace {
// Screens keep their manager on a layer right under the scene; the search stops well before any list of rows.
constexpr int kMaxDepth = 3;

PopUpManager* search(engine::Node* node, int depth) {
    if (!node) return nullptr;
    if (auto* manager = dynamic_cast<PopUpManager*>(node)) return manager;
    if (depth >= kMaxDepth) return nullptr;
    for (engine::Node* child : node->getChildren()) {
        if (auto* found = search(child, depth + 1)) return found;
    }
    return nullptr;
}
} // namespace

PopUpManager* SignInForm::findPopUpManager(engine::Node* root) { return search(root, 0); }

bool SignInForm::present() {
    PopUpManager* manager = findPopUpManager(engine::Director::getInstance()->getRunningScene());
    if (!manager || !manager->canLoadPopUp(POPUP_SIGN_IN)) return false;
    // As a button opening a pop-up would: the screen's own buttons wait until it closes.
    if (PopUpHost* host = manager->getHost()) host->setEnableButtons(false);
    manager->LoadPopUp(POPUP_SIGN_IN);
    return true;
}
