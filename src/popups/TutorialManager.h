#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Label;
class Sprite;
class Touch;
} // namespace engine

/// The overlay of the one-time power-up and menu tutorials: a dimmed screen, a text box, a bobbing arrow at the
/// control the player must use and, for the menu tutorials, a touch filter that lets only touches on that control
/// through.
class TutorialManager : public engine::Node {
public:
    /// Returns a new autoreleased overlay with its touch filter registered.
    static TutorialManager* create();
    bool init() override;

    /// Creates the tutorial node when there is none.
    void createTempTutNode();
    /// Creates the invisible 150 x 150 hole through which touches reach the control.
    void createTuorialTouch();
    /// Shows the hint tutorial; `target` is the hint button's x and top.
    void showHintTutorial(const engine::Vec2& target);
    /// Shows the shuffle tutorial; `target` is the shuffle button's x and top.
    void showShuffleTutorial(const engine::Vec2& target);
    /// Shows the letter-count tutorial; `target` is the reveal button's x and top.
    void showRevealButtonTutorial(const engine::Vec2& target);
    /// Shows the daily-task tutorial; `target` is the daily event button's x and bottom.
    void showTutorialForDailyTaskButton(const engine::Vec2& target);
    /// Shows the leaderboard tutorial; `target` is the leaderboard button's x and top.
    void showTutorialForLeaderboard(const engine::Vec2& target);
    /// Removes the tutorial on show and everything else the overlay holds.
    void removeTuorial();

    /// Returns true while a tutorial is on show.
    bool isShowing() const { return m_pTutorialNode != nullptr; }
    /// Returns the tutorial node (null when none).
    engine::Node* getTutorialNode() const { return m_pTutorialNode; }
    /// Returns the touch hole (null when none).
    engine::Sprite* getTouchHole() const { return m_pTouchHole; }
    /// Returns the text of the tutorial on show, empty when none.
    std::string getTutorialText() const;

    /// Returns a label of `tag`'s text in the current language's font.
    engine::Label* createLabelBasedOnLang(const std::string& tag, float fontSize);

    TutorialManager() = default;

private:
    struct Layout {
        const char* tag;
        float fontSize;
        uint8_t dimOpacity;
    };
    engine::Sprite* showBox(const Layout& layout, const engine::Vec2& boxPosition);
    void addArrow(const engine::Vec2& position, bool pointingUp);
    engine::Rect dimmedArea() const;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    engine::Size m_safeSize;
    engine::Vec2 m_safeOrigin;
    engine::Node* m_pTutorialNode = nullptr;
    engine::Sprite* m_pTouchHole = nullptr;
    engine::Label* m_pText = nullptr;
    float m_fBoxHeight = 0.0f;
    float m_fArrowHeight = 0.0f;
};
