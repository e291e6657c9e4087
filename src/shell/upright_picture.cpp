#include "shell/upright_picture.h"

#include "shell/photo_open_rules.h"

namespace lumivex {

namespace {

// Maps the decoded picture onto its upright place: `turns` clockwise quarter turns of a w × h picture.
QTransform quarterTurn(int turns, int w, int h) {
    switch (turns) {
    case 1:
        return QTransform(0, 1, -1, 0, h, 0);
    case 2:
        return QTransform(-1, 0, 0, -1, w, h);
    case 3:
        return QTransform(0, -1, 1, 0, 0, w);
    default:
        return {};
    }
}

} // namespace

rt::PixelBuffer::Ptr uprightPicture(const rt::DecodedImage& image, int orientation, PixelSize target,
                                    rt::Argb fill) {
    const rt::PixelBuffer& source = *image.pixels;
    const QTransform turn = quarterTurn(quarterTurnsFor(orientation), source.width(), source.height());
    const PixelSize turned = uprightSize({source.width(), source.height()}, orientation);

    auto picture = rt::PixelBuffer::create(target.width, target.height, fill);
    if (turned == target) {
        picture->draw(source, turn);
        return picture;
    }
    if (!image.reducedScale) {
        // Turning draws without smoothing; the fit is a smoothed scaling of the upright copy.
        auto upright = rt::PixelBuffer::create(turned.width, turned.height, fill);
        upright->draw(source, turn);
        const double k = turned.width > turned.height ? double(target.width) / turned.width
                                                      : double(target.height) / turned.height;
        picture->draw(*upright, QTransform::fromScale(k, k), 1.0, rt::BlendMode::Normal, std::nullopt, true);
        upright->dispose();
        return picture;
    }
    // A picture decoded at a reduced scale is drawn straight at the size the whole picture would give.
    const QTransform scale =
        QTransform::fromScale(double(target.width) / turned.width, double(target.height) / turned.height);
    picture->draw(source, turn * scale, 1.0, rt::BlendMode::Normal, std::nullopt, true);
    return picture;
}

} // namespace lumivex
