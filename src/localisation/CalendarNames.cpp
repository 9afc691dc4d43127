#include "localisation/CalendarNames.h"

#include <array>
#include <string_view>

namespace {

struct Names {
    std::string_view language;
    std::array<std::string_view, 12> months;
    std::array<std::string_view, 7> weekdays; // Monday first
};

// The stand-alone wide month names and short weekday names of CLDR for each language, as the desktop's ICU
// gives them; a test holds the table to ICU where ICU has the data.
const std::array<Names, 10> kNames = {{
    {"ENGLISH",
     {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November", "December"},
     {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"}},
    {"HINDI",
     {"जनवरी", "फ़रवरी", "मार्च", "अप्रैल", "मई", "जून", "जुलाई", "अगस्त", "सितंबर", "अक्तूबर", "नवंबर", "दिसंबर"},
     {"सो", "मं", "बु", "गु", "शु", "श", "र"}},
    {"KANNADA",
     {"ಜನವರಿ", "ಫೆಬ್ರವರಿ", "ಮಾರ್ಚ್", "ಏಪ್ರಿಲ್", "ಮೇ", "ಜೂನ್", "ಜುಲೈ", "ಆಗಸ್ಟ್", "ಸೆಪ್ಟೆಂಬರ್", "ಅಕ್ಟೋಬರ್", "ನವೆಂಬರ್", "ಡಿಸೆಂಬರ್"},
     {"ಸೋಮ", "ಮಂಗಳ", "ಬುಧ", "ಗುರು", "ಶುಕ್ರ", "ಶನಿ", "ಭಾನು"}},
    {"TELUGU",
     {"జనవరి", "ఫిబ్రవరి", "మార్చి", "ఏప్రిల్", "మే", "జూన్", "జులై", "ఆగస్టు", "సెప్టెంబర్", "అక్టోబర్", "నవంబర్", "డిసెంబర్"},
     {"సోమ", "మం", "బుధ", "గురు", "శుక్ర", "శని", "ఆది"}},
    {"TAMIL",
     {"ஜனவரி", "பிப்ரவரி", "மார்ச்", "ஏப்ரல்", "மே", "ஜூன்", "ஜூலை", "ஆகஸ்ட்", "செப்டம்பர்", "அக்டோபர்", "நவம்பர்", "டிசம்பர்"},
     {"தி", "செ", "பு", "வி", "வெ", "ச", "ஞா"}},
    {"MALAYALAM",
     {"ജനുവരി", "ഫെബ്രുവരി", "മാർച്ച്", "ഏപ്രിൽ", "മേയ്", "ജൂൺ", "ജൂലൈ", "ഓഗസ്റ്റ്", "സെപ്റ്റംബർ", "ഒക്‌ടോബർ", "നവംബർ", "ഡിസംബർ"},
     {"തി", "ചൊ", "ബു", "വ്യാ", "വെ", "ശ", "ഞാ"}},
    {"MARATHI",
     {"जानेवारी", "फेब्रुवारी", "मार्च", "एप्रिल", "मे", "जून", "जुलै", "ऑगस्ट", "सप्टेंबर", "ऑक्टोबर", "नोव्हेंबर", "डिसेंबर"},
     {"सो", "मं", "बु", "गु", "शु", "श", "र"}},
    {"BANGLA",
     {"জানুয়ারী", "ফেব্রুয়ারী", "মার্চ", "এপ্রিল", "মে", "জুন", "জুলাই", "আগস্ট", "সেপ্টেম্বর", "অক্টোবর", "নভেম্বর", "ডিসেম্বর"},
     {"সোঃ", "মঃ", "বুঃ", "বৃঃ", "শুঃ", "শনি", "রঃ"}},
    {"ODIA",
     {"ଜାନୁଆରୀ", "ଫେବୃଆରୀ", "ମାର୍ଚ୍ଚ", "ଅପ୍ରେଲ", "ମଇ", "ଜୁନ", "ଜୁଲାଇ", "ଅଗଷ୍ଟ", "ସେପ୍ଟେମ୍ବର", "ଅକ୍ଟୋବର", "ନଭେମ୍ବର", "ଡିସେମ୍ବର"},
     {"ସୋମ", "ମଙ୍ଗଳ", "ବୁଧ", "ଗୁରୁ", "ଶୁକ୍ର", "ଶନି", "ରବି"}},
    {"GUJARATI",
     {"જાન્યુઆરી", "ફેબ્રુઆરી", "માર્ચ", "એપ્રિલ", "મે", "જૂન", "જુલાઈ", "ઑગસ્ટ", "સપ્ટેમ્બર", "ઑક્ટોબર", "નવેમ્બર", "ડિસેમ્બર"},
     {"સો", "મં", "બુ", "ગુ", "શુ", "શ", "ર"}}
}};

const Names& namesOf(const std::string& language) {
    for (const Names& names : kNames)
        if (names.language == language) return names;
    return kNames.front();
}

} // namespace

std::string CalendarNames::getMonthName(const std::string& language, int month) {
    if (month < 1 || month > 12) return {};
    return std::string(namesOf(language).months[size_t(month - 1)]);
}

std::string CalendarNames::getWeekdayInitial(const std::string& language, int weekday) {
    if (weekday < 0 || weekday > 6) return {};
    return std::string(namesOf(language).weekdays[size_t(weekday)]);
}
