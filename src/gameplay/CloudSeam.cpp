#include "gameplay/CloudSeam.h"

#include <utility>

namespace {
std::function<void()>& observer() {
    static std::function<void()> fn;
    return fn;
}
} // namespace

void pushProgressToCloud() {
    if (observer()) observer()();
}

void setCloudPushObserver(std::function<void()> fn) { observer() = std::move(fn); }
