/*
 * Reads and takes apart the texts that the content checks work on, and collects the problems they
 * find. A block list is parsed once from text and then asked about single words, either by exact
 * match or by the start of the word. The last part tries each place where a word could be cut in
 * two and leaves it to the caller's function to say whether both halves are words.
 */
#include "CheckCommon.h"

#include "ContentCheck.h"
#include "Syllables.h"

#include <fstream>
#include <sstream>

namespace content {

// A file that cannot be opened gives an empty text, the same as an empty file. Binary mode keeps
// the bytes as they are, including a carriage return before a line end.
std::string readTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Problems::add(std::string what) {
    // Problems past the 300th are dropped silently, so the number of items is not the number of
    // faults in a bad file.
    if (items.size() < 300) items.push_back(std::move(what));
}

std::string Problems::text() const {
    std::string out;
    for (const std::string& s : items) out += s + "\n";
    return out;
}

bool parseJson(const std::string& text, rapidjson::Document& doc) {
    doc.Parse(text.c_str(), text.size());
    return !doc.HasParseError();
}

std::vector<std::string> splitCommas(const std::string& text) {
    // Starting with one empty piece makes the result one longer than the number of commas: "a,,b"
    // gives three pieces and "" gives one empty piece.
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == ',')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

std::string joinPieces(const std::vector<std::string>& pieces) {
    std::string out;
    for (const std::string& p : pieces) out += p;
    return out;
}

BlockList BlockList::parse(const std::string& text) {
    BlockList list;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // The comment is cut before the blanks are trimmed, so "word  # note" ends up as "word".
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.pop_back();
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.erase(0, 1);
        if (!line.empty()) {
            if (line.back() == '*')
                list.m_stems.push_back(line.substr(0, line.size() - 1));
            else
                list.m_exact.insert(line);
        }
        // After a last line without a newline, end is the text size, so start passes it and the
        // loop ends.
        start = end + 1;
    }
    return list;
}

bool BlockList::blocks(const std::string& word) const {
    if (m_exact.count(word)) return true;
    // A line holding just "*" leaves an empty stem, which would match every word, so it is skipped
    // here.
    for (const std::string& stem : m_stems)
        if (!stem.empty() && word.compare(0, stem.size(), stem) == 0) return true;
    return false;
}

}  // namespace content

namespace content {
namespace {

// A letter that is a bare consonant with its virama, doubled by the letter after it.
bool doublesNext(const std::string& letter, const std::string& next) {
    std::u32string a, b;
    if (!decodeUtf8(letter, a) || !decodeUtf8(next, b) || a.size() != 2 || b.empty()) return false;
    // Numbers the 0x80-wide script blocks from 0x0900 up to 0x0D80, or gives -1 outside them.
    // Tamil at 0x0B80 gives 0x280 / 0x80 = 5.
    const auto block = [](char32_t c) { return c >= 0x0900 && c < 0x0D80 ? static_cast<int>(c - 0x0900) / 0x80 : -1; };
    // The virama sits at offset 0x4D in each of these blocks; for Tamil, 0x0BCD - 0x0900 = 0x2CD,
    // and the remainder by 0x80 is 0x4D.
    return block(a[0]) >= 0 && block(a[1]) == block(a[0]) && (a[1] - 0x0900) % 0x80 == 0x4D && b[0] == a[0];
}

}  // namespace

bool isTwoWords(const std::vector<std::string>& letters, const std::function<bool(const std::string&, int)>& known) {
    const int n = static_cast<int>(letters.size());
    for (int k = 1; k < n; ++k) {
        const std::vector<std::string> head(letters.begin(), letters.begin() + k);
        // For ப ட ம் க் கா ட் டு cut at k = 3, க் doubles கா, so the tail starts at 4 and reads
        // காட்டு. Its length is still passed as 7 - 3 = 4, which counts the doubled letter.
        const int tailStart = k + 1 < n && doublesNext(letters[k], letters[k + 1]) ? k + 1 : k;
        const std::vector<std::string> tail(letters.begin() + tailStart, letters.end());
        if (known(joinPieces(head), k) && known(joinPieces(tail), n - k)) return true;
    }
    return false;
}

}  // namespace content
