/*
 * Script commands that act as the world around the app: dialog answers, ads, time, frames and
 * relaunch, plus queries about the fakes. Each handler checks its words, throws CommandError on
 * bad input before touching a fake, and reaches the fakes through the context's current host.
 * Commands that change something mostly end with settle(), so the next line of the script sees the
 * layout after the change. A relaunch replaces the host, so no reference to a world may be kept
 * from one command to the next.
 */
#include "support/driver/AppHost.h"
#include "support/driver/Context.h"
#include "support/driver/Format.h"
#include "support/driver/Options.h"

#include <QFileInfo>
#include <memory>

namespace drive {

namespace {

// A relative path is resolved against the working directory of the process, not the storage root.
QString localPath(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).absoluteFilePath();
}

void galleryAnswer(Context& context, const Words& words) {
    using Kind = fakes::FakeMediaItem::Kind;
    fakes::FakeWorld& world = context.host->world();
    if (words.size() < 2) throw CommandError("usage: gallery pick|pick-stream|pick-remote|pick-broken PATH");
    const std::string& answer = words[1];
    // Checked before the answer word, so even a misspelt answer reports the missing request first.
    if (!world.gallery->isBrowsing()) throw CommandError("no gallery request is pending");
    // The kind decides how the picked item can be read: `pick` through readAll, `pick-stream` also
    // through openStream, while `pick-remote` and `pick-broken` fail at both.
    static const std::map<std::string, Kind> picks{{"pick", Kind::LocalSync},
                                                   {"pick-stream", Kind::LocalStream},
                                                   {"pick-remote", Kind::Remote},
                                                   {"pick-broken", Kind::Broken}};
    if (const auto kind = picks.find(answer); kind != picks.end()) {
        expectWords(words, 3, "gallery pick PATH");
        (void)world.gallery->pick(kind->second, localPath(words[2]));
    } else if (answer == "pick-noitem" || answer == "cancel" || answer == "error") {
        expectWords(words, 2, "gallery pick-noitem|cancel|error");
        if (answer == "pick-noitem") (void)world.gallery->pickNoItem();
        if (answer == "cancel") (void)world.gallery->cancel();
        if (answer == "error") (void)world.gallery->error();
    } else {
        throw CommandError("unknown gallery answer " + answer);
    }
    context.host->settle();
}

void browserAnswer(Context& context, const Words& words) {
    fakes::FakeWorld& world = context.host->world();
    if (!world.fileBrowser->isBrowsing()) throw CommandError("no file-browser dialog is open");
    if (words.size() == 3 && words[1] == "pick") {
        (void)world.fileBrowser->pick(localPath(words[2]));
    } else if (words.size() == 2 && words[1] == "cancel") {
        (void)world.fileBrowser->cancel();
    } else {
        throw CommandError("usage: browser pick PATH | browser cancel");
    }
    context.host->settle();
}

void adReceived(Context& context, const Words& words) {
    // The count is tested first, so words[1] exists when it is compared.
    if (words.size() < 2 || words[1] != "received" || words.size() > 3)
        throw CommandError("usage: ad received [WxH]");
    // Stays empty for a plain `ad received`; `ad received 320x50` hands the handlers a size of 320
    // by 50.
    std::optional<QSize> size;
    if (words.size() == 3) {
        size = parseSize(words[2]);
        if (!size) throw CommandError("bad size " + words[2]);
    }
    context.host->world().ads->receive(size);
    context.host->settle();
}

void tick(Context& context, const Words& words) {
    expectWords(words, 2, "tick MS");
    const int ms = toInt(words[1]);
    if (ms < 0) throw CommandError("the clock does not run back");
    context.host->world().tick(ms);
    context.host->settle();
}

// Taking the log empties it, so a second `print calls` shows just the calls made since the first.
void printCalls(Context& context, const Words& words) {
    expectWords(words, 2, "print calls");
    // Paths in the storage root print from `ROOT`, so a run on a temporary root prints the same each time.
    QString calls = context.host->world().log->take().join(' ');
    // With the root at /data/run, a logged /data/run/documents/a.jpg prints as
    // ROOT/documents/a.jpg.
    calls.replace(context.root.base(), QStringLiteral("ROOT"));
    context.print("calls [" + calls.toStdString() + "]");
}

void printAds(Context& context, const Words& words) {
    expectWords(words, 2, "print ads");
    const auto* ads = context.host->world().ads;
    context.print("ads banner=" + ads->banner().toStdString() + " listening=" + flag(ads->isListening()));
}

// The app ends and a fresh one starts on the same storage root, as a second run on that root would.
void relaunch(Context& context, const Words& words) {
    expectWords(words, 1, "relaunch");
    // The old app and its world go first: a launch starts from nothing but what the root holds.
    context.host.reset();
    // Assignment alone would build the new host while the old one still lived. The root belongs to
    // the context, so even a temporary folder survives the change.
    context.host = std::make_unique<AppHost>(context.options, context.root);
}

void printApp(Context& context, const Words& words) {
    expectWords(words, 2, "print app");
    context.print(context.host->world().appExit->exited ? "app exited" : "app running");
}

} // namespace

// The keys of queries hold two words, yet their handlers still receive both, hence the count of 2
// they expect. Assigning by key means a later entry of the same name replaces the earlier one.
void addWorldCommands(CommandTable& table) {
    table["gallery"] = galleryAnswer;
    table["browser"] = browserAnswer;
    table["ad"] = adReceived;
    table["tick"] = tick;
    table["frame"] = [](Context& c, const Words& w) {
        expectWords(w, 1, "frame");
        c.host->world().frames->runFrame();
        c.host->settle();
    };
    table["wait"] = [](Context& c, const Words& w) {
        expectWords(w, 1, "wait");
        if (!c.host->waitIdle(10000)) throw CommandError("still busy after 10 s");
    };
    table["print calls"] = printCalls;
    table["print ads"] = printAds;
    table["print app"] = printApp;
    table["relaunch"] = relaunch;
}

} // namespace drive
