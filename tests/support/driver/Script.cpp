/*
 * Turns script text into numbered lists of words. parseScript cuts the text at line feeds and
 * passes each piece to splitWords; a malformed line is recorded as an error and the lines after it
 * are still read.
 */
#include "support/driver/Script.h"

namespace drive {

bool splitWords(std::string_view line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::size_t i = 0;
    const std::size_t n = line.size();
    // Carriage returns count as blanks, so lines ending in CR LF split like the rest.
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (i < n) {
        while (i < n && isBlank(line[i]))
            ++i;
        if (i >= n || line[i] == '#') break;
        std::string word;
        // Stays set to the end of the word: `"a"#b` gives `a#b`, while `a#b` gives `a`. Quoted and
        // bare pieces join, and `""` gives an empty word.
        bool quoted = false;
        while (i < n && !isBlank(line[i])) {
            const char c = line[i];
            if (c == '#' && !quoted) break;
            if (c != '"') {
                word += c;
                ++i;
                continue;
            }
            quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                const char q = line[i];
                // A backslash before another character is kept as it is.
                if (q == '\\' && i + 1 < n && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    word += line[i + 1];
                    i += 2;
                } else if (q == '"') {
                    ++i;
                    closed = true;
                    break;
                } else {
                    word += q;
                    ++i;
                }
            }
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
        }
        words.push_back(std::move(word));
        if (i < n && line[i] == '#') break;
    }
    return true;
}

ParsedScript parseScript(std::string_view text) {
    ParsedScript result;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        // Counted before blank lines are dropped, so numbers match the source.
        ++number;
        std::vector<std::string> words;
        std::string error;
        if (!splitWords(text.substr(start, end - start), words, error))
            result.errors.push_back({number, error});
        else if (!words.empty())
            result.lines.push_back({number, std::move(words)});
        if (end == text.size()) break;
        start = end + 1;
    }
    return result;
}

} // namespace drive
