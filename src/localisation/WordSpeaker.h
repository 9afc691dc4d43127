#pragma once

#include <string>

/// Says words of the level aloud in the voice of their language: from the meaning card's speaker button and,
/// when the player asks for it, each word as it is found. Silent while sound effects are off, and in a build
/// without speech.
class WordSpeaker {
public:
    /// The preference of the "say found words" switch (native bool, unset false).
    static constexpr const char* SAY_FOUND_KEY = "SayFoundWords";

    /// Returns whether found words are said aloud.
    static bool isSayFoundOn();
    /// Stores whether found words are said aloud (written to the store at once).
    static void setSayFoundOn(bool on);

    /// Returns the speech voice of a language ("en-us", "hi", ...), or empty for an unknown name.
    static std::string getVoice(const std::string& language);
    /// Returns true when this build can speak.
    static bool isAvailable();

    /// Loads the voice of `language` ahead of its first word, off the main thread.
    static void prepare(const std::string& language);
    /// Says `word` (commas between letters dropped) in `language`; false when muted, unavailable or unknown.
    static bool sayWord(const std::string& language, const std::string& word);
    /// Returns true from a word's request until its samples have played.
    static bool isSpeaking();
    /// Says a word just found, when the player asked for found words to be said.
    static void onWordFound(const std::string& language, const std::string& word);
};
