/*
 * Lays a chosen picture over the photo or into the text, as a preview member and a document
 * member. Choosing a target clears the old members, sets the controls to that target's defaults
 * and builds the preview; TextureFilterFun() reads those controls, so they must be set first. The
 * document member comes with a full build, which TextureFilter_Done() asks for. Both sizes take
 * the same path: cover the canvas, cut to the text if that is the target, place the member, then
 * mask where the placement calls for it.
 */
#include "filters/texture_panel.h"

#include "filters/layer_table.h"
#include "runtime/display/Renderer.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/Slider.h"
#include "shell/Lumivex.h"
#include "shell/status_messages.h"

#include <QImage>

namespace {

using lumivex::kAlertTone;
using lumivex::kNormalTone;

constexpr int kPhotoTarget = 1;
constexpr int kTextTarget = 2;

// A fresh copy of picture T01 to T25 for one build; null when it cannot be read.
rt::PixelBuffer::Ptr texturePicture(const Lumivex& app, int index) {
    if (index < 0 || index >= lumivex::kTextureCount) return nullptr;
    // The number is one above the index and padded to two digits: index 0 reads T01.png and index
    // 8 reads T09.png.
    const QImage image(
        app.installPath(QStringLiteral("assets/textures/T%1.png").arg(index + 1, 2, 10, QChar('0'))));
    if (image.isNull()) return nullptr;
    return rt::PixelBuffer::fromImage(image);
}

// Hides a node for the lifetime of the guard and shows it again as it was.
class HiddenWhile {
public:
    // Remembers whether it hid the node, so a null or already hidden node is left alone at both
    // ends. The node must outlive the guard.
    explicit HiddenWhile(rt::DisplayObject* node) : node_(node), wasVisible_(node && node->visible()) {
        if (wasVisible_) node_->setVisible(false);
    }
    ~HiddenWhile() {
        if (wasVisible_) node_->setVisible(true);
    }
    HiddenWhile(const HiddenWhile&) = delete;
    HiddenWhile& operator=(const HiddenWhile&) = delete;

private:
    rt::DisplayObject* node_;
    bool wasVisible_;
};

// Keeps the texture only where the text draws, in proportion to its coverage. The container is drawn
// without the texture member it already holds, so a rebuild cuts exactly as the first build did.
void cutToText(rt::PixelBuffer& pixels, const rt::Sprite& container, rt::Bitmap* member) {
    auto drawing = rt::PixelBuffer::create(pixels.width(), pixels.height());
    {
        // The inner block ends the guard right after the rendering, so the member is visible again
        // before the pixels are combined.
        const HiddenWhile hidden(member && member->parent() == &container ? member : nullptr);
        rt::renderToBuffer(container, *drawing);
    }
    pixels.draw(*drawing, QTransform(), 1.0, rt::BlendMode::Alpha);
    drawing->dispose();
}

struct MemberLook {
    double alpha;
    rt::BlendMode mode;
};

// Creates the member on top of `parent`, or gives the existing one new pixels in its place.
void placeMember(std::shared_ptr<rt::Bitmap>& member, rt::PixelBuffer::Ptr pixels, rt::Container& parent,
                 MemberLook look) {
    if (!member) {
        member = rt::Bitmap::create(std::move(pixels));
        parent.addChild(member);
    } else {
        // The old pixels are disposed of here, so nothing else may still use that buffer. The
        // member is not added to the parent again: switching between photo and text relies on
        // TextureFilter_Clear() having run first.
        if (const rt::PixelBuffer::Ptr& old = member->bitmapData()) old->dispose();
        member->setBitmapData(std::move(pixels));
    }
    member->setAlpha(look.alpha);
    member->setBlendMode(look.mode);
}

} // namespace

bool Lumivex::TextureFilterApplyListChange() {
    // Runs before the new target is checked, so a refused choice also loses the previous texture.
    // Passing true keeps the panel open.
    TextureFilter_Clear(true);
    status_text->setColor(kNormalTone);
    for (QWidget* control :
         std::initializer_list<QWidget*>{TextureList, PopTextureFilter_value, PopTextureFilter_Size,
                                         PopTextureFilter_EffectsList, PopTextureFilter_BlendMode})
        control->setEnabled(false);

    const int target = Texture_ApplyList->selectedIndex();
    if (target == kPhotoTarget) {
        for (QWidget* control :
             std::initializer_list<QWidget*>{TextureList, PopTextureFilter_value, PopTextureFilter_Size,
                                             PopTextureFilter_EffectsList, PopTextureFilter_BlendMode})
            control->setEnabled(true);
        PopTextureFilter_EffectsList->setSelectedIndex(0);
        PopTextureFilter_Size->setValue(50);
    } else if (target == kTextTarget) {
        if (!TextField_Small) {
            status_text->setText(QStringLiteral("Text is not available"), kAlertTone);
            return false;
        }
        // The placement list and the size slider stay disabled, which shows them dimmed.
        TextureList->setEnabled(true);
        PopTextureFilter_value->setEnabled(true);
        PopTextureFilter_BlendMode->setEnabled(true);
        PopTextureFilter_EffectsList->setSelectedIndex(1);
        PopTextureFilter_Size->setValue(0);
    } else {
        status_text->setText(QStringLiteral("Select target"), kAlertTone);
        return false;
    }
    TextureList->setSelectedIndex(0);
    PopTextureFilter_value->setValue(1);
    PopTextureFilter_BlendMode->setSelectedIndex(0);

    // Builds the preview from the defaults just set. Without a full build the function returns
    // false even on success, so its result says nothing here.
    TextureFilterFun(false);
    status_text->setText(QStringLiteral("Textures"));
    return true;
}

