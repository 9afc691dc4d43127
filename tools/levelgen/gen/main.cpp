// levelgen: rebuilds the game's content files from dictionaries and the reviewed sources.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../check/Languages.h"
#include "TableCommands.h"
#include "WordsCommand.h"

namespace {

// Exit code 2 marks a wrong command line, while a command that ran and failed returns 1.
int usage() {
    std::fprintf(stderr,
                 "usage: levelgen words --lang CODE --dict FILE... [--answers FILE...] [--hand FILE] [--block FILE]\n"
                 "                      [--stages 20x3:2-3,...] [--seed N] [--min-answer-letters N] [--dictionary-answers N]\n"
                 "                      [--cognate FILE... --min-cognates N] [--long-answers N]\n"
                 "                      [--text FILE... [--text-answers N] [--inflections FILE]] [--compound-halves N]\n"
                 "                      [--pool N] [--force] --out FILE\n"
                 "       levelgen places PLACE_TABLE ASSET_DIR\n"
                 "       levelgen strings STRING_TABLE PLACE_TABLE ASSET_DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // argc includes the program name, so two operands make 4. With any other count the call falls
    // through to the usage text below.
    if (argc == 4 && std::strcmp(argv[1], "places") == 0) return levelgen::runPlaces(argv[2], argv[3]);
    if (argc == 5 && std::strcmp(argv[1], "strings") == 0) return levelgen::runStrings(argv[2], argv[3], argv[4]);
    if (argc < 2 || std::strcmp(argv[1], "words") != 0) return usage();
    levelgen::WordsOptions o;
    // Default stages, replaced as a whole when --stages is given.
    o.stages = levelgen::parseStages("20x3:2-3,30x4:2-4,45x5:3-5,50x6:3-7,45x7:3-8");
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        // Tested before the value check because it is the one option without a value, so it may
        // come last.
        if (a == "--force") {
            o.force = true;
        } else if (!hasValue) {
            // Every option below takes a value, and this check keeps their argv[++i] inside the
            // array.
            return usage();
        } else if (a == "--lang") {
            o.language = content::findLanguage(argv[++i]);
        } else if (a == "--dict") {
            // One value per flag: several files need the flag repeated, since a second bare path
            // would be taken as an unknown option. Options that assign instead of append keep the
            // last value given.
            o.dictionaries.push_back(argv[++i]);
        } else if (a == "--text") {
            o.texts.push_back(argv[++i]);
        } else if (a == "--inflections") {
            o.inflections = argv[++i];
        } else if (a == "--text-answers") {
            // The flag and the field have different names; this number ends up in
            // LexiconSources::textStemForms.
            o.textStemForms = std::atoi(argv[++i]);
        } else if (a == "--compound-halves") {
            o.compoundHalfLetters = std::atoi(argv[++i]);
        } else if (a == "--answers") {
            o.answerTiers.push_back(argv[++i]);
        } else if (a == "--hand") {
            o.handList = argv[++i];
        } else if (a == "--block") {
            o.blockList = argv[++i];
        } else if (a == "--out") {
            o.output = argv[++i];
        } else if (a == "--stages") {
            o.stages = levelgen::parseStages(argv[++i]);
        } else if (a == "--seed") {
            o.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (a == "--min-answer-letters") {
            o.minAnswerLetters = std::atoi(argv[++i]);
        } else if (a == "--cognate") {
            o.cognates.push_back(argv[++i]);
        } else if (a == "--long-answers") {
            o.longAnswerLetters = std::atoi(argv[++i]);
        } else if (a == "--min-cognates") {
            o.minCognates = std::atoi(argv[++i]);
        } else if (a == "--pool") {
            // atoi gives 0 for text that is not a number, and 0 selects a journey instead of a
            // pool.
            o.poolSize = std::atoi(argv[++i]);
        } else if (a == "--dictionary-answers") {
            o.dictionaryAnswerLetters = std::atoi(argv[++i]);
        } else {
            return usage();
        }
    }
    // Checked after the loop so that options can come in any order. The language pointer starts as
    // null, so leaving out --lang ends here, before runWords dereferences it.
    if (!o.language || o.output.empty() || o.dictionaries.empty() || o.stages.empty()) return usage();
    return levelgen::runWords(o);
}
