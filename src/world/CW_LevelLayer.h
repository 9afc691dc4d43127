#pragma once

#include "engine/scene/Layer.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Button;
class Label;
class MenuItemSprite;
class Ref;
class ScrollView;
class Sprite;
}

/// The country picker: a row per country of the language's journey, unlocked ones with a Play button, locked ones
/// with a padlock. Building it records the next country to unlock and the countries played before the last
/// unlocked one; choosing a country records it and opens its level map.
class CW_LevelLayer : public engine::Layer {
public:
    /// The name of a locked row's backdrop, which answers a tap.
    static constexpr const char* kLockedRowName = "lockedRow";

    /// Returns a new autoreleased country-picker layer.
    static CW_LevelLayer* create();
    bool init() override;

    /// Returns a label of `tag`'s text in the current language's font.
    engine::Label* createLabelBasedOnLang(const std::string& tag, float fontSize);

    /// Reads the place map into the countries list, in picker order.
    void ParseLevelMapData();
    /// Builds the rows and stores the picker state in the progress model.
    void createChallengeLevelMap();
    /// A Play button was pressed: records the country and opens its level map.
    void levelMapBtnCallBack(engine::Ref* sender);
    /// An arrow was pressed: scrolls the list a page up or down.
    void ArrowBtnsCallback(engine::Ref* sender);
    /// At the end of a scroll movement, sets the arrows for the position reached.
    void onScrolling(engine::Ref* sender, int event);
    /// Scrolls the list to the last unlocked country and sets the arrows.
    void checkForCurrentCountryScroll();
    /// A locked row was tapped: a toast names the country whose levels open it.
    void lockedCountryCallBack(engine::Ref* sender);
    /// Back to the main menu.
    void backBtnCallback(engine::Ref* sender);

    /// Returns the countries in picker order.
    const std::vector<std::string>& getCountries() const { return m_countries; }
    /// Returns the Play buttons of the unlocked rows, in row order.
    const std::vector<engine::Button*>& getPlayButtons() const { return m_playButtons; }
    /// Returns the backdrops of the locked rows, in row order.
    const std::vector<engine::Button*>& getLockedRows() const { return m_lockedRows; }
    /// Returns the list of rows.
    engine::ScrollView* getScrollView() const { return m_pScrollView; }
    /// Returns the up arrow.
    engine::MenuItemSprite* getUpArrow() const { return m_pUpArrow; }
    /// Returns the down arrow.
    engine::MenuItemSprite* getDownArrow() const { return m_pDownArrow; }
    /// Returns the back button.
    engine::MenuItemSprite* getBackButton() const { return m_pBackBtn; }

protected:
    CW_LevelLayer() = default;

private:
    void addTopAndArrows();
    void addRow(engine::Node* inner, int t, int unlocked, const engine::Size& rowSize, float top);
    void setArrows(bool upEnabled, bool downEnabled);

    std::vector<std::string> m_countries;
    int m_iCountryCount = 0;
    std::map<std::string, int> m_levelCountPerCountry;
    std::vector<engine::Button*> m_playButtons;
    std::vector<engine::Button*> m_lockedRows;
    engine::ScrollView* m_pScrollView = nullptr;
    engine::MenuItemSprite* m_pBackBtn = nullptr;
    engine::MenuItemSprite* m_pUpArrow = nullptr;
    engine::MenuItemSprite* m_pDownArrow = nullptr;
    engine::Sprite* m_pTitle = nullptr;
    float m_fListTop = 0.0f;
    float m_fListBottom = 0.0f;
    bool m_bLeaving = false;
};
