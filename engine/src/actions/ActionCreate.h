#pragma once

namespace engine {

/// Autoreleases a freshly made action when its set-up succeeded, else deletes it and returns null.
template <typename T> T* finishCreate(T* action, bool initialised) {
    if (!initialised) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

} // namespace engine
