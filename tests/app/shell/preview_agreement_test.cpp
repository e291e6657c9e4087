// The preview shows what will be saved: for every layer and panel setting, built through the user's own
// gestures, the document canvas scaled to the preview's size looks like the preview canvas.

#include "app/photo_open_fixtures.h"
#include "runtime/filters/Filters.h"
#include "shell/resize_bitmap.h"
#include "support/driver/Drive.h"
#include "support/driver/Root.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// How far the preview is from the scaled document, over the pixels the case changed in either canvas
// (a small layer is judged on its own area, not diluted by the photo around it).
struct Difference {
    double mean = 0;      // mean absolute difference of the worst colour channel, 0..255
    double farShare = 0;  // share of those pixels where some channel is more than kFar apart
    double changed = 0;   // share of the canvas the case changed
    double worstTile = 0; // the mean of the tile where the two are furthest apart, so a small spot shows
};

constexpr int kTile = 30; // preview pixels

constexpr int kFar = 64;
constexpr int kChanged = 8;
constexpr double kSoften = 9; // box width, preview pixels: about the width of a glyph's stroke

// What a case may differ by, as a mean over the pixels it changed with both sides softened by a kSoften box.
// The default allows what scaling explains: the document drawn at 600 × 400 and averaged down, the preview
// drawn at 450 × 300 with its pixel amounts (blur widths, distances, text sizes) multiplied by 0.75 and
// rounded by the kernels, and edges rasterised at two sizes.
struct Tolerance {
    double mean = 3.0;
    double farShare = 0.01;
    double worstTile = 10.0;
};
// Text: the glyphs are rasterised and hinted at two sizes, so their edges fall up to a pixel apart and a
// line of text is a pixel longer or shorter; over the few pixels a text covers that weighs more, the more
// so the larger and bolder the text.
constexpr Tolerance kGlyphs{6.5, 0.01, 12.0};
constexpr Tolerance kLargeGlyphs{11.0, 0.01, 18.0};
// The mosaic map's cells have hard edges, which fall on different pixels at the two sizes.
constexpr Tolerance kHardMapEdges{3.0, 0.01, 20.0};

// Differences the app makes on purpose, each with its reason.
constexpr const char* kUnscaledKernel =
    "a 3 x 3 kernel is the same in both canvases, so it reaches 4/3 as far, in photo terms, on the preview";
constexpr const char* kWholePixelTiles =
    "the dot tiles take whole pixels at each size, so the dots drift apart by a fraction of a pixel per tile";

// One case: the gestures that build it (driver lines separated by ';'), a query whose answer must contain
// `confirm` so the layer is known to be there, and its tolerance. A case the app makes differ on purpose
// carries the reason and a tolerance wide enough for that reason alone.
struct Case {
    const char* name;
    std::string gestures;
    const char* query;
    const char* confirm;
    Tolerance tolerance = {};
    const char* onPurpose = nullptr; // why the app makes this case differ, when it does
    // The same preset at other slider values: both canvases must then look different, so an effect whose
    // sliders do nothing cannot agree with itself trivially.
    std::string otherValues = {};
};

// Gesture prefixes that build a layer as its panel does; `{import}` stands for the picture to import.
constexpr const char* kImportToken = "{import}";
const std::string kText = "select EffectsList 0; tap PopText_Done; ";
const std::string kRedText =
    "select EffectsList 0; tap PopText_color; window slide rSliderA 200; window slide gSliderA 20; "
    "window slide bSliderA 40; window tap FontColor_OK; tap PopText_Done; ";
