#pragma once

#include <ctime>

namespace engine {
class Node;
}

/// Writes today's month (in the player's language, named "month") and day of the month ("day") onto `face`, a
/// "Daily-Event.png" picture or button, as the menu's calendar shows them at the moment `now`.
void addCalendarFace(engine::Node* face, std::time_t now);
