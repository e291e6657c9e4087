/*
 * Builds the desktop's set of services on Qt Widgets and hands them over in one Services object.
 * makeDesktopServices creates one shared reference to the stage widget and gives it to the
 * metrics, the gallery picker and the file browser, so setDesktopStage can move all three to
 * another widget through the metrics alone. Picking a file runs from those services through
 * fileDialog to openForOneAnswer, whose callbacks arrive later from the event loop. A QApplication
 * must exist first, because the back key service installs an event filter on it.
 */
#include "runtime/services/DesktopServices.h"

#include "runtime/services/DesktopFileDialog.h"
#include "runtime/services/DesktopImageDecoder.h"
#include "runtime/services/DesktopMediaItem.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputMethod>
#include <QKeyEvent>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace rt {

namespace {

using StageRef = std::shared_ptr<QPointer<QWidget>>;

// The outer shared_ptr lets several services see a change of stage; the inner QPointer turns null
// when the widget is destroyed. Without a stage the active window serves, and that may be null
// too, in which case the dialog is not fitted to any window.
QWidget* dialogParent(const StageRef& stage) {
    if (stage && *stage) return stage->data()->window();
    return QApplication::activeWindow();
}

QFileDialog* fileDialog(const StageRef& stage, const QString& caption, const QString& folder,
                        const QString& filter = {}) {
    return touchFileDialog(dialogParent(stage), caption, folder, filter);
}

// Opens `dialog`; it answers once: with the chosen path, or with a cancel when closed without one.
void openForOneAnswer(QFileDialog* dialog, std::function<void(const QString&)> selected,
                      std::function<void()> cancelled) {
    // Shared by both connections, because a rejection that follows a selection must not also
    // report a cancel.
    auto answered = std::make_shared<bool>(false);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [answered, selected = std::move(selected)](const QString& path) {
                         *answered = true;
                         selected(path);
                     });
    QObject::connect(dialog, &QFileDialog::rejected, dialog, [answered, cancelled = std::move(cancelled)] {
        if (*answered) return;
        *answered = true;
        cancelled();
    });
    // open() returns at once, so the caller carries on before either callback has run.
    dialog->open();
}

