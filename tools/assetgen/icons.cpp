/*
 * Draws the app's icons and its open and save button pictures as glyphs on coloured rounded tiles.
 * A glyph is a plain function that paints on a painter already scaled to its box, so one drawing
 * serves any pixel size. tileIcon() prepares the image, paints the tile and calls the glyph; a
 * table pairs icon names with tile colours and glyphs. addIcons() only queues jobs, and the
 * drawing happens when a job's `make` is called. Glyphs share the painter's pen and brush, so each
 * sets what it needs before drawing.
 */
#include "catalogue.h"
#include "paths.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>

namespace assetgen {

namespace {

constexpr int kIconSide = 128;
const QColor kInk(255, 255, 255);

// Glyphs are drawn in a 100 × 100 box; the painter is scaled to the icon's size.
void stroke(QPainter& p, qreal width = 7, QColor colour = kInk) {
    // The width is in box units: 7 becomes about 9 pixels on a 128-pixel icon. The brush is
    // cleared because one left by an earlier fill would flood the outlined shapes.
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

void fill(QPainter& p, QColor colour = kInk) {
    // Without a pen a shape keeps its exact size; an outline would widen it by half the pen's
    // width.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
}

// White at partial alpha takes on the tile's hue, so glyphs get their shades without knowing the
// tile colour.
QColor ink(int alpha) {
    return QColor(255, 255, 255, alpha);
}

void textLines(QPainter& p) {
    stroke(p);
    p.drawLine(QPointF(24, 30), QPointF(76, 30));
    p.drawLine(QPointF(24, 46), QPointF(68, 46));
    p.drawLine(QPointF(24, 62), QPointF(72, 62));
    p.drawLine(QPointF(24, 78), QPointF(52, 78));
    stroke(p, 5);
    // The upright bar runs from 70 to 86, centred on the last text line at 78, and stands just
    // after its end.
    p.drawLine(QPointF(64, 70), QPointF(64, 86));
}

// A faint square shows through in the middle, from 34 to 66. The white shape covers its top and
// left sides and the dark one its bottom and right, both 12 units wide; they meet along the
// diagonals of two corners, so the square looks lit from the top left.
void bevelSquare(QPainter& p) {
    fill(p, ink(110));
    p.drawRect(QRectF(22, 22, 56, 56));
    fill(p);
    p.drawPath(polygonPath({{22, 22}, {78, 22}, {66, 34}, {34, 34}, {34, 66}, {22, 78}}));
    fill(p, QColor(0, 0, 0, 70));
    p.drawPath(polygonPath({{78, 78}, {22, 78}, {34, 66}, {66, 66}, {66, 34}, {78, 22}}));
}

// The two gradients run in opposite directions: the outer disc is bright at the top left, the
// inner one at the bottom right. That contrast makes the band between radius 21 and 30 look like a
// raised rim.
void bevelDisc(QPainter& p) {
    QLinearGradient g(28, 28, 72, 72);
    g.setColorAt(0, ink(255));
    g.setColorAt(1, ink(60));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(50, 50), 30, 30);
    QLinearGradient inner(72, 72, 28, 28);
    inner.setColorAt(0, ink(230));
    inner.setColorAt(1, ink(90));
    p.setBrush(inner);
    p.drawEllipse(QPointF(50, 50), 21, 21);
}

void shadow(QPainter& p) {
    // The dark square comes first, 12 units down and right, so that the white one covers all but
    // its offset edge.
    fill(p, QColor(0, 0, 0, 80));
    p.drawRoundedRect(QRectF(34, 34, 44, 44), 6, 6);
    fill(p);
    p.drawRoundedRect(QRectF(22, 22, 44, 44), 6, 6);
}

void blur(QPainter& p) {
    QRadialGradient g(QPointF(50, 50), 34);
    g.setColorAt(0, ink(255));
    g.setColorAt(0.45, ink(220));
    // The gradient reaches alpha 0 at radius 34, exactly where the ellipse ends, so no outline is
    // visible.
    g.setColorAt(1, ink(0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(50, 50), 34, 34);
}

void colours(QPainter& p) {
    p.setPen(Qt::NoPen);
    // Screen mode lightens where discs overlap, as mixed coloured light does; normal painting
    // would let the last disc hide the others. The mode is put back at the end because the painter
    // belongs to the caller.
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    p.setBrush(QColor(255, 70, 70, 230));
    p.drawEllipse(QPointF(50, 38), 20, 20);
    p.setBrush(QColor(70, 230, 90, 230));
    p.drawEllipse(QPointF(38, 60), 20, 20);
    p.setBrush(QColor(80, 120, 255, 230));
    p.drawEllipse(QPointF(62, 60), 20, 20);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void grid(QPainter& p) {
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            fill(p, i == 1 && j == 1 ? ink(255) : ink(140));
            // Cells of 16 at a step of 20 start at 22, 42 and 62, so the grid ends at 78 and is
            // centred in the box.
            p.drawRoundedRect(QRectF(22 + i * 20, 22 + j * 20, 16, 16), 3, 3);
        }
}

void waves(QPainter& p) {
    stroke(p, 6);
    for (int k = 0; k < 4; ++k) {
        QPainterPath w;
        const qreal y = 28 + k * 15;
        w.moveTo(20, y);
        for (int i = 1; i <= 60; ++i)
            w.lineTo(20 + i, y + 5 * std::sin(i / 60.0 * 2 * M_PI * 1.5 + k));
        p.drawPath(w);
    }
}

// Alternates between outer and inner radius, so 5 points take 10 corners, 36 degrees apart.
// Starting at -90 degrees puts the first tip at the top, since y grows downwards.
QPainterPath star(QPointF c, qreal outer, qreal inner, int points) {
    QPainterPath s;
    for (int i = 0; i < points * 2; ++i) {
        const qreal r = i % 2 ? inner : outer;
        const qreal a = -M_PI / 2 + i * M_PI / points;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        // The first corner must be a move; a line would start from the path's origin at (0, 0).
        i == 0 ? s.moveTo(pt) : s.lineTo(pt);
    }
    s.closeSubpath();
    return s;
}

void glowStar(QPainter& p) {
    glowDisc(p, QPointF(50, 50), 38, 170);
    fill(p);
    p.drawPath(star(QPointF(50, 50), 22, 9, 5));
}

void smoke(QPainter& p) {
    stroke(p, 6);
    for (int k = 0; k < 3; ++k) {
        QPainterPath s;
        const qreal x = 32 + k * 18;
        s.moveTo(x, 80);
        // The two control points lie on opposite sides of x, which bends the wisp into an S; the
        // second curve carries on from its end at y 38.
        s.cubicTo(x - 12, 64, x + 12, 52, x, 38);
        s.cubicTo(x - 8, 30, x + 4, 24, x + 2, 18);
        p.drawPath(s);
    }
}

// The source and both ghost discs sit on one diagonal, at 36, 60 and 74. The ghosts grow from 7 to
// 10 while their alpha drops from 150 to 100.
void lens(QPainter& p) {
    glowDisc(p, QPointF(36, 36), 20, 255);
    stroke(p, 3);
    for (int i = 0; i < 8; ++i) {
        const qreal a = i * M_PI / 4;
        p.drawLine(QPointF(36 + 10 * std::cos(a), 36 + 10 * std::sin(a)),
                   QPointF(36 + 24 * std::cos(a), 36 + 24 * std::sin(a)));
    }
    fill(p, ink(150));
    p.drawEllipse(QPointF(60, 60), 7, 7);
    fill(p, ink(100));
    p.drawEllipse(QPointF(74, 74), 10, 10);
}

// Inner shapes follow the rectangle in fractions of its size. For import's 60 by 44 frame at (20,
// 38) the first peak lies near (42.8, 57.8). The fixed inset of 4 clears the outline, whose 6-wide
// pen reaches 3 units inwards.
void picture(QPainter& p, QRectF r) {
    stroke(p, 6);
    p.drawRoundedRect(r, 6, 6);
    fill(p);
    p.drawPath(polygonPath({{r.left() + 4, r.bottom() - 4},
                            {r.left() + r.width() * 0.38, r.top() + r.height() * 0.45},
                            {r.left() + r.width() * 0.6, r.top() + r.height() * 0.7},
                            {r.left() + r.width() * 0.75, r.top() + r.height() * 0.55},
                            {r.right() - 4, r.bottom() - 4}}));
    p.drawEllipse(QPointF(r.right() - r.width() * 0.25, r.top() + r.height() * 0.28), 5, 5);
}

void import(QPainter& p) {
    picture(p, QRectF(20, 38, 60, 44));
    stroke(p, 7);
    // The tip at 31 reaches 34.5 with half its pen, just short of the frame, whose outline starts
    // at 35.
    p.drawLine(QPointF(50, 12), QPointF(50, 30));
    p.drawLine(QPointF(42, 23), QPointF(50, 31));
    p.drawLine(QPointF(58, 23), QPointF(50, 31));
}

void hdr(QPainter& p) {
    fill(p);
    // Qt counts pie angles in sixteenths of a degree, counter-clockwise from three o'clock:
    // starting at 90 and spanning 180 degrees fills the left half.
    p.drawPie(QRectF(26, 26, 48, 48), 90 * 16, 180 * 16);
    stroke(p, 6);
    p.drawEllipse(QPointF(50, 50), 24, 24);
    for (int i = 0; i < 8; ++i) {
        const qreal a = i * M_PI / 4;
        p.drawLine(QPointF(50 + 32 * std::cos(a), 50 + 32 * std::sin(a)),
                   QPointF(50 + 40 * std::cos(a), 50 + 40 * std::sin(a)));
    }
}

void wand(QPainter& p) {
    stroke(p, 9);
    p.drawLine(QPointF(24, 78), QPointF(62, 40));
    fill(p);
    p.drawPath(star(QPointF(70, 30), 16, 6, 4));
    p.drawPath(star(QPointF(40, 26), 8, 3, 4));
    p.drawPath(star(QPointF(76, 62), 7, 3, 4));
}

void layers(QPainter& p) {
    const auto sheet = [&](qreal y, int alpha) {
        fill(p, ink(alpha));
        p.drawPath(polygonPath({{50, y - 14}, {80, y}, {50, y + 14}, {20, y}}));
    };
    // Lowest first, so each sheet overlaps the one below it; the growing alpha makes the top one
    // stand out.
    sheet(66, 120);
    sheet(52, 180);
    sheet(38, 255);
}

void share(QPainter& p) {
    stroke(p, 6);
    // Lines go first so that the discs cover their ends.
    p.drawLine(QPointF(32, 50), QPointF(68, 28));
    p.drawLine(QPointF(32, 50), QPointF(68, 72));
    fill(p);
    p.drawEllipse(QPointF(32, 50), 11, 11);
    p.drawEllipse(QPointF(68, 28), 11, 11);
    p.drawEllipse(QPointF(68, 72), 11, 11);
}

void collage(QPainter& p) {
    fill(p);
    p.drawRoundedRect(QRectF(20, 20, 34, 60), 4, 4);
    fill(p, ink(200));
    p.drawRoundedRect(QRectF(58, 20, 22, 28), 4, 4);
    fill(p, ink(150));
    p.drawRoundedRect(QRectF(58, 52, 22, 28), 4, 4);
}

void info(QPainter& p) {
    stroke(p, 6);
    p.drawEllipse(QPointF(50, 50), 32, 32);
    fill(p);
    p.drawEllipse(QPointF(50, 34), 5, 5);
    p.drawRoundedRect(QRectF(45, 44, 10, 26), 3, 3);
}

void sparkles(QPainter& p) {
    fill(p);
    p.drawPath(star(QPointF(44, 54), 26, 7, 4));
    p.drawPath(star(QPointF(72, 30), 13, 4, 4));
    fill(p, ink(190));
    p.drawPath(star(QPointF(74, 72), 9, 3, 4));
}

void border(QPainter& p) {
    stroke(p, 10);
    // Replaces the round pen just set, because this frame needs sharp corners; the empty brush
    // from stroke() stays in force.
    p.setPen(QPen(kInk, 10, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(QRectF(24, 24, 52, 52));
    stroke(p, 3, ink(150));
    p.drawRect(QRectF(36, 36, 28, 28));
}

void down(QPainter& p) {
    stroke(p, 10);
    p.drawLine(QPointF(28, 40), QPointF(50, 62));
    p.drawLine(QPointF(72, 40), QPointF(50, 62));
}

void camera(QPainter& p) {
    fill(p);
    QPainterPath body;
    body.addRoundedRect(QRectF(16, 32, 68, 46), 8, 8);
    body.addRoundedRect(QRectF(36, 24, 28, 12), 4, 4);
    p.drawPath(body);
    fill(p, QColor(0, 0, 0, 90));
    p.drawEllipse(QPointF(50, 55), 15, 15);
    fill(p);
    p.drawEllipse(QPointF(50, 55), 9, 9);
}

void palette(QPainter& p) {
    QPainterPath board;
    board.addEllipse(QRectF(16, 22, 68, 56));
    QPainterPath hole;
    hole.addEllipse(QRectF(56, 54, 12, 12));
    fill(p);
    // Cutting the hole out of the path lets the tile show through it, whatever its colour.
    p.drawPath(board.subtracted(hole));
    const std::array<QColor, 4> dabs = {QColor(0xE8, 0x4A, 0x4A), QColor(0xF2, 0xB8, 0x2C),
                                        QColor(0x3C, 0xA8, 0x5C), QColor(0x3A, 0x78, 0xD8)};
    // Positions pair with the colours by index, so both arrays must keep the same length and
    // order.
    const std::array<QPointF, 4> at = {QPointF(34, 40), QPointF(50, 34), QPointF(66, 40), QPointF(32, 58)};
    for (int i = 0; i < 4; ++i) {
        fill(p, dabs[i]);
        p.drawEllipse(at[i], 6.5, 6.5);
    }
}

void folderOpen(QPainter& p) {
    fill(p, ink(200));
    p.drawPath(polygonPath({{16, 28}, {40, 28}, {46, 34}, {82, 34}, {82, 76}, {16, 76}}));
    fill(p);
    p.drawPath(polygonPath({{22, 46}, {90, 46}, {80, 78}, {12, 78}}));
}

void floppy(QPainter& p) {
    fill(p);
    const QPainterPath body = polygonPath({{18, 18}, {70, 18}, {82, 30}, {82, 82}, {18, 82}});
    QPainterPath cut;
    // Both openings are cut from the body and show the tile; the small bar drawn last puts white
    // back inside the upper one.
    cut.addRect(QRectF(30, 18, 34, 22));
    cut.addRoundedRect(QRectF(28, 52, 44, 30), 3, 3);
    p.drawPath(body.subtracted(cut));
    p.drawRect(QRectF(52, 22, 8, 14));
}

using Glyph = void (*)(QPainter&);

// `name` becomes the file name, so it must be unique. `tile` is 0xRRGGBB with no alpha bits set.
struct IconStyle {
    const char* name;
    QRgb tile;
    Glyph glyph;
};

// One hue per effect, so entries stay apart at a glance.
const std::array<IconStyle, 23> kIcons = {{
    {"Text", 0x3D5A80, textLines},   {"Bevel2", 0x6D597A, bevelSquare}, {"Bevel4", 0x8E6C8A, bevelDisc},
    {"Shadow", 0x495057, shadow},    {"Blur", 0x4D96C9, blur},          {"Color", 0x2B2D42, colours},
    {"Convolution", 0x5C677D, grid}, {"Distort", 0x2A9D8F, waves},      {"Glow", 0xE9A23B, glowStar},
    {"Smoke", 0x6C757D, smoke},      {"Lens", 0xE76F51, lens},          {"Import", 0x4F772D, import},
    {"HDR", 0xF4A259, hdr},          {"VFXList", 0x7B2CBF, wand},       {"Duplicate", 0x1D7874, layers},
    {"Share", 0x0077B6, share},      {"Collage", 0xC9184A, collage},    {"info", 0x457B9D, info},
    {"Effects", 0xB5179E, sparkles}, {"Border", 0x8D6346, border},      {"Down", 0x52796F, down},
    {"Camera", 0x264653, camera},    {"skins", 0xD62828, palette},
}};

// A glyph on a rounded tile of `tile`, lit from the top.
QImage tileIcon(int side, QRgb tile, Glyph glyph) {
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the corners outside the rounded tile are never
    // painted.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 100.0, side / 100.0);
    // fromRgb ignores the alpha byte and yields an opaque colour; 0x3D5A80 read with its alpha
    // would be fully transparent.
    const QColor base = QColor::fromRgb(tile);
    QLinearGradient g(0, 0, 0, 100);
    g.setColorAt(0, base.lighter(118));
    g.setColorAt(1, base.darker(108));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(2, 2, 96, 96), 22, 22);
    glyph(p);
    // The painter must let go of the image before it is converted. Painting uses premultiplied
    // alpha, and the result is handed over with plain alpha.
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

void addIcons(std::vector<Job>& jobs) {
    for (const IconStyle& icon : kIcons) {
        // The lambda copies the icon's entry, so the job depends on no loop variable when it runs
        // later.
        jobs.push_back({{{QStringLiteral("assets/icons/%1.png").arg(QLatin1String(icon.name)), kIconSide,
                          kIconSide, NoCheck}},
                        [icon] { return std::vector<QImage>{tileIcon(kIconSide, icon.tile, icon.glyph)}; }});
    }
    // The Open and Save buttons' pictures, larger for denser screens.
    const std::array<std::pair<int, int>, 4> densities = {{{100, 32}, {200, 48}, {300, 72}, {400, 96}}};
    for (const auto& [folder, side] : densities) {
        const QString dir = QStringLiteral("assets/%1/").arg(folder);
        // One job makes both pictures, and the images must come in the order of the paths: open,
        // then save. `side = side` is spelled out because C++17 does not allow capturing a
        // structured binding directly.
        jobs.push_back({{{dir + "open.png", side, side, NoCheck}, {dir + "save.png", side, side, NoCheck}},
                        [side = side] {
                            return std::vector<QImage>{tileIcon(side, 0x2E86AB, folderOpen),
                                                       tileIcon(side, 0x3A7D44, floppy)};
                        }});
    }
}

} // namespace assetgen
