#include "localisation/MeaningIndex.h"

#include "world/AssetText.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <array>

namespace {

constexpr const char* kEnglishFile = "Meanings/English_Meanings.txt";
constexpr size_t kMaxIndexBytes = size_t{32} * 1024 * 1024;  // the shipped index is a few megabytes
constexpr size_t kMaxWordBytes = 64;
constexpr size_t kMaxSenses = 8;

// Regular endings and what replaces them, tried in order when a word is not in the index itself.
constexpr std::array<std::pair<std::string_view, std::string_view>, 18> kEndings{{
    {"ies", "y"}, {"ses", "s"}, {"xes", "x"}, {"zes", "z"}, {"ches", "ch"}, {"shes", "sh"}, {"men", "man"},
    {"es", "e"}, {"es", ""}, {"s", ""}, {"ied", "y"}, {"ed", "e"}, {"ed", ""}, {"ing", "e"}, {"ing", ""},
    {"est", ""}, {"er", ""}, {"er", "e"},
}};

std::string partOfSpeechName(std::string_view tag) {
    if (tag == "n") return "noun";
    if (tag == "v") return "verb";
    if (tag == "a") return "adjective";
    if (tag == "r") return "adverb";
    return {};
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
        if (partOfSpeechName(fields[i]).empty() || fields[i + 1].empty() || !printableUtf8(fields[i + 1])) return false;
    return true;
}

} // namespace

MeaningIndex* MeaningIndex::getInstance() {
    static MeaningIndex* instance = new MeaningIndex();
    return instance;
}

std::string MeaningIndex::getFileForLanguage(const std::string& language) {
    return language == "ENGLISH" ? kEnglishFile : std::string();
}

void MeaningIndex::unload() {
    m_text.clear();
    m_lines.clear();
    m_loaded = false;
}

size_t MeaningIndex::loadFromText(std::string text) {
    unload();
    m_loaded = true;
    if (text.size() > kMaxIndexBytes) {
        engine::log("meaning index of %zu bytes refused", text.size());
        return 0;
    }
    m_text = std::move(text);
    std::string_view previous;
    size_t skipped = 0;
    for (size_t start = 0; start < m_text.size();) {
        size_t end = m_text.find('\n', start);
        if (end == std::string::npos) end = m_text.size();
        const std::string_view line(m_text.data() + start, end - start);
        const std::string_view word = line.substr(0, line.find('\t'));
        // Binary search needs strictly rising words: a line out of order is left out, not trusted. The rest of
        // a line is checked when it is looked up, so that the first look-up does not wait for every line.
        if (!word.empty() && word.size() < line.size() && word.size() <= kMaxWordBytes && (m_lines.empty() || word > previous)) {
            m_lines.push_back(static_cast<uint32_t>(start));
            previous = word;
        } else if (!line.empty()) {
            ++skipped;
        }
        start = end + 1;
    }
    if (skipped > 0) engine::log("meaning index: %zu lines without a word or out of order left out", skipped);
    return m_lines.size();
}

std::string_view MeaningIndex::wordOf(uint32_t line) const {
    const std::string_view rest(m_text.data() + line, m_text.size() - line);
    return rest.substr(0, rest.find('\t'));
}

std::string_view MeaningIndex::lineFor(std::string_view word) const {
    const auto it = std::lower_bound(m_lines.begin(), m_lines.end(), word,
                                     [&](uint32_t line, std::string_view w) { return wordOf(line) < w; });
    if (it == m_lines.end() || wordOf(*it) != word) return {};
    const std::string_view rest(m_text.data() + *it, m_text.size() - *it);
    return rest.substr(0, rest.find('\n'));
}

std::optional<WordMeaning> MeaningIndex::findExact(std::string_view word, int hops) const {
    const std::string_view line = lineFor(word);
    if (line.empty() || !wellFormed(line)) return std::nullopt;
    const auto fields = splitTabs(line);
    // An irregular form names its dictionary form; one step only, so that a cycle cannot loop.
    if (fields[1] == "=") return hops > 0 ? findExact(fields[2], hops - 1) : std::nullopt;
    WordMeaning meaning{std::string(word), {}};
    for (size_t i = 1; i + 1 < fields.size() && meaning.senses.size() < kMaxSenses; i += 2)
        meaning.senses.push_back({partOfSpeechName(fields[i]), std::string(fields[i + 1])});
    return meaning;
}

std::optional<WordMeaning> MeaningIndex::findMeaning(const std::string& language, const std::string& word) {
    const std::string file = getFileForLanguage(language);
    if (file.empty()) return std::nullopt;
    if (!m_loaded) loadFromText(AssetText::read(file));
    const std::string form = lookupForm(word);
    if (form.empty()) return std::nullopt;
    if (auto found = findExact(form, 1)) return found;
    for (const auto& [ending, replacement] : kEndings) {
        if (form.size() <= ending.size() + 1 || form.compare(form.size() - ending.size(), ending.size(), ending) != 0)
            continue;
        const std::string base = form.substr(0, form.size() - ending.size()) + std::string(replacement);
        if (auto found = findExact(base, 1)) return found;
    }
    return std::nullopt;
}