const std::string kTexture = "select EffectsList 1; select Texture_ApplyList 1; tap PopTextureFilter_Done; ";
std::string light(int picture) {
    return "select EffectsList 13; select PopLight_EffectsList " + std::to_string(picture) +
           "; wait; tap PopLight_Done; wait; window button 1; ";
}
std::string smoke(int picture) {
    return "select EffectsList 12; select PopSmoke_EffectsList " + std::to_string(picture) +
           "; wait; tap PopSmoke_Done; wait; window button 1; ";
}
std::string importPhoto(const std::string& settings = "") {
    return "select EffectsList 14; tap PopImport_Pick; gallery pick {import}; wait; " + settings +
           "; tap PopImport_Done; window button 1; ";
}
std::string hdr(int preset, const std::string& settings = "") {
    return "select EffectsList 16; select PopHDR_EffectsList " + std::to_string(preset) + "; " + settings +
           "; tap PopHDR_Done; window button 1; ";
}
std::string vfx(int preset, const std::string& settings = "") {
    return "select EffectsList 11; select PopVFX_EffectsList " + std::to_string(preset) + "; " + settings +
           "; tap PopVFX_Done; window button 1; ";
}
// Opens a filter panel from its effects-list entry and chooses a target in its list.
std::string panel(int entry, const char* targetList, int target) {
    return "select EffectsList " + std::to_string(entry) + "; select " + targetList + " " +
           std::to_string(target) + "; ";
}
std::string texture(const std::string& settings) {
    return "select EffectsList 1; select Texture_ApplyList 1; " + settings + "; tap PopTextureFilter_Done";
}
// The texture in a red text, so glyphs that lose their texture or coverage show against any ground.
std::string textureInText(const std::string& settings) {
    return kRedText + "select EffectsList 1; select Texture_ApplyList 2; " + settings +
           "; tap PopTextureFilter_Done";
}
std::string distort(int target, int effect, int degree) {
    return panel(10, "DisplacementMap_ApplyList", target) + "select DisplacementMapFilterEffectsList " +
           std::to_string(effect) + "; slide PopDisplacementMapFilter_Degree " + std::to_string(degree) +
           "; tap PopDisplacementMapFilter_Done";
}
std::string colours(int target, int preset, int value, int contrast) {
    return panel(6, "ColorMatrix_ApplyList", target) + "select List_EffectsColorMatrixFilter " +
           std::to_string(preset) + "; slide ColorMatrixFilter_value " + std::to_string(value) +
           "; slide ColorMatrixFilter_contrast " + std::to_string(contrast);
}
std::string convolution(int target, int kernel, int strength) {
    return panel(7, "Convolution_ApplyList", target) + "select List_EffectsConvolutionFilter " +
           std::to_string(kernel) + "; slide ConvolutionFilter_value " + std::to_string(strength);
}
std::string blur(int target, int x, int y) {
    return panel(5, "BlurFilter_ApplyList", target) + "slide BlurXSlider " + std::to_string(x) +
           "; slide BlurYSlider " + std::to_string(y);
}
// The bevel, gradient-bevel, gradient-glow, shadow and stroke panels apply their defaults on the target.
std::string bevel(int target) {
    return panel(2, "PopBevelFilter_ApplyList", target);
}
std::string gradientBevel(int target) {
    return panel(8, "PopGradientBevelFilter_ApplyList", target);
}
std::string gradientGlow(int target) {
    return panel(9, "PopGlowFilter_ApplyList", target);
}
std::string shadow(int target) {
    return panel(3, "PopDropShadow_ApplyList", target);
}
std::string stroke(int target) {
    return panel(4, "GlowEasy_ApplyList", target);
}

// The document members of the layers, by target, and of the text's own field for the style filters.
constexpr const char* kPhotoChain = "print chain MainSpriteBitmap";
constexpr const char* kTextureChain = "print chain TextureBitmap_Large";
constexpr const char* kTextChain = "print chain TextField_LargeBitmap";
constexpr const char* kTextStyle = "print chain TextField_Large";
constexpr const char* kLightChain = "print chain Light_Bitmap_Large";
constexpr const char* kSmokeChain = "print chain Smoke_Bitmap_Large";
constexpr const char* kTextureMember = "print field TextureBitmap_Large";
constexpr const char* kHdrMember = "print field hdr_Bitmap_Large";
constexpr const char* kVfxMember = "print field VFXInvert_Bitmap_Large";
constexpr const char* kVfxChain = "print chain VFXInvert_Bitmap_Large";
constexpr const char* kImportMember = "print field Import_Bitmap_Large";
constexpr const char* kImportChain = "print chain Import_Bitmap_Large";

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

// A 600 × 400 photo with smooth ramps and hard-edged shapes, so both blurs and edges show.
// A 500 × 500 picture to import: stripes and a ring, unlike the photo beneath it.
QImage importPicture() {
    QImage image(500, 500, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (x / 25) % 2 ? qRgb(240, 240, 250) : qRgb(60, 90, 200));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 30, 30), 30));
    p.drawEllipse(QPointF(250, 250), 150, 150);
    return image;
}

QImage agreementPhoto() {
    QImage image(600, 400, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(255 * x / 599, 255 * y / 399, 128));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 230, 40));
    p.drawEllipse(QPointF(300, 200), 80, 80);
    p.setBrush(QColor(20, 160, 60));
    p.drawRect(40, 40, 120, 100);
    p.setBrush(QColor(30, 30, 30));
    p.drawRect(420, 260, 140, 90);
    return image;
}

rt::PixelBuffer::Ptr over(const QImage& image, rt::Argb ground) {
    auto out = rt::PixelBuffer::create(image.width(), image.height(), ground);
    const auto source = rt::PixelBuffer::fromImage(image);
    out->draw(*source);
    return out;
}

int worstChannel(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8)
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

// The pixels a case changed: where the preview or the scaled document differs from its canvas before the
// case. Both comparisons of a case look at these pixels only.
std::vector<bool> changedPixels(const rt::PixelBuffer& preview, const rt::PixelBuffer& document,
                                const rt::PixelBuffer& previewBefore, const rt::PixelBuffer& documentBefore) {
    std::vector<bool> changed(std::size_t(preview.width()) * preview.height());
    for (int y = 0; y < preview.height(); ++y)
        for (int x = 0; x < preview.width(); ++x)
            changed[std::size_t(y) * preview.width() + x] =
                worstChannel(preview.row(y)[x], previewBefore.row(y)[x]) > kChanged ||
                worstChannel(document.row(y)[x], documentBefore.row(y)[x]) > kChanged;
    return changed;
}

