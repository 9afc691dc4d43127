/*
 * Turns a parsed stage list into word-puzzle levels drawn from a Lexicon. For each stage, build()
 * asks candidates() for a ranked pool of letter sets, then hands them one by one to makeLevel()
 * until the stage has enough levels. Two pieces of state carry over between levels: the answer use
 * counts, which lower the rank of repeated answers, and the generator state, which fixes the wheel
 * orders. The result therefore depends on the order of calls as well as on the seed.
 */
#include "LevelPlanner.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace levelgen {
namespace {

constexpr double kRepeatPenalty = 1.5;  // an answer seen in earlier levels is less welcome again

// The low bit of the middle byte separates offset 0x4D from 0x0D: U+094D is E0 A5 8D, while U+090D
// is E0 A4 8D.
bool endsWithVirama(const std::string& letter) {
    // Every Indic virama is U+0x4D in its block: E0 A4..B7 8D in UTF-8.
    return letter.size() >= 3 && static_cast<unsigned char>(letter[letter.size() - 3]) == 0xE0 &&
           static_cast<unsigned char>(letter.back()) == 0x8D &&
           (static_cast<unsigned char>(letter[letter.size() - 2]) & 0x01) == 0x01;
}

}  // namespace

std::vector<Stage> parseStages(const std::string& text) {
    std::vector<Stage> stages;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        Stage s{};
        char x = 0, colon = 0, dash = 0;
        std::stringstream one(item);
        // One bad item discards the stages already parsed too, so a caller gets the whole plan or
        // an empty list.
        if (!(one >> s.levels >> x >> s.letters >> colon >> s.minAnswers >> dash >> s.maxAnswers) || x != 'x' ||
            colon != ':' || dash != '-' || s.levels <= 0 || s.minAnswers < 1 || s.maxAnswers < s.minAnswers)
            return {};
        stages.push_back(s);
    }
    return stages;
}

// The lexicon is held by reference and must outlive the planner. Use counts are indexed by word
// index, so the word list must not change meanwhile.
LevelPlanner::LevelPlanner(const Lexicon& lexicon, uint64_t seed)
    : m_lexicon(lexicon), m_state(seed), m_answerUses(lexicon.words().size(), 0) {}

uint64_t LevelPlanner::next() {  // splitmix64: the same sequence on every platform
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::vector<std::string> LevelPlanner::pieces(const Word& w) const {
    std::vector<std::string> out;
    for (int id : w.letters) out.push_back(m_lexicon.letter(id));
    return out;
}

// Needs sorted ids, because equal letters are counted as runs. It tries each count from zero up to
// the run length for every distinct letter, so each sub-multiset is looked up once and no word
// appears twice. For ids 4, 4, 9 there are 3 x 2 = 6 choices, and three have the two letters a
// word needs: 4 4, 4 9 and 4 4 9.
std::vector<int> LevelPlanner::formableFrom(const std::vector<int>& letters) const {
    std::vector<std::pair<int, int>> distinct;  // letter id, count
    for (int id : letters) {
        if (distinct.empty() || distinct.back().first != id) distinct.push_back({id, 0});
        ++distinct.back().second;
    }
    std::vector<int> out, chosen;
    std::function<void(size_t)> walk = [&](size_t i) {
        if (i == distinct.size()) {
            if (chosen.size() < 2) return;
            if (const auto* hits = m_lexicon.withKey(Lexicon::keyOf(chosen))) out.insert(out.end(), hits->begin(), hits->end());
            return;
        }
        walk(i + 1);
        for (int k = 1; k <= distinct[i].second; ++k) {
            chosen.push_back(distinct[i].first);
            walk(i + 1);
        }
        // Takes back all copies of this letter, so the caller's loop continues from its own
        // prefix.
        chosen.resize(chosen.size() - distinct[i].second);
    };
    walk(0);
    std::sort(out.begin(), out.end());
    return out;
}

// Two wheel letters can join into another syllable when the first ends in a virama; such a wheel
// could spell dictionary words that the level would not know, so it is not used.
bool LevelPlanner::spellsOnlyItsOwnWords(const std::vector<int>& letters) const {
    if (std::none_of(letters.begin(), letters.end(), [&](int id) { return endsWithVirama(m_lexicon.letter(id)); }))
        return true;
    // Tries the ordered arrangements by backtracking and fails when the joined text is a known
    // word whose own letters differ from the sequence laid.
    std::vector<bool> used(letters.size(), false);
    std::vector<int> seq;
    std::function<bool(const std::string&)> walk = [&](const std::string& text) {
        if (seq.size() >= 2) {
            const int w = m_lexicon.find(text);
            if (w >= 0 && m_lexicon.words()[w].letters != seq) return false;
        }
        std::set<int> tried;
        for (size_t i = 0; i < letters.size(); ++i) {
            // Equal letters are tried once per position, since swapping them spells the same text.
            if (used[i] || !tried.insert(letters[i]).second) continue;
            used[i] = true;
            seq.push_back(letters[i]);
            const bool ok = walk(text + m_lexicon.letter(letters[i]));
            seq.pop_back();
            used[i] = false;
            if (!ok) return false;
        }
        return true;
    };
    return walk("");
}

std::vector<LevelPlanner::Candidate> LevelPlanner::candidates(const Stage& stage) const {
    std::vector<Candidate> out;
    std::set<std::string> seen;
    const auto& words = m_lexicon.words();
    for (const Word& w : words) {
        // The key is recorded last, after the other tests pass. Anagrams thus give one candidate,
        // and an unanswerable anagram cannot use up the key of an answerable one.
        if (!w.answerable || static_cast<int>(w.letters.size()) != stage.letters || !seen.insert(w.key).second) continue;
        Candidate c;
        c.letters = w.letters;
        std::sort(c.letters.begin(), c.letters.end());
        c.formable = formableFrom(c.letters);
        std::vector<double> scores;
        for (int f : c.formable)
            if (words[f].answerable) scores.push_back(words[f].score);
        if (static_cast<int>(scores.size()) < stage.minAnswers) continue;
        std::sort(scores.rbegin(), scores.rend());
        // Only the best maxAnswers scores count, so a set gains no rank from words its level could
        // not hold as answers.
        scores.resize(std::min<size_t>(scores.size(), stage.maxAnswers));
        for (double s : scores) c.score += s;
        out.push_back(std::move(c));
    }
    std::sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) {
        // Letter sets in the pool are distinct, so this tie-break gives a total order and a
        // repeatable result.
        return a.score != b.score ? a.score > b.score : a.letters < b.letters;
    });
    return out;
}

