#include "shell/Lumivex.h"

#include "Skins/AppSkin.h"
#include "Skins/SplashScreen.h"
#include "runtime/ui/Scroller.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
constexpr QRgb kBackgroundColor = 0xF9F9F9;
} // namespace

Lumivex::Lumivex(rt::Services s, QWidget* parent) : QWidget(parent), services(std::move(s)) {
    setObjectName("Lumivex");
    // Default style: the background colour and the application skin.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(kBackgroundColor));
    setPalette(colours);
    setAutoFillBackground(true);
    skin = new lumivex::AppSkin(installPath("assets/backgroundRect.jpg"), QColor(kBackgroundColor), this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(skin);

    // The splash picture is shown at its own size until start-up completes.
    lumivex::showSplashScreen(this, services.storage->installFolder(), services.metrics->dpi());

    Editdisplay = rt::Canvas::create(1, 1);
    registerBuiltInFonts();
    buildMainView();
}

Lumivex::~Lumivex() {
    if (services.backKey) services.backKey->setListener(nullptr);
    if (services.ads && adReceivedHandlerId != 0) services.ads->removeAdReceivedHandler(adReceivedHandlerId);
    // Controls go while the fields and services their handlers reach still exist.
    QList<QPointer<QWidget>> children;
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        children.append(child);
    for (const QPointer<QWidget>& child : children)
        delete child.data();
}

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
    QDir().mkpath(services.storage->privateStorage());
    QFile file(privatePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray ok = QStringLiteral("ok").toUtf8();
    const bool written = file.write(ok) == ok.size();
    file.close();
    if (!written) file.remove();
    return written && file.error() == QFileDevice::NoError;
}

std::array<Lumivex::PanelFrame, Lumivex::kEffectPanelCount> Lumivex::effectPanels() const {
    return {{
        {PopText, PopText_Scroller, PopText_Done, PopText_Undo},
        {PopTextureFilter, PopTexture_Scroller, PopTextureFilter_Done, PopTextureFilter_Undo},
        {PopBevelFilter, PopBevel_Scroller, PopBevelFilter_Done, PopBevelFilter_Undo},
        {PopDropShadowFilter, PopDropShadow_Scroller, PopDropShadowFilter_Done, PopDropShadowFilter_Undo},
        {GlowEasyFilter, GlowEasy_Scroller, GlowEasyFilter_Done, GlowEasyFilter_Undo},
        {PopBlurFilter, PopBlur_Scroller, PopBlurFilter_Done, PopBlurFilter_Undo},
        {PopColorMatrixFilter, PopColorMatrix_Scroller, PopColorMatrixFilter_Done, PopColorMatrixFilter_Undo},
        {PopConvolutionFilter, PopConvolution_Scroller, PopConvolutionFilter_Done, PopConvolutionFilter_Undo},
        {PopGradientBevelFilter, PopGradient_Scroller, PopGradientBevelFilter_Done,
         PopGradientBevelFilter_Undo},
        {PopGlowFilter, PopGlow_Scroller, PopGlowFilter_Done, PopGlowFilter_Undo},
        {PopDisplacementMapFilter, PopDisplacement_Scroller, PopDisplacementMapFilter_Done,
         PopDisplacementMapFilter_Undo},
        {PopVFX, PopVFX_Scroller, PopVFX_Done, PopVFX_Undo},
        {PopSmoke, PopSmoke_Scroller, PopSmoke_Done, PopSmoke_Undo},
        {PopLight, PopLight_Scroller, PopLight_Done, PopLight_Undo},
        {PopImport, PopImport_Scroller, PopImport_Done, PopImport_Undo},
        {PopHDR, PopHDR_Scroller, PopHDR_Done, PopHDR_Undo},
    }};
}

QVBoxLayout* Lumivex::panelBody(rt::Scroller* scroller) {
    if (!scroller || !scroller->content()) return nullptr;
    return qobject_cast<QVBoxLayout*>(scroller->content()->layout());
}