// The share of pixels where some channel of the two pictures is more than kChanged apart.
double shareApart(const rt::PixelBuffer& a, const rt::PixelBuffer& b) {
    long apart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            apart += worstChannel(a.row(y)[x], b.row(y)[x]) > kChanged;
    return double(apart) / (double(a.width()) * a.height());
}

Difference compare(const rt::PixelBuffer& a, const rt::PixelBuffer& b, const std::vector<bool>& changed) {
    Difference d;
    double sum = 0;
    long count = 0;
    long far = 0;
    const int tilesAcross = (a.width() + kTile - 1) / kTile;
    std::vector<double> tileSum(std::size_t(tilesAcross) * ((a.height() + kTile - 1) / kTile));
    std::vector<int> tileCount(tileSum.size());
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!changed[std::size_t(y) * a.width() + x]) continue;
            const int delta = worstChannel(a.row(y)[x], b.row(y)[x]);
            sum += delta;
            far += delta > kFar;
            ++count;
            const std::size_t tile = std::size_t(y / kTile) * tilesAcross + x / kTile;
            tileSum[tile] += delta;
            ++tileCount[tile];
        }
    }
    if (count == 0) return d;
    // A tile counts once a tenth of it changed, so a tile the case barely touches is no spot.
    for (std::size_t t = 0; t < tileSum.size(); ++t)
        if (tileCount[t] >= kTile * kTile / 10)
            d.worstTile = std::max(d.worstTile, tileSum[t] / tileCount[t]);
    d.mean = sum / count;
    d.farShare = double(far) / count;
    d.changed = double(count) / (double(a.width()) * a.height());
    return d;
}

// The saved file is a JPEG at quality 80: its ringing at hard edges adds this much to a case's means.
constexpr double kJpegAllowance = 2.0;

void expectWithin(const Case& c, const char* what, const Difference& diff, double allowance = 0) {
    std::printf("[ agreement ] %-28s %-8s mean %6.2f tile %6.2f far %6.4f over %5.3f of the canvas\n", c.name,
                what, diff.mean, diff.worstTile, diff.farShare, diff.changed);
    const std::string why = c.onPurpose ? c.onPurpose : "";
    EXPECT_LE(diff.mean, c.tolerance.mean + allowance) << what << ". " << why;
    EXPECT_LE(diff.farShare, c.tolerance.farShare) << what << ". " << why;
    EXPECT_LE(diff.worstTile, c.tolerance.worstTile + 2 * allowance) << what << ". " << why;
}

// The gestures as driver lines, with the imported picture's path for `{import}`.
std::string lines(const std::string& gestures, const std::string& importPath) {
    std::string s = gestures;
    std::replace(s.begin(), s.end(), ';', '\n');
    for (std::size_t at = s.find(kImportToken); at != std::string::npos; at = s.find(kImportToken))
        s.replace(at, std::string_view(kImportToken).size(), importPath);
    return s + "\nwait\n";
}

class PreviewAgreement : public testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() {
        photos_ = new QTemporaryDir;
        photo_ = fixtures::writeFile(photos_->path(), "photo.png", fixtures::pngOf(agreementPhoto()))
                     .toStdString();
        import_ = fixtures::writeFile(photos_->path(), "import.png", fixtures::pngOf(importPicture()))
                      .toStdString();
    }
    static void TearDownTestSuite() {
        delete photos_;
        photos_ = nullptr;
    }

    // The canvas as the driver renders it, over opaque white, kept as `canvas` and `suffix`.png.
    rt::PixelBuffer::Ptr render(drive::Drive& d, const char* canvas, const char* suffix = "") {
        const QString path = out_.path() + "/" + canvas + suffix + ".png";
        d.run("render " + std::string(canvas) + " " + path.toStdString());
        return over(QImage(path), rt::kOpaqueWhite);
    }

    // The document drawing averaged down to the preview's size, as a user sees the saved JPEG beside it.
    static rt::PixelBuffer::Ptr scaledTo(const rt::PixelBuffer::Ptr& document,
                                         const rt::PixelBuffer& preview) {
        return lumivex::resizeBitmap(*document, preview.width(), preview.height());
    }
    // Both sides are looked at slightly softened, as by eye: an edge rasterised a fraction of a pixel
    // apart at the two sizes (glyphs, hard dots) is no disagreement, a shape misplaced or changed is.
    static rt::PixelBuffer::Ptr softened(const rt::PixelBuffer::Ptr& picture) {
        auto out = rt::PixelBuffer::create(picture->width(), picture->height(), rt::kOpaqueWhite);
        out->applyFilter(*picture, picture->rect(), QPoint(0, 0),
                         rt::Filter(rt::BlurFilter{kSoften, kSoften, 1}));
        return out;
    }

    static QTemporaryDir* photos_;
    static std::string photo_;
    static std::string import_;
    QTemporaryDir out_;
};

