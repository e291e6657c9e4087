/*
 * Runs the light and smoke layers through one set of routines, with an OverlayLayer supplying
 * pointers to the controls, members and handlers of the layer concerned. Choosing a preset reads a
 * PNG from the install folder and decodes it asynchronously; the answer fills temp_BitmapData and
 * builds the preview member. Later control changes rebuild from that picture, and Done builds both
 * sizes and then releases it. The two layers share the source picture, the decoder slot and a
 * one-entry memo of the last finished picture.
 */
#include "effects/light_smoke.h"

#include "effects/lens_resize_bitmap.h"
#include "filters/layer_table.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/Slider.h"
#include "shell/status_messages.h"

#include <QFile>
#include <QFileInfo>

namespace {

using lumivex::OverlayLayer;

using lumivex::kAlertTone;
using lumivex::kGoodTone;
using lumivex::kInfoTone;
using lumivex::kNormalTone;

// A disposed buffer counts as no picture, even though the pointer is still set.
bool holdsPicture(const Lumivex& app) {
    return app.temp_BitmapData && !app.temp_BitmapData->isDisposed();
}

// The memo is cleared even when there is no source, so its copy of the pixels never outlives the
// picture it came from.
void freeSourcePicture(Lumivex& app) {
    app.overlayPictureMemo = {};
    if (!app.temp_BitmapData) return;
    app.temp_BitmapData->dispose();
    app.temp_BitmapData.reset();
}

// Resets the placing controls and starts loading the preset's picture. Members already on the
// canvases stay until the decoded answer reaches valueChange. The result is true even when the
// file could not be read; that failure shows only in the status text.
bool effectsChange(Lumivex& app, const OverlayLayer& layer) {
    const int preset = (app.*layer.presets)->selectedIndex();
    (app.*layer.size)->setValue(0);
    (app.*layer.x)->setValue(0);
    (app.*layer.y)->setValue(0);
    (app.*layer.blend)->setSelectedIndex(layer.blendAtPreset(preset));
    (app.*layer.rotation)->setSelectedIndex(0);
    // Canvases under 750 pixels wide get their own starting size: 749 takes the value from
    // narrowCanvasSize, 750 keeps 0.
    if (app.MainSprite && app.MainSprite->canvasWidth() < 750)
        (app.*layer.size)->setValue(lumivex::narrowCanvasSize(app.MainSprite->canvasWidth()));

    // This is also the path taken when a panel opens, since opening sets the preset to -1.
    if (preset < 0) {
        app.status_text->setText(lumivex::kSelectEffects, kInfoTone);
        return true;
    }
    // Files are numbered from 1 while presets count from 0: in a folder named Light, preset 0 is
    // Light_1.png.
    app.PhotoFile_Uncompress(
        QString::fromUtf8(layer.folder),
        QStringLiteral("%1_%2.png").arg(QString::fromUtf8(layer.folder)).arg(preset + 1));
    return true;
}

bool valueChange(Lumivex& app, const OverlayLayer& layer, bool both);

// Expects an image whose pixels were already checked, as the decode callback in
// PhotoFile_Uncompress does, because it dereferences them at once.
void loaderComplete(Lumivex& app, const OverlayLayer& layer, const rt::DecodedImage& image) {
    freeSourcePicture(app);
    const rt::PixelBuffer& decoded = *image.pixels;
    // The decoded picture is drawn into a buffer of the app's own, which freeSourcePicture can
    // later dispose without touching the decoder's.
    app.temp_BitmapData = rt::PixelBuffer::create(decoded.width(), decoded.height(), rt::kTransparent);
    app.temp_BitmapData->draw(decoded);
    app.status_text->setText(lumivex::kIdleStatus, kInfoTone);
    app.BMP_loader.reset();
    // Runs after temp_BitmapData is filled; with no picture there, valueChange would start another
    // load instead of building.
    valueChange(app, layer, false);
}

// The source turned and sized, scaled for its canvas and faded where the preset asks, over the part its
// canvas can show: a copy of the last one when it was built from the same source with the same settings.
lumivex::MemberPicture memberPicture(Lumivex& app, const OverlayLayer& layer, double scale,
                                     const lumivex::MemberPlace& place) {
    const rt::PixelBuffer::Ptr& source = app.temp_BitmapData;
    const int turn = (app.*layer.rotation)->selectedIndex();
    const double size = (app.*layer.size)->value();
    const bool softEdge = layer.softEdge((app.*layer.presets)->selectedIndex());
    Lumivex::OverlayPictureMemo& memo = app.overlayPictureMemo;
    // Everything that shapes the pixels is compared, including the source's generation, so a
    // source redrawn in place misses. The blend mode and the filters are absent because they are
    // set on the member: changing only the blend reuses the picture. A clone is returned because
    // freeMember disposes a member's buffer, which would otherwise destroy the memo's copy.
    if (memo.picture && memo.source.lock() == source && memo.sourceGeneration == source->generation() &&
        memo.turn == turn && memo.size == size && memo.scale == scale && memo.softEdge == softEdge &&
        memo.canvas == place.canvas && memo.at == place.at)
        return {memo.picture->clone(), memo.pictureSize, memo.window};
    lumivex::MemberPicture picture = lumivex::shownOverlayPicture(*source, turn, size, scale, place);
    // The edge fade is part of the stored picture, which is why softEdge belongs to the comparison
    // above.
    if (softEdge) lumivex::fadeEllipticalEdge(picture);
    // Only one entry is kept, so a full-size build at Done replaces the preview's.
    memo = {source,
            source->generation(),
            turn,
            size,
            scale,
            softEdge,
            place.canvas,
            place.at,
            picture.pixels->clone(),
            picture.pictureSize,
            picture.window};
    return picture;
}

// One member showing its picture with the layer's blend, placed and filtered, on top of its canvas.
std::shared_ptr<rt::Bitmap> buildMember(Lumivex& app, const OverlayLayer& layer, rt::Canvas& canvas,
                                        double scale, const rt::FilterList& filters) {
    const lumivex::MemberPlace place =
        lumivex::overlayPlace(canvas, (app.*layer.x)->value(), (app.*layer.y)->value());
    auto member =
        lumivex::addOverlayMember(canvas, memberPicture(app, layer, scale, place),
                                  lumivex::overlayBlend(layer, (app.*layer.blend)->selectedIndex()), place);
    // The member is new on each rebuild, so the filters kept for the layer have to be put on it
    // again.
    member->setFilters(filters);
    return member;
}

// Rebuilds the layer from the stored source. True means both sizes were built; a preview-only
// build returns false, as do the early exits.
bool valueChange(Lumivex& app, const OverlayLayer& layer, bool both) {
    // Without a source, the preset's handler takes over: it resets the controls and either asks
    // for a preset or starts a load, whose answer returns here through loaderComplete.
    if (!holdsPicture(app)) {
        (app.*layer.effectsChange)();
        return false;
    }
    // Both old members go even for a preview-only build, so a full-size member made from earlier
    // settings cannot remain.
    Lumivex::freeMember(app.*layer.small);
    Lumivex::freeMember(app.*layer.large);
    if (!app.Editdisplay || !app.MainSprite || app.MainSprite->canvasWidth() <= 0) return false;

    app.*layer.small =
        buildMember(app, layer, *app.Editdisplay, lumivex::previewScale(app), app.*layer.smallFilters);
    if (!both) return false;
    app.*layer.large = buildMember(app, layer, *app.MainSprite, 1.0, app.*layer.largeFilters);
    return true;
}

// The source is released last because the full-size build needs it; freeing it first would send
// valueChange off to load again. The idle status is set after the build, so it replaces whatever
// message the build left.
void layerDone(Lumivex& app, const OverlayLayer& layer) {
    valueChange(app, layer, true);
    (app.*layer.panel)->setOpen(false);
    app.status_text->setText(lumivex::kIdleStatus, kNormalTone);
    freeSourcePicture(app);
    app.HelpMesg(layer.hintId);
}

} // namespace

