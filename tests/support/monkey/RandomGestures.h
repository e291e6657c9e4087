#pragma once

#include <QString>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace drive {
class AppHost;
}

namespace monkey {

// Chooses, one at a time, a gesture or an answer of the outside world that the user or the device could
// give the app as it stands, written as a driver line. The same seed on the same app gives the same
// lines, so a failing run replays as a plain driver script.
class RandomGestures {
public:
    RandomGestures(std::uint64_t seed, std::vector<QString> photos);

    std::string next(drive::AppHost& host);
    // A fresh app has no touch in progress, so the rest of a begun one is dropped.
    void appRelaunched() { queued_.clear(); }

private:
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(random_() % n); }
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }
    std::string anyPhoto() { return photos_[below(photos_.size())].toStdString(); }

    std::string galleryAnswer();
    std::string browserAnswer();
    std::string controlGesture(drive::AppHost& host);
    std::string windowButton(drive::AppHost& host);
    void queueCanvasTouch(drive::AppHost& host);
    std::string deviceEvent();

    std::mt19937_64 random_;
    std::vector<QString> photos_;
    std::deque<std::string> queued_; // the rest of a touch that was begun
};

} // namespace monkey