QTemporaryDir* PreviewAgreement::photos_ = nullptr;
std::string PreviewAgreement::photo_;
std::string PreviewAgreement::import_;

// The sixteen effect panels; Save waits until every one is closed by its Done.
constexpr const char* kPanels[] = {"PopText",
                                   "PopTextureFilter",
                                   "PopBevelFilter",
                                   "PopDropShadowFilter",
                                   "GlowEasyFilter",
                                   "PopBlurFilter",
                                   "PopColorMatrixFilter",
                                   "PopConvolutionFilter",
                                   "PopGradientBevelFilter",
                                   "PopGlowFilter",
                                   "PopDisplacementMapFilter",
                                   "PopVFX",
                                   "PopSmoke",
                                   "PopLight",
                                   "PopImport",
                                   "PopHDR"};

// The screen's background, which shows through where a canvas is transparent.
constexpr rt::Argb kScreenBackground = 0xFFF9F9F9;

TEST_P(PreviewAgreement, DocumentAndSavedPhotoScaledToThePreviewLookLikeThePreview) {
    const Case& c = GetParam();
    // One app runs at a time: the same preset at other values is drawn first.
    rt::PixelBuffer::Ptr otherPreview, otherDocument;
    if (!c.otherValues.empty()) {
        drive::Drive other("--stage 450x800");
        other.run("tap SeleButton\ntap PopOpenPhoto_Gallery\ngallery pick " + photo_ + "\nwait\n" +
                  lines(c.otherValues, import_));
        ASSERT_FALSE(other.failed()) << testing::PrintToString(other.lines());
        otherPreview = softened(render(other, "preview", "-other"));
        otherDocument = softened(scaledTo(render(other, "document", "-other"), *otherPreview));
    }
    drive::Drive d("--stage 450x800");
    d.run("tap SeleButton\ntap PopOpenPhoto_Gallery\ngallery pick " + photo_ + "\nwait\n");
    const rt::PixelBuffer::Ptr previewBefore = softened(render(d, "preview"));
    const rt::PixelBuffer::Ptr documentBefore = softened(scaledTo(render(d, "document"), *previewBefore));

    d.run(lines(c.gestures, import_));
    ASSERT_FALSE(d.failed()) << testing::PrintToString(d.lines());
    d.run(c.query);
    EXPECT_NE(d.last().find(c.confirm), std::string::npos) << d.last();

    const rt::PixelBuffer::Ptr preview = softened(render(d, "preview"));
    ASSERT_EQ(preview->rect(), QRect(0, 0, 450, 300));
    const rt::PixelBuffer::Ptr document = softened(scaledTo(render(d, "document"), *preview));
    const std::vector<bool> changed = changedPixels(*preview, *document, *previewBefore, *documentBefore);
    const Difference drawn = compare(*preview, *document, changed);
    // A layer that draws nothing would agree trivially.
    if (!c.gestures.empty()) {
        EXPECT_GT(drawn.changed, 0.002) << "the case changed nothing";
    }
    expectWithin(c, "document", drawn);

    if (otherPreview) {
        EXPECT_GT(shareApart(*preview, *otherPreview), 0.02) << "the preview ignores the sliders";
        EXPECT_GT(shareApart(*document, *otherDocument), 0.02) << "the document ignores the sliders";
    }

    // The saved JPEG against the preview as the screen shows it.
    for (const char* panel : kPanels) {
        d.run(std::string("print ") + panel);
        if (d.last().find("open=1") != std::string::npos) d.run(std::string("tap ") + panel + "_Done");
    }
    d.run("tap SaveButton\ntap PopSavePhoto_SaveCmd\n");
    const QStringList saved =
        QDir(d.root().documents() + "/Lumivex").entryList({"IMG_*.jpg"}, QDir::Files, QDir::Name);
    ASSERT_EQ(saved.size(), 1) << testing::PrintToString(d.lines());
    const QImage savedImage(d.root().documents() + "/Lumivex/" + saved.front());
    ASSERT_EQ(savedImage.size(), QSize(600, 400));
    const rt::PixelBuffer::Ptr shown =
        softened(over(QImage(out_.path() + "/preview.png"), kScreenBackground));
    const rt::PixelBuffer::Ptr file = softened(scaledTo(over(savedImage, rt::kOpaqueWhite), *shown));
    expectWithin(c, "saved", compare(*shown, *file, changed), kJpegAllowance);

    if (HasFailure()) {
        out_.setAutoRemove(false);
        savedImage.save(out_.path() + "/saved.png");
        std::printf("[ agreement ] renders kept in %s\n", out_.path().toUtf8().constData());
    }
}

