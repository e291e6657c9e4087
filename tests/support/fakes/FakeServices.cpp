/*
 * Fakes for the app's device services, steered by tests. FakeWorld creates them, hands their
 * ownership on through takeServices() and keeps plain pointers for steering and inspection.
 * Dialogs hold their handlers until a test answers; decodes and stream reads finish from the Qt
 * event loop; frames and timers move only when told to. Many of the fakes write to one shared call
 * log, and the timers share the world's clock. Pictures and files go through the real rt helpers
 * unless a test asks for a failure.
 */
#include "FakeServices.h"

#include "runtime/services/DesktopMediaItem.h"
#include "runtime/ui/UserAction.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

namespace fakes {

namespace {
QString q(const QString& s) {
    return CallLog::quote(s);
}

// The names serve both the showAd log entry and banner(), so changing one changes what scripts
// print. A value outside the enum yields a null string.
QString adTypeName(rt::AdType t) {
    switch (t) {
    case rt::AdType::SmartBanner:
        return QStringLiteral("smart");
    case rt::AdType::Banner:
        return QStringLiteral("standard");
    case rt::AdType::MediumRectangle:
        return QStringLiteral("rect");
    }
    return {};
}

QString hName(rt::AdHAlign a) {
    switch (a) {
    case rt::AdHAlign::Left:
        return QStringLiteral("left");
    case rt::AdHAlign::Center:
        return QStringLiteral("center");
    case rt::AdHAlign::Right:
        return QStringLiteral("right");
    }
    return {};
}

QString vName(rt::AdVAlign a) {
    switch (a) {
    case rt::AdVAlign::Top:
        return QStringLiteral("top");
    case rt::AdVAlign::Center:
        return QStringLiteral("center");
    case rt::AdVAlign::Bottom:
        return QStringLiteral("bottom");
    }
    return {};
}

// Hands a fake to its service slot and keeps a pointer to it for the tests.
template <typename Fake, typename Slot> Fake* install(Slot& slot, std::unique_ptr<Fake> fake) {
    // The pointer is read before the move, which leaves `fake` empty. It is valid only while
    // whoever owns the slot keeps the service.
    Fake* kept = fake.get();
    slot = std::move(fake);
    return kept;
}

// The handlers of a waiting dialog, taken so that it answers only once.
template <typename Handlers> std::optional<Handlers> take(std::optional<Handlers>& waiting) {
    std::optional<Handlers> h = std::move(waiting);
    // A moved-from optional still counts as filled, so without the reset a second answer would
    // find handlers again. Clearing before any handler runs also lets a handler open the next
    // dialog without losing it.
    waiting.reset();
    return h;
}
} // namespace

// The path is made absolute, so a later change of working directory does not move the storage.
// mkpath accepts folders that exist, which leaves an earlier run's content in place.
FakeStorageRoots::FakeStorageRoots(const QString& root) : root_(QDir(root).absolutePath()) {
    for (const char* sub : {"install", "private", "documents"})
        QDir().mkpath(root_ + '/' + sub);
}

FakeMediaItem::FakeMediaItem(Kind kind, QString path, CallLog::Ptr log, std::function<void(int)> pendingDelta)
    : kind_(kind), path_(std::move(path)), log_(std::move(log)), pendingDelta_(std::move(pendingDelta)) {}

FakeMediaItem::~FakeMediaItem() {
    // Gives back the count of a read that will now never finish; otherwise the world would stay
    // busy for good.
    if (streamPending_ && pendingDelta_) pendingDelta_(-1);
}

// A missing file or a folder gives -1, which keeps it apart from an empty file of size 0.
qint64 FakeMediaItem::fileSize() const {
    const QFileInfo info(path_);
    return info.isFile() ? info.size() : -1;
}

std::optional<QByteArray> FakeMediaItem::readAll(QString* error) {
    if (kind_ == Kind::Broken || kind_ == Kind::Remote) {
        if (error) *error = QStringLiteral("read failed");
        return std::nullopt;
    }
    return rt::readWholeFile(path_, error);
}

// Only LocalStream items can be streamed. Opening again before the first read completes replaces
// the handlers: the first timer finds its weak pointer expired and does nothing, and the second
// delivers. The pending count goes up by one and down by one over both calls.
bool FakeMediaItem::openStream(StreamHandlers handlers, QString* error) {
    if (kind_ != Kind::LocalStream) {
        if (error) *error = QStringLiteral("no stream");
        return false;
    }
    handlers_ = std::make_shared<StreamHandlers>(std::move(handlers));
    // The timer is tied to the application, not to this item, and may fire after the item is gone.
    // Only the item holds the handlers strongly, so a successful lock also proves that `this` is
    // still alive.
    std::weak_ptr<StreamHandlers> weak = handlers_;
    if (!streamPending_ && pendingDelta_) pendingDelta_(+1);
    streamPending_ = true;
    const QString path = path_;
    // The read completes when the event loop next runs.
    QTimer::singleShot(0, qApp, [this, weak, path] {
        // The local strong pointer keeps the handlers alive while one of them runs, even if it
        // calls stopListening() or drops the item. Nothing after the callback touches `this`, and
        // the count is settled before it.
        auto h = weak.lock();
        if (!h) return;
        streamPending_ = false;
        if (pendingDelta_) pendingDelta_(-1);
        QString err;
        std::optional<QByteArray> bytes = rt::readWholeFile(path, &err);
        if (bytes) {
            if (h->complete) h->complete(*bytes);
        } else if (h->error) {
            h->error(err);
        }
    });
    return true;
}

// May be called repeatedly or after the read has finished: the count drops only if a read is still
// pending.
void FakeMediaItem::stopListening() {
    handlers_.reset();
    if (streamPending_ && pendingDelta_) pendingDelta_(-1);
    streamPending_ = false;
}

void FakeMediaItem::close() {
    stopListening();
}

// Ignores the kind, so a Remote or Broken item whose file is readable still decodes although
// readAll() fails.
std::optional<QByteArray> FakeMediaItem::decoderBytes() const {
    return rt::readWholeFile(path_, nullptr);
}

// A second request replaces the waiting handlers, and the first one is then never answered.
void FakeGalleryPicker::browseForImage(Handlers handlers) {
    log_->add(QStringLiteral("gallery.browse()"));
    handlers_ = std::move(handlers);
}

// Returns false when no dialog is waiting. The item gets a function that adds its +1 and -1 to the
// picker's count of pending reads.
bool FakeGalleryPicker::pick(FakeMediaItem::Kind kind, const QString& path) {
    auto h = take(handlers_);
    if (!h) return false;
    auto item =
        std::make_shared<FakeMediaItem>(kind, path, log_, [count = pendingReads_](int d) { *count += d; });
    if (h->select) h->select(item);
    return true;
}

// The dialog reports a selection but with a null item, which is a different path in the app from
// cancel.
bool FakeGalleryPicker::pickNoItem() {
    auto h = take(handlers_);
    if (!h) return false;
    if (h->select) h->select(nullptr);
    return true;
}

bool FakeGalleryPicker::cancel() {
    auto h = take(handlers_);
    if (!h) return false;
    if (h->cancel) h->cancel();
    return true;
}

bool FakeGalleryPicker::error(const QString& message) {
    auto h = take(handlers_);
    if (!h) return false;
    if (h->error) h->error(message);
    return true;
}

void FakeFileBrowser::browseForFile(const Options& options, Handlers handlers) {
    log_->add(QStringLiteral("browser.browse(%1, %2, %3, %4)")
                  .arg(q(options.startFolder), CallLog::flag(options.showHiddenFiles),
                       q(options.confirmLabel), q(options.cancelLabel)));
    options_ = options;
    handlers_ = std::move(handlers);
}

bool FakeFileBrowser::pick(const QString& path) {
    auto h = take(handlers_);
    if (!h) return false;
    if (h->selected) h->selected(QStringList{path});
    return true;
}

bool FakeFileBrowser::cancel() {
    auto h = take(handlers_);
    if (!h) return false;
    if (h->cancel) h->cancel();
    return true;
}

rt::DecodeToken FakeImageDecoder::decode(QByteArray bytes, rt::DecodeOptions options, QObject* context,
                                         Done done, Failed failed) {
    log_->add(QStringLiteral("decoder.decode(%1)").arg(bytes.size()));
    return submit(std::move(bytes), options, context, std::move(done), std::move(failed));
}

rt::DecodeToken FakeImageDecoder::decodeItem(rt::MediaItem::Ptr item, rt::DecodeOptions options,
                                             QObject* context, Done done, Failed failed) {
    log_->add(QStringLiteral("decoder.decodeItem()"));
    std::optional<QByteArray> bytes = item ? item->decoderBytes() : std::nullopt;
    return submit(std::move(bytes), options, context, std::move(done), std::move(failed));
}

// Decodes at once, so the result reflects the bytes at the time of the request; only the answer is
// delayed. The caller therefore has its token before either callback can run. Unreadable bytes
// take the same route, as a failure.
rt::DecodeToken FakeImageDecoder::submit(std::optional<QByteArray> bytes, const rt::DecodeOptions& options,
                                         QObject* context, Done done, Failed failed) {
    Answer a;
    a.token = ++lastToken_;
    a.context = context;
    // Remembered because a null context pointer later could mean either that none was given or
    // that the object has died; only the second drops the answer.
    a.hasContext = context != nullptr;
    a.done = std::move(done);
    a.failed = std::move(failed);
    if (bytes)
        a.image = rt::decodePicture(*bytes, options, &a.error);
    else
        a.error = QStringLiteral("The picture could not be read.");
    const rt::DecodeToken token = a.token;
    answers_.push_back(std::move(a));
    // While held, no timer is started, so the answer waits for release().
    if (held_)
        heldTokens_.push_back(token);
    else
        QTimer::singleShot(0, this, [this, token] { deliver(token); });
    return token;
}

// Ends the hold for later requests too. A token cancelled in the meantime is harmless here, as
// deliver() finds no answer for it.
void FakeImageDecoder::release() {
    held_ = false;
    std::vector<rt::DecodeToken> tokens = std::move(heldTokens_);
    heldTokens_.clear();
    for (rt::DecodeToken t : tokens)
        QTimer::singleShot(0, this, [this, t] { deliver(t); });
}

// Removes the answer but not its timer; when that fires it finds nothing, so neither callback
// runs. An unknown token is ignored.
void FakeImageDecoder::cancel(rt::DecodeToken token) {
    for (auto it = answers_.begin(); it != answers_.end(); ++it) {
        if (it->token != token) continue;
        answers_.erase(it);
        return;
    }
}

void FakeImageDecoder::deliver(rt::DecodeToken token) {
    for (auto it = answers_.begin(); it != answers_.end(); ++it) {
        if (it->token != token) continue;
        // Taken out of the list before the callback, which may decode or cancel and so invalidate
        // the iterator. The return below ends the loop for the same reason.
        Answer a = std::move(*it);
        answers_.erase(it);
        if (a.hasContext && a.context.isNull()) return;
        // As the desktop decoder, through the app's guard.
        rt::runUserAction([&] {
            if (a.image.pixels) {
                if (a.done) a.done(token, a.image);
            } else if (a.failed) {
                a.failed(token, a.error);
            }
        });
        return;
    }
}

QByteArray FakeJpegEncoder::encode(rt::PictureRows& rows, int quality) {
    log_->add(QStringLiteral("encoder.encode(%1x%2, %3)").arg(rows.width()).arg(rows.height()).arg(quality));
    // Counts down: with shortResults at 2, the next two calls give four zero bytes without reading
    // the rows, and the third encodes for real.
    if (shortResults > 0) {
        --shortResults;
        return QByteArray(4, '\0');
    }
    return rt::encodeJpeg(rows, quality);
}

bool FakeGalleryRefresher::refreshGallery(const QString& path, bool notify, const QString& title,
                                          const QString& message, const QString& buttonTitle,
                                          QString* error) {
    // Logged before the availability check, so refused calls show up too.
    log_->add(QStringLiteral("refresher.refreshGallery(%1, %2, %3, %4, %5)")
                  .arg(q(path), CallLog::flag(notify), q(title), q(message), q(buttonTitle)));
    if (!available) {
        if (error) *error = QStringLiteral("The gallery refresher is not available.");
        return false;
    }
    return true;
}

bool FakeShareSheet::share(const QString& text, const QString& title, const QString& caption, QString*) {
    log_->add(QStringLiteral("share.share(%1, %2, %3)").arg(q(text), q(title), q(caption)));
    return true;
}

bool FakeStoreLinks::open(const QString& link, QString*) {
    log_->add(QStringLiteral("store.open(%1)").arg(q(link)));
    return true;
}

void FakeAdNetwork::start(const QString& publisherId) {
    log_->add(QStringLiteral("ads.start(%1)").arg(q(publisherId)));
    started_ = true;
}

// Ids count upwards and are not reused after a removal, so an old id cannot remove a newer
// handler.
int FakeAdNetwork::addAdReceivedHandler(AdReceived handler) {
    log_->add(QStringLiteral("ads.addAdReceivedHandler()"));
    handlers_.emplace_back(++lastId_, std::move(handler));
    return lastId_;
}

void FakeAdNetwork::removeAdReceivedHandler(int id) {
    log_->add(QStringLiteral("ads.removeAdReceivedHandler()"));
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void FakeAdNetwork::showAd(rt::AdType type, rt::AdHAlign horizontal, rt::AdVAlign vertical) {
    log_->add(
        QStringLiteral("ads.showAd(%1, %2, %3)").arg(adTypeName(type), hName(horizontal), vName(vertical)));
    shown_ = type;
}

void FakeAdNetwork::destroyAd() {
    log_->add(QStringLiteral("ads.destroyAd()"));
    shown_.reset();
}

// With handlers 1, 2 and 3, where 1 removes 2 and adds 4, this call reaches 1 and 3; handler 4
// waits for the next ad.
void FakeAdNetwork::receive(std::optional<QSize> size) {
    // A handler may remove itself or others; call those present when the ad arrived and still present.
    std::vector<int> ids;
    for (const auto& h : handlers_)
        ids.push_back(h.first);
    for (int id : ids) {
        for (const auto& h : handlers_) {
            if (h.first != id) continue;
            // Copied because the handler may erase its own entry while running. The break then
            // leaves the inner loop before its iterators, possibly invalid by now, are used again.
            AdReceived cb = h.second;
            if (cb) cb(size);
            break;
        }
    }
}

QString FakeAdNetwork::banner() const {
    return shown_ ? adTypeName(*shown_) : QStringLiteral("none");
}

void FakeFrameScheduler::callNextFrame(QObject* context, std::function<void()> call) {
    queue_.push_back({QPointer<QObject>(context), context != nullptr, std::move(call)});
}

int FakeFrameScheduler::runFrame() {
    // The queue is emptied before the calls run, so a call that schedules itself again lands in
    // the next frame instead of looping in this one.
    std::deque<Call> due = std::move(queue_);
    queue_.clear();
    int ran = 0;
    for (Call& c : due) {
        // Calls whose context has died are dropped and left out of the returned count.
        if (c.hasContext && c.context.isNull()) continue;
        c.call();
        ++ran;
    }
    return ran;
}

// An interval of at least 1 matters to advance(): with 0 a due time would never move past the end
// and its loop would not stop. A repeat count of 0 means no limit. The owner must outlive the
// timer, which registers here and unregisters in its destructor.
FakeTimer::FakeTimer(FakeTimers& owner, int intervalMs, int repeatCount)
    : owner_(&owner), interval_(std::max(1, intervalMs)), repeat_(std::max(0, repeatCount)) {
    owner_->timers_.push_back(this);
}

FakeTimer::~FakeTimer() {
    std::erase(owner_->timers_, this);
}

void FakeTimer::start() {
    // A running timer keeps its due time, and one that has used up its repeats stays stopped;
    // neither case is logged. After stop() the count of ticks carries on, but the interval starts
    // afresh.
    if (running_ || (repeat_ > 0 && count_ >= repeat_)) return;
    running_ = true;
    nextDue_ = owner_->clock_.now + interval_;
    owner_->log_->add(QStringLiteral("timer.start(%1, %2)").arg(interval_).arg(repeat_));
}

void FakeTimer::stop() {
    running_ = false;
}

std::unique_ptr<rt::RepeatingTimer> FakeTimers::createTimer(int intervalMs, int repeatCount) {
    return std::make_unique<FakeTimer>(*this, intervalMs, repeatCount);
}

// Runs due ticks in time order, not timer by timer. From 0, advance(100) with an endless 30 ms
// timer and a single-shot 50 ms one ticks at 30, 50, 60 and 90, then leaves the clock at 100 and
// the next tick due at 120. A negative step counts as 0.
void FakeTimers::advance(std::int64_t ms) {
    const std::int64_t end = clock_.now + std::max<std::int64_t>(0, ms);
    while (true) {
        // The earliest due tick among running timers, in creation order on ties.
        FakeTimer* next = nullptr;
        for (FakeTimer* t : timers_) {
            if (t->running_ && t->nextDue_ <= end && (next == nullptr || t->nextDue_ < next->nextDue_))
                next = t;
        }
        if (next == nullptr) break;
        // The clock stands at the tick's own time while handlers run, so a timer started in one
        // counts from there and can still fire within this advance.
        clock_.now = next->nextDue_;
        ++next->count_;
        // Added to the due time rather than to the current end, so large steps cause no drift.
        next->nextDue_ += next->interval_;
        const bool finished = next->repeat_ > 0 && next->count_ >= next->repeat_;
        if (finished) next->running_ = false;
        // The handlers may destroy the timer: copy them first.
        std::function<void()> tick = next->tick_;
        // Set only on the last tick, and called after it. From here on `next` is not used, since
        // either handler may have destroyed it.
        std::function<void()> complete = finished ? next->complete_ : nullptr;
        if (tick) tick();
        if (complete) complete();
    }
    clock_.now = end;
}

int FakeTimers::runningCount() const {
    int n = 0;
    for (const FakeTimer* t : timers_)
        n += t->running_ ? 1 : 0;
    return n;
}

// Only records the request; the process and the app object go on.
void FakeAppExit::exit() {
    log_->add(QStringLiteral("app.exit()"));
    exited = true;
}

void FakeSoftKeyboard::show(QWidget* target) {
    log_->add(QStringLiteral("keyboard.show()"));
    shown = true;
    if (target) target->setFocus(Qt::OtherFocusReason);
}

void FakeSoftKeyboard::hide() {
    log_->add(QStringLiteral("keyboard.hide()"));
    shown = false;
}

bool FakeBackKey::press() {
    if (!listener_) return false;
    // Called through a copy, so the listener may replace or clear itself while it runs.
    std::function<void()> l = listener_;
    l();
    return true;
}

bool FakeFileWriter::write(const QString& path, const QByteArray& bytes, QString* error) {
    // A set failure wins before anything touches the disk, so an existing file at the path stays
    // as it was.
    if (failure) {
        if (error) *error = *failure;
        return false;
    }
    return rt::writeFileAtomically(path, bytes, error, calls ? *calls : rt::FileCalls::system());
}

// An empty root means a temporary folder that goes with this world; an empty resolution takes the
// stage size.
FakeWorld::FakeWorld(const FakeOptions& options) : log(std::make_shared<CallLog>()) {
    QString root = options.root;
    if (root.isEmpty()) {
        temp_ = std::make_unique<QTemporaryDir>();
        root = temp_->path();
    }
    metrics = install(services_.metrics, std::make_unique<FakeDeviceMetrics>());
    metrics->stage = options.stage;
    metrics->dpiValue = options.dpi;
    metrics->resolutionValue = options.resolution.isEmpty() ? options.stage : options.resolution;
    storage = install(services_.storage, std::make_unique<FakeStorageRoots>(root));
    gallery = install(services_.gallery, std::make_unique<FakeGalleryPicker>(log));
    gallery->supported = options.gallerySupported;
    fileBrowser = install(services_.fileBrowser, std::make_unique<FakeFileBrowser>(log));
    decoder = install(services_.decoder, std::make_unique<FakeImageDecoder>(log));
    encoder = install(services_.encoder, std::make_unique<FakeJpegEncoder>(log));
    refresher = install(services_.refresher, std::make_unique<FakeGalleryRefresher>(log));
    share = install(services_.share, std::make_unique<FakeShareSheet>(log));
    storeLinks = install(services_.storeLinks, std::make_unique<FakeStoreLinks>(log));
    ads = install(services_.ads, std::make_unique<FakeAdNetwork>(log));
    ads->available = options.adsAvailable;
    clock = install(services_.clock, std::make_unique<FakeClock>());
    frames = install(services_.frames, std::make_unique<FakeFrameScheduler>());
    // The clock must be installed before this line, because the timers hold on to it.
    timers = install(services_.timers, std::make_unique<FakeTimers>(*clock, log));
    appExit = install(services_.appExit, std::make_unique<FakeAppExit>(log));
    keyboard = install(services_.keyboard, std::make_unique<FakeSoftKeyboard>(log));
    backKey = install(services_.backKey, std::make_unique<FakeBackKey>());
    files = install(services_.files, std::make_unique<FakeFileWriter>());
}

FakeWorld::~FakeWorld() = default;

// Works once; the assertion catches a second call in debug builds only. Afterwards the plain
// pointers lead to fakes the receiver owns, so they must not be used once it has let them go.
rt::Services FakeWorld::takeServices() {
    Q_ASSERT(!taken_);
    taken_ = true;
    return std::move(services_);
}

// Covers decodes and gallery reads only: queued frames and running timers do not count as busy.
bool FakeWorld::isBusy() const {
    return decoder->isPending() || gallery->hasPendingReads();
}

// An idle world succeeds even with a timeout of 0, as the deadline is checked only while busy.
bool FakeWorld::waitIdle(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (isBusy()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // processEvents returns at once when nothing is queued; the short sleep keeps the loop
        // from spinning.
        if (isBusy()) QThread::msleep(1);
    }
    // One more pass handles events that the last answers posted.
    QCoreApplication::processEvents();
    return true;
}

} // namespace fakes
