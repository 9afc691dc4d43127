/*
 * Forwards a progress push to the game controller, then calls the observer if one is set.
 */
#include "gameplay/CloudSeam.h"

#include "app/GameController.h"

#include <utility>

namespace {
// Built on first use, so it exists whenever it is set.
std::function<void()>& observer() {
    static std::function<void()> fn;
    return fn;
}
} // namespace

void pushProgressToCloud() {
    GameController::getInstance()->updateUserDataToFireBase();
    if (observer()) observer()();
}

void setCloudPushObserver(std::function<void()> fn) {
    observer() = std::move(fn);
}