// One row per layer kind and main panel setting; a new layer or setting is one more line:
// {name, gestures, query, what its answer contains[, tolerance[, why the app makes it differ[, the same
// preset at other slider values]]]}.
// clang-format off
const Case kCases[] = {
    {"Photo", "", "print field MainSpriteBitmap", "600x400"},
    // The texture over the photo: placements, blends and opacity; and laid into the text.
    {"TextureBorder", texture(""), kTextureMember, "600x400"},
    {"TextureFull", texture("select PopTextureFilter_EffectsList 1"), kTextureMember, "600x400"},
    {"TextureRadialFade", texture("select PopTextureFilter_EffectsList 2; slide PopTextureFilter_Size 60"), kTextureMember, "600x400"},
    {"TextureInvertedFade", texture("select PopTextureFilter_EffectsList 5; slide PopTextureFilter_Size 30"), kTextureMember, "600x400"},
    {"TextureLinearFade", texture("select PopTextureFilter_EffectsList 4; slide PopTextureFilter_Size 40"), kTextureMember, "600x400"},
    {"TextureRounded", texture("select PopTextureFilter_EffectsList 6; slide PopTextureFilter_Size 80"), kTextureMember, "600x400"},
    {"TextureHardDots", texture("select PopTextureFilter_EffectsList 11; slide PopTextureFilter_Size 40"), kTextureMember, "600x400", {12, 0.03, 30}, kWholePixelTiles},
    {"TextureSoftDots", texture("select PopTextureFilter_EffectsList 13; slide PopTextureFilter_Size 40"), kTextureMember, "600x400"},
    {"TextureMultiply", texture("select PopTextureFilter_EffectsList 1; select TextureList 6; select PopTextureFilter_BlendMode 10"), kTextureMember, "blend=MULTIPLY"},
    {"TextureErase", texture("select PopTextureFilter_EffectsList 2; select PopTextureFilter_BlendMode 5"), kTextureMember, "blend=ERASE"},
    {"TextureScreenHalf", texture("select PopTextureFilter_EffectsList 1; select PopTextureFilter_BlendMode 12; slide PopTextureFilter_value 0.5"), kTextureMember, "alpha=0.5 blend=SCREEN"},
    {"TextureInText", textureInText("select TextureList 3"), kTextureMember, "parent=TextField_LargeBitmap", kGlyphs},
    {"TextureInTextEraseThenAlpha", textureInText("select PopTextureFilter_BlendMode 5; select PopTextureFilter_BlendMode 2"), kTextureMember, "blend=ALPHA", kGlyphs},
    {"TextureInTextMultiply", textureInText("select TextureList 9; select PopTextureFilter_BlendMode 10"), kTextureMember, "blend=MULTIPLY", kGlyphs},
    // The text: its panel's settings, a drag with typing, and each filter kind.
    {"Text", kText, "print text TextField_Large", "\"Type Text Here\"", kGlyphs},
    {"TextStyled", "select EffectsList 0; tap PopText_Bold; tap PopText_Italic; tap PopText_Underline; slide PopText_FontSize 30; slide PopText_Spacing 6; select PopText_Fontname 12; tap PopText_Done", "print text TextField_Large", "bold=1 italic=1 underline=1", kLargeGlyphs},
    {"TextColoured", "select EffectsList 0; tap PopText_color; window slide rSliderA 250; window slide gSliderA 40; window slide bSliderA 20; window tap FontColor_OK; tap PopText_Done", "print text TextField_Large", "color=#fa2814", kGlyphs},
    {"TextTurned", "select EffectsList 0; select PopText_Fontname 1; select PopText_rotation 2; tap PopText_Done", "print field TextField_Large", "rotation=90", kGlyphs},
    {"TextDraggedAndTyped", kText + "canvas press 225 150; canvas move 180 120; canvas move 120 80; canvas release 120 80; type \"Moved\"; key ENTER", "print text TextField_Large", "\"Moved\"", kGlyphs},
    {"TextDifference", "select EffectsList 0; select PopText_BlendMode 4; tap PopText_Done", "print field TextField_Large", "blend=DIFFERENCE", kGlyphs},
    {"TextErase", "select EffectsList 0; select PopText_BlendMode 5; tap PopText_Done", "print field TextField_Large", "blend=ERASE", kGlyphs},
    {"TextInvert", "select EffectsList 0; select PopText_BlendMode 7; tap PopText_Done", "print field TextField_Large", "blend=INVERT", kGlyphs},
    {"TextOverlay", "select EffectsList 0; select PopText_BlendMode 11; tap PopText_Done", "print field TextField_Large", "blend=OVERLAY", kGlyphs},
    {"TextBlur", kText + blur(3, 8, 8), kTextChain, "blur{blurX=8", kGlyphs},
    {"TextColours", kText + colours(3, 1, 60, 20), kTextChain, "colormatrix{", kGlyphs},
    {"TextConvolution", kText + convolution(3, 3, 4), kTextChain, "convolution{", kLargeGlyphs, kUnscaledKernel},
    {"TextDistort", kText + distort(3, 3, 60), kTextChain, "displacement{", kGlyphs},
    {"TextBevel", kText + bevel(3), kTextStyle, "bevel{", kGlyphs},
    {"TextBevelDeep", kText + bevel(3) + "slide PopBevelFilter_Distance 30; slide PopBevelFilter_blur 20", kTextStyle, "bevel{", kGlyphs},
    {"TextGradientBevel", kText + gradientBevel(3), kTextStyle, "gradientbevel{", kGlyphs},
    {"TextGradientGlow", kText + gradientGlow(3), kTextStyle, "gradientglow{", kGlyphs},
    {"TextShadow", kText + shadow(3), kTextStyle, "dropshadow{", kGlyphs},
    {"TextShadowFar", kText + shadow(3) + "slide PopDropShadowFilter_Distance 40; slide PopDropShadowFilter_Angle 45; slide PopDropShadowFilter_blur 20", kTextStyle, "dropshadow{", kGlyphs},
    {"TextStroke", kText + stroke(3), kTextStyle, "glow{", kGlyphs},
    {"TextStrokeColoured", kText + stroke(3) + "slide GlowEasy_blurX 12; tap GlowEasy_color_A; window slide rSliderA 255; window slide gSliderA 0; window slide bSliderA 0; window button 1", kTextStyle, "color=#ff0000", kGlyphs},
    // Filters on the photo.
    {"BlurPhoto", blur(1, 20, 12), kPhotoChain, "blur{blurX=20,blurY=12"},
    {"DistortPhoto1", distort(1, 1, 50), kPhotoChain, "displacement{"},
    {"DistortPhoto2", distort(1, 2, -60), kPhotoChain, "displacement{"},
    {"DistortPhoto3", distort(1, 3, 50), kPhotoChain, "displacement{", kHardMapEdges},
    {"DistortPhoto4", distort(1, 4, 70), kPhotoChain, "displacement{"},
    {"DistortPhoto5", distort(1, 5, 50), kPhotoChain, "displacement{"},
    {"DistortPhoto6", distort(1, 6, -40), kPhotoChain, "displacement{"},
    {"DistortPhoto7", distort(1, 7, 50), kPhotoChain, "displacement{"},
    {"DistortPhoto8", distort(1, 8, 80), kPhotoChain, "displacement{"},
    {"DistortPhoto9", distort(1, 9, 50), kPhotoChain, "displacement{"},
    {"ConvolutionSharpen", convolution(1, 1, 5), kPhotoChain, "convolution{"},
    {"ConvolutionEdges", convolution(1, 2, 3), kPhotoChain, "convolution{"},
    {"ConvolutionEmboss", convolution(1, 3, 4), kPhotoChain, "convolution{", {8, 0.02, 30}, kUnscaledKernel},
    {"Colours1", colours(1, 1, 40, 0), kPhotoChain, "colormatrix{"},
    {"Colours2", colours(1, 2, 40, 30), kPhotoChain, "colormatrix{"},
    {"Colours3", colours(1, 3, 60, 0), kPhotoChain, "colormatrix{"},
    {"Colours4", colours(1, 4, 50, -30), kPhotoChain, "colormatrix{"},
    {"Colours5", colours(1, 5, 70, 0), kPhotoChain, "colormatrix{"},
    {"Colours6", colours(1, 6, 30, 50), kPhotoChain, "colormatrix{"},
    {"Colours7", colours(1, 7, 40, 0), kPhotoChain, "colormatrix{"},
    {"Colours8", colours(1, 8, 50, 0), kPhotoChain, "colormatrix{"},
    {"Colours9", colours(1, 9, 60, 10), kPhotoChain, "colormatrix{"},
    {"BevelPhoto", bevel(1) + "slide PopBevelFilter_Distance 20", kPhotoChain, "bevel{distance=12"},
    {"GradientBevelPhoto", gradientBevel(1), kPhotoChain, "gradientbevel{"},
    {"GradientGlowPhoto", gradientGlow(1), kPhotoChain, "gradientglow{"},
    {"ShadowPhoto", shadow(1), kPhotoChain, "dropshadow{"},
    {"StrokePhoto", stroke(1), kPhotoChain, "glow{"},
    // Filters on the texture, light and smoke layers.
    {"TextureBlur", kTexture + blur(2, 10, 10), kTextureChain, "blur{"},
    {"TextureBevel", kTexture + bevel(2), kTextureChain, "bevel{"},
    {"TextureShadow", kTexture + shadow(2), kTextureChain, "dropshadow{"},
    {"LightBlur", light(2) + blur(5, 16, 16), kLightChain, "blur{"},
    {"LightColours", light(4) + colours(5, 3, 60, 0), kLightChain, "colormatrix{"},
    {"LightGradientGlow", light(6) + gradientGlow(5), kLightChain, "gradientglow{"},
    {"SmokeStroke", smoke(3) + stroke(6), kSmokeChain, "glow{"},
    {"SmokeGradientBevel", smoke(5) + gradientBevel(6), kSmokeChain, "gradientbevel{"},
    // Layers together: chains of kinds on one layer, snapshots over other layers, rebuilds that keep filters, a merge.
    {"PhotoChain", blur(1, 6, 6) + "; tap PopBlurFilter_Done; " + bevel(1) + "tap PopBevelFilter_Done; " + colours(1, 2, 40, 20), kPhotoChain, "blur{"},
    {"TextChainWithTextureInside", kText + blur(3, 4, 4) + "; tap PopBlurFilter_Done; " + shadow(3) + "tap PopDropShadowFilter_Done; select EffectsList 1; select Texture_ApplyList 2; select TextureList 4; tap PopTextureFilter_Done", kTextureMember, "parent=TextField_LargeBitmap", kGlyphs},
    {"TextureDistortConvolution", kTexture + distort(2, 4, 60) + "; " + convolution(2, 3, 3) + "; tap PopConvolutionFilter_Done", kTextureChain, "displacement{", {8, 0.02, 12}, kUnscaledKernel},
    {"HdrOverTextAndLight", kText + shadow(3) + "tap PopDropShadowFilter_Done; " + light(5) + hdr(1), kHdrMember, "600x400", kGlyphs},
    {"LightRebuiltKeepsItsFilters", light(3) + blur(5, 12, 12) + "; tap PopBlurFilter_Done; select EffectsList 13; select PopLight_EffectsList 8; wait; slide PopLight_Size 40; tap PopLight_Done; wait", kLightChain, "blur{"},
    {"MergedThenBlurred", kText + stroke(3) + "tap GlowEasyFilter_Done; " + light(2) + "select EffectsList 15; window button 1; " + blur(1, 10, 10), kPhotoChain, "blur{blurX=10", kGlyphs},
    {"ErasedThenMerged", texture("select PopTextureFilter_EffectsList 2; select PopTextureFilter_BlendMode 5") + "; select EffectsList 15; window button 1", kTextureMember, "null"},
    {"GradientBevelColoured", smoke(2) + gradientBevel(6) + "slide PopGradientBevelFilter_Ratios_B 200; tap PopGradientBevelFilter_color_A; window slide rSliderA 255; window slide gSliderA 0; window slide bSliderA 0; window button 1", kSmokeChain, "gradientbevel{"},
    {"GradientGlowRatios", light(1) + gradientGlow(5) + "slide PopGlowFilter_blur 60; slide PopGlowFilter_Ratios_A 40; slide PopGlowFilter_Distance 30", kLightChain, "gradientglow{"},
    // HDR presets with their defaults (preset 7 leaves the photo as it is at its default contrast).
    {"Hdr0", hdr(0), kHdrMember, "600x400"},
    {"Hdr1", hdr(1), kHdrMember, "600x400"},
    {"Hdr2", hdr(2), kHdrMember, "600x400"},
    {"Hdr3", hdr(3), kHdrMember, "600x400", {20, 0.02, 30}, kUnscaledKernel},
    {"Hdr4", hdr(4), kHdrMember, "600x400"},
    {"Hdr5", hdr(5), kHdrMember, "600x400"},
    {"Hdr6", hdr(6), kHdrMember, "600x400"},
    {"Hdr7", hdr(7, "slide PopHDR_Contrast 100"), kHdrMember, "600x400"},
    {"Hdr8", hdr(8), kHdrMember, "600x400"},
    {"Hdr9", hdr(9), kHdrMember, "600x400"},
    {"Hdr10", hdr(10), kHdrMember, "600x400"},
    {"Hdr11", hdr(11), kHdrMember, "600x400"},
    {"Hdr12", hdr(12), kHdrMember, "600x400"},
    {"Hdr13", hdr(13), kHdrMember, "600x400"},
    {"Hdr14", hdr(14), kHdrMember, "600x400"},
    {"Hdr15", hdr(15), kHdrMember, "600x400"},
    {"Hdr16", hdr(16), kHdrMember, "600x400"},
    {"HdrFaded", hdr(0, "select PopHDR_Fade 2; slide PopHDR_FeedSlider 60; slide PopHDR_Blur 80"), kHdrMember, "600x400"},
    // VFX presets with their defaults, and a few moved off them.
    {"Vfx0", vfx(0), kVfxMember, "600x400"},
    {"Vfx1", vfx(1, "slide PopVFX_eye 20"), kVfxMember, "600x400"},
    {"Vfx2", vfx(2), kVfxMember, "600x400"},
    {"Vfx3", vfx(3), kVfxMember, "600x400"},
    {"Vfx4", vfx(4), kVfxMember, "600x400"},
    {"Vfx5", vfx(5), kVfxMember, "blend=MULTIPLY"},
    {"Vfx6", vfx(6, "slide PopVFX_eye 40"), kVfxMember, "blend=OVERLAY"},
    {"Vfx7", vfx(7, "slide PopVFX_eye 30; slide PopVFX_X 30; slide PopVFX_Y 30"), kVfxMember, "600x400", {}, nullptr, vfx(7, "slide PopVFX_eye 30; slide PopVFX_X 0; slide PopVFX_Y 0")},
    {"Vfx8", vfx(8, "slide PopVFX_Y 20"), kVfxMember, "600x400", {}, nullptr, vfx(8, "slide PopVFX_X 50; slide PopVFX_Y 50")},
    {"Vfx9", vfx(9), kVfxMember, "600x400", {}, nullptr, vfx(9, "slide PopVFX_eye 20; slide PopVFX_X 30; slide PopVFX_Y 20")},
    {"Vfx10", vfx(10), kVfxMember, "600x400"},
    {"Vfx11", vfx(11), kVfxMember, "600x400"},
    {"Vfx12", vfx(12), kVfxMember, "600x400"},
    {"Vfx13", vfx(13), kVfxMember, "600x400"},
    {"Vfx14", vfx(14, "slide PopVFX_X 40; slide PopVFX_Width 30"), kVfxMember, "600x400"},
    {"Vfx15", vfx(15, "slide PopVFX_eye 30; slide PopVFX_X 40; slide PopVFX_Y 40"), kVfxMember, "600x400", {}, nullptr, vfx(15, "slide PopVFX_eye 30; slide PopVFX_X 0; slide PopVFX_Y 0")},
    {"VfxLensDots", vfx(14, "select PopVFX_Fade 6; slide PopVFX_FeedSlider 40"), kVfxMember, "600x400"},
    {"VfxSphereRadialFade", vfx(10, "select PopVFX_Fade 1; slide PopVFX_FeedSlider 30"), kVfxMember, "600x400"},
    {"VfxBlurred", vfx(14) + blur(4, 10, 10), kVfxChain, "blur{"},
    // Light and smoke pictures, and with their blends, sizes, places and turns.
    {"Light0", light(0), "print field Light_Bitmap_Large", "parent=MainSprite"},
    {"Light7", light(7), "print field Light_Bitmap_Large", "parent=MainSprite"},
    {"Light14", light(14), "print field Light_Bitmap_Large", "parent=MainSprite"},
    {"Light20", light(20), "print field Light_Bitmap_Large", "parent=MainSprite"},
    {"LightPlaced", "select EffectsList 13; select PopLight_EffectsList 9; wait; select PopLight_BlendMode 3; slide PopLight_Size 60; slide PopLight_X 30; slide PopLight_Y -20; select PopLight_rotation 2; tap PopLight_Done; wait; window button 1", "print field Light_Bitmap_Large", "parent=MainSprite"},
    {"Smoke0", smoke(0), "print field Smoke_Bitmap_Large", "parent=MainSprite"},
    {"Smoke8", smoke(8), "print field Smoke_Bitmap_Large", "parent=MainSprite"},
    {"Smoke15", smoke(15), "print field Smoke_Bitmap_Large", "parent=MainSprite"},
    {"SmokePlaced", "select EffectsList 12; select PopSmoke_EffectsList 4; wait; select PopSmoke_BlendMode 2; slide PopSmoke_Size -40; slide PopSmoke_X -30; slide PopSmoke_Y 40; select PopSmoke_rotation 1; tap PopSmoke_Done; wait; window button 1", "print field Smoke_Bitmap_Large", "parent=MainSprite"},
    // The imported photo: its placement, blend and fade, and filters on it.
    {"Import", importPhoto(), kImportMember, "parent=MainSprite"},
    {"ImportPlaced", importPhoto("slide PopImport_Size -40; slide PopImport_X 30; slide PopImport_Y -20; select PopImport_rotation 3"), kImportMember, "parent=MainSprite"},
    {"ImportMultiply", importPhoto("select PopImport_BlendMode 10"), kImportMember, "blend=MULTIPLY"},
    {"ImportFaded", importPhoto("select PopImport_List_Fade 1; slide PopImport_PopFade_FeedSlider 70"), kImportMember, "parent=MainSprite"},
    {"ImportDots", importPhoto("select PopImport_List_Fade 11; slide PopImport_PopFade_FeedSlider 16"), kImportMember, "parent=MainSprite"},
    {"ImportDotsDrifting", importPhoto("select PopImport_List_Fade 11; slide PopImport_PopFade_FeedSlider 40"), kImportMember, "parent=MainSprite", {30, 0.15, 60}, kWholePixelTiles},
    {"ImportCorners", importPhoto("slide PopImport_Size -20; select PopImport_List_Fade 5; slide PopImport_PopFade_FeedSlider 80"), kImportMember, "parent=MainSprite"},
    {"ImportBlur", importPhoto("slide PopImport_Size -40") + blur(7, 12, 12), kImportChain, "blur{blurX=12"},
    {"ImportBevel", importPhoto("slide PopImport_Size -40") + bevel(7), kImportChain, "bevel{"},
    {"ImportShadow", importPhoto("slide PopImport_Size -40") + shadow(7), kImportChain, "dropshadow{"},
    {"ImportColours", importPhoto() + colours(7, 2, 50, 20), kImportChain, "colormatrix{"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Layers, PreviewAgreement, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
