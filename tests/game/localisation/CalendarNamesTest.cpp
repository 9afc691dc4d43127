#include "localisation/CalendarNames.h"

#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct Language {
    const char* name;
    const char* locale;
};

const Language kLanguages[] = {{"ENGLISH", "en"}, {"HINDI", "hi"},     {"KANNADA", "kn"}, {"TELUGU", "te"},
                               {"TAMIL", "ta"},   {"MALAYALAM", "ml"}, {"MARATHI", "mr"}, {"BANGLA", "bn"},
                               {"ODIA", "or"},    {"GUJARATI", "gu"}};

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

} // namespace

// The browser draws the calendar from the same table as the desktop, so the table must say what the desktop's
// full ICU says for every month and weekday of every language.
TEST(CalendarNamesTest, TheSharedTableSaysWhatIcusLocaleDataSays) {
    for (const Language& language : kLanguages) {
        UErrorCode status = U_ZERO_ERROR;
        icu::DateFormatSymbols symbols(icu::Locale(language.locale), status);
        ASSERT_TRUE(U_SUCCESS(status)) << language.name;
        int32_t count = 0;
        const icu::UnicodeString* months =
            symbols.getMonths(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE);
        ASSERT_EQ(count, 12);
        for (int month = 1; month <= 12; ++month)
            EXPECT_EQ(CalendarNames::getMonthName(language.name, month), utf8(months[month - 1]))
                << language.name << " month " << month;
        const icu::UnicodeString* days =
            symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::SHORT);
        ASSERT_EQ(count, 8); // ICU leaves index 0 empty and starts on Sunday
        for (int weekday = 0; weekday < 7; ++weekday)
            EXPECT_EQ(CalendarNames::getWeekdayInitial(language.name, weekday), utf8(days[(weekday + 1) % 7 + 1]))
                << language.name << " weekday " << weekday;
    }
}

TEST(CalendarNamesTest, NamesOutsideTheTable) {
    struct Case {
        const char* language;
        int month, weekday;
        const char* monthName;
        const char* weekdayName;
    };
    for (const Case& c : {Case{"TAMIL", 1, 6, "ஜனவரி", "ஞா"}, Case{"KLINGON", 12, 0, "December", "Mo"},
                          Case{"", 2, 1, "February", "Tu"}, Case{"HINDI", 0, 7, "", ""},
                          Case{"HINDI", 13, -1, "", ""}}) {
        EXPECT_EQ(CalendarNames::getMonthName(c.language, c.month), c.monthName) << c.language << c.month;
        EXPECT_EQ(CalendarNames::getWeekdayInitial(c.language, c.weekday), c.weekdayName) << c.language << c.weekday;
    }
}
