/*
 * Parses the command line, then loops: the generator picks a line from the app's present state,
 * the line goes to the script, the watchdog is armed, and the driver runs it. The driver reports
 * back through a line callback that counts errors and records an app failure, which the loop
 * checks after each gesture. When the app has exited, the loop relaunches it and resets the
 * generator's queued touch. The process returns 0 when the run completes, 1 for an app failure or
 * a failed relaunch, 2 for bad arguments or setup, and 3 from the watchdog thread.
 */
#include "RandomGestures.h"
#include "SamplePhotos.h"
#include "support/driver/AppHost.h"
#include "support/driver/Drive.h"
#include "support/driver/Options.h"

#include <QApplication>
#include <QDir>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

namespace {

struct Settings {
    std::uint64_t seed = 1;
    int gestures = 2000;
    int hangSeconds = 60;
    std::string work = ".";
    // Options and their values in turn, kept in command line order for drive::parseOptions.
    std::vector<std::string> driveArgs;
};

// Options unknown here are kept for the driver if a value follows: "--seed 7 --foo 1" sets seed 7
// and leaves "--foo", "1" in driveArgs. A trailing "--seed" matches no branch, so the result is
// false.
bool parseSettings(int argc, char** argv, Settings& settings) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue) {
            settings.seed = std::stoull(argv[++i]);
        } else if (arg == "--gestures" && hasValue) {
            settings.gestures = std::stoi(argv[++i]);
        } else if (arg == "--hang-seconds" && hasValue) {
            settings.hangSeconds = std::stoi(argv[++i]);
        } else if (arg == "--work" && hasValue) {
            settings.work = argv[++i];
        } else if (arg.rfind("--", 0) == 0 && hasValue) {
            settings.driveArgs.push_back(arg);
            settings.driveArgs.push_back(argv[++i]);
        } else {
            return false;
        }
    }
    // Zero gestures is a valid empty run, but a limit of zero seconds would expire as soon as a
    // gesture was armed.
    return settings.gestures >= 0 && settings.hangSeconds > 0;
}

// Ends the process when one gesture runs longer than the limit: a hang must fail the run, not stall it.
class Watchdog {
public:
    explicit Watchdog(int seconds) : limit_(seconds), thread_([this] { watch(); }) {}
    // The flag changes under the mutex so that watch() cannot miss it between its check and its
    // wait. The inner block releases the lock before join(), because watch() needs the mutex to
    // wake and leave.
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    // Each call replaces the previous deadline, so the limit applies per gesture and not to the
    // whole run.
    void arm(int number, const std::string& line) {
        std::lock_guard lock(mutex_);
        number_ = number;
        line_ = line;
        deadline_ = std::chrono::steady_clock::now() + limit_;
        wake_.notify_all();
    }

private:
    void watch() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            // Until the first arm() the number is -1, which keeps the unset deadline from counting
            // as expired.
            if (number_ >= 0 && std::chrono::steady_clock::now() >= deadline_) {
                std::fprintf(stderr,
                             "random gestures: gesture %d (%s) still runs after %lld s: the app hangs\n",
                             number_, line_.c_str(), static_cast<long long>(limit_.count()));
                std::fflush(stderr);
                // The main thread may be stuck inside the gesture, so the process ends without
                // running destructors or exit handlers.
                std::_Exit(3);
            }
            wake_.wait_for(lock, std::chrono::milliseconds(200));
        }
    }

    std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    int number_ = -1;
    std::string line_;
    std::chrono::steady_clock::time_point deadline_;
    // Declared last so that the mutex, condition and flags are initialised before the thread
    // starts using them.
    std::thread thread_;
};

constexpr const char* kRelaunch = "relaunch";

bool appIsLive(drive::AppHost& host) {
    return !host.world().appExit->exited;
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

} // namespace

// Runs the real app through the driver with a long, seeded sequence of random gestures and answers.
// Each line is written to the work folder's script before it runs, so after a crash, a hang or a
// sanitizer report that script replays the run with lumivex-drive.
int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Settings settings;
    if (!parseSettings(argc, argv, settings)) {
        std::cerr << "usage: lumivex-monkey [--seed N] [--gestures N] [--hang-seconds S] [--work DIR] "
                     "[lumivex-drive options]\n";
        return 2;
    }
    std::string error;
    const auto options = drive::parseOptions(settings.driveArgs, error);
    if (!options) {
        std::cerr << "lumivex-monkey: " << error << "\n";
        return 2;
    }

    // Qt sees only the program name. QApplication keeps references to these variables, so they
    // must outlive it.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    const QString work = QDir(QString::fromStdString(settings.work)).absolutePath();
    const std::vector<QString> photos = monkey::writeSamplePhotos(work + "/photos");
    const std::string scriptPath =
        (work + "/gestures-" + QString::number(settings.seed) + ".drive").toStdString();
    std::ofstream script(scriptPath, std::ios::trunc);
    script << "#! " << joined(settings.driveArgs) << "\n# random gestures, seed " << settings.seed << "\n";
    std::cout << "random gestures: seed " << settings.seed << ", " << settings.gestures
              << " gestures, script " << scriptPath << std::endl;

    drive::Drive run(*options);
    std::string appFailure;
    int errors = 0;
    // Errors without the app failure text are only counted, and the run goes on.
    run.onLine([&](const std::string& line) {
        if (line.rfind("error ", 0) != 0) return;
        ++errors;
        if (line.find(": the app failed: ") != std::string::npos) appFailure = line;
    });
    if (!run.host()) {
        std::cerr << "lumivex-monkey: cannot prepare the storage root\n";
        return 2;
    }

    monkey::RandomGestures gestures(settings.seed, photos);
    Watchdog watchdog(settings.hangSeconds);
    int live = 0;
    int launches = 1;
    for (int i = 1; i <= settings.gestures; ++i) {
        const std::string line = gestures.next(*run.host());
        // std::endl flushes, so the line has left the stream's buffer even if the gesture then
        // kills the process.
        script << line << std::endl;
        watchdog.arm(i, line);
        // Counted before the line runs, so a gesture that makes the app exit still counts as one
        // on a live app.
        live += appIsLive(*run.host());
        run.run(line);
        if (!appFailure.empty()) {
            std::cout << "random gestures: seed " << settings.seed << ", gesture " << i << " (" << line
                      << "): " << appFailure << std::endl;
            return 1;
        }
        // Once the app has left, the user starts it again, so the rest of the run still tests an app.
        if (!appIsLive(*run.host()) && i < settings.gestures) {
            script << kRelaunch << std::endl;
            // The relaunch gets a full time limit of its own under the same gesture number. No
            // relaunch follows the last gesture.
            watchdog.arm(i, kRelaunch);
            run.run(kRelaunch);
            gestures.appRelaunched();
            ++launches;
            if (!run.host() || !appIsLive(*run.host())) {
                std::cout << "random gestures: seed " << settings.seed << ", gesture " << i
                          << ": the relaunched app is not running" << std::endl;
                return 1;
            }
        }
    }
    std::cout << "random gestures: seed " << settings.seed << ", all " << settings.gestures
              << " gestures ran, " << live << " on a live app, over " << launches << " launches (" << errors
              << " refused by the driver)" << std::endl;
    return 0;
}
