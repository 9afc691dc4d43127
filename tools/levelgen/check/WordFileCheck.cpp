#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "CheckCommon.h"
#include "ContentCheck.h"
#include "Syllables.h"

namespace content {
namespace {

constexpr int kMinLevels = 190;
constexpr int kMinLetters = 3, kMaxLetters = 7;
constexpr int kMinAnswers = 2, kMaxAnswers = 8;
constexpr int kOpeningLevels = 10;  // the first levels teach the game with three letters
constexpr int kClosingLevels = 20;  // the last levels use six or seven letters

using Multiset = std::map<std::string, int>;

// What a language's levels must offer beyond the common rules.
struct LanguageRules {
    int minAnswers = kMinAnswers;
    int minMedianAnswers = 0;
    int compoundHalfLetters = 0;  // answers must not be two known words of this many letters each (0: allowed)
};

// Odia's large running-text list lets every level offer three answers; Tamil's dictionary holds phrases
// written as one word, which must not be answers.
LanguageRules rulesFor(const Language& lang) {
    LanguageRules r;
    if (lang.code == "or") {
        r.minAnswers = 3;
        r.minMedianAnswers = 4;
    }
    if (lang.code == "ta") r.compoundHalfLetters = 3;
    return r;
}

struct Level {
    std::vector<std::string> letters;
    Multiset counts;
    std::vector<std::vector<std::string>> answers, bonus;
};

std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool letterInScript(const std::string& letter, const Language& lang) {
    std::u32string cps;
    if (!decodeUtf8(letter, cps) || cps.empty()) return false;
    for (char32_t c : cps) {
        if (lang.scriptBase == 0) {
            if (c < 'A' || c > 'Z') return false;
        } else if ((c < lang.scriptBase || c >= lang.scriptBase + 0x80) && c != 0x200C && c != 0x200D) {
            return false;
        }
    }
    return lang.scriptBase == 0 ? cps.size() == 1 : !isIndicMark(cps.front(), lang);
}

bool formable(const std::vector<std::string>& pieces, const Multiset& have) {
    Multiset need;
    for (const std::string& p : pieces) ++need[p];
    for (const auto& [letter, n] : need) {
        auto it = have.find(letter);
        if (it == have.end() || it->second < n) return false;
    }
    return true;
}

// Reads one "W" or "B" array; problems name the level and member.
void readWords(const rapidjson::Value& entry, const char* member, int index, const Language& lang,
               std::vector<std::vector<std::string>>& out, Problems& p) {
    if (!entry.HasMember(member) || !entry[member].IsArray()) {
        p.add("level " + std::to_string(index) + ": \"" + member + "\" missing or not an array");
        return;
    }
    for (const auto& w : entry[member].GetArray()) {
        if (!w.IsString()) {
            p.add("level " + std::to_string(index) + ": a word of \"" + member + "\" is not a string");
            continue;
        }
        const std::string text = w.GetString();
        std::vector<std::string> pieces = splitCommas(text);
        if (splitLetters(joinPieces(pieces), lang) != pieces)
            p.add("level " + std::to_string(index) + ": \"" + text + "\" is not split into its letters");
        out.push_back(std::move(pieces));
    }
}

bool readLevel(const rapidjson::Value& entry, int index, const Language& lang, Level& level, Problems& p) {
    const std::string at = "level " + std::to_string(index) + ": ";
    if (!entry.IsObject() || !entry.HasMember("L") || !entry["L"].IsString()) {
        p.add(at + "not an object with a string \"L\"");
        return false;
    }
    level.letters = splitCommas(entry["L"].GetString());
    for (const std::string& letter : level.letters) {
        ++level.counts[letter];
        if (!letterInScript(letter, lang) || splitLetters(letter, lang).size() != 1)
            p.add(at + "\"" + letter + "\" is not one letter of the language");
    }
    readWords(entry, "W", index, lang, level.answers, p);
    readWords(entry, "B", index, lang, level.bonus, p);
    return true;
}

void checkLevelWords(const Level& level, int index, const Language& lang, const BlockList& blocked, Problems& p) {
    const std::string at = "level " + std::to_string(index) + ": ";
    const int n = static_cast<int>(level.letters.size());
    if (n < kMinLetters || n > kMaxLetters) p.add(at + std::to_string(n) + " letters");
    const int answers = static_cast<int>(level.answers.size());
    if (answers < rulesFor(lang).minAnswers || answers > kMaxAnswers) p.add(at + std::to_string(answers) + " answers");
    bool usesAll = false;
    std::set<std::string> seen;
    auto each = [&](const std::vector<std::vector<std::string>>& words, const char* kind) {
        for (const auto& pieces : words) {
            const std::string word = joinPieces(pieces);
            if (pieces.size() < 2) p.add(at + kind + " \"" + word + "\" has fewer than two letters");
            if (!formable(pieces, level.counts)) p.add(at + kind + " \"" + word + "\" cannot be formed");
            if (!seen.insert(word).second) p.add(at + "\"" + word + "\" appears twice");
            if (startsWithDeadConsonant(word, lang)) p.add(at + kind + " \"" + word + "\" begins with a dead consonant");
            if (hasMisplacedNukta(word, lang)) p.add(at + kind + " \"" + word + "\" puts a nukta where the script takes none");
            if (blocked.blocks(lang.scriptBase == 0 ? lowerAscii(word) : word))
                p.add(at + "blocked word \"" + word + "\"");
        }
    };
    each(level.answers, "answer");
    each(level.bonus, "bonus word");
    for (const auto& pieces : level.answers)
        if (static_cast<int>(pieces.size()) == n) usesAll = true;
    if (!usesAll) p.add(at + "no answer uses all letters");
}

void checkJourney(const std::vector<Level>& levels, Problems& p) {
    std::set<Multiset> letterSets;
    for (size_t i = 0; i < levels.size(); ++i) {
        const Level& l = levels[i];
        const std::string at = "level " + std::to_string(i) + ": ";
        if (!letterSets.insert(l.counts).second) p.add(at + "repeats the letters of an earlier level");
        if (i > 0 && l.letters.size() < levels[i - 1].letters.size()) p.add(at + "has fewer letters than the one before");
        if (i < kOpeningLevels && (l.letters.size() != 3 || l.answers.size() > 3)) p.add(at + "opening level is not 3 letters with 2-3 answers");
        if (i + kClosingLevels >= levels.size() && l.letters.size() < 6) p.add(at + "closing level has fewer than 6 letters");
    }
}

int medianAnswers(const std::vector<Level>& levels) {
    std::vector<int> counts;
    for (const Level& l : levels) counts.push_back(static_cast<int>(l.answers.size()));
    std::sort(counts.begin(), counts.end());
    return counts[counts.size() / 2];
}

std::set<std::string> knownWords(const std::vector<Level>& levels) {
    std::set<std::string> known;
    for (const Level& l : levels)
        for (const auto* list : {&l.answers, &l.bonus})
            for (const auto& w : *list) known.insert(joinPieces(w));
    return known;
}

void checkLanguageRules(const std::vector<Level>& levels, const Language& lang, Problems& p) {
    const LanguageRules rules = rulesFor(lang);
    if (rules.minMedianAnswers > 0 && !levels.empty() && medianAnswers(levels) < rules.minMedianAnswers)
        p.add("the median level has " + std::to_string(medianAnswers(levels)) + " answers, fewer than " +
              std::to_string(rules.minMedianAnswers));
    const int half = rules.compoundHalfLetters;
    if (half == 0) return;
    const std::set<std::string> known = knownWords(levels);
    const auto isKnown = [&](const std::string& w, int letters) { return letters >= half && known.count(w) > 0; };
    for (size_t i = 0; i < levels.size(); ++i)
        for (const auto& pieces : levels[i].answers)
            if (isTwoWords(pieces, isKnown))
                p.add("level " + std::to_string(i) + ": answer \"" + joinPieces(pieces) + "\" is two words written together");
}

// The letters of a word in sorted order, joined by commas: equal for anagrams.
std::string anagramKey(std::vector<std::string> pieces) {
    std::sort(pieces.begin(), pieces.end());
    return joinPieces(pieces) + "|" + std::to_string(pieces.size());
}

// Every wheel of `levels` must accept every word of `known` it can form. The wheel's sub-multisets (a few hundred at
// seven letters) are looked up, rather than every known word tried on every wheel.
void checkAccepts(const std::vector<Level>& levels, const std::map<std::string, std::vector<std::string>>& known,
                  Problems& p) {
    std::map<std::string, std::vector<std::string>> byKey;
    for (const auto& [word, pieces] : known)
        if (pieces.size() >= 2) byKey[anagramKey(pieces)].push_back(word);
    for (size_t i = 0; i < levels.size(); ++i) {
        std::set<std::string> accepted;
        for (const auto& w : levels[i].answers) accepted.insert(joinPieces(w));
        for (const auto& w : levels[i].bonus) accepted.insert(joinPieces(w));
        std::vector<std::pair<std::string, int>> letters(levels[i].counts.begin(), levels[i].counts.end());
        std::set<std::string> formable;
        std::vector<std::string> chosen;
        std::function<void(size_t)> walk = [&](size_t at) {
            if (at == letters.size()) {
                if (chosen.size() < 2) return;
                const auto hit = byKey.find(anagramKey(chosen));
                if (hit != byKey.end()) formable.insert(hit->second.begin(), hit->second.end());
                return;
            }
            walk(at + 1);
            for (int k = 0; k < letters[at].second; ++k) {
                chosen.push_back(letters[at].first);
                walk(at + 1);
            }
            chosen.resize(chosen.size() - static_cast<size_t>(letters[at].second));
        };
        walk(0);
        for (const std::string& word : formable)
            if (!accepted.count(word))
                p.add("level " + std::to_string(i) + ": formable word \"" + word + "\" is neither answer nor bonus");
    }
}

// Every word that the file knows and that a level's letters can form must be accepted by that level.
void checkCompleteness(const std::vector<Level>& levels, Problems& p) {
    std::map<std::string, std::vector<std::string>> known;
    for (const Level& l : levels) {
        for (const auto& w : l.answers) known.emplace(joinPieces(w), w);
        for (const auto& w : l.bonus) known.emplace(joinPieces(w), w);
    }
    checkAccepts(levels, known, p);
}

std::vector<Level> readLevelArray(const rapidjson::Value& array, const Language& lang, const BlockList& blocked,
                                  Problems& p) {
    std::vector<Level> levels;
    int index = 0;
    for (const auto& entry : array.GetArray()) {
        Level level;
        if (readLevel(entry, index, lang, level, p)) {
            checkLevelWords(level, index, lang, blocked, p);
            levels.push_back(std::move(level));
        }
        ++index;
    }
    return levels;
}

std::vector<Level> readLevels(const std::string& json, const Language& lang, const BlockList& blocked, Problems& p) {
    rapidjson::Document doc;
    if (!parseJson(json, doc) || !doc.IsArray()) {
        p.add("not a JSON array");
        return {};
    }
    return readLevelArray(doc, lang, blocked, p);
}

double mean(const std::vector<Level>& levels, size_t (*of)(const Level&)) {
    double sum = 0;
    for (const Level& l : levels) sum += static_cast<double>(of(l));
    return levels.empty() ? 0.0 : sum / static_cast<double>(levels.size());
}

size_t letterCount(const Level& l) { return l.letters.size(); }
size_t answerCount(const Level& l) { return l.answers.size(); }

}  // namespace

int minDailyPool(const Language& lang) {
    // Tamil's dictionary and Odia's answerable running-text words hold fewer such letter sets than a year needs.
    if (lang.code == "ta") return 340;
    if (lang.code == "or") return 240;
    return kDaysInYear;
}

std::string dailyFileOf(const Language& lang) {
    std::string name(lang.wordFile);
    return "Daily/" + name.substr(0, name.size() - std::string("_Data.json").size()) + "_Daily.json";
}

Problems checkDailyFile(const std::string& json, const std::string& journeyJson, const Language& lang,
                        const BlockList& blocked, DailyFileStats* stats) {
    Problems p;
    const std::vector<Level> levels = readLevels(json, lang, blocked, p);
    Problems ignored;
    const std::vector<Level> journey = readLevels(journeyJson, lang, blocked, ignored);
    std::set<Multiset> letterSets;
    for (size_t i = 0; i < levels.size(); ++i) {
        const Level& l = levels[i];
        const std::string at = "level " + std::to_string(i) + ": ";
        if (l.letters.size() < kMinDailyLetters) p.add(at + "fewer than 5 letters");
        if (l.answers.size() < kMinDailyAnswers) p.add(at + "fewer than 5 answers");
        if (!letterSets.insert(l.counts).second) p.add(at + "repeats the letters of an earlier puzzle");
    }
    if (static_cast<int>(levels.size()) < minDailyPool(lang))
        p.add(std::to_string(levels.size()) + " puzzles, fewer than " + std::to_string(minDailyPool(lang)));
    // A word of the journey that a daily wheel can spell must count there too.
    std::map<std::string, std::vector<std::string>> known;
    for (const auto* list : {&levels, &journey})
        for (const Level& l : *list) {
            for (const auto& w : l.answers) known.emplace(joinPieces(w), w);
            for (const auto& w : l.bonus) known.emplace(joinPieces(w), w);
        }
    checkAccepts(levels, known, p);
    checkLanguageRules(levels, lang, p);
    const double letters = mean(levels, letterCount), answers = mean(levels, answerCount);
    if (!journey.empty() && (letters <= mean(journey, letterCount) || answers <= mean(journey, answerCount)))
        p.add("the puzzles are not harder than the journey's average level");
    if (stats) *stats = DailyFileStats{static_cast<int>(levels.size()), letters, answers, mean(journey, letterCount),
                                       mean(journey, answerCount)};
    return p;
}

Problems checkWordFile(const std::string& json, const Language& lang, const BlockList& blocked, WordFileStats* stats) {
    Problems p;
    rapidjson::Document doc;
    if (!parseJson(json, doc) || !doc.IsArray()) {
        p.add("not a JSON array");
        return p;
    }
    const std::vector<Level> levels = readLevelArray(doc, lang, blocked, p);
    if (static_cast<int>(levels.size()) < kMinLevels)
        p.add(std::to_string(levels.size()) + " levels, fewer than " + std::to_string(kMinLevels));
    checkJourney(levels, p);
    checkCompleteness(levels, p);
    checkLanguageRules(levels, lang, p);
    if (stats && !levels.empty()) {
        *stats = WordFileStats{static_cast<int>(levels.size()), 99, 0, 99, 0, 0};
        for (const Level& l : levels) {
            stats->minLetters = std::min(stats->minLetters, static_cast<int>(l.letters.size()));
            stats->maxLetters = std::max(stats->maxLetters, static_cast<int>(l.letters.size()));
            stats->minAnswers = std::min(stats->minAnswers, static_cast<int>(l.answers.size()));
            stats->maxAnswers = std::max(stats->maxAnswers, static_cast<int>(l.answers.size()));
            stats->bonusWords += static_cast<int>(l.bonus.size());
            if (l.bonus.empty()) ++stats->levelsWithoutBonus;
        }
        stats->medianAnswers = medianAnswers(levels);
    }
    return p;
}

}  // namespace content
