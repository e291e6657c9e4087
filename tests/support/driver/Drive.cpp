/*
 * Runs scripts against one app instance and records what they print. A Drive owns one Context,
 * which holds the options, storage root, app host, current line number and printed lines, so state
 * and output carry over from one run() to the next. run() parses the whole script first, then
 * takes the commands in order, looks each up in the shared table and lets it print through the
 * context. Parse errors are merged in by line number. A failing command becomes an error line, and
 * the run goes on with the next command.
 */
#include "support/driver/Drive.h"

#include "runtime/ui/Control.h"
#include "support/driver/AppHost.h"
#include "support/driver/Context.h"
#include "support/driver/Script.h"

#include <charconv>
#include <cmath>

namespace drive {

// root reads the member options because opts has already been moved from, so options must be
// declared before root in Context.
Context::Context(Options opts, const QString& assetSource)
    : options(std::move(opts)), root(QString::fromStdString(options.root), assetSource) {
    // With an invalid root, host stays null. run(), control() and host() each rely on that null.
    if (root.isValid()) host = std::make_unique<AppHost>(options, root);
}

Context::~Context() = default;

void Context::print(std::string text) {
    // The sink gets the line before it is stored, so a sink that calls last() still sees the
    // previous line.
    if (sink) sink(text);
    lines.push_back(std::move(text));
}

void Context::error(const std::string& message) {
    // run() does not clear this flag, so one error keeps failed() true for later scripts too.
    failed = true;
    print("error " + std::to_string(line) + ": " + message);
}

void expectWords(const Words& words, std::size_t count, const char* usage) {
    // count includes the command word itself: "back" expects 1 and "canvas press 10 20" expects 4.
    if (words.size() != count) throw CommandError(std::string("usage: ") + usage);
}

double toNumber(const std::string& word) {
    double value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12px" is caught by ptr != end. It
    // also accepts "inf" and "nan", which is why the value must be finite as well.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) throw CommandError("not a number: " + word);
    return value;
}

int toInt(const std::string& word) {
    int value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // "3.5" parses as 3 and leaves ".5", so it is refused, as is a value too large for int.
    if (ec != std::errc() || ptr != end) throw CommandError("not a whole number: " + word);
    return value;
}

namespace {

// Built on first use and kept for the rest of the process, so the pointers findCommand returns
// stay valid.
const CommandTable& commands() {
    static const CommandTable table = [] {
        CommandTable t;
        addStorageCommands(t);
        addGestureCommands(t);
        addInputCommands(t);
        addWorldCommands(t);
        addQueryCommands(t);
        return t;
    }();
    return table;
}

// "print X ..." and "window X ..." are looked up by their first two words, everything else by the first.
const Command* findCommand(const Words& words) {
    // "canvas press 10 20" is tried as "canvas press" and then as "canvas". words must not be
    // empty, because words[0] is read without a check.
    const auto& table = commands();
    if (words.size() >= 2) {
        if (const auto it = table.find(words[0] + " " + words[1]); it != table.end()) return &it->second;
    }
    if (const auto it = table.find(words[0]); it != table.end()) return &it->second;
    return nullptr;
}

} // namespace

struct Drive::Impl {
    explicit Impl(Options options) : context(std::move(options), Root::defaultAssetSource()) {}
    Context context;
};

Drive::Drive(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

// Bad arguments throw from optionsFrom before any Impl is made.
Drive::Drive(std::string_view args) : Drive(optionsFrom(args)) {}

// Defined here because unique_ptr can only delete Impl where the type is complete.
Drive::~Drive() = default;

std::vector<std::string> Drive::run(std::string_view script) {
    Context& context = impl_->context;
    // An index rather than an iterator, since the vector may reallocate as commands print.
    const std::size_t first = context.lines.size();
    const ParsedScript parsed = parseScript(script);
    auto nextError = parsed.errors.begin();
    auto reportErrorsBefore = [&](int number) {
        for (; nextError != parsed.errors.end() && nextError->number < number; ++nextError) {
            context.line = nextError->number;
            context.error(nextError->message);
        }
    };
    for (const ScriptLine& line : parsed.lines) {
        reportErrorsBefore(line.number);
        // Set before anything can fail, because error() puts this number in its message.
        context.line = line.number;
        // Without a host each command line gets its own error, so the output still shows which
        // lines did not run.
        if (!context.host) {
            context.error("cannot prepare the storage root " + context.root.base().toStdString());
            continue;
        }
        const Command* command = findCommand(line.words);
        if (!command) {
            context.error("unknown command " + line.words[0]);
            continue;
        }
        try {
            (*command)(context, line.words);
        } catch (const CommandError& e) {
            // A command's own complaint is printed as it stands, while other exceptions get the
            // "the app failed" prefix below.
            context.error(e.what());
        } catch (const std::exception& e) {
            // A fault inside the app must show as an error of its line, not end the run.
            context.error(std::string("the app failed: ") + e.what());
        }
    }
    // The large bound flushes errors that come after the last command, or all of them when no line
    // parsed.
    reportErrorsBefore(1 << 30);
    return {context.lines.begin() + static_cast<std::ptrdiff_t>(first), context.lines.end()};
}

std::string Drive::output(std::string_view script) {
    std::string text;
    for (const auto& line : run(script))
        text += line + "\n";
    return text;
}

void Drive::onLine(std::function<void(const std::string&)> sink) {
    // Replaces the earlier sink. Lines already printed are not replayed, and an empty function
    // turns reporting off.
    impl_->context.sink = std::move(sink);
}
const std::vector<std::string>& Drive::lines() const {
    return impl_->context.lines;
}
std::string Drive::last() const {
    return impl_->context.lines.empty() ? "" : impl_->context.lines.back();
}
bool Drive::failed() const {
    return impl_->context.failed;
}
rt::Control* Drive::control(const std::string& name) {
    auto& context = impl_->context;
    if (!context.host) return nullptr;
    // A CommandError raised while getting the stage or searching it counts as an absent control.
    try {
        return rt::Control::find(context.host->stage(), QString::fromStdString(name));
    } catch (const CommandError&) {
        return nullptr;
    }
}

AppHost* Drive::host() {
    return impl_->context.host.get();
}

const Root& Drive::root() const {
    return impl_->context.root;
}
const Options& Drive::options() const {
    return impl_->context.options;
}

std::string valueOf(const std::string& line, const std::string& key) {
    // The leading space makes the key match from its start: "X" does not match inside "blurX=4". A
    // key at the very start of the line is not found either.
    const std::string prefix = " " + key + "=";
    const auto at = line.find(prefix);
    if (at == std::string::npos) return {};
    std::size_t i = at + prefix.size();
    std::string value;
    bool inQuotes = false;
    for (; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ' ' && !inQuotes) break;
        // An escaped pair is copied whole, so \" inside a quoted value does not end it. The
        // escapes stay in the result.
        if (c == '\\' && inQuotes && i + 1 < line.size()) {
            value += c;
            value += line[++i];
            continue;
        }
        // Quotes are kept and only switch whether a space ends the value: from ` name="a b" w=1`,
        // the key name gives "a b" with its quotes.
        if (c == '"') inQuotes = !inQuotes;
        value += c;
    }
    return value;
}

Options optionsFrom(std::string_view args) {
    std::vector<std::string> words;
    std::string error;
    if (!splitWords(args, words, error)) throw std::invalid_argument(error);
    auto options = parseOptions(words, error);
    if (!options) throw std::invalid_argument(error);
    return *options;
}

} // namespace drive
