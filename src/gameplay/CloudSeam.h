#pragma once

#include <functional>

/// Sends the player's progress to the cloud copy after the level loader raised it; also tells the observer.
void pushProgressToCloud();

/// Installs a function told about every push (tests; the empty function removes it).
void setCloudPushObserver(std::function<void()> observer);
