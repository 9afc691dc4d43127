#pragma once

#include "popups/PopUp.h"

#include <string>

namespace engine {
class Label;
} // namespace engine

/// A small card with a word of the level, its romanised reading (Indian languages) and its meaning where one is
/// known. Pop-ups are built from their kind alone, so the word is set just before the card opens.
class MeaningCardPopUp : public PopUp {
public:
    /// Sets the word (comma form or plain) that the next card shows.
    static void setWord(const std::string& word);
    /// Returns the word that the next card shows, without commas.
    static const std::string& getWord();

    /// Builds the card for the word set last and the current language; `closeCallback` is the manager's.
    explicit MeaningCardPopUp(std::function<void()> closeCallback);
    ~MeaningCardPopUp() override;

    /// The close button (tag 0) closes with "close".
    void OnButtonPressed(engine::Ref* sender) override;

    /// Returns the label of the word.
    engine::Label* getWordLabel() const { return m_pWord; }
    /// Returns the romanised reading, or null in English.
    engine::Label* getRomanisedLabel() const { return m_pRomanised; }
    /// Returns the meaning text (or the note that none is known).
    engine::Label* getMeaningLabel() const { return m_pMeaning; }

private:
    engine::Label* m_pWord = nullptr;
    engine::Label* m_pRomanised = nullptr;
    engine::Label* m_pMeaning = nullptr;
};
