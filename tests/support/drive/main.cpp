/*
 * Runs a script of driver commands against the application on the offscreen platform and prints
 * each output line as it comes. The exit code is 2 for bad options or an unreadable script, 1 when
 * the run failed, and 0 otherwise.
 */
#include "support/driver/Drive.h"
#include "support/driver/Options.h"

#include <QApplication>
#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    // Must be set before QApplication is built, which picks the platform then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = drive::parseOptions(args, error);
    if (!options) {
        std::cerr << "lumivex-drive: " << error << "\n"
                  << "usage: lumivex-drive [--stage WxH] [--dpi N] [--resolution WxH] [--root DIR] "
                     "[--ads on|off] [--gallery supported|unsupported] [SCRIPT]\n";
        return 2;
    }
    std::stringstream script;
    if (options->script.empty() || options->script == "-") {
        script << std::cin.rdbuf();
    } else {
        std::ifstream file(options->script, std::ios::binary);
        if (!file) {
            std::cerr << "lumivex-drive: cannot read " << options->script << "\n";
            return 2;
        }
        script << file.rdbuf();
    }

    // Qt sees the program name only; it keeps a reference to qtArgc, which must therefore outlive
    // app.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    drive::Drive run(*options);
    run.onLine([](const std::string& line) { std::cout << line << '\n' << std::flush; });
    run.run(script.str());
    return run.failed() ? 1 : 0;
}
