/*
 * Compares a language's string file with the English one and with a fixed tag list, and separately
 * collects the tags that program text asks for. checkStrings parses both JSON texts and then looks
 * in both directions: translated entries need an English entry with the same % conversions, and
 * required or English tags must exist in the translation. tagsUsedInSource shares no state with
 * those checks and works on source text alone.
 */
#include <regex>

#include "CheckCommon.h"
#include "ContentCheck.h"

namespace content {
namespace {

// printf conversions in a text, in order, so translations keep the same arguments.
std::string conversions(const std::string& text) {
    // "%d of %s" gives "ds", so a translation that swaps the two arguments gives "sd" and differs.
    // "%%" gives one "%", and the extra ++i keeps its second half from starting another
    // conversion. A lone "%" at the end adds nothing because the loop stops one character early.
    std::string out;
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%') {
            out += text[i + 1];
            ++i;
        }
    return out;
}

}  // namespace

std::vector<std::string> requiredTags() {
    std::vector<std::string> tags{
        // screens and pop-ups
        "Play", "Complete", "Next", "DoubleCoin", "CoinsCollected", "CompletedAgain", "Gift", "NewGift",
        "CountryUnlock", "CheckOut", "GiftMsg", "Claim", "Claimed", "Collect", "Completed", "Language", "LangMsg",
        "Confirm", "DailyReward", "DailyRewardMsg", "doubleReward", "Day", "Achievements", "DailyMission",
        "MissionEnd", "MissionStart", "AchievementComplete", "MissionComplete", "bonuswords", "bonusMsg",
        "Settings", "Sound", "Music", "Notification", "How to play", "Feedback", "Rate", "Share", "RateInfo",
        "RateInfo_1", "RateInfo_2", "RateInfo_3", "RateInfo_4", "sendFeedback", "RateNow", "NotNow", "LetterInfo",
        "Ok", "FreeCoins", "VideoMsg", "Watch", "Leaderboard", "NoPlayers", "FbInfo", "ReportWord", "ReportMsg",
        "Send", "Install", "Exit", "ExitMsg1", "Yes", "No", "Free", "Loading...",
        // toasts and messages
        "alreadyFound", "bonusToast", "bonusToast_1", "swipeToast", "wrongToast", "useHint", "NoInternet",
        "Not Enough Coins", "Please Enter your words", "Check your Internet", "Thanks for Your Feedback",
        // tutorials; the two menu sentences are their own tags
        "Tutorfirst", "TutorHint", "TutorShuffle", "TutorFreq",
        "check out daily Task's and complete Task's to earn more coins",
        "login with Facebook to join the leaderboard"};
    for (const std::string& c : baseCountries()) tags.push_back(c);
    for (int i = 1; i <= 27; ++i) tags.push_back("Achievement" + std::to_string(i));
    for (int i = 1; i <= 20; ++i) tags.push_back("Mission" + std::to_string(i));
    return tags;
}

Problems checkStrings(const std::string& englishStrings, const std::string& languageStrings, const Language& lang) {
    Problems p;
    const std::string at = std::string(lang.name) + ": ";
    rapidjson::Document en, tr;
    if (!parseJson(englishStrings, en) || !en.IsObject() || !parseJson(languageStrings, tr) || !tr.IsObject()) {
        p.add(at + "string file is not a JSON object");
        return p;
    }
    for (const auto& m : tr.GetObject()) {
        const std::string tag = m.name.GetString();
        // A tag with a bad value is reported here only: HasMember still finds it below, so it is
        // not called missing as well.
        if (!m.value.IsString() || m.value.GetStringLength() == 0) {
            p.add(at + "\"" + tag + "\" is not a non-empty string");
            continue;
        }
        auto e = en.FindMember(m.name);
        if (e == en.MemberEnd()) {
            p.add(at + "\"" + tag + "\" is not in the English file");
        } else if (e->value.IsString() && conversions(e->value.GetString()) != conversions(m.value.GetString())) {
            p.add(at + "\"" + tag + "\" changes the % conversions of the English text");
        }
    }
    for (const std::string& tag : requiredTags())
        if (!tr.HasMember(tag.c_str())) p.add(at + "missing tag \"" + tag + "\"");
    // The required list is fixed in code, so this second pass catches tags that exist only in the
    // English file.
    if (lang.name != "ENGLISH")
        for (const auto& m : en.GetObject())
            if (!tr.HasMember(m.name)) p.add(at + "missing tag \"" + std::string(m.name.GetString()) + "\"");
    return p;
}

std::set<std::string> tagsUsedInSource(const std::string& source) {
    // Static, so the pattern is compiled once. Group 1 is the literal as written in the source,
    // with escapes such as \" left undecoded. Only calls whose first argument is a string literal
    // match; a tag passed in a variable is not seen.
    static const std::regex kCall(
        R"re(\b(?:getTranslatorStringWithTag|createLabelBasedOnLang|createButtonTextLabel|createToast)\s*\(\s*"((?:[^"\\]|\\.)*)")re");
    std::set<std::string> tags;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), kCall); it != std::sregex_iterator(); ++it)
        // An empty literal makes a label whose text is set later; it looks nothing up.
        if ((*it)[1].length() > 0) tags.insert((*it)[1].str());
    return tags;
}

}  // namespace content
