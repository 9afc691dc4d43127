#include "localisation/MeaningIndex.h"

#include "world/AssetText.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <array>

namespace {

// The languages with a meaning index, in the order of MeaningIndex's tables, and their assets.
struct Source {
    std::string_view language, file;
};
constexpr std::array<Source, 10> kSources{{
    {"ENGLISH", "Meanings/English_Meanings.txt"},     {"HINDI", "Meanings/Hindi_Meanings.txt"},
    {"KANNADA", "Meanings/Kannada_Meanings.txt"},     {"TELUGU", "Meanings/Telugu_Meanings.txt"},
    {"TAMIL", "Meanings/Tamil_Meanings.txt"},         {"MALAYALAM", "Meanings/Malayalam_Meanings.txt"},
    {"MARATHI", "Meanings/Marathi_Meanings.txt"},     {"BANGLA", "Meanings/Bengali_Meanings.txt"},
    {"ODIA", "Meanings/Odia_Meanings.txt"},           {"GUJARATI", "Meanings/Gujarati_Meanings.txt"},
}};

// The table index of a language, or the number of sources when it has none.
size_t sourceOf(const std::string& language) {
    size_t i = 0;
    while (i < kSources.size() && kSources[i].language != language) ++i;
    return i;
}
constexpr size_t kMaxIndexBytes = size_t{32} * 1024 * 1024;  // the shipped index is a few megabytes
constexpr size_t kMaxWordBytes = 64;
constexpr size_t kMaxSenses = 8;

// Regular endings, what replaces them and the form they make ('s' plural or present tense, 'd' past tense,
// 'g' -ing form, 'c' comparative, 'x' superlative), tried in order when a word is not in the index itself.
struct Ending {
    std::string_view ending, replacement;
    char form;
};
constexpr std::array<Ending, 18> kEndings{{
    {"ies", "y", 's'}, {"ses", "s", 's'}, {"xes", "x", 's'}, {"zes", "z", 's'}, {"ches", "ch", 's'},
    {"shes", "sh", 's'}, {"men", "man", 's'}, {"es", "e", 's'}, {"es", "", 's'}, {"s", "", 's'},
    {"ied", "y", 'd'}, {"ed", "e", 'd'}, {"ed", "", 'd'}, {"ing", "e", 'g'}, {"ing", "", 'g'},
    {"est", "", 'x'}, {"er", "", 'c'}, {"er", "e", 'c'},
}};

// The name of the form an ending makes of a sense of this part of speech; empty when it makes none.
std::string formThrough(char form, const std::string& partOfSpeech) {
    const bool noun = partOfSpeech == "noun", verb = partOfSpeech == "verb";
    const bool graded = partOfSpeech == "adjective" || partOfSpeech == "adverb";
    switch (form) {
    case 's': return noun ? "plural" : verb ? "present tense" : "";
    case 'd': return verb ? "past tense" : "";
    case 'g': return verb ? "-ing form" : "";
    case 'c': return graded ? "comparative" : "";
    case 'x': return graded ? "superlative" : "";
    default: return {};
    }
}

// The base's own senses that the ending can make a form of, each naming that form; nothing when none can.
std::optional<WordMeaning> throughBase(std::optional<WordMeaning> base, char form) {
    if (!base) return std::nullopt;
    std::vector<WordSense> kept;
    for (WordSense& sense : base->senses) {
        if (!sense.baseForm.empty()) continue;
        sense.formName = formThrough(form, sense.partOfSpeech);
        if (sense.formName.empty()) continue;
        sense.baseForm = base->headword;
        kept.push_back(std::move(sense));
    }
    if (kept.empty()) return std::nullopt;
    base->senses = std::move(kept);
    return base;
}

std::string partOfSpeechName(std::string_view tag) {
    if (tag == "n") return "noun";
    if (tag == "v") return "verb";
    if (tag == "a") return "adjective";
    if (tag == "r") return "adverb";
    // The glossaries of the Indian languages name these too.
    if (tag == "pron") return "pronoun";
    if (tag == "num") return "numeral";
    if (tag == "post") return "postposition";
    if (tag == "prep") return "preposition";
    if (tag == "conj") return "conjunction";
    if (tag == "det") return "determiner";
    if (tag == "intj") return "interjection";
    if (tag == "part") return "particle";
    return {};
}

// The names of the forms that a sense reached through its base form is given ("v:pt:eat").
std::string formName(std::string_view code) {
    if (code == "pl") return "plural";
    if (code == "3s") return "present tense";
    if (code == "pt") return "past tense";
    if (code == "pp") return "past participle";
    if (code == "ing") return "-ing form";
    if (code == "cmp") return "comparative";
    if (code == "sup") return "superlative";
    return {};
}

bool plainLetters(std::string_view word) {
    return !word.empty() && word.size() <= kMaxWordBytes &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// A sense's part of speech, alone ("n") or with the form and base it is reached through ("v:pt:eat"); "-" when
// the source names none. Nothing when the field is malformed.
std::optional<WordSense> senseHead(std::string_view field) {
    WordSense sense;
    const size_t colon = field.find(':');
    const std::string_view tag = field.substr(0, colon);
    sense.partOfSpeech = partOfSpeechName(tag);
    if (sense.partOfSpeech.empty() && tag != "-") return std::nullopt;
    if (colon == std::string_view::npos) return sense;
    const std::string_view rest = field.substr(colon + 1);
    const size_t second = rest.find(':');
    if (second == std::string_view::npos) return std::nullopt;
    sense.formName = formName(rest.substr(0, second));
    sense.baseForm = std::string(rest.substr(second + 1));
    if (sense.formName.empty() || !plainLetters(sense.baseForm)) return std::nullopt;
    return sense;
}

// The look-up form: lower-case letters only; empty when the word holds anything else.
std::string lookupForm(const std::string& word) {
    std::string out;
    for (char c : word) {
        if (c == ',') continue;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c < 'a' || c > 'z' || out.size() >= kMaxWordBytes) return {};
        out += c;
    }
    return out;
}

std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// Text a label can show: well-formed UTF-8 (shortest forms, no surrogates) without control characters.
bool printableUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            if (b < 0x20 || b == 0x7F) return false;
            ++i;
            continue;
        }
        const size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
        if (length == 0 || b > 0xF4 || i + length > text.size()) return false;
        uint32_t cp = b & (0x3F >> (length - 1));
        for (size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if ((length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += length;
    }
    return true;
}

// A line is a word with pairs of part of speech and definition, or a word, "=" and its dictionary form.
bool wellFormed(std::string_view line) {
    const auto fields = splitTabs(line);
    if (fields.size() < 3 || fields.size() % 2 == 0 || fields[0].empty() || fields[0].size() > kMaxWordBytes)
        return false;
    if (fields[1] == "=") return fields.size() == 3 && !fields[2].empty();
    for (size_t i = 1; i < fields.size(); i += 2)
        if (!senseHead(fields[i]) || fields[i + 1].empty() || !printableUtf8(fields[i + 1])) return false;
    return true;
}

// Other scripts are looked up as written, commas between letters dropped; empty when not printable UTF-8.
std::string scriptLookupForm(const std::string& word) {
    std::string out;
    for (char c : word)
        if (c != ',') out += c;
    if (out.size() > kMaxWordBytes || !printableUtf8(out)) return {};
    return out;
}

} // namespace

