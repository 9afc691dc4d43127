/*
 * Turns the level the player opened into letters on the wheel and answers in the grid. The
 * constructor does it all through loadLevel(), which takes its content either from the daily
 * puzzle or from one entry of the language's word-list file; both ways meet in handOver(). Words
 * travel in comma form, such as "C,A,T", because one letter may take several bytes and a plain
 * string could not be cut into letters. The static functions work on text and lists alone, without
 * touching a level in progress. handOver() appends to the answer and bonus lists, so one object
 * serves one level.
 */
#include "gameplay/LevelManager.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "gameplay/AnswerGrid.h"
#include "gameplay/CloudSeam.h"
#include "gameplay/GameLayer.h"
#include "gameplay/OptionGrid.h"
#include "goals/DailyPuzzle.h"
#include "world/StatsManager.h"

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

namespace {

// Word lists come from outside: stop after the first value and parse iteratively, so trailing text is ignored
// and deep nesting cannot exhaust the stack.
constexpr unsigned kParseFlags = rapidjson::kParseStopWhenDoneFlag | rapidjson::kParseIterativeFlag;

bool parseDocument(const std::string& text, rapidjson::Document& document) {
    if (text.empty()) return false;
    document.Parse<kParseFlags>(text.data(), text.size());
    // A text that parses but holds something other than an array is refused here, because the
    // callers go straight to GetArray(), which requires one.
    return !document.HasParseError() && document.IsArray();
}

// The reverse of splitPieces() for commas: C, A and T become "C,A,T". An empty list gives an empty
// string.
std::string joinPieces(const std::vector<std::string>& pieces) {
    std::string joined;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i) joined += ',';
        joined += pieces[i];
    }
    return joined;
}

// The strings of an array member; members of another type, and entries that are not strings, give nothing.
std::vector<std::string> stringsOf(const rapidjson::Value& entry, const char* member) {
    // The entry must be an object, since FindMember() requires one; both callers check this
    // beforehand.
    std::vector<std::string> out;
    auto it = entry.FindMember(member);
    if (it == entry.MemberEnd() || !it->value.IsArray()) return out;
    for (const auto& word : it->value.GetArray()) {
        // Passing the length keeps the whole string even if it contains a zero character.
        if (word.IsString()) out.emplace_back(word.GetString(), word.GetStringLength());
    }
    return out;
}

// The first row is also what getWordListFile() falls back to, so English has to stay on top.
const char* kWordListFiles[][2] = {
    {"ENGLISH", "Data/English_Data.json"},   {"KANNADA", "Data/Kannada_Data.json"},
    {"HINDI", "Data/Hindi_Data.json"},       {"MALAYALAM", "Data/Malayalam_Data.json"},
    {"MARATHI", "Data/Marathi_Data.json"},   {"ODIA", "Data/Odia_Data.json"},
    {"TAMIL", "Data/Tamil_Data.json"},       {"TELUGU", "Data/Telugu_Data.json"},
    {"GUJARATI", "Data/Gujarati_Data.json"}, {"BANGLA", "Data/Bengali_Data.json"},
};

} // namespace

// The wheel and the grid are fetched before loadLevel(), which fills them at once. The stored
// "CurrLevel" is only a starting value: a journey level computes its index anew, while a daily
// puzzle leaves it as it is.
LevelManager::LevelManager(GameLayer* layer) : m_pGameLayer(layer) {
    if (layer) {
        m_pOptionGrid = layer->getOptionGrid();
        m_pAnswerGrid = layer->getAnswerGrid();
    }
    m_iLevelIndex = engine::Preferences::getInstance()->getIntegerForKey("CurrLevel", 0);
    loadLevel();
}

void LevelManager::loadLevel() {
    // The day's puzzle is no step of the journey: its progress and the cloud correction stay untouched.
    if (DailyPuzzle::isPlaying()) {
        // When the puzzle cannot be loaded nothing is handed over, and isLevelLoaded() stays
        // false.
        LevelContent content;
        if (DailyPuzzle::load(DailyPuzzle::getPlayingLanguage(), DailyPuzzle::getPlayingDate(), content))
            handOver(content);
        DailyPuzzle::markStart();
        return;
    }
    // The order matters: parseJson() needs the index and may correct it, and the cloud correction
    // must see the corrected one.
    m_iLevelIndex = computeLevelIndex();
    parseJson();
    runCloudCorrection();
}

int LevelManager::computeLevelIndex() {
    return StatsManager::getInstance()->getLevelSequencePosition();
}

std::string LevelManager::getWordListFile(const std::string& language) {
    for (const auto& row : kWordListFiles) {
        if (language == row[0]) return row[1];
    }
    return kWordListFiles[0][1];
}

