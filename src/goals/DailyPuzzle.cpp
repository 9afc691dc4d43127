/*
 * Turns a language and a date into one level of that language's pool and keeps the state of the
 * daily game in progress. getPoolIndex maps the date to an entry, load reads that entry from the
 * text cached by poolOf, and dumpJson writes it out as JSON. One session object holds the date
 * override, the date and language being played and the start time. beginPlay sets date and
 * language, endPlay clears only the date, and getSecondsTaken counts from the last markStart.
 */
#include "goals/DailyPuzzle.h"

#include "app/Globals.h"
#include "app/JsonText.h"
#include "gameplay/LevelManager.h"
#include "goals/DayRule.h"

#include "engine/base/Director.h"
#include "engine/storage/FileUtils.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The pools start on 2027-01-01; a pool only grows at its end, so the dates up to its old length keep their puzzles.
const long kFirstDay = DailyDate::fromParts(2027, 1, 1)->dayNumber();

// Keeps the raw text because load passes it to LevelManager for one entry at a time; the parsed
// document is needed only once, for the count.
struct Pool {
    std::string text;
    int size = 0;
};

struct Session {
    std::optional<DailyDate> today;
    std::optional<DailyDate> playing;
    std::string language;
    double startedAt = 0.0;
};

Session& session() {
    static Session s;
    return s;
}

// The pools are assets: read once per language and kept.
const Pool& poolOf(const std::string& language) {
    static std::map<std::string, Pool> pools;
    const std::string file = DailyPuzzle::getPoolFile(language);
    // Keyed by file, so languages that resolve to the same file share one pool. Map nodes never
    // move, so references returned earlier stay valid when pools are added.
    auto it = pools.find(file);
    if (it != pools.end()) return it->second;
    Pool pool;
    auto* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(file);
    if (!path.empty()) pool.text = files->getStringFromFile(path);
    rapidjson::Document document;
    // Text that is no JSON array leaves the size at 0, and that result is cached too, so the file
    // is not read again. getPoolIndex then gives -1 and load returns false.
    if (parseJsonText(pool.text, document) && document.IsArray())
        pool.size = static_cast<int>(std::min<rapidjson::SizeType>(document.Size(), 100000));
    return pools.emplace(file, std::move(pool)).first->second;
}

void writeArray(rapidjson::Writer<rapidjson::StringBuffer>& w, const char* key, const std::vector<std::string>& items) {
    w.Key(key);
    w.StartArray();
    for (const std::string& item : items) w.String(item.c_str(), static_cast<rapidjson::SizeType>(item.size()));
    w.EndArray();
}

} // namespace

std::string DailyPuzzle::getPoolFile(const std::string& language) {
    std::string journey = LevelManager::getWordListFile(language);  // "Data/<Name>_Data.json"
    // Cuts "Data/" (5 characters) and "_Data.json" (10): "Data/English_Data.json" has 22, so 7
    // remain, "English", and the result is "Data/Daily/English_Daily.json".
    const std::string name = journey.substr(5, journey.size() - 5 - 10);
    return "Data/Daily/" + name + "_Daily.json";
}

int DailyPuzzle::getPoolSize(const std::string& language) { return poolOf(language).size; }

int DailyPuzzle::getPoolIndex(const std::string& language, const DailyDate& date) {
    const int size = getPoolSize(language);
    if (size <= 0) return -1;
    // The remainder keeps the sign of the dividend, so dates before the first day need the size
    // added: with 365 entries 2026-12-31 gives -1 and becomes 364, while 2028-01-01 gives 365 %
    // 365 = 0.
    const long index = (date.dayNumber() - kFirstDay) % size;
    return static_cast<int>(index < 0 ? index + size : index);
}

bool DailyPuzzle::load(const std::string& language, const DailyDate& date, LevelContent& out) {
    const int index = getPoolIndex(language, date);
    if (index < 0) return false;
    LevelContent content;
    // The entry index is compared as well, so that a different entry counts as a failure instead
    // of being played as this date's puzzle.
    if (!LevelManager::readLevelFromText(poolOf(language).text, index, content) || !content.hasLetters ||
        content.entryIndex != index)
        return false;
    out = std::move(content);
    return true;
}

std::string DailyPuzzle::dumpJson(const std::string& language, const DailyDate& date) {
    LevelContent level;
    if (!load(language, date, level)) return {};
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("date");
    w.String(date.iso().c_str());
    w.Key("language");
    w.String(language.c_str());
    writeArray(w, "letters", level.letters);
    std::vector<std::string> answers;
    for (std::string a : level.answers) {
        // Drops the commas inside an answer: "C,A,T" goes out as "CAT".
        a.erase(std::remove(a.begin(), a.end(), ','), a.end());
        answers.push_back(std::move(a));
    }
    writeArray(w, "answers", answers);
    w.EndObject();
    return buffer.GetString();
}

DailyDate DailyPuzzle::today() {
    if (session().today) return *session().today;
    return DailyDate::fromLocalTime(DayRule::now());
}

void DailyPuzzle::setTodayOverride(std::optional<DailyDate> date) { session().today = date; }

void DailyPuzzle::beginPlay(const DailyDate& date) {
    session().playing = date;
    session().language = me_Language;
}

void DailyPuzzle::endPlay() { session().playing.reset(); }

bool DailyPuzzle::isPlaying() { return session().playing.has_value(); }

DailyDate DailyPuzzle::getPlayingDate() { return session().playing.value_or(DailyDate()); }

const std::string& DailyPuzzle::getPlayingLanguage() { return session().language; }

void DailyPuzzle::markStart() {
    auto* director = engine::Director::getInstanceIfExists();
    session().startedAt = director ? director->getTotalTime() : 0.0;
}

int DailyPuzzle::getSecondsTaken() {
    auto* director = engine::Director::getInstanceIfExists();
    const double seconds = director ? director->getTotalTime() - session().startedAt : 0.0;
    // Rounds to whole seconds and limits the result to 0 to 86400: a start at 12.4 and a clock at
    // 75.0 make 62.6, returned as 63.
    return static_cast<int>(std::clamp(std::lround(seconds), 0L, 86400L));
}
