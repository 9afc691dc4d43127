/*
 * Builds JSON text files, one per language, from tables whose cells are split by a bar. readPlaces
 * files the place rows in a Places value, where each entry is a list of ten names with English at
 * index 0. The English name is therefore the lookup key, and a language number picks the wording
 * that gets written. The string command also expands goal rows from templates and adds one string
 * per country.
 */
#include "TableCommands.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

#include "../check/Languages.h"
#include "TextFiles.h"

namespace levelgen {
namespace {

// Column order of the translation tables after the English text.
constexpr const char* kColumns[] = {"hi", "kn", "te", "ta", "ml", "mr", "bn", "or", "gu"};
// Must stay one more than the number of entries in kColumns, since the cell checks and language
// loops rely on it.
constexpr size_t kLanguageCount = 10;  // English first, then the columns

using Row = std::vector<std::string>;

// Cells are neither trimmed nor quoted. A row has at least one cell, so callers can read row[0]
// unchecked, and a trailing separator adds an empty cell: "a|b|" gives a, b and "".
std::vector<Row> readTable(const std::string& path, char separator) {
    std::vector<Row> rows;
    std::stringstream in(readFile(path));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        Row row(1);
        for (char c : line) {
            if (c == separator)
                row.emplace_back();
            else
                row.back() += c;
        }
        rows.push_back(row);
    }
    return rows;
}

// Index 0 is English; index k is column k of the table.
const content::Language& languageAt(size_t k) {
    return *content::findLanguage(k == 0 ? "en" : kColumns[k - 1]);
}

struct Places {
    std::vector<std::vector<std::string>> countries;                    // [country][language]
    std::map<std::string, std::vector<std::vector<std::string>>> lists;  // English country -> entries
    std::map<std::string, std::vector<std::vector<std::string>>> regions;  // English state -> regions
    bool ok = true;
};

Places readPlaces(const std::string& path) {
    Places p;
    for (const Row& r : readTable(path, '|')) {
        const bool named = r[0] == "R" || r[0] == "P";
        // A C or S row needs 11 cells, the tag and ten names. An R or P row needs 12, because its
        // second cell is the English name of the parent it is filed under.
        if (r.size() != kLanguageCount + 1 + (named ? 1 : 0)) {
            std::fprintf(stderr, "place table: bad row starting \"%s\"\n", r.size() > 1 ? r[1].c_str() : "");
            p.ok = false;
            continue;
        }
        std::vector<std::string> names(r.begin() + 1 + (named ? 1 : 0), r.end());
        if (r[0] == "C") p.countries.push_back(names);
        if (r[0] == "S") p.lists["India"].push_back(names);
        if (r[0] == "R") p.regions[r[1]].push_back(names);
        if (r[0] == "P") p.lists[r[1]].push_back(names);
    }
    return p;
}

std::string array(const std::vector<std::vector<std::string>>& entries, size_t lang) {
    std::string out = "[";
    for (size_t i = 0; i < entries.size(); ++i) out += (i ? "," : "") + jsonString(entries[i][lang]);
    return out + "]";
}

// Keys are written in the requested language but looked up by their English name, and a place
// without entries gets an empty array. The caller must make sure India has a list, since at()
// throws without one.
std::string placeFile(const Places& p, size_t lang) {
    std::string out = "{\n";
    if (lang == 0) {
        out += "\"Countries\":[";
        for (size_t i = 0; i < p.countries.size(); ++i) out += (i ? "," : "") + jsonString(p.countries[i][0]);
        out += "],\n";
    }
    out += "\"Cntry_States\":{\n";
    for (size_t i = 0; i < p.countries.size(); ++i) {
        const auto it = p.lists.find(p.countries[i][0]);
        out += jsonString(p.countries[i][lang]) + ":" + (it == p.lists.end() ? "[]" : array(it->second, lang)) +
               (i + 1 < p.countries.size() ? ",\n" : "\n");
    }
    out += "},\n\"India_Regions\":{\n";
    const auto& states = p.lists.at("India");
    for (size_t i = 0; i < states.size(); ++i) {
        const auto it = p.regions.find(states[i][0]);
        out += jsonString(states[i][lang]) + ":" + (it == p.regions.end() ? "[]" : array(it->second, lang)) +
               (i + 1 < states.size() ? ",\n" : "\n");
    }
    return out + "}\n}\n";
}

// The search resumes after the inserted text, so a replacement that contains the pattern is not
// expanded again. An empty pattern would match forever.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// "=template n x" becomes one text per language: x names another template (a combo grade) or a country.
bool expandGoal(Row& row, const std::map<std::string, Row>& templates, const Places& places) {
    // The leading = is dropped and whitespace splits the rest: "=visit 3 India" gives name visit,
    // n 3 and x India, so the template text "Visit {n} in {x}" becomes "Visit 3 in India".
    std::stringstream fields(row[1].substr(1));
    std::string name, n, x;
    fields >> name >> n >> x;
    const auto t = templates.find(name);
    if (t == templates.end()) return false;
    Row words(kLanguageCount);
    if (!x.empty()) {
        // A template wins over a country of the same name. Its cell 0 is its own name, so the
        // texts start at cell 1.
        if (const auto grade = templates.find(x); grade != templates.end()) {
            words.assign(grade->second.begin() + 1, grade->second.end());
        } else {
            const auto c = std::find_if(places.countries.begin(), places.countries.end(),
                                        [&](const auto& names) { return names[0] == x; });
            if (c == places.countries.end()) return false;
            words = *c;
        }
    }
    Row out{row[0]};
    for (size_t k = 0; k < kLanguageCount; ++k)
        out.push_back(replaceAll(replaceAll(t->second[k + 1], "{n}", n), "{x}", words[k]));
    row = out;
    return true;
}

}  // namespace