// The file is read twice, once by checkJson() for the log and once for play. What the check finds
// does not stop the level from loading.
void LevelManager::parseJson() {
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(getWordListFile(me_Language));
    checkJson(path);
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
    LevelContent content;
    if (path.empty() || !readLevelFromText(text, m_iLevelIndex, content)) return;
    // The two differ only when the index lay outside the list and readLevelFromText() chose
    // another entry.
    if (content.entryIndex != m_iLevelIndex) {
        StatsManager::getInstance()->InitializeLevelCountForLanguages();
        // The entry played is the level: what follows (the cloud correction) must not run on an index past the list.
        m_iLevelIndex = content.entryIndex;
    }
    handOver(content);
}

// The steps depend on each other: the positions and tile scale must exist before the tiles are
// made, and the letters are counted after sorting, because sorting drops the one-letter words that
// must not count.
void LevelManager::handOver(const LevelContent& content) {
    m_LettersArray = content.letters;
    if (content.hasLetters && m_pOptionGrid) m_pOptionGrid->createPositionsForLetters(int(m_LettersArray.size()));
    m_BonusArray.insert(m_BonusArray.end(), content.bonus.begin(), content.bonus.end());
    m_WordsArray.insert(m_WordsArray.end(), content.answers.begin(), content.answers.end());
    // The function takes a copy of the list and then replaces the member, so passing the member
    // itself is fine.
    sortWordsLowtoHigh(m_WordsArray);
    findCountOfString(m_LettersArray, m_WordsArray);
    if (m_pOptionGrid) m_pOptionGrid->createOptionLetterTiles(m_LettersArray, m_LetterCounts);
    if (m_pAnswerGrid) m_pAnswerGrid->createAnswerGrid(m_WordsArray, m_BonusArray);
    m_bLoaded = true;
    engine::logDebug("t_LettersArray->%lu", static_cast<unsigned long>(m_LettersArray.size()));
    engine::logDebug("t_WordsArray->%lu", static_cast<unsigned long>(m_WordsArray.size()));
}

// Everything is gathered in a local level and moved to the caller only at the end, so each early
// return leaves the caller's content as it was.
bool LevelManager::readLevelFromText(const std::string& text, int index, LevelContent& out) {
    rapidjson::Document document;
    if (!parseDocument(text, document)) return false;
    const auto entries = document.GetArray();
    if (entries.Empty()) return false;
    // Past the end the second entry is played; a file of one entry can only offer its first.
    if (index < 0 || index >= int(entries.Size())) index = entries.Size() > 1 ? 1 : 0;
    // With 50 entries, both index 50 and index -1 have become 1 by now; with a single entry both
    // have become 0.
    const rapidjson::Value& entry = entries[rapidjson::SizeType(index)];
    if (!entry.IsObject()) return false;

    LevelContent level;
    level.entryIndex = index;
    auto letters = entry.FindMember("L");
    if (letters != entry.MemberEnd() && letters->value.IsString()) {
        level.letters = splitPieces(std::string(letters->value.GetString(), letters->value.GetStringLength()), ',');
        // A string of nothing but commas gives no pieces, and so counts as having no letters.
        level.hasLetters = !level.letters.empty();
    }
    level.bonus = stringsOf(entry, "B");
    // One-letter words are dropped here, so an entry that has no others fails the check below.
    level.answers = sortedAnswers(stringsOf(entry, "W"));
    // A level without letters or without answers cannot be played or finished: hand out nothing.
    if (!level.hasLetters || level.answers.empty()) return false;
    level.letterCounts = countLetters(level.letters, level.answers);
    out = std::move(level);
    return true;
}

void LevelManager::checkJson(const std::string& path) {
    for (const std::string& line : validateText(engine::FileUtils::getInstance()->getStringFromFile(path))) {
        engine::logDebug("%s", line.c_str());
    }
}

// Reports entries with fewer than two word strings and words using a letter the wheel lacks. An
// entry without "W" is not reported, and a text that cannot be parsed gives no lines at all.
std::vector<std::string> LevelManager::validateText(const std::string& text) {
    std::vector<std::string> lines;
    rapidjson::Document document;
    if (!parseDocument(text, document)) return lines;
    int i = 0;
    for (const auto& entry : document.GetArray()) {
        if (entry.IsObject()) {
            const std::vector<std::string> words = stringsOf(entry, "W");
            auto member = entry.FindMember("W");
            if (member != entry.MemberEnd() && words.size() < 2) {
                lines.push_back(engine::formatString("\n empty_words-->%d\n", i));
            }
            std::vector<std::string> letters;
            auto l = entry.FindMember("L");
            if (l != entry.MemberEnd() && l->value.IsString()) letters = splitPieces(l->value.GetString(), ',');
            for (const std::string& word : words) {
                for (const std::string& piece : splitPieces(word, ',')) {
                    // Only the first missing letter of a word is reported: with wheel letters C,
                    // A, T the word "C,O,D" gives one line, for O.
                    if (std::find(letters.begin(), letters.end(), piece) != letters.end()) continue;
                    lines.push_back(engine::formatString("\n level-->%d\n\n letter-->%s\n", i, piece.c_str()));
                    break;
                }
            }
        }
        // Entries that are not objects are counted too, so the reported number is the entry's real
        // position in the file, from 0.
        ++i;
    }
    return lines;
}

