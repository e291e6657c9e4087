/*
 * Sets up and tears down the app's root widget and gives the rest of the class its path,
 * marker-file and panel lookups. Construction takes the services first, then applies the look,
 * installs the action guard, shows the splash and builds the main view. Showing the widget runs
 * the start-up handler, and resizing it places the panels again. Destruction detaches outside
 * callbacks before deleting the controls.
 */
#include "shell/Lumivex.h"

#include "Skins/AppSkin.h"
#include "Skins/SplashScreen.h"
#include "runtime/ui/Scroller.h"
#include "runtime/ui/UserAction.h"
#include "shell/panel_table.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
constexpr QRgb kBackgroundColor = 0xF9F9F9;
} // namespace

// storage and metrics must be set, as construction reads both; backKey and ads may be null.
Lumivex::Lumivex(rt::Services s, QWidget* parent) : QWidget(parent), services(std::move(s)) {
    setObjectName("Lumivex");
    // Default style: the background colour and the application skin.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(kBackgroundColor));
    setPalette(colours);
    setAutoFillBackground(true);
    skin = new lumivex::AppSkin(installPath("assets/backgroundRect.jpg"), QColor(kBackgroundColor), this);
    // The newest app answers for every action; one that is gone lets them run as they are.
    rt::setActionGuard([app = QPointer<Lumivex>(this)](const std::function<void()>& action) {
        // The destructor leaves this guard installed, so the pointer has to be tested at each
        // action.
        if (app)
            app->guardAction(action);
        else
            action();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(skin);

    // The splash picture is shown at its own size until start-up completes.
    lumivex::showSplashScreen(this, services.storage->installFolder(), services.metrics->dpi());

    // Gives Editdisplay a canvas before buildMainView runs.
    Editdisplay = rt::Canvas::create(1, 1);
    registerBuiltInFonts();
    buildMainView();
}

Lumivex::~Lumivex() {
    // Detached first, so neither the back key nor an ad can call into a half-destroyed object.
    if (services.backKey) services.backKey->setListener(nullptr);
    if (services.ads && adReceivedHandlerId != 0) services.ads->removeAdReceivedHandler(adReceivedHandlerId);
    // Controls go while the fields and services their handlers reach still exist.
    QList<QPointer<QWidget>> children;
    // Fields are destroyed before the QWidget base would delete its children, hence the explicit
    // loop. QPointer covers a child that goes while another is deleted: it turns null, and
    // deleting null does nothing.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        children.append(child);
    for (const QPointer<QWidget>& child : children)
        delete child.data();
}

// Qt sends this at each showing, so hiding and showing again reaches the start-up handler again.
void Lumivex::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The application-complete event: laid out and on the stage.
    creationCompleteHandler();
}

void Lumivex::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePanels();
}

QSize Lumivex::stageSize() const {
    return services.metrics->stageSize();
}

QString Lumivex::installPath(const QString& relative) const {
    return services.storage->installFolder() + "/" + relative;
}

QString Lumivex::privatePath(const QString& name) const {
    return services.storage->privateStorage() + "/" + name;
}

bool Lumivex::markerFileExists(const QString& name) const {
    return QFile::exists(privatePath(name));
}

bool Lumivex::writeMarkerFile(const QString& name) const {
    // Opening a file does not create its folder.
    QDir().mkpath(services.storage->privateStorage());
    QFile file(privatePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray ok = QStringLiteral("ok").toUtf8();
    const bool written = file.write(ok) == ok.size();
    file.close();
    // markerFileExists tests existence only, so a partly written file must not stay behind.
    if (!written) file.remove();
    // Buffered bytes may reach the disk only in close, so the error is read after it.
    return written && file.error() == QFileDevice::NoError;
}

std::array<Lumivex::PanelFrame, Lumivex::kEffectPanelCount> Lumivex::effectPanels() const {
    // The loop writes frames by table row index, so both counts must agree.
    static_assert(kEffectPanelCount == lumivex::kEffectPanelCount);
    std::array<PanelFrame, kEffectPanelCount> frames{};
    const auto& rows = lumivex::panelTable();
    // Rows hold member pointers, read from this object at each call; panels not built yet give
    // null entries.
    for (std::size_t i = 0; i < rows.size(); ++i)
        frames[i] = {this->*rows[i].panel, this->*rows[i].scroller, this->*rows[i].done, this->*rows[i].undo};
    return frames;
}

// Returns null without a scroller, content or vertical layout, so callers need to check.
QVBoxLayout* Lumivex::panelBody(rt::Scroller* scroller) {
    if (!scroller || !scroller->content()) return nullptr;
    return qobject_cast<QVBoxLayout*>(scroller->content()->layout());
}
