/*
 * Small file helpers shared by the commands, plus the escaping that lets table and word text go
 * into hand-built JSON.
 */
#include "TextFiles.h"

#include "../check/ContentCheck.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace levelgen {

std::string readFile(const std::string& path) { return content::readTextFile(path); }

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

std::vector<std::string> readWordList(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> words;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '#') continue;
        std::stringstream ss(line);
        std::string w;
        while (ss >> w) words.push_back(w);
    }
    return words;
}

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative
            // there and be escaped as control characters.
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace levelgen
