/*
 * Fits a picture into a square without distortion and centres it: 200 by 100 at side 128 becomes
 * 128 by 64, with 32 rows of backdrop above and below.
 */
#include "raster.h"

#include <QPainter>

namespace assetgen {

QImage thumbnail(const QImage& source, int side, QColor backdrop) {
    QImage out(side, side, QImage::Format_RGB32);
    out.fill(backdrop);
    const QImage scaled = source.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(&out);
    p.drawImage((side - scaled.width()) / 2, (side - scaled.height()) / 2, scaled);
    return out;
}

} // namespace assetgen
