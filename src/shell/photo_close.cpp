#include "runtime/display/CanvasWidget.h"
#include "runtime/pixels/PixelMemory.h"
#include "runtime/ui/BusyIndicator.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/PopUpPanel.h"
#include "runtime/ui/TapImage.h"
#include "shell/Lumivex.h"
#include "shell/PhotoRow.h"
#include "shell/status_messages.h"

void Lumivex::closePhoto() {
    HG_Photo->setVerticalAlign(QStringLiteral("middle"));
    isClose = false;
    SeleButton->setText(QStringLiteral("Open"));
    SeleButton->setEnabled(true);

    TextureFilter_Clear(); // needs MainSprite, which still holds the texture's document member

    if (MainSprite) {
        MainSprite->setBacking(std::nullopt);
        MainSprite->removeChildren();
        MainSprite.reset();
    }
    // Decodes still running for this photo would build on a document that is gone.
    ++photoRoad;
    for (std::optional<rt::DecodeToken>* decode : {&loader, &BMP_loader, &Import_loader}) {
        if (!*decode) continue;
        services.decoder->cancel(**decode);
        decode->reset();
    }

    freeMember(MainSpriteBitmap);
    freeMember(EditdisplayBitmap);
    renewFilterLists();

    main_img_width = 0;
    main_img_height = 0;
    Orientation = 0;
    mediaPromise = nullptr;

    myBusyIndicator->setVisible(false);
    EditdisplayView->setVisible(false);
    Editdisplay->setBacking(std::nullopt);
    Editdisplay->setFilters({});
    showInPhotoRow(PhotoIcon);

    status_text->setText(lumivex::kIdleStatus);
    SaveButton->setEnabled(false);

    CloseAllPop(); // the save pop-up stays: its Save command refuses while no photo is open
    undoEveryLayer();
    // Whatever the layers' removals left behind (emptied containers) goes with the document.
    Editdisplay->removeChildren();
    rt::trimPixelCache(); // the photo's buffers were the kept blocks' main users

    ExitWin_Open();
}
