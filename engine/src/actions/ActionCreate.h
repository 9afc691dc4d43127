#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Log.h"

#include <limits>

namespace engine {

/// Returns true (and logs why) when `part` never ends, which a composite of timed parts cannot hold.
inline bool refuseEndlessPart(const Action* part, const char* composite) {
    if (part->getDuration() < std::numeric_limits<float>::max()) return false;
    logWarning("%s: an endless action cannot be a part; nothing is run", composite);
    return true;
}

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