int runPlaces(const std::string& placeTable, const std::string& assets) {
    const Places p = readPlaces(placeTable);
    // One bad row stops the command before it writes anything, which leaves the old files
    // untouched.
    if (!p.ok || p.countries.empty() || !p.lists.count("India")) return 1;
    bool written = writeFile(assets + "/Regions_Data.json", placeFile(p, 0));
    for (size_t k = 1; k < kLanguageCount; ++k)
        written &= writeFile(assets + "/RegionData/" + std::string(languageAt(k).placeFile), placeFile(p, k));
    return written ? 0 : 1;
}

int runStrings(const std::string& stringTable, const std::string& placeTable, const std::string& assets) {
    const Places p = readPlaces(placeTable);
    std::vector<Row> rows, table = readTable(stringTable, '|');
    std::map<std::string, Row> templates;
    for (Row& r : table) {
        // Templates are stored as they are met, so a goal row can use only those above it in the
        // table.
        if (r[0].size() > 1 && r[0][0] == '@') {
            templates[r[0].substr(1)] = r;
            continue;
        }
        if (r.size() == 2 && !r[1].empty() && r[1][0] == '=' && !expandGoal(r, templates, p)) {
            std::fprintf(stderr, "string table: cannot build \"%s\"\n", r[0].c_str());
            return 1;
        }
        rows.push_back(r);
    }
    // The English name serves as the tag, which gives these rows the 11 cells checked below.
    for (const auto& c : p.countries) {
        Row r{c[0]};
        r.insert(r.end(), c.begin(), c.end());
        rows.push_back(r);
    }
    // A length of 2 means that only the opening brace and newline are there, so the first entry
    // gets no comma.
    std::vector<std::string> files(kLanguageCount, "{\n");
    for (const Row& r : rows) {
        if (r.size() != kLanguageCount + 1) {
            std::fprintf(stderr, "string table: bad row for tag \"%s\"\n", r[0].c_str());
            return 1;
        }
        for (size_t k = 0; k < kLanguageCount; ++k)
            files[k] += (files[k].size() > 2 ? ",\n" : "") + jsonString(r[0]) + ":" + jsonString(r[k + 1]);
    }
    bool written = true;
    for (size_t k = 0; k < kLanguageCount; ++k)
        written &= writeFile(assets + "/LocalData/" + std::string(languageAt(k).stringFile), files[k] + "\n}\n");
    return p.ok && written ? 0 : 1;
}

}  // namespace levelgen