std::string WordSense::getLead() const {
    if (!formName.empty()) return formName + " of " + baseForm;
    return partOfSpeech;
}

std::string WordSense::getText() const {
    const std::string lead = getLead();
    return lead.empty() ? definition : lead + ": " + definition;
}

std::string WordMeaning::getText() const {
    std::string text;
    for (const WordSense& sense : senses) text += (text.empty() ? "" : "\n") + sense.getText();
    return text;
}

MeaningIndex* MeaningIndex::getInstance() {
    static MeaningIndex* instance = new MeaningIndex();
    return instance;
}

std::string MeaningIndex::getFileForLanguage(const std::string& language) {
    const size_t i = sourceOf(language);
    return i < kSources.size() ? std::string(kSources[i].file) : std::string();
}

MeaningIndex::Table* MeaningIndex::tableFor(const std::string& language) {
    const size_t i = sourceOf(language);
    return i < m_tables.size() ? &m_tables[i] : nullptr;
}

const MeaningIndex::Table* MeaningIndex::tableFor(const std::string& language) const {
    return const_cast<MeaningIndex*>(this)->tableFor(language);
}

bool MeaningIndex::isLoaded(const std::string& language) const {
    const Table* table = tableFor(language);
    return table && table->loaded;
}

void MeaningIndex::unload() {
    for (Table& table : m_tables) table = Table();
}