void lumivex::openOverlayPanel(Lumivex& app, const OverlayLayer& layer) {
    (app.*layer.presets)->setSelectedIndex(-1);
    (app.*layer.size)->setValue(0);
    (app.*layer.x)->setValue(0);
    (app.*layer.y)->setValue(0);
    (app.*layer.blend)->setSelectedIndex(0);
    app.status_text->setText(QString::fromUtf8(layer.title));
    // The layer is recognised by its address, so lightLayer() must return the same object on every
    // call. With the preset at -1, either branch only resets the controls and asks for a choice;
    // no file is read.
    if (&layer == &lightLayer())
        app.SetLight();
    else
        app.SetSmoke();
}

void Lumivex::SetLight() {
    Light_Effectschange();
}

bool Lumivex::Light_Effectschange() {
    return effectsChange(*this, lumivex::lightLayer());
}

void Lumivex::Light_loader_complete(const rt::DecodedImage& image) {
    loaderComplete(*this, lumivex::lightLayer(), image);
}

bool Lumivex::PopLight_valueChange(bool both) {
    return valueChange(*this, lumivex::lightLayer(), both);
}

void Lumivex::LightDone() {
    layerDone(*this, lumivex::lightLayer());
}

void Lumivex::SetSmoke() {
    Smoke_Effectschange();
}