bool Lumivex::TextureFilterFun(bool full) {
    const int target = Texture_ApplyList->selectedIndex();
    if (target < kPhotoTarget || target > kTextTarget || !Editdisplay || !MainSprite) return false;
    const bool onText = target == kTextTarget;
    // The text layer may have gone while the panel stayed open: there is nothing to lay the texture into.
    if (onText && !TextField_SmallBitmap) return false;

    rt::PixelBuffer::Ptr picture = texturePicture(*this, TextureList->selectedIndex());
    if (!picture) return false;
    const MemberLook look{PopTextureFilter_value->value(),
                          lumivex::textureBlendMode(PopTextureFilter_BlendMode->selectedIndex())};
    const double s = lumivex::previewScale(*this);
    const int placement = PopTextureFilter_EffectsList->selectedIndex();
    const double v = PopTextureFilter_Size->value();
    // On the photo, placement 0 uses the size as a border, 2 and up pass it to a mask, and 1 does
    // neither. On text neither applies.
    const bool border = !onText && placement == 0;
    const bool masked = !onText && placement >= 2;

    // The border follows the canvas: with s at 0.25, a size of 50 asks for 25 here and 100 in the
    // document.
    auto preview = lumivex::textureCover(picture, Editdisplay->canvasWidth(), Editdisplay->canvasHeight(),
                                         border ? std::optional<double>(v * 2 * s) : std::nullopt);
    if (onText) cutToText(*preview, *TextField_SmallBitmap, TextureBitmap_Small.get());
    placeMember(TextureBitmap_Small, preview,
                onText ? static_cast<rt::Container&>(*TextField_SmallBitmap) : *Editdisplay, look);
    if (masked) lumivex::applyTextureMask(*preview, placement, v);

    // A full build on text also stops here when the large container is missing, with the preview
    // already replaced. This exit and the last one both dispose of the picture.
    if (!full || (onText && !TextField_LargeBitmap)) {
        picture->dispose();
        return false;
    }

    // Enlarges the picture by the inverse of the preview scale: canvases 500 and 2000 wide give 4,
    // so a picture 200 wide becomes a tile 800 wide and fills the same share of either canvas.
    const double k = double(MainSprite->canvasWidth()) / Editdisplay->canvasWidth();
    rt::PixelBuffer::Ptr tile = resizeBitmap(*picture, picture->width() * k, picture->height() * k);
    auto document = lumivex::textureCover(tile, MainSprite->canvasWidth(), MainSprite->canvasHeight(),
                                          border ? std::optional<double>(v * 2) : std::nullopt);
    if (onText) cutToText(*document, *TextField_LargeBitmap, TextureBitmap_Large.get());
    placeMember(TextureBitmap_Large, document,
                onText ? static_cast<rt::Container&>(*TextField_LargeBitmap) : *MainSprite, look);
    if (masked) lumivex::applyTextureMask(*document, placement, v);

    tile->dispose();
    picture->dispose();
    return true;
}

void Lumivex::TextureFilter_Done() {
    TextureFilterFun(true);
    PopTextureFilter->setOpen(false);
    status_text->setText(lumivex::kIdleStatus);
}

// Sets the opacity in place without a rebuild, skipping a member that does not exist yet. A later
// build reads the same slider, so the value carries over.
void Lumivex::PopTextureFilter_value_Change() {
    const double alpha = PopTextureFilter_value->value();
    for (const auto& member : {TextureBitmap_Small, TextureBitmap_Large})
        if (member) member->setAlpha(alpha);
}

void Lumivex::openTexturePanel() {
    status_text->setText(QStringLiteral("Textures"));
    // Row 0 means no target, so the controls stay disabled until TextureFilterApplyListChange()
    // accepts a choice.
    Texture_ApplyList->setSelectedIndex(0);
    for (QWidget* control :
         std::initializer_list<QWidget*>{TextureList, PopTextureFilter_value, PopTextureFilter_Size,
                                         PopTextureFilter_EffectsList, PopTextureFilter_BlendMode})
        control->setEnabled(false);
}
