#pragma once
// Chooses the levels of one language's journey from its lexicon.

#include <cstdint>
#include <string>
#include <vector>

#include "Lexicon.h"

namespace levelgen {

/// What one stretch of the journey asks for.
struct Stage {
    int levels;      ///< how many levels the stage has
    int letters;     ///< wheel letters per level
    int minAnswers;  ///< answers per level, at least
    int maxAnswers;  ///< answers per level, at most
};

/// One finished level, in comma-ready letter form.
struct BuiltLevel {
    std::vector<std::string> letters;
    std::vector<std::vector<std::string>> answers, bonus;
};

/// Parses a stage list such as "20x3:2-3,30x4:2-4"; empty on a malformed text.
std::vector<Stage> parseStages(const std::string& text);

/// Builds levels stage by stage, most common letter sets first, deterministically for a seed.
class LevelPlanner {
public:
    /// Plans over the given lexicon; the seed fixes the wheel orders and ties.
    LevelPlanner(const Lexicon& lexicon, uint64_t seed);
    /// All levels of the stages in order; fewer when the lexicon runs out (the caller reports it).
    std::vector<BuiltLevel> build(const std::vector<Stage>& stages);
    /// With `true`, a stage the lexicon cannot fill does not end the build (a pool without rising difficulty).
    void setFillEveryStage(bool fill) { m_fillEveryStage = fill; }
    /// Puts the levels in an order fixed by the seed, so that neighbours differ in size.
    void shuffle(std::vector<BuiltLevel>& levels);

private:
    struct Candidate {
        std::vector<int> letters;  // sorted letter ids
        std::vector<int> formable;
        double score = 0;
    };
    std::vector<Candidate> candidates(const Stage& stage) const;
    std::vector<int> formableFrom(const std::vector<int>& letters) const;
    bool spellsOnlyItsOwnWords(const std::vector<int>& letters) const;
    bool makeLevel(const Candidate& c, const Stage& stage, BuiltLevel& out);
    std::vector<std::string> pieces(const Word& w) const;
    uint64_t next();

    const Lexicon& m_lexicon;
    uint64_t m_state;
    std::vector<int> m_answerUses;
    bool m_fillEveryStage = false;
};

}  // namespace levelgen