void LevelManager::sortWordsLowtoHigh(std::vector<std::string> words) {
    m_WordsArray = sortedAnswers(words);
}

// Splits each word, keeps those of two letters or more, orders them by number of letters rather
// than bytes, and joins them again. Stray commas vanish on the way: "C,,A" comes back as "C,A".
std::vector<std::string> LevelManager::sortedAnswers(const std::vector<std::string>& words) {
    std::vector<std::vector<std::string>> work;
    for (const std::string& word : words) {
        std::vector<std::string> pieces = splitPieces(word, ',');
        if (pieces.size() >= 2) work.push_back(std::move(pieces));
    }
    // The loader's own exchange sort: equal lengths are never swapped directly, which fixes the grid's row order.
    for (size_t b = 0; b + 1 < work.size(); ++b) {
        for (size_t i = b + 1; i < work.size(); ++i) {
            // Equal lengths can still change places through a third word. With lengths 4 (first),
            // 4 (second) and 3, the 3 swaps with the first, giving 3, second, first. A stable
            // library sort would keep first before second and so change the rows.
            if (work[i].size() < work[b].size()) std::swap(work[i], work[b]);
        }
    }
    std::vector<std::string> sorted;
    sorted.reserve(work.size());
    for (const auto& pieces : work)
        sorted.push_back(joinPieces(pieces));
    return sorted;
}

void LevelManager::findCountOfString(std::vector<std::string> letters, std::vector<std::string> words) {
    m_LetterCounts = countLetters(letters, words);
    engine::logDebug("Size-->%lu", static_cast<unsigned long>(m_LetterCounts.size()));
}

// Each distinct wheel letter starts at 0, so unused ones stay in the map and doubles share one
// entry. For C, A, T and the words "C,A,T" and "A,T" the result is A 2, C 1, T 2. Pieces not on
// the wheel are ignored.
std::map<std::string, int> LevelManager::countLetters(const std::vector<std::string>& letters,
                                                      const std::vector<std::string>& words) {
    std::map<std::string, int> counts;
    for (const std::string& letter : letters)
        counts[letter] = 0;
    for (const std::string& word : words) {
        for (const std::string& piece : splitPieces(word, ',')) {
            auto it = counts.find(piece);
            if (it != counts.end()) ++it->second;
        }
    }
    return counts;
}

std::vector<std::string> LevelManager::split(const std::string& text, char delimiter) {
    return GameController::getInstance()->split(text, delimiter);
}

std::vector<std::string>& LevelManager::split(const std::string& text, char delimiter, std::vector<std::string>& out) {
    return GameController::getInstance()->split(text, delimiter, out);
}

// Cuts at the delimiter and skips empty pieces: "A,,B," gives A and B. A comma byte never occurs
// inside a multi-byte UTF-8 letter, so such letters stay whole.
std::vector<std::string> LevelManager::splitPieces(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    std::string_view rest(text);
    while (!rest.empty()) {
        const size_t cut = rest.find(delimiter);
        const std::string_view piece = rest.substr(0, cut);
        if (!piece.empty()) pieces.emplace_back(piece);
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    return pieces;
}

// Raises the language's played-level count to the opened index, once per language, and never
// lowers it: a count of 5 at index 12 becomes 12, while a count of 20 stays.
void LevelManager::runCloudCorrection() {
    // Returning before the flag is set leaves the correction open for a player who connects later.
    if (GameController::getInstance()->getStringForKey("connectAs", "") != "facebook") return;
    engine::Preferences* prefs = engine::Preferences::getInstance();
    const std::string key = engine::formatString("update_level_%s", me_Language.c_str());
    if (prefs->getBoolForKey(key, false)) return;
    // The flag is set before the comparison, so the one chance is used up even when the count
    // needs no change.
    prefs->setBoolForKey(key, true);
    StatsManager* stats = StatsManager::getInstance();
    if (stats->getLangPlayedlevelCount() < m_iLevelIndex) {
        stats->updateLangPlayedlevelCount(m_iLevelIndex, true);
        pushProgressToCloud();
    }
}
