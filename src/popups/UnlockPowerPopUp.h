#pragma once

#include "popups/PopUp.h"

namespace engine {
class MenuItemSprite;
}

/// A one-button notice: the power-up pressed is still locked.
class UnlockPowerPopUp : public PopUp {
public:
    /// Builds the notice; `closeCallback` is the manager's.
    explicit UnlockPowerPopUp(std::function<void()> closeCallback);
    ~UnlockPowerPopUp() override;

    /// Ok (tag 0) closes with "close".
    void OnButtonPressed(engine::Ref* sender) override;

    engine::MenuItemSprite* getOkButton() const { return m_pOkBtn; }

private:
    engine::MenuItemSprite* m_pOkBtn = nullptr;
};
