/*
 * Checks one installed picture against its expected size and flags, and returns a readable error
 * for each rule it breaks. A file that does not load ends the check at once; a wrong size does
 * not, so one call can report several errors. verifyFile converts the pixels to 32-bit ARGB before
 * the flag tests, while seamRatio converts its own input and can be called alone.
 */
#include "verify.h"

#include <QImage>
#include <cmath>
#include <cstdlib>

namespace assetgen {

namespace {

int channelStep(QRgb a, QRgb b) {
    // Alpha is left out, so a change in transparency alone counts as no step.
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

template <class F> bool allBorder(const QImage& img, F ok) {
    const int w = img.width(), h = img.height();
    for (int x = 0; x < w; ++x)
        if (!ok(img.pixel(x, 0)) || !ok(img.pixel(x, h - 1))) return false;
    for (int y = 0; y < h; ++y)
        if (!ok(img.pixel(0, y)) || !ok(img.pixel(w - 1, y))) return false;
    return true;
}

template <class F> bool allPixels(const QImage& img, F ok) {
    for (int y = 0; y < img.height(); ++y) {
        // Reading rows as QRgb needs a 32-bit format, so callers must convert the image first.
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (!ok(row[x])) return false;
    }
    return true;
}

} // namespace

double seamRatio(const QImage& image) {
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width(), h = img.height();
    double inner = 0, wrap = 0;
    long innerCount = 0, wrapCount = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb here = img.pixel(x, y);
            // The modulo pairs the last column with the first. A 512-pixel square has 1024 wrap
            // steps against 523264 inner ones, hence means, not sums.
            const int right = channelStep(here, img.pixel((x + 1) % w, y));
            const int below = channelStep(here, img.pixel(x, (y + 1) % h));
            (x + 1 == w ? wrap : inner) += right;
            (x + 1 == w ? wrapCount : innerCount) += 1;
            (y + 1 == h ? wrap : inner) += below;
            (y + 1 == h ? wrapCount : innerCount) += 1;
        }
    }
    // The lower limit of 1 avoids dividing by zero when there are no steps to count.
    const double innerMean = inner / std::max(1L, innerCount), wrapMean = wrap / std::max(1L, wrapCount);
    // A flat picture has no steps at all; then any wrap step counts in whole channel units.
    return wrapMean / std::max(innerMean, 1.0);
}

QStringList verifyFile(const QString& installDir, const ExpectedFile& file) {
    const QString path = installDir + '/' + file.path;
    QImage img(path);
    if (img.isNull()) return {file.path + QStringLiteral(": missing or unreadable")};
    QStringList errors;
    const auto fail = [&](const QString& what) { errors << file.path + QStringLiteral(": ") + what; };
    if (img.width() != file.width || img.height() != file.height)
        fail(QStringLiteral("is %1x%2, expected %3x%4")
                 .arg(img.width())
                 .arg(img.height())
                 .arg(file.width)
                 .arg(file.height));
    img = img.convertToFormat(QImage::Format_ARGB32);
    if ((file.checks & Opaque) && !allPixels(img, [](QRgb p) { return qAlpha(p) == 255; }))
        fail(QStringLiteral("has transparent pixels"));
    if (file.checks & Tiles) {
        const double ratio = seamRatio(img);
        // Both directions share one mean: in a square picture, a ratio of 3 across and 1 down
        // averages to 2.0 and still passes.
        if (ratio > 2.0) fail(QStringLiteral("shows a seam when tiled (ratio %1)").arg(ratio, 0, 'f', 2));
    }
    if ((file.checks & Flat128) && !allPixels(img, [](QRgb p) { return p == qRgba(128, 128, 128, 255); }))
        fail(QStringLiteral("is not flat grey 128"));
    // Allows 127 to 129 per colour channel and ignores alpha, unlike the exact Flat128 test.
    const auto neutral = [](QRgb p) {
        return std::abs(qRed(p) - 128) <= 1 && std::abs(qGreen(p) - 128) <= 1 &&
               std::abs(qBlue(p) - 128) <= 1;
    };
    if ((file.checks & NeutralEdge) && !allBorder(img, neutral))
        fail(QStringLiteral("moves pixels at its border"));
    if ((file.checks & ClearEdge) && !allBorder(img, [](QRgb p) { return qAlpha(p) == 0; }))
        fail(QStringLiteral("is not transparent at its border"));
    return errors;
}

} // namespace assetgen