// Keeps a lone "/" as the root: "/a/b//" becomes "/a/b", while "/" and an empty path come back
// unchanged.
QString noTrailingSlash(QString path) {
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

class DesktopDeviceMetrics : public DeviceMetrics {
public:
    explicit DesktopDeviceMetrics(StageRef stage) : stage_(std::move(stage)) {}
    QSize stageSize() const override {
        // stage_ itself is dereferenced without a test, so the constructor must be given a real
        // StageRef; the QPointer inside may be null. The fallbacks are the primary screen's free
        // area, then a fixed portrait size when there is no screen at all.
        if (*stage_) return stage_->data()->size();
        const QScreen* s = QGuiApplication::primaryScreen();
        return s ? s->availableSize() : QSize(540, 960);
    }
    double dpi() const override {
        const QScreen* s = screen();
        return s ? s->physicalDotsPerInch() : 96.0;
    }
    QSize resolution() const override {
        const QScreen* s = screen();
        // Qt gives the screen size in device-independent pixels, so the ratio turns it into
        // physical ones: 1920 × 1080 at a ratio of 2 gives 3840 × 2160. stageSize has no such
        // factor.
        return s ? s->size() * s->devicePixelRatio() : stageSize();
    }
    StageRef stage() const { return stage_; }

private:
    const QScreen* screen() const {
        // Prefers the screen the stage is on, so on a computer with several screens the density
        // and resolution follow the window.
        if (*stage_ && stage_->data()->screen()) return stage_->data()->screen();
        return QGuiApplication::primaryScreen();
    }
    StageRef stage_;
};

// The three folders are worked out once, at construction, and do not follow later changes to the
// application's name or Qt's standard paths.
class DesktopStorageRoots : public StorageRoots {
public:
    explicit DesktopStorageRoots(QString install) : install_(noTrailingSlash(std::move(install))) {
        private_ = noTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        documents_ = noTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        // mkpath also succeeds when the folder is already there. A failure is only logged, so
        // privateStorage() may name a folder that does not exist; the documents folder is not
        // created here.
        if (!QDir().mkpath(private_))
            qWarning("Cannot create the private storage folder %s", qPrintable(private_));
    }
    QString installFolder() const override { return install_; }
    QString privateStorage() const override { return private_; }
    QString documents() const override { return documents_; }

private:
    QString install_, private_, documents_;
};

// Qt's own file dialog; answers are dropped once the handlers are replaced or removed.
class DesktopGalleryPicker : public GalleryPicker {
public:
    explicit DesktopGalleryPicker(StageRef stage) : stage_(std::move(stage)) {}
    bool isSupported() const override { return true; }
    void browseForImage(Handlers handlers) override {
        handlers_ = std::make_shared<Handlers>(std::move(handlers));
        // The dialog holds only a weak reference, so resetting or replacing handlers_ is what
        // silences it. A second browseForImage therefore drops the answer of a first dialog that
        // is still open.
        std::weak_ptr<Handlers> weak = handlers_;
        auto* dialog = fileDialog(stage_, QStringLiteral("Choose a photo"),
                                  QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                  QStringLiteral("Pictures (*.jpg *.jpeg *.png *.JPG *.JPEG *.PNG)"));
        openForOneAnswer(
            dialog,
            [weak](const QString& path) {
                // The locked pointer keeps the handlers alive through the call, even if the
                // callback itself calls stopListening or starts another browse.
                if (auto h = weak.lock(); h && h->select) h->select(std::make_shared<DesktopMediaItem>(path));
            },
            [weak] {
                if (auto h = weak.lock(); h && h->cancel) h->cancel();
            });
    }
    void stopListening() override { handlers_.reset(); }

private:
    StageRef stage_;
    std::shared_ptr<Handlers> handlers_;
};

class DesktopFileBrowser : public FileBrowser {
public:
    explicit DesktopFileBrowser(StageRef stage) : stage_(std::move(stage)) {}
    void browseForFile(const Options& options, Handlers handlers) override {
        // Owned by the dialog's two callbacks alone, so these handlers stay valid as long as the
        // dialog can answer, and a later browse does not replace them.
        auto shared = std::make_shared<Handlers>(std::move(handlers));
        auto* dialog = fileDialog(stage_, QStringLiteral("Choose a file"), options.startFolder);
        // AllDirs lists folders whatever the name filters say, so the user can still walk into
        // them.
        QDir::Filters filters = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::AllDirs;
        if (options.showHiddenFiles) filters |= QDir::Hidden;
        dialog->setFilter(filters);
        if (!options.confirmLabel.isEmpty()) dialog->setLabelText(QFileDialog::Accept, options.confirmLabel);
        if (!options.cancelLabel.isEmpty()) dialog->setLabelText(QFileDialog::Reject, options.cancelLabel);
        openForOneAnswer(
            dialog,
            [shared](const QString& path) {
                // The whole path as one fragment, so no join can turn it into another file's name.
                if (shared->selected) shared->selected(QStringList{path});
            },
            [shared] {
                if (shared->cancel) shared->cancel();
            });
    }

private:
    StageRef stage_;
};

class DesktopJpegEncoder : public JpegEncoder {
public:
    using JpegEncoder::encode;
    QByteArray encode(PictureRows& rows, int quality) override { return encodeJpeg(rows, quality); }
};

// The desktop has no gallery to rescan: it checks the file is there and says where it is.
class DesktopGalleryRefresher : public GalleryRefresher {
public:
    bool isAvailable() const override { return true; }
    // Only the path is used; the other arguments are ignored. On success error is left as it was.
    bool refreshGallery(const QString& path, bool, const QString&, const QString&, const QString&,
                        QString* error) override {
        if (!QFileInfo(path).isFile()) {
            const QString message = QStringLiteral("No saved picture at %1.").arg(path);
            qWarning("%s", qPrintable(message));
            if (error) *error = message;
            return false;
        }
        qInfo("Picture saved: %s", qPrintable(path));
        return true;
    }
};

// The desktop's share: the text goes to the clipboard.
class DesktopShareSheet : public ShareSheet {
public:
    // Replaces whatever the clipboard held with the first argument; the other two texts are not
    // used. Success means the text was copied, not that anything was sent on.
    bool share(const QString& text, const QString&, const QString&, QString* error) override {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard == nullptr) {
            if (error) *error = QStringLiteral("No clipboard to share through.");
            qWarning("Sharing failed: no clipboard");
            return false;
        }
        clipboard->setText(text);
        qInfo("Share text copied to the clipboard.");
        return true;
    }
};

