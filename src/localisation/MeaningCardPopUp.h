#pragma once

#include "popups/PopUp.h"

#include <string>
#include <vector>

namespace engine {
class Label;
class MenuItemSprite;
} // namespace engine

/// A small card with a word of the level, its romanised reading (Indian languages), a speaker button that says
/// it, and its meaning where one is known: one or two whole senses at a time, with a "more" line that turns to
/// the next ones. Pop-ups are built from their kind alone, so the word is set just before the card opens.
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
    /// Says the word aloud (the speaker button).
    void speakerButtonCallBack(engine::Ref* sender);
    /// Turns to the next senses, after the last back to the first (the "more" line).
    void moreButtonCallBack(engine::Ref* sender);

    /// Returns the label of the word.
    engine::Label* getWordLabel() const { return m_pWord; }
    /// Returns the romanised reading, or null in English.
    engine::Label* getRomanisedLabel() const { return m_pRomanised; }
    /// Returns the meaning text (or the note that none is known).
    engine::Label* getMeaningLabel() const { return m_pMeaning; }
    /// Returns true while the speaker button shows that the word is being said.
    bool isShowingSpeech() const { return m_bShowingSpeech; }
    /// Returns the speaker button, or null in a build without speech.
    engine::MenuItemSprite* getSpeakerButton() const { return m_pSpeaker; }
    /// Returns the "more" line, or null when every sense shows at once.
    engine::MenuItemSprite* getMoreButton() const { return m_pMore; }
    /// Returns the texts the card turns through, one a page.
    const std::vector<std::string>& getPages() const { return m_pages; }

private:
    void buildMeaning(engine::Node* menu, float top, float bottom, float width);
    void addSpeaker(engine::Node* menu, float y);
    void addMore(engine::Node* menu, float y);
    void showPage(size_t page);
    void showSpeech(float elapsed);

    engine::Label* m_pWord = nullptr;
    engine::Label* m_pRomanised = nullptr;
    engine::Label* m_pMeaning = nullptr;
    engine::MenuItemSprite* m_pSpeaker = nullptr;
    engine::MenuItemSprite* m_pMore = nullptr;
    std::vector<std::string> m_pages;
    size_t m_page = 0;
    float m_fSpeakerScale = 1.0f;
    float m_fSpeechTime = 0.0f;
    bool m_bShowingSpeech = false;
    float m_textTop = 0.0f, m_textWidth = 0.0f, m_textHeight = 0.0f;
};
