#pragma once

#include "support/driver/Options.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class Control;
}

namespace drive {

class AppHost;
class Root;

// A scripted run of the real app on fake services, for tests and the lumivex-drive tool:
//   Drive d("--stage 1080x1920");
//   d.run("tap SeleButton\nprint status");
//   EXPECT_EQ(d.last(), "status \"Lumivex\" #666666");
// Beyond the stable grammar it answers: `print icon NAME` (`icon NAME "SOURCE" WxH|none`, the button's
// icon source and the picture shown), `print state HG_Photo` (`state HG_Photo ELEMENT align=top|middle`),
// `print Editdisplay` (`kind=canvas`, the preview's element) and `window select NAME INDEX`. Flags print
// 0 or 1; absent members, canvases and lists print `null`; a decode in flight prints `pending`; paths
// inside the storage root print as `ROOT/...` in `print calls`.
class Drive {
public:
    explicit Drive(Options options = {});
    // The tool's arguments as one line, e.g. "--stage 1080x1920 --ads on --root /tmp/x".
    explicit Drive(std::string_view args);
    ~Drive();
    Drive(const Drive&) = delete;
    Drive& operator=(const Drive&) = delete;

    // Runs the commands of `script` (one a line, numbered from 1 in each call) and returns what they printed.
    std::vector<std::string> run(std::string_view script);
    // Runs `script` and returns its printed lines joined, each ending in a line break.
    std::string output(std::string_view script);

    // Called with each line as it is printed.
    void onLine(std::function<void(const std::string&)> sink);

    const std::vector<std::string>& lines() const; // everything printed so far
    std::string last() const;                      // the last line printed, empty if none
    bool failed() const;                           // an error line has been printed
    // The control named `name` on the stage, for tests that watch its signals; null when absent.
    rt::Control* control(const std::string& name);
    // The app and its fakes, for tools that choose their next line from what is on screen; null when
    // the storage root could not be prepared.
    AppHost* host();
    const Root& root() const;
    const Options& options() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The value of `key=` in a printed line (quoted values keep their quotes); empty when absent.
std::string valueOf(const std::string& line, const std::string& key);

// Splits "--stage 1080x1920 --ads on" and parses it; throws std::invalid_argument on a bad argument.
Options optionsFrom(std::string_view args);

} // namespace drive
