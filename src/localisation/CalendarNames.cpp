#include "localisation/CalendarNames.h"

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <array>
#include <map>
#include <memory>
#include <utility>

namespace {

const char* localeOf(const std::string& language) {
    static const std::map<std::string, const char*> kLocales = {
        {"ENGLISH", "en"}, {"HINDI", "hi"},     {"KANNADA", "kn"}, {"TELUGU", "te"}, {"TAMIL", "ta"},
        {"MALAYALAM", "ml"}, {"MARATHI", "mr"}, {"BANGLA", "bn"},  {"ODIA", "or"},   {"GUJARATI", "gu"}};
    const auto it = kLocales.find(language);
    return it == kLocales.end() ? "en" : it->second;
}

struct Names {
    std::array<std::string, 12> months;
    std::array<std::string, 7> weekdays;  // Monday first
};

Names readNames(const char* locale) {
    Names names;
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(icu::Locale(locale), status);
    if (U_FAILURE(status)) return names;
    int32_t count = 0;
    const icu::UnicodeString* months =
        symbols.getMonths(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE);
    for (int32_t i = 0; months && i < count && i < 12; ++i) months[i].toUTF8String(names.months[size_t(i)]);
    const icu::UnicodeString* days =
        symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::SHORT);
    // ICU counts from index 1 = Sunday.
    for (int32_t i = 1; days && i < count && i <= 7; ++i) days[i].toUTF8String(names.weekdays[size_t((i + 5) % 7)]);
    return names;
}

const Names& namesOf(const std::string& language) {
    static std::map<std::string, Names> cache;
    const char* locale = localeOf(language);
    auto it = cache.find(locale);
    if (it == cache.end()) it = cache.emplace(locale, readNames(locale)).first;
    return it->second;
}

} // namespace

std::string CalendarNames::getMonthName(const std::string& language, int month) {
    if (month < 1 || month > 12) return {};
    const std::string& name = namesOf(language).months[size_t(month - 1)];
    return name.empty() && language != "ENGLISH" ? getMonthName("ENGLISH", month) : name;
}

std::string CalendarNames::getWeekdayInitial(const std::string& language, int weekday) {
    if (weekday < 0 || weekday > 6) return {};
    const std::string& name = namesOf(language).weekdays[size_t(weekday)];
    return name.empty() && language != "ENGLISH" ? getWeekdayInitial("ENGLISH", weekday) : name;
}