class DesktopStoreLinks : public StoreLinks {
public:
    bool open(const QString& link, QString* error) override {
        const QUrl url(link, QUrl::StrictMode);
        // A link needs a scheme of its own: "shop/item" has none and is refused, as is any file:
        // address, so this opens no local files.
        if (!url.isValid() || url.scheme().isEmpty() || url.isLocalFile()) {
            if (error) *error = QStringLiteral("Not a store link: %1").arg(link);
            qWarning("Not a store link: %s", qPrintable(link));
            return false;
        }
        // False means the desktop could not hand the link to a program; true does not tell whether
        // the page then loaded.
        if (!QDesktopServices::openUrl(url)) {
            if (error) *error = QStringLiteral("No program here opens %1").arg(link);
            qWarning("No program here opens %s", qPrintable(link));
            return false;
        }
        return true;
    }
};

// The desktop shows no ads.
class DesktopAdNetwork : public AdNetwork {
public:
    bool isAvailable() const override { return false; }
    void start(const QString&) override {}
    // Ids still differ from one another, starting at 1, though the handler is discarded and never
    // called.
    int addAdReceivedHandler(AdReceived) override { return ++lastId_; }
    void removeAdReceivedHandler(int) override {}
    void showAd(AdType, AdHAlign, AdVAlign) override {}
    void destroyAd() override {}

private:
    int lastId_ = 0;
};

class DesktopClock : public Clock {
public:
    std::int64_t nowMs() const override { return QDateTime::currentMSecsSinceEpoch(); }
};

// Stands in for a display frame with a 16 ms one-shot timer, about 60 calls a second when each
// call asks for the next.
class DesktopFrameScheduler : public FrameScheduler {
public:
    void callNextFrame(QObject* context, std::function<void()> call) override {
        // The timer's callback holds its own share of the counter, since it can fire after this
        // scheduler has been destroyed.
        auto pending = pending_;
        ++*pending;
        QPointer<QObject> guard(context);
        const bool hasContext = context != nullptr;
        QTimer::singleShot(16, qApp, [pending, guard, hasContext, call = std::move(call)] {
            // Counted down before the context test, so a call whose context is gone does not leave
            // isPending() true for good. It also comes before call(), so a lone callback sees
            // nothing pending and can schedule the next frame.
            --*pending;
            if (hasContext && guard.isNull()) return;
            call();
        });
    }
    bool isPending() const override { return *pending_ > 0; }

private:
    std::shared_ptr<int> pending_ = std::make_shared<int>(0);
};

// A repeat count of 0 means it runs until stopped; negative counts are treated as 0 and the
// interval is at least 1 ms.
class DesktopTimer : public RepeatingTimer {
public:
    DesktopTimer(int interval, int repeat) : interval_(std::max(1, interval)), repeat_(std::max(0, repeat)) {
        timer_.setInterval(interval_);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // Raised before the tick, so with a repeat count of 3 the handlers see 1, 2 and 3, and
            // completion follows the third tick.
            ++count_;
            if (tick_) tick_();
            if (repeat_ > 0 && count_ >= repeat_) {
                // Stopped before the completion handler runs, so isRunning() is already false
                // inside it.
                timer_.stop();
                if (complete_) complete_();
            }
        });
    }
    void onTick(std::function<void()> h) override { tick_ = std::move(h); }
    void onComplete(std::function<void()> h) override { complete_ = std::move(h); }
    void start() override {
        // The count is never reset, so a finished timer cannot be started again. After stop() the
        // count goes on from where it was: stopped at 2 of 3, a restart ticks once more. The
        // interval itself begins afresh.
        if (repeat_ > 0 && count_ >= repeat_) return;
        timer_.start();
    }
    void stop() override { timer_.stop(); }
    bool isRunning() const override { return timer_.isActive(); }
    int currentCount() const override { return count_; }
    int intervalMs() const override { return interval_; }
    int repeatCount() const override { return repeat_; }

private:
    QTimer timer_;
    int interval_, repeat_, count_ = 0;
    std::function<void()> tick_, complete_;
};

class DesktopTimers : public Timers {
public:
    std::unique_ptr<RepeatingTimer> createTimer(int intervalMs, int repeatCount) override {
        return std::make_unique<DesktopTimer>(intervalMs, repeatCount);
    }
};

