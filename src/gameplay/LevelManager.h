#pragma once

#include "engine/base/Ref.h"

#include <map>
#include <string>
#include <vector>

class AnswerGrid;
class GameLayer;
class OptionGrid;

/// One level of a word-list file as the wheel and the grid receive it.
struct LevelContent {
    /// The wheel letters in file order, duplicates kept.
    std::vector<std::string> letters;
    /// The answers of two letters or more, shortest first, in comma form.
    std::vector<std::string> answers;
    /// The bonus words in file order, in comma form.
    std::vector<std::string> bonus;
    /// Distinct wheel letter -> occurrences in all answers (byte-wise order).
    std::map<std::string, int> letterCounts;
    /// The entry had a usable "L" string.
    bool hasLetters = false;
    /// The position of the entry actually read (past-the-end openings read another one).
    int entryIndex = 0;
};

/// Reads the opened level from the language's word-list file and hands its letters to the wheel and its answers
/// and bonus words to the answer grid; does all of it in the constructor.
class LevelManager : public engine::Ref {
public:
    /// Takes the wheel and the grid from `layer` (either may be null), computes the level index and loads it.
    explicit LevelManager(GameLayer* layer);

    /// Finishes the level index, parses the level and runs the one-time cloud correction.
    void loadLevel();
    /// Reads the level's entry and hands it to the wheel and the grid.
    void parseJson();
    /// Validation pass over a whole word-list file: writes diagnostic lines only.
    void checkJson(const std::string& path);
    /// Rebuilds the answer list from `words`: one-letter words dropped, ordered by letter count.
    void sortWordsLowtoHigh(std::vector<std::string> words);
    /// Rebuilds the letter use counts of `letters` over `words`.
    void findCountOfString(std::vector<std::string> letters, std::vector<std::string> words);
    /// Returns the pieces of `text` between `delimiter`s.
    std::vector<std::string> split(const std::string& text, char delimiter);
    /// Appends the pieces of `text` between `delimiter`s to `out` and returns it.
    std::vector<std::string>& split(const std::string& text, char delimiter, std::vector<std::string>& out);

    /// Returns the word-list asset of `language`; English for an unknown name.
    static std::string getWordListFile(const std::string& language);
    /// Returns the position in the language's level sequence of the level opened on the level map.
    static int computeLevelIndex();
    /// Reads entry `index` of a word-list text into `out`; false (out untouched) when nothing usable is there.
    static bool readLevelFromText(const std::string& text, int index, LevelContent& out);
    /// Returns the diagnostic lines of the validation pass over a word-list text.
    static std::vector<std::string> validateText(const std::string& text);
    /// Returns `words` without one-letter words, ordered by letter count with the loader's exchange sort.
    static std::vector<std::string> sortedAnswers(const std::vector<std::string>& words);
    /// Returns the use count of every distinct letter of `letters` over `words`.
    static std::map<std::string, int> countLetters(const std::vector<std::string>& letters,
                                                   const std::vector<std::string>& words);
    /// Splits `text` at `delimiter` into non-empty pieces.
    static std::vector<std::string> splitPieces(const std::string& text, char delimiter);

    /// Returns the level index.
    int getLevelIndex() const { return m_iLevelIndex; }
    /// Returns the wheel letters of the loaded level.
    const std::vector<std::string>& getLettersArray() const { return m_LettersArray; }
    /// Returns the answers of the loaded level in grid order, comma form.
    const std::vector<std::string>& getWordsArray() const { return m_WordsArray; }
    /// Returns the bonus words of the loaded level, comma form.
    const std::vector<std::string>& getBonusArray() const { return m_BonusArray; }
    /// Returns the letter use counts of the loaded level.
    const std::map<std::string, int>& getLetterCounts() const { return m_LetterCounts; }
    /// Returns true when the level was handed to the wheel and the grid.
    bool isLevelLoaded() const { return m_bLoaded; }

private:
    void runCloudCorrection();
    void handOver(const LevelContent& content);

    GameLayer* m_pGameLayer = nullptr;
    OptionGrid* m_pOptionGrid = nullptr;
    AnswerGrid* m_pAnswerGrid = nullptr;
    int m_iLevelIndex = 0;
    std::vector<std::string> m_LettersArray;
    std::vector<std::string> m_WordsArray;
    std::vector<std::string> m_BonusArray;
    std::map<std::string, int> m_LetterCounts;
    bool m_bLoaded = false;
};
