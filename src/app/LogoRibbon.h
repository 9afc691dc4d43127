#pragma once

namespace engine {
class Node;
}

/// Writes the game's motto ("WordJourney") in the player's language on the ribbon of `logo`, a
/// "lexavo_logo.png" sprite; the label is named "motto" and replaces an earlier one.
void addLogoRibbonText(engine::Node* logo);