size_t MeaningIndex::loadFromText(const std::string& language, std::string text) {
    Table* table = tableFor(language);
    if (!table) return 0;
    *table = Table();
    table->loaded = true;
    if (text.size() > kMaxIndexBytes) {
        engine::log("meaning index of %zu bytes refused", text.size());
        return 0;
    }
    table->text = std::move(text);
    const std::string& all = table->text;
    std::string_view previous;
    size_t skipped = 0;
    for (size_t start = 0; start < all.size();) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        const std::string_view line(all.data() + start, end - start);
        const std::string_view word = line.substr(0, line.find('\t'));
        // Binary search needs strictly rising words: a line out of order is left out, not trusted. The rest of
        // a line is checked when it is looked up, so that the first look-up does not wait for every line.
        if (!word.empty() && word.size() < line.size() && word.size() <= kMaxWordBytes &&
            (table->lines.empty() || word > previous)) {
            table->lines.push_back(static_cast<uint32_t>(start));
            previous = word;
        } else if (!line.empty()) {
            ++skipped;
        }
        start = end + 1;
    }
    if (skipped > 0) engine::log("meaning index: %zu lines without a word or out of order left out", skipped);
    return table->lines.size();
}

std::string_view MeaningIndex::Table::wordOf(uint32_t line) const {
    const std::string_view rest(text.data() + line, text.size() - line);
    return rest.substr(0, rest.find('\t'));
}

std::string_view MeaningIndex::Table::lineFor(std::string_view word) const {
    const auto it = std::lower_bound(lines.begin(), lines.end(), word,
                                     [&](uint32_t line, std::string_view w) { return wordOf(line) < w; });
    if (it == lines.end() || wordOf(*it) != word) return {};
    const std::string_view rest(text.data() + *it, text.size() - *it);
    return rest.substr(0, rest.find('\n'));
}

std::optional<WordMeaning> MeaningIndex::findExact(const Table& table, std::string_view word, int hops) {
    const std::string_view line = table.lineFor(word);
    if (line.empty() || !wellFormed(line)) return std::nullopt;
    const auto fields = splitTabs(line);
    // An irregular form names its dictionary form; one step only, so that a cycle cannot loop.
    if (fields[1] == "=") return hops > 0 ? findExact(table, fields[2], hops - 1) : std::nullopt;
    WordMeaning meaning{std::string(word), {}};
    for (size_t i = 1; i + 1 < fields.size() && meaning.senses.size() < kMaxSenses; i += 2) {
        WordSense sense = *senseHead(fields[i]);
        sense.definition = std::string(fields[i + 1]);
        meaning.senses.push_back(std::move(sense));
    }
    // A form explained through its base ("geese": plural of goose) is headed by that base.
    if (!meaning.senses.empty() && !meaning.senses.front().baseForm.empty())
        meaning.headword = meaning.senses.front().baseForm;
    return meaning;
}

std::optional<WordMeaning> MeaningIndex::findMeaning(const std::string& language, const std::string& word) {
    Table* table = tableFor(language);
    if (!table) return std::nullopt;
    if (!table->loaded) loadFromText(language, AssetText::read(getFileForLanguage(language)));
    if (language != "ENGLISH") {
        const std::string form = scriptLookupForm(word);
        return form.empty() ? std::nullopt : findExact(*table, form, 0);
    }
    const std::string form = lookupForm(word);
    if (form.empty()) return std::nullopt;
    if (auto found = findExact(*table, form, 1)) return found;
    for (const Ending& e : kEndings) {
        if (form.size() <= e.ending.size() + 1 || form.compare(form.size() - e.ending.size(), e.ending.size(), e.ending) != 0)
            continue;
        const std::string base = form.substr(0, form.size() - e.ending.size()) + std::string(e.replacement);
        if (auto found = throughBase(findExact(*table, base, 1), e.form)) return found;
    }
    return std::nullopt;
}
