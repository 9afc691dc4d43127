#include "Lexicon.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_set>

#include "../check/Syllables.h"
#include "Akshara.h"

namespace levelgen {
namespace {

constexpr size_t kMaxLetters = 7;  // the wheel holds at most seven letters
constexpr double kConfirmedBonus = 1.0;  // a dictionary word that running text also uses is in real use

std::string blockForm(const std::string& w, const content::Language& lang) {
    std::string out = w;
    if (lang.scriptBase == 0)
        for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

int codePoints(const std::string& s) {
    return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// How many longer dictionary entries begin with each word: stems of many forms are everyday words.
std::unordered_map<std::string, int> familySizes(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    std::unordered_map<std::string, int> out;
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::string& w = texts[i];
        size_t j = i + 1;
        while (j < texts.size() && texts[j].compare(0, w.size(), w) == 0) ++j;
        out[w] = static_cast<int>(j - i - 1);
    }
    return out;
}

// Reads any Indic word in Devanagari letters: the Indic blocks share one layout, so the offset in the
// block names the same sound. Marks that spellings use differently are dropped.
std::string pivot(const std::string& word) {
    std::u32string cps;
    content::decodeUtf8(word, cps);
    std::u32string out;
    for (char32_t c : cps) {
        if (c >= 0x0D7A && c <= 0x0D7F) {  // Malayalam chillu: the consonant without vowel
            static const char32_t kBase[] = {0x0D23, 0x0D28, 0x0D30, 0x0D32, 0x0D33, 0x0D15};
            c = kBase[c - 0x0D7A];
            out += static_cast<char32_t>(0x0900 + (c - 0x0D00));
            out += 0x094D;
            continue;
        }
        if (c < 0x0900 || c >= 0x0D80) continue;
        const char32_t o = (c - 0x0900) % 0x80;
        if (o == 0x3C) continue;  // nukta
        out += static_cast<char32_t>(0x0900 + o);
    }
    while (!out.empty() && (out.back() == 0x0902 || out.back() == 0x094D)) out.pop_back();
    std::string utf8;
    for (char32_t c : out) content::appendUtf8(utf8, c);
    return utf8;
}

// Running text spells abbreviations out letter by letter ("CISF"): such a word holds several
// independent vowels after its first letter, which plain words almost never do.
bool spelledOut(const std::string& word) {
    std::u32string cps;
    content::decodeUtf8(word, cps);
    int vowels = 0;
    for (size_t i = 1; i < cps.size(); ++i)
        if (cps[i] >= 0x0900 && cps[i] < 0x0D80 && (cps[i] - 0x0900) % 0x80 >= 0x05 && (cps[i] - 0x0900) % 0x80 <= 0x14) ++vowels;
    return vowels >= 2;
}

}  // namespace

Lexicon::Lexicon(const content::Language& lang, const LexiconSources& sources)
    : m_lang(lang), m_minAnswerLetters(sources.minAnswerLetters) {
    auto usable = [&](const std::optional<std::string>& w) { return w && !sources.blocked.blocks(blockForm(*w, lang)); };
    std::set<std::string> dictionary, text;
    for (const std::string& raw : sources.dictionaryTexts)
        if (auto w = normaliseWord(raw, lang); usable(w)) dictionary.insert(*w);
    for (const std::string& raw : sources.textTexts)
        if (auto w = normaliseTextWord(raw, lang); usable(w)) text.insert(*w);
    m_dictionaryCount = static_cast<int>(dictionary.size());
    std::set<std::string> all = dictionary;
    all.insert(text.begin(), text.end());
    for (const std::string& w : all) {
        const size_t before = m_words.size();
        addWord(w, false, dictionary.count(w) > 0, text.count(w) > 0);
        if (m_words.size() > before && !m_words.back().inDictionary) ++m_textOnly;
    }
    for (const std::string& raw : sources.handTexts) {
        auto w = normaliseWord(raw, lang);
        if (!usable(w) || all.count(*w) || m_byText.count(*w)) continue;
        const size_t before = m_words.size();
        addWord(*w, true, false, false);
        if (m_words.size() > before) ++m_handAdded;
    }
    score(sources);
}

int Lexicon::letterId(const std::string& text) {
    auto [it, fresh] = m_letterIds.emplace(text, static_cast<int>(m_letterTexts.size()));
    if (fresh) m_letterTexts.push_back(text);
    return it->second;
}

std::string Lexicon::keyOf(std::vector<int> ids) {
    std::sort(ids.begin(), ids.end());
    std::string key;
    for (int id : ids) {
        key += static_cast<char>(id >> 8);
        key += static_cast<char>(id & 0xFF);
    }
    return key;
}

void Lexicon::addWord(const std::string& text, bool handAdded, bool inDictionary, bool inText) {
    const std::vector<std::string> pieces = splitAksharas(text, m_lang);
    if (pieces.size() < 2 || pieces.size() > kMaxLetters) return;
    // The game's own splitter must read the word the same way, or the wheel could not spell it.
    if (content::splitLetters(text, m_lang) != pieces) return;
    Word w{text, {}, {}, 0, false, handAdded, inDictionary, inText};
    for (const std::string& p : pieces) w.letters.push_back(letterId(p));
    w.key = keyOf(w.letters);
    m_byText.emplace(text, static_cast<int>(m_words.size()));
    m_byKey[w.key].push_back(static_cast<int>(m_words.size()));
    m_words.push_back(std::move(w));
}

void Lexicon::score(const LexiconSources& sources) {
    std::vector<std::string> all = sources.dictionaryTexts;
    for (std::string& t : all)
        if (auto w = normaliseWord(t, m_lang)) t = *w;
    for (const std::string& raw : sources.textTexts)
        if (auto w = normaliseTextWord(raw, m_lang)) all.push_back(*w);
    const auto family = familySizes(all);
    std::vector<int> letterUses(m_letterTexts.size(), 0);
    for (const Word& w : m_words)
        for (int id : w.letters) ++letterUses[id];
    std::unordered_map<std::string, int> tier;
    auto addTier = [&](const std::vector<std::string>& list, int level) {
        for (const std::string& raw : list)
            if (auto w = normaliseWord(raw, m_lang)) tier.emplace(*w, level);
    };
    addTier(sources.handTexts, 0);
    for (size_t t = 0; t < sources.answerTiers.size(); ++t) addTier(sources.answerTiers[t], static_cast<int>(t) + 1);
    std::unordered_map<std::string, int> cognates;
    for (const auto& list : sources.cognateLists) {
        std::unordered_set<std::string> seen;
        for (const std::string& raw : list) seen.insert(pivot(raw));
        for (const std::string& p : seen) ++cognates[p];
    }
    const int tiers = static_cast<int>(sources.answerTiers.size()) + 1;
    std::vector<std::string> endings;
    for (const std::string& raw : sources.textInflections)
        if (auto e = normaliseWord(raw, m_lang)) endings.push_back(*e);
    for (Word& w : m_words) {
        const auto fam = family.find(w.text);
        const int grown = fam == family.end() ? 0 : std::min(fam->second, 15);
        double letterCommon = 0;
        for (int id : w.letters) letterCommon += std::log10(1.0 + letterUses[id]);
        letterCommon /= static_cast<double>(w.letters.size());
        const double marks = static_cast<double>(codePoints(w.text)) / static_cast<double>(w.letters.size());
        w.score = 0.5 * std::log2(1.0 + grown) + 0.5 * letterCommon - 0.5 * std::max(0.0, marks - 2.0);
        const int size = static_cast<int>(w.letters.size());
        const auto shared = cognates.find(pivot(w.text));
        const int sharedBy = shared == cognates.end() ? 0 : shared->second;
        w.score += 0.75 * sharedBy;
        const auto t = tier.find(w.text);
        if (t != tier.end()) w.score += 4.0 * (tiers - t->second);
        if (w.inDictionary && w.inText) w.score += kConfirmedBonus;
        const bool longEnough = sources.dictionaryAnswerLetters > 0 && size >= sources.dictionaryAnswerLetters;
        const bool dictionaryCommon =
            longEnough && w.inDictionary && (sharedBy >= sources.minCognates || size >= sources.longAnswerLetters);
        const bool textCommon = longEnough && !w.inDictionary && w.inText && sources.textStemForms > 0 &&
                                (sharedBy >= 1 || grown >= sources.textStemForms || size >= sources.longAnswerLetters) &&
                                !isInflected(w, endings) && !spelledOut(w.text);
        w.answerable = (t != tier.end() || dictionaryCommon || textCommon) && size >= m_minAnswerLetters;
        if (w.answerable && sources.compoundHalfLetters > 0 && isCompound(w, sources.compoundHalfLetters)) {
            w.answerable = false;
            ++m_compounds;
        }
    }
}

// An ending of one short syllable also ends many plain words, so it marks an inflection only after a
// known word; a longer ending (three code points or more) marks one wherever it stands.
bool Lexicon::isInflected(const Word& w, const std::vector<std::string>& endings) const {
    for (const std::string& e : endings) {
        if (w.text.size() <= e.size() || w.text.compare(w.text.size() - e.size(), e.size(), e) != 0) continue;
        if (codePoints(e) >= 3 || m_byText.count(w.text.substr(0, w.text.size() - e.size()))) return true;
    }
    return false;
}

// Two known words written together read as a phrase, not as one word a player would look for. Running
// text knows many short fragments, so its words count as halves only from `halfLetters` letters on;
// dictionary and reviewed words count from one letter fewer.
bool Lexicon::isCompound(const Word& w, int halfLetters) const {
    std::vector<std::string> letters;
    for (int id : w.letters) letters.push_back(m_letterTexts[id]);
    return content::isTwoWords(letters, [&](const std::string& t, int n) {
        const auto it = m_byText.find(t);
        if (it == m_byText.end()) return false;
        const Word& half = m_words[it->second];
        return n >= halfLetters || (n + 1 >= halfLetters && n >= 2 && (half.inDictionary || half.handAdded));
    });
}

const std::vector<int>* Lexicon::withKey(const std::string& key) const {
    auto it = m_byKey.find(key);
    return it == m_byKey.end() ? nullptr : &it->second;
}

int Lexicon::find(const std::string& text) const {
    auto it = m_byText.find(text);
    return it == m_byText.end() ? -1 : it->second;
}

}  // namespace levelgen
