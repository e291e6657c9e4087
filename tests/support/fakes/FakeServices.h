#pragma once

#include "CallLog.h"
#include "runtime/services/Services.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace fakes {

inline constexpr std::int64_t kFakeClockStart = 1700000000000;

class FakeDeviceMetrics : public rt::DeviceMetrics {
public:
    QSize stage{540, 960};
    double dpiValue = 240;
    QSize resolutionValue{540, 960};

    QSize stageSize() const override { return stage; }
    double dpi() const override { return dpiValue; }
    QSize resolution() const override { return resolutionValue; }
};

// install/, private/ and documents/ under one root folder (created when missing).
class FakeStorageRoots : public rt::StorageRoots {
public:
    explicit FakeStorageRoots(const QString& root);
    QString root() const { return root_; }
    QString installFolder() const override { return root_ + "/install"; }
    QString privateStorage() const override { return root_ + "/private"; }
    QString documents() const override { return root_ + "/documents"; }

private:
    QString root_;
};

// A picked item over a real local file. How it reads is set by its kind.
class FakeMediaItem : public rt::MediaItem {
public:
    enum class Kind {
        LocalSync,   // a local file read synchronously
        LocalStream, // a local file read as an asynchronous stream
        Remote,      // no local file; only the decoder reads it
        Broken       // a local file whose every read fails
    };
    FakeMediaItem(Kind kind, QString path, CallLog::Ptr log, std::function<void(int)> pendingDelta);
    ~FakeMediaItem() override;

    Kind kind() const { return kind_; }
    bool hasLocalFile() const override { return kind_ != Kind::Remote; }
    QString localPath() const override { return hasLocalFile() ? path_ : QString(); }
    bool readsAsynchronously() const override { return kind_ == Kind::LocalStream; }
    qint64 fileSize() const override;
    std::optional<QByteArray> readAll(QString* error) override;
    bool openStream(StreamHandlers handlers, QString* error) override;
    void stopListening() override;
    void close() override;
    std::optional<QByteArray> decoderBytes() const override;

    bool streamPending() const { return streamPending_; }

private:
    Kind kind_;
    QString path_;
    CallLog::Ptr log_;
    std::function<void(int)> pendingDelta_;
    std::shared_ptr<StreamHandlers> handlers_;
    bool streamPending_ = false;
};

class FakeGalleryPicker : public rt::GalleryPicker {
public:
    explicit FakeGalleryPicker(CallLog::Ptr log) : log_(std::move(log)) {}

    bool supported = true;

    bool isSupported() const override { return supported; }
    void browseForImage(Handlers handlers) override;
    void stopListening() override { handlers_.reset(); }

    // Whether a browse waits for an answer.
    bool isBrowsing() const { return handlers_.has_value(); }
    // Answers of the user; each returns false when no browse was waiting. The select handler runs at once.
    [[nodiscard]] bool pick(FakeMediaItem::Kind kind, const QString& path);
    [[nodiscard]] bool pickNoItem();
    [[nodiscard]] bool cancel();
    [[nodiscard]] bool error(const QString& message = QStringLiteral("error"));

    // Asynchronous stream reads still to complete.
    bool hasPendingReads() const { return *pendingReads_ > 0; }

private:
    CallLog::Ptr log_;
    std::optional<Handlers> handlers_;
    std::shared_ptr<int> pendingReads_ = std::make_shared<int>(0);
};

class FakeFileBrowser : public rt::FileBrowser {
public:
    explicit FakeFileBrowser(CallLog::Ptr log) : log_(std::move(log)) {}

    void browseForFile(const Options& options, Handlers handlers) override;

    bool isBrowsing() const { return handlers_.has_value(); }
    const Options& lastOptions() const { return options_; }
    // The whole path as one fragment; false when no dialog was waiting.
    [[nodiscard]] bool pick(const QString& path);
    [[nodiscard]] bool cancel();

private:
    CallLog::Ptr log_;
    Options options_;
    std::optional<Handlers> handlers_;
};

// Decodes with the real decoding code on the calling thread, but delivers every answer queued, so it
// arrives only when the event loop runs.
class FakeImageDecoder : public QObject, public rt::ImageDecoder {
public:
    explicit FakeImageDecoder(CallLog::Ptr log) : log_(std::move(log)) {}

