#include "WordsCommand.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "../check/CheckCommon.h"
#include "LevelPlanner.h"
#include "Syllables.h"
#include "Lexicon.h"
#include "TextFiles.h"

namespace levelgen {
namespace {

std::string commaForm(const std::vector<std::string>& pieces) {
    std::string out;
    for (size_t i = 0; i < pieces.size(); ++i) out += (i ? "," : "") + pieces[i];
    return out;
}

// The keys L, W and B and the comma form must match what extendPool reads, because the next pool
// build parses this same output.
std::string levelsJson(const std::vector<BuiltLevel>& levels) {
    std::string out = "[\n";
    for (size_t i = 0; i < levels.size(); ++i) {
        const BuiltLevel& l = levels[i];
        out += "{\"L\":" + jsonString(commaForm(l.letters)) + ",\"W\":[";
        for (size_t k = 0; k < l.answers.size(); ++k) out += (k ? "," : "") + jsonString(commaForm(l.answers[k]));
        out += "],\"B\":[";
        for (size_t k = 0; k < l.bonus.size(); ++k) out += (k ? "," : "") + jsonString(commaForm(l.bonus[k]));
        out += i + 1 < levels.size() ? "]},\n" : "]}\n";
    }
    return out + "]\n";
}

// With an even number of levels this takes the upper of the two middle counts: 3, 4, 6, 7 gives 6.
size_t median(const std::vector<BuiltLevel>& levels) {
    if (levels.empty()) return 0;
    std::vector<size_t> counts;
    for (const BuiltLevel& l : levels) counts.push_back(l.answers.size());
    std::sort(counts.begin(), counts.end());
    return counts[counts.size() / 2];
}

void report(const WordsOptions& o, const Lexicon& lex, const std::vector<BuiltLevel>& levels) {
    size_t minL = 99, maxL = 0, minA = 99, maxA = 0;
    // Sets, so a word that occurs in several levels counts once.
    std::set<std::string> used, usedHand;
    for (const BuiltLevel& l : levels) {
        minL = std::min(minL, l.letters.size());
        maxL = std::max(maxL, l.letters.size());
        minA = std::min(minA, l.answers.size());
        maxA = std::max(maxA, l.answers.size());
        for (const auto* list : {&l.answers, &l.bonus})
            for (const auto& w : *list) {
                std::string text;
                for (const auto& p : w) text += p;
                used.insert(text);
                // The index can be negative because a level kept from a shipped pool may hold a
                // word that this lexicon lacks.
                const int idx = lex.find(text);
                if (idx >= 0 && lex.words()[idx].handAdded) usedHand.insert(text);
            }
    }
    std::fprintf(stderr,
                 "%s: %zu levels, %zu-%zu letters, %zu-%zu answers (median %zu); dictionary %d words, running text "
                 "adds %d, reviewed list adds %d, %d compounds refused as answers; "
                 "levels use %zu distinct words: %zu from the dictionaries, %zu from the reviewed list\n",
                 o.language->name.data(), levels.size(), minL, maxL, minA, maxA, median(levels), lex.dictionaryCount(),
                 lex.textOnlyCount(), lex.handAddedCount(), lex.compoundCount(), used.size(),
                 used.size() - usedHand.size(), usedHand.size());
}

// The fewest answers of a daily puzzle.
constexpr size_t kMinPoolAnswers = 5;

// The levels of a shipped file, each without the words the language now refuses: one that begins with a dead
// consonant, puts a nukta where the script takes none, or that the checked dictionaries no longer hold (the
// spell checker refuses it as a whole word). Empty when there is no such file.
std::vector<BuiltLevel> readShipped(const std::string& shipped, const content::Language& lang, const Lexicon& lexicon) {
    rapidjson::Document doc;
    std::vector<BuiltLevel> out;
    if (!content::parseJson(shipped, doc) || !doc.IsArray()) return out;
    auto words = [](const rapidjson::Value& list, std::vector<std::vector<std::string>>& into) {
        if (!list.IsArray()) return;
        for (const auto& w : list.GetArray())
            if (w.IsString()) into.push_back(content::splitCommas(w.GetString()));
    };
    for (const auto& entry : doc.GetArray()) {
        if (!entry.IsObject() || !entry.HasMember("L") || !entry["L"].IsString()) continue;
        BuiltLevel level;
        level.letters = content::splitCommas(entry["L"].GetString());
        if (entry.HasMember("W")) words(entry["W"], level.answers);
        if (entry.HasMember("B")) words(entry["B"], level.bonus);
        for (auto* list : {&level.answers, &level.bonus})
            std::erase_if(*list, [&](const std::vector<std::string>& w) {
                const std::string word = content::joinPieces(w);
                return content::startsWithDeadConsonant(word, lang) || content::hasMisplacedNukta(word, lang) ||
                       lexicon.find(word) < 0;
            });
        out.push_back(std::move(level));
    }
    return out;
}

std::vector<std::string> keyOf(const BuiltLevel& level) {
    std::vector<std::string> key = level.letters;
    std::sort(key.begin(), key.end());
    return key;
}

// A level that lost its word of all letters, or too many answers, to the refused words.
bool isPoor(const BuiltLevel& level, size_t minAnswers) {
    const bool full = std::any_of(level.answers.begin(), level.answers.end(),
                                  [&](const auto& w) { return w.size() == level.letters.size(); });
    return !full || level.answers.size() < minAnswers;
}

// A pool only grows: the levels already in `shipped` keep their places (so a date keeps its puzzle), and the new
// build adds only the letter sets it does not hold yet, after them. A shipped level left too poor by the refused
// words gives its day to the first new one.
std::vector<BuiltLevel> extendPool(std::vector<BuiltLevel> shipped, std::vector<BuiltLevel> built) {
    std::vector<BuiltLevel> out;
    std::set<std::vector<std::string>> held;
    for (BuiltLevel& level : shipped)
        if (held.insert(keyOf(level)).second) out.push_back(std::move(level));
    auto poor = [](const BuiltLevel& level) { return isPoor(level, kMinPoolAnswers); };
    size_t slot = 0;
    for (BuiltLevel& level : built) {
        if (!held.insert(keyOf(level)).second) continue;
        while (slot < out.size() && !poor(out[slot])) ++slot;
        if (slot < out.size()) out[slot] = std::move(level);
        else out.push_back(std::move(level));
    }
    // Without a new puzzle to take its day, a poor one takes the pool's last sound puzzle, so that only the days
    // furthest ahead change; what stays poor at the end goes.
    for (size_t i = 0; i < out.size(); ++i) {
        if (!poor(out[i])) continue;
        while (out.size() > i + 1 && poor(out.back())) out.pop_back();
        if (out.size() > i + 1) {
            out[i] = std::move(out.back());
            out.pop_back();
        }
    }
    std::erase_if(out, poor);
    return out;
}

// A journey keeps its shipped levels too, so a player's next level stays the one they expect; a level left too
// poor by the refused words is replaced by a new one of as many letters that the journey does not hold yet.
std::vector<BuiltLevel> mendJourney(std::vector<BuiltLevel> shipped, std::vector<BuiltLevel> built,
                                    const std::vector<Stage>& stages) {
    size_t minAnswers = kMinPoolAnswers;
    for (const Stage& st : stages) minAnswers = std::min(minAnswers, static_cast<size_t>(st.minAnswers));
    std::set<std::vector<std::string>> held;
    for (const BuiltLevel& level : shipped) held.insert(keyOf(level));
    for (BuiltLevel& level : shipped) {
        if (!isPoor(level, minAnswers)) continue;
        const auto fresh = std::find_if(built.begin(), built.end(), [&](const BuiltLevel& b) {
            return b.letters.size() == level.letters.size() && !held.count(keyOf(b));
        });
        if (fresh == built.end()) continue;
        held.insert(keyOf(*fresh));
        level = std::move(*fresh);
    }
    std::erase_if(shipped, [&](const BuiltLevel& level) { return isPoor(level, minAnswers); });
    return shipped;
}

}  // namespace

int runWords(const WordsOptions& o) {
    LexiconSources sources;
    for (const std::string& path : o.dictionaries) {
        auto words = readWordList(path);
        sources.dictionaryTexts.insert(sources.dictionaryTexts.end(), words.begin(), words.end());
    }
    for (const std::string& path : o.answerTiers) sources.answerTiers.push_back(readWordList(path));
    for (const std::string& path : o.texts) {
        auto words = readWordList(path);
        sources.textTexts.insert(sources.textTexts.end(), words.begin(), words.end());
    }
    sources.textStemForms = o.textStemForms;
    if (!o.inflections.empty()) sources.textInflections = readWordList(o.inflections);
    sources.compoundHalfLetters = o.compoundHalfLetters;
    if (!o.handList.empty()) sources.handTexts = readWordList(o.handList);
    if (!o.blockList.empty()) sources.blocked = content::BlockList::parse(readFile(o.blockList));
    sources.minAnswerLetters = o.minAnswerLetters;
    sources.dictionaryAnswerLetters = o.dictionaryAnswerLetters;
    sources.minCognates = o.minCognates;
    sources.longAnswerLetters = o.longAnswerLetters;
    for (const std::string& path : o.cognates) sources.cognateLists.push_back(readWordList(path));
    if (sources.dictionaryTexts.empty()) {
        std::fprintf(stderr, "%s: no dictionary words read\n", o.language->name.data());
        return 1;
    }
    const Lexicon lexicon(*o.language, sources);
    LevelPlanner planner(lexicon, o.seed);
    planner.setFillEveryStage(o.poolSize > 0);
    std::vector<BuiltLevel> levels = planner.build(o.stages);
    std::vector<BuiltLevel> shipped = readShipped(readFile(o.output), *o.language, lexicon);
    if (o.poolSize > 0) {
        planner.shuffle(levels);
        levels = extendPool(std::move(shipped), std::move(levels));
    } else if (!shipped.empty()) {
        levels = mendJourney(std::move(shipped), std::move(levels), o.stages);
    }
    int wanted = o.poolSize;
    if (o.poolSize == 0)
        for (const Stage& s : o.stages) wanted += s.levels;
    report(o, lexicon, levels);
    if (static_cast<int>(levels.size()) < wanted) {
        std::fprintf(stderr, "%s: only %zu of %d levels could be made\n", o.language->name.data(), levels.size(), wanted);
        if (!o.force) return 1;
    }
    if (!writeFile(o.output, levelsJson(levels))) {
        std::fprintf(stderr, "cannot write %s\n", o.output.c_str());
        return 1;
    }
    return 0;
}

}  // namespace levelgen
