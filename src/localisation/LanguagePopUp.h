#pragma once

#include "popups/PopUp.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Button;
class Label;
class Menu;
class MenuItemSprite;
class ScrollView;
}

/// The language picker: ten buttons captioned in their own scripts, the chosen one highlighted; Confirm stores
/// the choice and makes it the current language. Until a language has been confirmed once it has no close button.
class LanguagePopUp : public PopUp {
public:
    /// The ten language names in list order (button tag = index + 1).
    static const std::array<std::string, 10> kLanguageNames;

    /// Builds the whole pop-up; `closeCallback` is the manager's.
    explicit LanguagePopUp(std::function<void()> closeCallback);

    /// Returns a label of `tag`'s text in the current language's font.
    engine::Label* createLabelBasedOnLang(const std::string& tag, float fontSize);
    /// A language button was pressed: it becomes the highlighted, pending language.
    void languageBtnCallback(engine::Ref* sender);
    /// An arrow was pressed: scrolls the list a page up or down.
    void arrowbtnpressed(engine::Ref* sender);
    /// At the end of a scroll movement, sets the arrows for the position reached.
    void onScrolling(engine::Ref* sender, int event);
    /// Confirm (tag 1) stores the pending language; close (tag 0) changes nothing.
    void OnButtonPressed(engine::Ref* sender) override;
    /// Returns the caption of a button tag, in its own script ("ENGLISH" for any other tag).
    static std::string getLanguageString(int tag);

    /// Returns the language highlighted now.
    const std::string& getPendingLanguage() const { return m_strPendingLanguage; }
    /// Returns the language buttons in list order.
    const std::vector<engine::Button*>& getLanguageButtons() const { return m_languageButtons; }
    /// Returns the Confirm button.
    engine::MenuItemSprite* getConfirmButton() const { return m_pConfirmBtn; }
    /// Returns the close button (hidden until a language has been confirmed once).
    engine::MenuItemSprite* getCloseButton() const { return m_pCloseBtn; }
    /// Returns the up arrow.
    engine::MenuItemSprite* getUpArrow() const { return m_pUpArrow; }
    /// Returns the down arrow.
    engine::MenuItemSprite* getDownArrow() const { return m_pDownArrow; }
    /// Returns the list of language buttons.
    engine::ScrollView* getScrollView() const { return m_pScrollView; }

private:
    void buildHeader(const engine::Rect& bg);
    void buildButtons(const engine::Rect& bg, float messageBottom);
    void buildList(const engine::Rect& bg);
    void highlight(int tag);
    void setArrows(bool upEnabled, bool downEnabled);
    void answer(int tag);

    std::string m_strPendingLanguage;
    std::vector<engine::Button*> m_languageButtons;
    engine::ScrollView* m_pScrollView = nullptr;
    engine::MenuItemSprite* m_pUpArrow = nullptr;
    engine::MenuItemSprite* m_pDownArrow = nullptr;
    engine::MenuItemSprite* m_pConfirmBtn = nullptr;
    engine::MenuItemSprite* m_pCloseBtn = nullptr;
    float m_fListTop = 0.0f;
    float m_fListBottom = 0.0f;
    bool m_bPreparing = false;
};