    rt::DecodeToken decode(QByteArray bytes, rt::DecodeOptions options, QObject* context, Done done,
                           Failed failed) override;
    rt::DecodeToken decodeItem(rt::MediaItem::Ptr item, rt::DecodeOptions options, QObject* context,
                               Done done, Failed failed) override;
    void cancel(rt::DecodeToken token) override;
    bool isPending() const override { return !answers_.empty(); }

    // While held, answers wait until release() (to make them arrive late).
    void hold() { held_ = true; }
    void release();

private:
    rt::DecodeToken submit(std::optional<QByteArray> bytes, const rt::DecodeOptions& options,
                           QObject* context, Done done, Failed failed);
    void deliver(rt::DecodeToken token);

    struct Answer {
        rt::DecodeToken token;
        QPointer<QObject> context;
        bool hasContext;
        rt::DecodedImage image;
        QString error;
        Done done;
        Failed failed;
    };
    CallLog::Ptr log_;
    std::deque<Answer> answers_;
    std::vector<rt::DecodeToken> heldTokens_;
    rt::DecodeToken lastToken_ = 0;
    bool held_ = false;
};

class FakeJpegEncoder : public rt::JpegEncoder {
public:
    explicit FakeJpegEncoder(CallLog::Ptr log) : log_(std::move(log)) {}
    // The next encodes return these many bytes of garbage (to show a short result).
    int shortResults = 0;
    using rt::JpegEncoder::encode;
    QByteArray encode(rt::PictureRows& rows, int quality) override;

private:
    CallLog::Ptr log_;
};

class FakeGalleryRefresher : public rt::GalleryRefresher {
public:
    explicit FakeGalleryRefresher(CallLog::Ptr log) : log_(std::move(log)) {}
    bool available = true;
    bool isAvailable() const override { return available; }
    bool refreshGallery(const QString& path, bool notify, const QString& title, const QString& message,
                        const QString& buttonTitle, QString* error) override;

private:
    CallLog::Ptr log_;
};

class FakeShareSheet : public rt::ShareSheet {
public:
    explicit FakeShareSheet(CallLog::Ptr log) : log_(std::move(log)) {}
    bool share(const QString& text, const QString& title, const QString& caption, QString* error) override;

private:
    CallLog::Ptr log_;
};

class FakeStoreLinks : public rt::StoreLinks {
public:
    explicit FakeStoreLinks(CallLog::Ptr log) : log_(std::move(log)) {}
    bool open(const QString& link, QString* error) override;

private:
    CallLog::Ptr log_;
};

class FakeAdNetwork : public rt::AdNetwork {
public:
    explicit FakeAdNetwork(CallLog::Ptr log) : log_(std::move(log)) {}

    bool available = false;

    bool isAvailable() const override { return available; }
    void start(const QString& publisherId) override;
    int addAdReceivedHandler(AdReceived handler) override;
    void removeAdReceivedHandler(int id) override;
    void showAd(rt::AdType type, rt::AdHAlign horizontal, rt::AdVAlign vertical) override;
    void destroyAd() override;

    // The network delivers an ad, with or without a size, to every handler.
    void receive(std::optional<QSize> size);
    // "none", "smart", "standard" or "rect".
    QString banner() const;
    bool isListening() const { return !handlers_.empty(); }
    bool isStarted() const { return started_; }

private:
    CallLog::Ptr log_;
    std::vector<std::pair<int, AdReceived>> handlers_;
    std::optional<rt::AdType> shown_;
    int lastId_ = 0;
    bool started_ = false;
};

class FakeClock : public rt::Clock {
public:
    std::int64_t now = kFakeClockStart;
    std::int64_t nowMs() const override { return now; }
};

class FakeFrameScheduler : public rt::FrameScheduler {
public:
    void callNextFrame(QObject* context, std::function<void()> call) override;
    bool isPending() const override { return !queue_.empty(); }
    // Runs the calls queued before this frame; returns how many ran.
    int runFrame();

private:
    struct Call {
        QPointer<QObject> context;
        bool hasContext;
        std::function<void()> call;
    };
    std::deque<Call> queue_;
};

class FakeTimers;

class FakeTimer : public rt::RepeatingTimer {
public:
    FakeTimer(FakeTimers& owner, int intervalMs, int repeatCount);
    ~FakeTimer() override;

