/*
 * Converts moments to and from a fixed text of local time and sorts the time passed since such a
 * moment into three cases. classifySince runs the whole chain: parseMoment reads the text,
 * secondsSince takes the difference to now and classify applies the limits. parseMoment has to
 * accept what formatMoment writes, so the two formats must change together.
 */
#include "goals/DayRule.h"

#include "app/GameController.h"

#include <cctype>
#include <clocale>
#include <cstdio>
#include <locale.h>
#include <time.h>

namespace {
// The names asctime uses, fixed by the C standard whatever the locale.
const char* const kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Switches the calling thread to the C locale for as long as it lives.
class CLocaleScope {
public:
    CLocaleScope() : m_locale(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0))) {
        // If the locale could not be created, the thread keeps its current one and the destructor
        // has nothing to undo.
        if (m_locale) m_previous = uselocale(m_locale);
    }
    ~CLocaleScope() {
        if (!m_locale) return;
        // The previous locale goes back first, because a locale must not be freed while the thread
        // still uses it.
        uselocale(m_previous);
        freelocale(m_locale);
    }
    // A copy would restore and free the same locale a second time.
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_locale;
    locale_t m_previous = static_cast<locale_t>(0);
};
} // namespace

std::string DayRule::formatMoment(std::time_t moment) {
    std::tm parts{};
    if (!localtime_r(&moment, &parts)) return {};
    // Guards the two name tables, which are indexed directly with these values.
    if (parts.tm_wday < 0 || parts.tm_wday > 6 || parts.tm_mon < 0 || parts.tm_mon > 11) return {};
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", kDayNames[parts.tm_wday],
                                     kMonthNames[parts.tm_mon], parts.tm_mday, parts.tm_hour, parts.tm_min,
                                     parts.tm_sec, 1900 + parts.tm_year);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof text) return {};
    return std::string(text, static_cast<size_t>(length));
}

std::optional<std::time_t> DayRule::parseMoment(const std::string& text) {
    std::tm parts{};
    const char* rest = nullptr;
    {
        // The scope ends right after strptime, so the rest of the function runs in the thread's
        // own locale.
        CLocaleScope cLocale;
        rest = strptime(text.c_str(), "%c", &parts);
    }
    if (!rest) return std::nullopt;
    // Only the line feed of the stored text (or other blanks) may follow the moment.
    for (; *rest; ++rest) {
        if (!std::isspace(static_cast<unsigned char>(*rest))) return std::nullopt;
    }
    if (static_cast<size_t>(rest - text.c_str()) != text.size()) return std::nullopt; // an embedded NUL
    // The text carries no daylight saving mark; -1 makes mktime work it out for that date.
    parts.tm_isdst = -1;
    const std::time_t moment = std::mktime(&parts);
    if (moment == static_cast<std::time_t>(-1)) return std::nullopt;
    return moment;
}

std::optional<long long> DayRule::secondsSince(const std::string& text, std::time_t now) {
    const std::optional<std::time_t> moment = parseMoment(text);
    if (!moment) return std::nullopt;
    return static_cast<long long>(difftime(now, *moment));
}

DayRule::Elapsed DayRule::classify(long long seconds) {
    // Negative values land here too, so setting the clock back never opens a new day.
    if (seconds <= kDaySeconds) return Elapsed::SameDay;
    if (seconds <= 2 * kDaySeconds) return Elapsed::NextDay;
    return Elapsed::MissedDays;
}

DayRule::Elapsed DayRule::classifySince(const std::string& text, std::time_t now) {
    const std::optional<long long> seconds = secondsSince(text, now);
    return seconds ? classify(*seconds) : Elapsed::MissedDays;
}

std::time_t DayRule::now() {
    return GameController::getInstance()->currentTime();
}
