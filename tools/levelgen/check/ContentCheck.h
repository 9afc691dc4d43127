#pragma once
// Rules that every shipped data file must satisfy; each check returns the problems it found.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Languages.h"

namespace content {

/// The problems one check found, as readable lines.
struct Problems {
    std::vector<std::string> items;
    /// Records one problem (only the first few hundred are kept).
    void add(std::string what);
    /// True when nothing was found.
    bool ok() const { return items.empty(); }
    /// All problems joined into one text, for test output.
    std::string text() const;
};

/// Words that must never appear in a level: exact words, and stems written with a trailing "*".
class BlockList {
public:
    /// Reads one entry per line; "#" starts a comment.
    static BlockList parse(const std::string& text);
    /// True when the word (without commas) is blocked.
    bool blocks(const std::string& word) const;
    /// Number of entries.
    size_t size() const { return m_exact.size() + m_stems.size(); }

private:
    std::set<std::string> m_exact;
    std::vector<std::string> m_stems;
};

/// Figures of one word-list file, for reports.
struct WordFileStats {
    int levels = 0;
    int minLetters = 0, maxLetters = 0;
    int minAnswers = 0, maxAnswers = 0;
    int bonusWords = 0;
    int medianAnswers = 0;
    int levelsWithoutBonus = 0;
};

/// True when a word's letters are two words written together, each accepted by `known` (given the
/// half's text and its number of letters). A consonant doubled at the join (Tamil writes படம் + காட்டு
/// as படம்க்காட்டு too) counts to the second half's letters but not to its text.
bool isTwoWords(const std::vector<std::string>& letters, const std::function<bool(const std::string&, int)>& known);

/// Checks a level word-list file (the whole JSON text) against the level rules.
Problems checkWordFile(const std::string& json, const Language& lang, const BlockList& blocked,
                       WordFileStats* stats = nullptr);

/// Figures of one daily pool against its journey, for reports.
struct DailyFileStats {
    int puzzles = 0;
    double meanLetters = 0, meanAnswers = 0;
    double journeyLetters = 0, journeyAnswers = 0;
};

/// Days without a repeated daily puzzle that a pool must give.
inline constexpr int kDaysInYear = 365;
/// Least letters and answers of a daily puzzle.
inline constexpr size_t kMinDailyLetters = 5, kMinDailyAnswers = 5;

/// The least size of a language's daily pool: a year, or all the checked lists hold.
int minDailyPool(const Language& lang);

/// The daily pool of a language under assets/Data/ ("Daily/English_Daily.json").
std::string dailyFileOf(const Language& lang);

/// Checks a daily-puzzle pool (the whole JSON text) against the level rules, the daily rules (five to seven
/// letters, five answers or more, one answer of all letters, no letter set twice, harder on average than the
/// journey's levels, enough for `minDailyPool` days) and the words of the journey `journeyJson`.
Problems checkDailyFile(const std::string& json, const std::string& journeyJson, const Language& lang,
                        const BlockList& blocked, DailyFileStats* stats = nullptr);

/// The words of a word-list file: separated by spaces or lines, "#" starting a comment line.
std::set<std::string> readWordSet(const std::string& text);

/// The answers of a level file (journey or daily pool) that are no word of `words`: the words the language's
/// dictionary accepts whole (the spell checker's own verdict on each answer, recorded by the content rebuild
/// in tools/content/verdicts/) and those of our reviewed lists. A stem that the dictionary only expands to
/// longer words (മലനിരകളി for മലനിരകളിൽ) is refused.
Problems checkAnswersAreWords(const std::string& json, const Language& lang, const std::set<std::string>& words);

/// The countries of the journey in their base order.
const std::vector<std::string>& baseCountries();

/// Checks the English place map; fills `levelCounts` with the level count per country when given.
Problems checkPlaceMap(const std::string& json, std::map<std::string, int>* levelCounts = nullptr);

/// Checks one translated place file against the English map and the language's localized strings.
Problems checkPlaceTranslation(const std::string& englishMap, const std::string& translated,
                               const std::string& languageStrings, const Language& lang);

/// The tags that the game shows and that every localized string file must hold.
std::vector<std::string> requiredTags();

/// Checks one localized string file; the English file is checked against the required tags,
/// the others against the English file.
Problems checkStrings(const std::string& englishStrings, const std::string& languageStrings, const Language& lang);

/// Checks the achievement asset against the fixed list and the level counts of the place map.
Problems checkAchievements(const std::string& json, const std::map<std::string, int>& levelCounts);

/// Checks the daily mission asset: five days of four missions in description-number order.
Problems checkMissions(const std::string& json);

/// The whole file as text, or empty when it cannot be read.
std::string readTextFile(const std::string& path);

/// The literal tags passed to the game's translation and language-aware label calls in a source text.
std::set<std::string> tagsUsedInSource(const std::string& source);

}  // namespace content