    void onTick(std::function<void()> handler) override { tick_ = std::move(handler); }
    void onComplete(std::function<void()> handler) override { complete_ = std::move(handler); }
    void start() override;
    void stop() override;
    bool isRunning() const override { return running_; }
    int currentCount() const override { return count_; }
    int intervalMs() const override { return interval_; }
    int repeatCount() const override { return repeat_; }

private:
    friend class FakeTimers;
    FakeTimers* owner_;
    int interval_;
    int repeat_;
    int count_ = 0;
    bool running_ = false;
    std::int64_t nextDue_ = 0;
    std::function<void()> tick_;
    std::function<void()> complete_;
};

// Timers driven by the fake clock: advance() moves the clock and fires every tick that falls due.
class FakeTimers : public rt::Timers {
public:
    FakeTimers(FakeClock& clock, CallLog::Ptr log) : clock_(clock), log_(std::move(log)) {}
    std::unique_ptr<rt::RepeatingTimer> createTimer(int intervalMs, int repeatCount) override;

    void advance(std::int64_t ms);
    int runningCount() const;

private:
    friend class FakeTimer;
    FakeClock& clock_;
    CallLog::Ptr log_;
    std::vector<FakeTimer*> timers_; // not owned: each unregisters itself
};

class FakeAppExit : public rt::AppExit {
public:
    explicit FakeAppExit(CallLog::Ptr log) : log_(std::move(log)) {}
    void exit() override;
    bool exited = false;

private:
    CallLog::Ptr log_;
};

class FakeSoftKeyboard : public rt::SoftKeyboard {
public:
    explicit FakeSoftKeyboard(CallLog::Ptr log) : log_(std::move(log)) {}
    void show(QWidget* target) override;
    void hide() override;
    bool shown = false;

private:
    CallLog::Ptr log_;
};

class FakeBackKey : public rt::BackKey {
public:
    void setListener(std::function<void()> listener) override { listener_ = std::move(listener); }
    bool hasListener() const { return static_cast<bool>(listener_); }
    // The user presses the back key; false when no one listens.
    [[nodiscard]] bool press();

private:
    std::function<void()> listener_;
};

// Writes for real (atomically) unless told to fail.
class FakeFileWriter : public rt::FileWriter {
public:
    // Every write fails with this error while it is set.
    std::optional<QString> failure;
    // Otherwise the real write runs through these calls (the system's when null).
    rt::FileCalls* calls = nullptr;
    bool write(const QString& path, const QByteArray& bytes, QString* error) override;
};

struct FakeOptions {
    QString root; // empty: a new temporary folder, removed with the world
    QSize stage{540, 960};
    double dpi = 240;
    QSize resolution; // empty: the stage size
    bool adsAvailable = false;
    bool gallerySupported = true;
};

// Every fake service, with one shared call log. services() hands ownership to the app once; the
// pointers below stay valid as long as the app (the services' owner) lives.
class FakeWorld {
public:
    explicit FakeWorld(const FakeOptions& options = {});
    ~FakeWorld();

    rt::Services takeServices();

    CallLog::Ptr log;
    FakeDeviceMetrics* metrics = nullptr;
    FakeStorageRoots* storage = nullptr;
    FakeGalleryPicker* gallery = nullptr;
    FakeFileBrowser* fileBrowser = nullptr;
    FakeImageDecoder* decoder = nullptr;
    FakeJpegEncoder* encoder = nullptr;
    FakeGalleryRefresher* refresher = nullptr;
    FakeShareSheet* share = nullptr;
    FakeStoreLinks* storeLinks = nullptr;
    FakeAdNetwork* ads = nullptr;
    FakeClock* clock = nullptr;
    FakeFrameScheduler* frames = nullptr;
    FakeTimers* timers = nullptr;
    FakeAppExit* appExit = nullptr;
    FakeSoftKeyboard* keyboard = nullptr;
    FakeBackKey* backKey = nullptr;
    FakeFileWriter* files = nullptr;

    // Advances the clock by `ms` and fires due timer ticks.
    void tick(std::int64_t ms) { timers->advance(ms); }
    // Whether a decode or a stream read has still to answer (deferred frames run only on demand).
    bool isBusy() const;
    // Runs the event loop until not busy or `timeoutMs` passed; returns whether it became idle.
    [[nodiscard]] bool waitIdle(int timeoutMs = 10000);

private:
    std::unique_ptr<QTemporaryDir> temp_;
    rt::Services services_;
    bool taken_ = false;
};

} // namespace fakes
