#include <sstream>

#include "CheckCommon.h"
#include "ContentCheck.h"

namespace content {

std::set<std::string> readWordSet(const std::string& text) {
    std::set<std::string> words;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream split(line);
        for (std::string word; split >> word;) words.insert(word);
    }
    return words;
}

Problems checkAnswersAreWords(const std::string& json, const Language& lang, const std::set<std::string>& words) {
    Problems p;
    rapidjson::Document doc;
    if (!parseJson(json, doc) || !doc.IsArray()) {
        p.add("not a JSON array of levels");
        return p;
    }
    std::set<std::string> refused;
    for (const auto& level : doc.GetArray()) {
        if (!level.IsObject() || !level.HasMember("W") || !level["W"].IsArray()) continue;
        for (const auto& w : level["W"].GetArray()) {
            if (!w.IsString()) continue;
            const std::string word = joinPieces(splitCommas(w.GetString()));
            if (!words.count(word) && refused.insert(word).second)
                p.add("answer \"" + word + "\" is no word the " + std::string(lang.name) +
                      " dictionary accepts whole, nor one of our reviewed lists");
        }
    }
    return p;
}

}  // namespace content
