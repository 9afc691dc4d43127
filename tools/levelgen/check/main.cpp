// levelcheck: checks every shipped content file and prints the figures of the word lists.
#include <cstdio>
#include <string>

#include "ContentCheck.h"

namespace {

bool show(const std::string& what, const content::Problems& p) {
    for (const std::string& s : p.items) std::printf("%s: %s\n", what.c_str(), s.c_str());
    return p.ok();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: levelcheck ASSET_DIR BLOCKLIST_DIR [CONTENT_DIR]\n");
        return 2;
    }
    const std::string assets = std::string(argv[1]) + "/", blocks = std::string(argv[2]) + "/";
    // The reviewed lists and the recorded dictionary verdicts sit beside the block lists by default.
    const std::string lists = argc == 4 ? std::string(argv[3]) + "/" : blocks + "../";
    bool ok = true;
    std::map<std::string, int> counts;
    const std::string map = content::readTextFile(assets + "Regions_Data.json");
    ok &= show("Regions_Data.json", content::checkPlaceMap(map, &counts));
    const std::string english = content::readTextFile(assets + "LocalData/En_LocalizedData.json");
    for (const content::Language& lang : content::kLanguages) {
        const std::string strings = content::readTextFile(assets + "LocalData/" + std::string(lang.stringFile));
        ok &= show(std::string(lang.stringFile), content::checkStrings(english, strings, lang));
        if (!lang.placeFile.empty())
            ok &= show(std::string(lang.placeFile),
                       content::checkPlaceTranslation(map, content::readTextFile(assets + "RegionData/" + std::string(lang.placeFile)), strings, lang));
        content::WordFileStats st;
        const auto blocked = content::BlockList::parse(content::readTextFile(blocks + std::string(lang.code) + ".txt"));
        ok &= show(std::string(lang.wordFile),
                   content::checkWordFile(content::readTextFile(assets + "Data/" + std::string(lang.wordFile)), lang, blocked, &st));
        std::printf("%-10s %d levels, %d-%d letters, %d-%d answers (median %d), %d bonus words (%d levels without)\n",
                    lang.name.data(), st.levels, st.minLetters, st.maxLetters, st.minAnswers, st.maxAnswers,
                    st.medianAnswers, st.bonusWords, st.levelsWithoutBonus);
        content::DailyFileStats ds;
        const std::string daily = content::dailyFileOf(lang);
        ok &= show(daily, content::checkDailyFile(content::readTextFile(assets + "Data/" + daily),
                                                  content::readTextFile(assets + "Data/" + std::string(lang.wordFile)),
                                                  lang, blocked, &ds));
        if (lang.scriptBase != 0) {
            std::set<std::string> words = content::readWordSet(content::readTextFile(lists + "verdicts/" + std::string(lang.code) + ".txt"));
            words.merge(content::readWordSet(content::readTextFile(lists + "common/" + std::string(lang.code) + ".txt")));
            for (const std::string& file : {"Data/" + std::string(lang.wordFile), "Data/" + daily})
                ok &= show(file, content::checkAnswersAreWords(content::readTextFile(assets + file), lang, words));
        }
        std::printf("%-10s daily: %d puzzles, %.2f letters and %.2f answers on average (journey %.2f and %.2f)\n",
                    lang.name.data(), ds.puzzles, ds.meanLetters, ds.meanAnswers, ds.journeyLetters, ds.journeyAnswers);
    }
    ok &= show("AchievementsData.json", content::checkAchievements(content::readTextFile(assets + "AchievementsData.json"), counts));
    ok &= show("DailyEventsData.json", content::checkMissions(content::readTextFile(assets + "DailyEventsData.json")));
    std::printf(ok ? "all content checks passed\n" : "content checks FAILED\n");
    return ok ? 0 : 1;
}