bool Lumivex::Smoke_Effectschange() {
    return effectsChange(*this, lumivex::smokeLayer());
}

void Lumivex::Smoke_loader_complete(const rt::DecodedImage& image) {
    loaderComplete(*this, lumivex::smokeLayer(), image);
}

bool Lumivex::PopSmoke_valueChange(bool both) {
    return valueChange(*this, lumivex::smokeLayer(), both);
}

void Lumivex::SmokeDone() {
    layerDone(*this, lumivex::smokeLayer());
}

rt::PixelBuffer::Ptr Lumivex::Lens_resizeBitmap(const rt::PixelBuffer& source, double width, double height) {
    return lumivex::Lens_resizeBitmap(source, width, height);
}

// Reads a preset's file and hands it to the decoder. True means that decoding has begun, not that
// a picture is ready. Each false return comes before the decoder slot is touched, so a request
// already in flight carries on.
bool Lumivex::PhotoFile_Uncompress(const QString& folder, const QString& file) {
    const QString path = installPath(QStringLiteral("assets/") + folder + "/" + file);
    if (!QFileInfo(path).isFile()) {
        status_text->setText(QStringLiteral(" Error: File not found 101"));
        return false;
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        status_text->setText(QStringLiteral(" Error: File not found 103"));
        return false;
    }
    QByteArray bytes = in.readAll();
    // readAll returns whatever it managed to read, so a read that broke off shows up only in the
    // error state.
    if (in.error() != QFileDevice::NoError) {
        status_text->setText(QStringLiteral(" Error: File not found 103"));
        return false;
    }
    // Too short to be passed on: 9 bytes are refused, 10 go to the decoder.
    if (bytes.size() < 10) {
        status_text->setText(QStringLiteral(" Error: File not found 102"));
        return false;
    }
    // The folder name decides which panel must still be open when the answer arrives and which
    // layer receives the picture; the match is exact and case-sensitive.
    const OverlayLayer* layer = folder == QLatin1String("Light")   ? &lumivex::lightLayer()
                                : folder == QLatin1String("Smoke") ? &lumivex::smokeLayer()
                                                                   : nullptr;
    if (!layer) {
        status_text->setText(QStringLiteral(" Error: File not found 103"));
        return false;
    }
    status_text->setText(QStringLiteral(" Loading... "), kGoodTone);

    // One decoder slot: a newer read replaces the one in flight, whose answer would be stale.
    if (BMP_loader) services.decoder->cancel(*BMP_loader);
    // Copied now and compared when the answer arrives, because photoRoad may have changed in
    // between.
    const std::uint64_t road = photoRoad;
    // An answer counts only while it is the slot's request, its photo is still open and its panel too.
    auto current = [this, road, layer](rt::DecodeToken token) {
        // A different token means that the slot is empty or belongs to a newer request, so it is
        // left alone. Below, the slot does belong to this answer, and it is cleared because the
        // picture is no longer wanted.
        if (BMP_loader != token) return false;
        if (road != photoRoad || !MainSprite || !(this->*layer->panel)->isOpen()) {
            BMP_loader.reset();
            return false;
        }
        return true;
    };
    BMP_loader = services.decoder->decode(
        std::move(bytes), rt::DecodeOptions{}, this,
        [this, layer, current](rt::DecodeToken token, const rt::DecodedImage& image) {
            if (!current(token)) return;
            // A completed decode may still bring no usable pixels. The slot is cleared here
            // because loaderComplete, which clears it on success, is not reached.
            if (!image.pixels || image.pixels->isDisposed()) {
                BMP_loader.reset();
                status_text->setText(QStringLiteral("Image load failed."), kAlertTone);
                return;
            }
            if (layer == &lumivex::lightLayer())
                Light_loader_complete(image);
            else
                Smoke_loader_complete(image);
        },
        [this, current](rt::DecodeToken token, const QString&) {
            // The same check guards failures, so an outdated one cannot overwrite the status of a
            // newer load.
            if (!current(token)) return;
            BMP_loader.reset();
            status_text->setText(QStringLiteral("Image load failed."), kAlertTone);
        });
    return true;
}

void Lumivex::openSmokePanel() {
    lumivex::openOverlayPanel(*this, lumivex::smokeLayer());
}

void Lumivex::openLightPanel() {
    lumivex::openOverlayPanel(*this, lumivex::lightLayer());
}
