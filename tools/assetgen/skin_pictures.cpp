/*
 * Draws the splash pictures and the page backdrop, and queues each as a job. A job couples the
 * file's path, size and checks with a function that makes the picture, so nothing is drawn until
 * the job runs. The size appears both in the file entry and in the drawing call, and the two must
 * change together.
 */
#include "catalogue.h"
#include "noise.h"
#include "paths.h"
#include "raster.h"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace assetgen {

namespace {

// The app's mark: a lens ring with a spark on a warm-to-cool tile, over the start-up background colour.
QImage splash(int side) {
    QImage img(side, side, QImage::Format_RGB32);
    img.fill(QColor(0xF9, 0xF9, 0xF9));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is in units of a hundredth of the side, so the 240 and 480 pixel versions
    // share one design.
    p.scale(side / 100.0, side / 100.0);
    QLinearGradient tile(20, 20, 80, 80);
    tile.setColorAt(0, QColor(0x7B, 0x2C, 0xBF));
    tile.setColorAt(0.55, QColor(0xE0, 0x4A, 0x7A));
    tile.setColorAt(1, QColor(0xF7, 0xA3, 0x3B));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(20, 20, 60, 60), 14, 14);
    p.setPen(QPen(Qt::white, 5.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(50, 50), 17, 17);
    glowDisc(p, QPointF(57, 43), 10, 255);
    // glowDisc has left the painter without a pen and with its gradient as brush, so only the
    // brush needs resetting for the spark.
    p.setBrush(Qt::white);
    p.drawPath(polygonPath(
        {{57, 35}, {58.5, 41.5}, {65, 43}, {58.5, 44.5}, {57, 51}, {55.5, 44.5}, {49, 43}, {55.5, 41.5}}));
    p.end();
    return img;
}

// A quiet backdrop near the app's background colour: a soft vertical fall-off and a faint grain.
QImage background(int w, int h) {
    return renderOpaque(w, h, [w, h](int x, int y) {
        const float v = float(y) / h, u = float(x) / w;
        const Rgb top = hex(0xFBFBFC), bottom = hex(0xECEEF1);
        const float cloud = fbm(u * 3, v * 5, 1 << 16, 4, 4242) - 0.5f;
        // Squaring `v` keeps the upper part light: halfway down, the colour has gone just a
        // quarter of the way to `bottom`. The grain shifts brightness by at most 0.6 percent.
        return mix(top, bottom, v * v) * (1 + cloud * 0.012f);
    });
}

} // namespace

void addSkinPictures(std::vector<Job>& jobs) {
    jobs.push_back({{{"assets/splashscreen100.png", 240, 240, Opaque}},
                    [] { return std::vector<QImage>{splash(240)}; }});
    jobs.push_back(
        {{{"assets/splashscreen.png", 480, 480, Opaque}}, [] { return std::vector<QImage>{splash(480)}; }});
    jobs.push_back({{{"assets/backgroundRect.jpg", 720, 1280, Opaque}},
                    [] { return std::vector<QImage>{background(720, 1280)}; }});
}

} // namespace assetgen