class DesktopAppExit : public AppExit {
public:
    // Queued, so the handler that asked for the exit finishes before the event loop is told to
    // quit.
    void exit() override { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); }
};

class DesktopSoftKeyboard : public SoftKeyboard {
public:
    void show(QWidget* target) override {
        // Focus comes first because the input method serves the widget that has it; a null target
        // leaves the focus where it is.
        if (target) target->setFocus(Qt::OtherFocusReason);
        QGuiApplication::inputMethod()->show();
    }
    void hide() override { QGuiApplication::inputMethod()->hide(); }
};

// Escape stands for the back key while no dialog of its own is open (a dialog keeps its Escape); a
// keyboard's own back key counts too.
class EscapeFilter : public QObject {
public:
    std::function<void()> listener;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // With no listener set, key presses go on to their widgets untouched.
        if (event->type() != QEvent::KeyPress || !listener) return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        const bool back = key->key() == Qt::Key_Escape || key->key() == Qt::Key_Back;
        // Returning false passes the key on, which is how an open modal dialog gets its Escape.
        if (!back || QApplication::activeModalWidget() != nullptr) return false;
        // An application-wide filter sees the same press at the native window before it reaches a
        // widget. Acting only on widgets avoids handling it at the window and then again.
        if (!watched->isWidgetType()) return false;
        // Holding the key down calls the listener once; the repeats are still swallowed by the
        // return below.
        if (!key->isAutoRepeat()) {
            // A copy, because the listener may call setListener and so replace the function that
            // is running.
            std::function<void()> l = listener;
            l();
        }
        return true;
    }
};

class DesktopBackKey : public BackKey {
public:
    DesktopBackKey() { qApp->installEventFilter(&filter_); }
    ~DesktopBackKey() override {
        // qApp is null once the application object has been destroyed, which may happen before the
        // services go.
        if (qApp) qApp->removeEventFilter(&filter_);
    }
    void setListener(std::function<void()> listener) override { filter_.listener = std::move(listener); }

private:
    EscapeFilter filter_;
};

class DesktopFileWriter : public FileWriter {
public:
    bool write(const QString& path, const QByteArray& bytes, QString* error) override {
        QString message;
        const bool ok = writeFileAtomically(path, bytes, &message);
        if (!ok) qWarning("Cannot write %s: %s", qPrintable(path), qPrintable(message));
        // Written on success as well, so an earlier message in error does not outlive a good
        // write.
        if (error) *error = message;
        return ok;
    }
};

} // namespace

// stage may be null here and set later with setDesktopStage; until then sizes come from the screen
// and dialogs from the active window.
Services makeDesktopServices(const QString& installFolder, QWidget* stage) {
    auto ref = std::make_shared<QPointer<QWidget>>(stage);
    Services s;
    s.metrics = std::make_unique<DesktopDeviceMetrics>(ref);
    s.storage = std::make_unique<DesktopStorageRoots>(installFolder);
    s.gallery = std::make_unique<DesktopGalleryPicker>(ref);
    s.fileBrowser = std::make_unique<DesktopFileBrowser>(ref);
    s.decoder = std::make_unique<DesktopImageDecoder>();
    s.encoder = std::make_unique<DesktopJpegEncoder>();
    s.refresher = std::make_unique<DesktopGalleryRefresher>();
    s.share = std::make_unique<DesktopShareSheet>();
    s.storeLinks = std::make_unique<DesktopStoreLinks>();
    s.ads = std::make_unique<DesktopAdNetwork>();
    s.clock = std::make_unique<DesktopClock>();
    s.frames = std::make_unique<DesktopFrameScheduler>();
    s.timers = std::make_unique<DesktopTimers>();
    s.appExit = std::make_unique<DesktopAppExit>();
    s.keyboard = std::make_unique<DesktopSoftKeyboard>();
    s.backKey = std::make_unique<DesktopBackKey>();
    s.files = std::make_unique<DesktopFileWriter>();
    return s;
}

void setDesktopStage(Services& services, QWidget* stage) {
    // Assigns through the shared pointer rather than replacing it, which is why the gallery picker
    // and file browser see the new stage too. Does nothing when services.metrics is of another
    // type.
    if (auto* m = dynamic_cast<DesktopDeviceMetrics*>(services.metrics.get())) *m->stage() = stage;
}

} // namespace rt