bool LevelPlanner::makeLevel(const Candidate& c, const Stage& stage, BuiltLevel& out) {
    const auto& words = m_lexicon.words();
    // A word scoring 5.0 that was an answer twice before competes as 2.0.
    auto adjusted = [&](int w) { return words[w].score - kRepeatPenalty * m_answerUses[w]; };
    std::vector<int> full, partial;
    for (int f : c.formable) {
        if (!words[f].answerable) continue;
        (words[f].letters.size() == c.letters.size() ? full : partial).push_back(f);
    }
    if (full.empty()) return false;
    auto better = [&](int a, int b) { return adjusted(a) != adjusted(b) ? adjusted(a) > adjusted(b) : a < b; };
    std::sort(full.begin(), full.end(), better);
    // The best word using the whole wheel is sure of a place; other full-length words compete with
    // the shorter ones.
    std::vector<int> answers{full.front()};
    partial.insert(partial.end(), full.begin() + 1, full.end());
    std::sort(partial.begin(), partial.end(), better);
    for (int p : partial)
        if (static_cast<int>(answers.size()) < stage.maxAnswers) answers.push_back(p);
    // Rejection must come before use counts or the generator change, so a refused candidate leaves
    // no trace on later levels.
    if (static_cast<int>(answers.size()) < stage.minAnswers || !spellsOnlyItsOwnWords(c.letters)) return false;
    std::sort(answers.begin(), answers.end(), [&](int a, int b) {
        return words[a].letters.size() != words[b].letters.size() ? words[a].letters.size() < words[b].letters.size()
                                                                  : words[a].text < words[b].text;
    });
    out = BuiltLevel{};
    for (int a : answers) {
        out.answers.push_back(pieces(words[a]));
        ++m_answerUses[a];
    }
    // Bonus words are the formable words left over: those not answerable and those that did not
    // fit.
    for (int f : c.formable)
        if (std::find(answers.begin(), answers.end(), f) == answers.end()) out.bonus.push_back(pieces(words[f]));
    std::sort(out.bonus.begin(), out.bonus.end(), [](const auto& a, const auto& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    // Shuffle the wheel so that it does not read as the long answer.
    std::vector<int> wheel = c.letters;
    // Lexicon words have at least two letters, so size() - 1 cannot wrap. After eight tries the
    // last order stays, which also ends the loop for a wheel of identical letters.
    for (int attempt = 0; attempt < 8; ++attempt) {
        for (size_t i = wheel.size() - 1; i > 0; --i) std::swap(wheel[i], wheel[next() % (i + 1)]);
        if (std::none_of(answers.begin(), answers.end(), [&](int a) { return words[a].letters == wheel; })) break;
    }
    for (int id : wheel) out.letters.push_back(m_lexicon.letter(id));
    return true;
}

std::vector<BuiltLevel> LevelPlanner::build(const std::vector<Stage>& stages) {
    std::vector<BuiltLevel> levels;
    for (const Stage& stage : stages) {
        // The pool's order is fixed before the stage starts; repeats change which answers
        // makeLevel() picks, not which set comes next.
        const std::vector<Candidate> pool = candidates(stage);
        int made = 0;
        for (const Candidate& c : pool) {
            if (made == stage.levels) break;
            BuiltLevel level;
            if (!makeLevel(c, stage, level)) continue;
            levels.push_back(std::move(level));
            ++made;
        }
        // Levels already made for the short stage are kept; only the later stages are dropped.
        if (made < stage.levels && !m_fillEveryStage) break;  // a short stage would break the rising difficulty
    }
    return levels;
}

// Draws from the same generator as the wheels, so the order also depends on what was built before.
void LevelPlanner::shuffle(std::vector<BuiltLevel>& levels) {
    for (size_t i = levels.size(); i > 1; --i) std::swap(levels[i - 1], levels[next() % i]);
}

}  // namespace levelgen
