#pragma once

#include "support/driver/Options.h"
#include "support/driver/Root.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace drive {

using Words = std::vector<std::string>;

// Thrown by a command; printed as `error LINE: MESSAGE` and the run goes on.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class AppHost;

// What every command works on: the options, the storage root, the app and its fakes, the output.
struct Context {
    Context(Options options, const QString& assetSource);
    ~Context();

    Options options;
    Root root;
    std::unique_ptr<AppHost> host;
    std::vector<std::string> lines;
    std::function<void(const std::string&)> sink;
    bool failed = false;
    int line = 0;

    void print(std::string text);
    void error(const std::string& message);
};

using Command = std::function<void(Context&, const Words&)>;
using CommandTable = std::map<std::string, Command>;

// Each group adds its commands (first word, or "print WHAT") to the table.
void addStorageCommands(CommandTable& table);
void addGestureCommands(CommandTable& table);
void addInputCommands(CommandTable& table);
void addWorldCommands(CommandTable& table);
void addQueryCommands(CommandTable& table);

// Helpers for command arguments.
void expectWords(const Words& words, std::size_t count, const char* usage);
double toNumber(const std::string& word);
int toInt(const std::string& word);

} // namespace drive
