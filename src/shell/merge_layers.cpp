/*
 * Flattens the layers of the open photo into its two base pictures, the preview and the document.
 * DuplicateLayer draws both canvases, clears bitmaps, filter lists and layers, then adds the
 * drawings back as new bitmaps.
 */
#include "filters/layer_table.h"
#include "shell/Lumivex.h"
#include "shell/canvas_drawing.h"

void Lumivex::renewFilterLists() {
    lumivex::forEachLayerList(
        [this](const lumivex::ListField& field) { this->*field.list = rt::FilterList{}; });
}

void Lumivex::undoEveryLayer() {
    PopTextFunUndo();
    PopHDRUndo();
    PopVFXUndo();
    PopLightUndo();
    PopSmokeUndo();
    ImportUndo();
}

bool Lumivex::DuplicateLayer() {
    if (!Editdisplay || !MainSprite) return true;

    // Both drawings must be taken before the clearing below, or the layers would be missing from
    // them.
    rt::PixelBuffer::Ptr previewDrawing = lumivex::opaqueDrawingOf(*Editdisplay);
    rt::PixelBuffer::Ptr documentDrawing = lumivex::opaqueDrawingOf(*MainSprite);

    TextureFilter_Clear();
    freeMember(MainSpriteBitmap);
    freeMember(EditdisplayBitmap);
    renewFilterLists();
    undoEveryLayer();

    // The old bitmaps were freed above, so these members can take the new ones.
    EditdisplayBitmap = rt::Bitmap::create(std::move(previewDrawing));
    Editdisplay->addChild(EditdisplayBitmap);
    MainSpriteBitmap = rt::Bitmap::create(std::move(documentDrawing));
    MainSprite->addChild(MainSpriteBitmap);

    MsgBox_Open(QStringLiteral("All layers have been saved successfully.\r\nNow you can return to add new "
                               "layers [ Text , Texture , VFX , Smoke , Import Photo ... etc ]"));
    return true;
}
