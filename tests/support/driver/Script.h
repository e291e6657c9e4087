#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace drive {

// One command of a script: its words, quotes removed, and the line it came from (from 1).
struct ScriptLine {
    int number = 0;
    std::vector<std::string> words;
};

// A line that could not be split into words, such as an unterminated quote.
struct ScriptError {
    int number = 0;
    std::string message;
};

struct ParsedScript {
    std::vector<ScriptLine> lines;
    std::vector<ScriptError> errors;
};

// One command a line; `#` outside quotes starts a comment; "..." holds blanks, with \" and \\ escapes.
// Blank and comment-only lines are dropped.
ParsedScript parseScript(std::string_view text);

// Splits one line; false with `error` set when the line is malformed.
bool splitWords(std::string_view line, std::vector<std::string>& words, std::string& error);

} // namespace drive
