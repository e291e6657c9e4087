#pragma once

#include "effects/vfx_maps.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Canvas.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/filters/Filters.h"
#include "runtime/pixels/PixelBuffer.h"
#include "runtime/services/Services.h"
#include "runtime/ui/Bindable.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>

class QVBoxLayout;

namespace rt {
class Button;
class BusyIndicator;
class CheckBox;
class CanvasWidget;
class Label;
class List;
struct ModalResult;
class PopUpPanel;
class Scroller;
class Slider;
class Swatch;
class TapImage;
class WheelList;
} // namespace rt

namespace lumivex {
class AppSkin;
class PhotoRow;
} // namespace lumivex

// The application object: the root view of the app and the one holder of all editing state. Every
// operation of the shell, the filter panels and the effect layers is a member working on these fields.
// The widget itself is the stage: pop-up panels and modal windows float over it.
class Lumivex : public QWidget {
public:
    // The stage size, the install folder and the private storage come through the services.
    explicit Lumivex(rt::Services services, QWidget* parent = nullptr);
    ~Lumivex() override;

    rt::Services services;

    // Canvases: the preview shown on screen and the document that is saved (null while no photo is open)
    std::shared_ptr<rt::Canvas> Editdisplay;
    std::shared_ptr<rt::Canvas> MainSprite;

    // Layer members: each layer's preview member (Editdisplay) and document member (MainSprite)
    std::shared_ptr<rt::Bitmap> EditdisplayBitmap;
    std::shared_ptr<rt::Bitmap> MainSpriteBitmap;
    std::shared_ptr<rt::Bitmap> TextureBitmap_Small;
    std::shared_ptr<rt::Bitmap> TextureBitmap_Large;
    std::shared_ptr<rt::TextField> TextField_Small;
    std::shared_ptr<rt::TextField> TextField_Large;
    std::shared_ptr<rt::Sprite> TextField_SmallBitmap;
    std::shared_ptr<rt::Sprite> TextField_LargeBitmap;
    std::shared_ptr<rt::Bitmap> VFXInvert_Bitmap_Small;
    std::shared_ptr<rt::Bitmap> VFXInvert_Bitmap_Large;
    std::shared_ptr<rt::Bitmap> Light_Bitmap_Small;
    std::shared_ptr<rt::Bitmap> Light_Bitmap_Large;
    std::shared_ptr<rt::Bitmap> Smoke_Bitmap_Small;
    std::shared_ptr<rt::Bitmap> Smoke_Bitmap_Large;
    std::shared_ptr<rt::Bitmap> Import_Bitmap_Small;
    std::shared_ptr<rt::Bitmap> Import_Bitmap_Large;
    std::shared_ptr<rt::Bitmap> hdr_Bitmap_Small;
    std::shared_ptr<rt::Bitmap> hdrInvert_Bitmap_Small;
    std::shared_ptr<rt::Bitmap> hdr_Bitmap_Large;
    std::shared_ptr<rt::Bitmap> hdrInvert_Bitmap_Large;

    // Filter lists: the live filters of one member each, assigned whole after every change
    rt::FilterList EditdisplayBitmap_myFilters;
    rt::FilterList MainSpriteBitmap_myFilters;
    rt::FilterList TextureBitmap_Small_myFilters;
    rt::FilterList TextureBitmap_Large_myFilters;
    rt::FilterList TextField_Small_myFilters;
    rt::FilterList TextField_Large_myFilters;
    rt::FilterList TextField_Small_StyleFilters;
    rt::FilterList TextField_Large_StyleFilters;
    rt::FilterList VFX_Small_myFilters;
    rt::FilterList VFX_Large_myFilters;
    rt::FilterList Light_Small_myFilters;
    rt::FilterList Light_Large_myFilters;
    rt::FilterList Smoke_Small_myFilters;
    rt::FilterList Smoke_Large_myFilters;
    rt::FilterList Import_Small_myFilters;
    rt::FilterList Import_Large_myFilters;

    // Shared lists: built once at start-up; controls report an index into them
    rt::Bindable<QStringList> LayerArray;
    rt::Bindable<QStringList> RotationArray;
    rt::Bindable<QStringList> BlendModeArray;
    rt::Bindable<QStringList> FontArray;

    // Bindable sizes: whole pixels the layout follows, set at start-up
    rt::Bindable<int> paddingSize{0};
    rt::Bindable<int> SpinnerMaxSize{0};
    rt::Bindable<int> App_width{0};
    rt::Bindable<int> AdsHeight{0};
    rt::Bindable<int> PopHeight{0};

    // State shared by several operations
    bool isClose = false;
    int Orientation = 0;
    int main_img_width = 0;
    int main_img_height = 0;
    int new_img_width = 0;
    int new_img_height = 0;
    rt::MediaItem::Ptr mediaPromise;
    rt::MediaItem::Ptr dataSource;         // the item whose asynchronous stream is being read
    std::optional<rt::DecodeToken> loader; // the photo decode in flight
    bool isAdsOpen = false;
    int AdsType = 0;
    double LaststageX = 12345;
    double LaststageY = 12345;
    int adReceivedHandlerId = 0; // the registration of onReceiveAd, 0 when none

    // Effect-layer work fields
    rt::PixelBuffer::Ptr temp_BitmapData;
    std::optional<rt::DecodeToken> BMP_loader;
    // The last light or smoke picture built from `temp_BitmapData` and what it was built with, so that a
    // rebuild that only moves the layer or changes its blend copies it instead of building it again.
    struct OverlayPictureMemo {
        std::weak_ptr<const rt::PixelBuffer> source;
        std::uint64_t sourceGeneration = 0;
        int turn = 0;
        double size = 0;
        double scale = 0;
        bool softEdge = false;
        QSize canvas;
        QPointF at;
        rt::PixelBuffer::Ptr picture; // never shown: members get copies
        QSize pictureSize;
        QRect window;
    };
    OverlayPictureMemo overlayPictureMemo;
    std::optional<rt::DecodeToken> Import_loader;
    std::shared_ptr<rt::Shape> ShapeArea;

    // Controls of the main screen
    lumivex::AppSkin* skin = nullptr;
    rt::Button* SeleButton = nullptr;
    rt::Button* SaveButton = nullptr;
    rt::Label* status_text = nullptr;
    lumivex::PhotoRow* HG_Photo = nullptr;
    rt::TapImage* PhotoIcon = nullptr;
    rt::BusyIndicator* myBusyIndicator = nullptr;
    rt::CanvasWidget* EditdisplayView =
        nullptr; // the element that shows Editdisplay (objectName "Editdisplay")
    rt::List* EffectsList = nullptr;

    // Controls of the open pop-up
    rt::PopUpPanel* PopOpenPhoto = nullptr;
    rt::Button* PopOpenPhoto_Gallery = nullptr;
    rt::Button* PopOpenPhoto_FileBrowser = nullptr;

    // Controls of the save pop-up
    rt::PopUpPanel* PopSavePhoto = nullptr;
    rt::Slider* Slider_Resize = nullptr;
    rt::Label* save_status_text = nullptr;
    rt::Button* PopSavePhoto_SaveCmd = nullptr;
    rt::Button* PopSavePhoto_Close = nullptr;

    // The sixteen effect panels, each with its scroller and its Done and Undo buttons
    rt::PopUpPanel* PopText = nullptr;
    rt::Scroller* PopText_Scroller = nullptr;
    rt::Button* PopText_Done = nullptr;
    rt::Button* PopText_Undo = nullptr;
    rt::PopUpPanel* PopTextureFilter = nullptr;
    rt::Scroller* PopTexture_Scroller = nullptr;
    rt::Button* PopTextureFilter_Done = nullptr;
    rt::Button* PopTextureFilter_Undo = nullptr;
    rt::PopUpPanel* PopBevelFilter = nullptr;
    rt::Scroller* PopBevel_Scroller = nullptr;
    rt::Button* PopBevelFilter_Done = nullptr;
    rt::Button* PopBevelFilter_Undo = nullptr;
    rt::PopUpPanel* PopDropShadowFilter = nullptr;
    rt::Scroller* PopDropShadow_Scroller = nullptr;
    rt::Button* PopDropShadowFilter_Done = nullptr;
    rt::Button* PopDropShadowFilter_Undo = nullptr;
    rt::PopUpPanel* GlowEasyFilter = nullptr;
    rt::Scroller* GlowEasy_Scroller = nullptr;
    rt::Button* GlowEasyFilter_Done = nullptr;
    rt::Button* GlowEasyFilter_Undo = nullptr;
    rt::PopUpPanel* PopBlurFilter = nullptr;
    rt::Scroller* PopBlur_Scroller = nullptr;
    rt::Button* PopBlurFilter_Done = nullptr;
    rt::Button* PopBlurFilter_Undo = nullptr;
    rt::PopUpPanel* PopColorMatrixFilter = nullptr;
    rt::Scroller* PopColorMatrix_Scroller = nullptr;
    rt::Button* PopColorMatrixFilter_Done = nullptr;
    rt::Button* PopColorMatrixFilter_Undo = nullptr;
    rt::PopUpPanel* PopConvolutionFilter = nullptr;
    rt::Scroller* PopConvolution_Scroller = nullptr;
    rt::Button* PopConvolutionFilter_Done = nullptr;
    rt::Button* PopConvolutionFilter_Undo = nullptr;
    rt::PopUpPanel* PopGradientBevelFilter = nullptr;
    rt::Scroller* PopGradient_Scroller = nullptr;
    rt::Button* PopGradientBevelFilter_Done = nullptr;
    rt::Button* PopGradientBevelFilter_Undo = nullptr;
    rt::PopUpPanel* PopGlowFilter = nullptr;
    rt::Scroller* PopGlow_Scroller = nullptr;
    rt::Button* PopGlowFilter_Done = nullptr;
    rt::Button* PopGlowFilter_Undo = nullptr;
    rt::PopUpPanel* PopDisplacementMapFilter = nullptr;
    rt::Scroller* PopDisplacement_Scroller = nullptr;
    rt::Button* PopDisplacementMapFilter_Done = nullptr;
    rt::Button* PopDisplacementMapFilter_Undo = nullptr;
    rt::PopUpPanel* PopVFX = nullptr;
    rt::Scroller* PopVFX_Scroller = nullptr;
    rt::Button* PopVFX_Done = nullptr;
    rt::Button* PopVFX_Undo = nullptr;
    rt::PopUpPanel* PopSmoke = nullptr;
    rt::Scroller* PopSmoke_Scroller = nullptr;
    rt::Button* PopSmoke_Done = nullptr;
    rt::Button* PopSmoke_Undo = nullptr;
    rt::PopUpPanel* PopLight = nullptr;
    rt::Scroller* PopLight_Scroller = nullptr;
    rt::Button* PopLight_Done = nullptr;
    rt::Button* PopLight_Undo = nullptr;
    rt::PopUpPanel* PopImport = nullptr;
    rt::Scroller* PopImport_Scroller = nullptr;
    rt::Button* PopImport_Done = nullptr;
    rt::Button* PopImport_Undo = nullptr;
    rt::PopUpPanel* PopHDR = nullptr;
    rt::Scroller* PopHDR_Scroller = nullptr;
    rt::Button* PopHDR_Done = nullptr;
    rt::Button* PopHDR_Undo = nullptr;

    // One effect panel's frame, in effects-list order (the HDR panel last).
    struct PanelFrame {
        rt::PopUpPanel* panel;
        rt::Scroller* scroller;
        rt::Button* done;
        rt::Button* undo;
    };
    static constexpr int kEffectPanelCount = 16;
    std::array<PanelFrame, kEffectPanelCount> effectPanels() const;
    // The vertical layout inside a panel's scroller, where the panel's own controls go.
    static QVBoxLayout* panelBody(rt::Scroller* scroller);

    // Start-up and ads
    void creationCompleteHandler();
    int AppReadFontSize();
    void ads_strtup();
    void onReceiveAd(std::optional<QSize> size);

    // Back key: refuses while an effect panel is open, else asks whether to exit
    void myExiting();
    // The back key: a list's chooser over the window closes first, else the app's own back action runs.
    void backKeyPressed();
    bool anyEffectPanelOpen() const;

    // Message window and one-time hints
    void MsgBox_Open(const QString& text);
    bool HelpMesg(int hintId);

    // Registers the built-in fonts listed in the install folder under their family labels.
    void registerBuiltInFonts();

    // Paths of the install folder and the private storage.
    QString installPath(const QString& relative) const;
    QString privatePath(const QString& name) const;
    // Creates a marker file holding "ok"; false when it cannot be written.
    bool writeMarkerFile(const QString& name) const;
    bool markerFileExists(const QString& name) const;

    // The stage as the app lays out in it.
    QSize stageSize() const;

    // Control wiring: the main screen's buttons, its effects list and the open and save pop-ups connected to
    // their operations, then every effect panel's controls built, each wired to its panel's operations.
    void wireControls();

    // Photo open: the gallery road and the file-browser road, each ending in loaderCompleted
    void FileOpenWin();
    void SelectPhoto();
    void FileBrowserFun();
    void mediaEventSELECT(rt::MediaItem::Ptr item);
    void onFileLoadedCOMPLETE(const QByteArray& available);
    void readMediaData();
    void imageLoadFailed();
    void browseCanceled();
    void cameraError();
    void unLoadHandler();
    void onFileSelected(const QStringList& pathFragments);
    void parse(std::span<const std::uint8_t> bytes);
    void loaderCompleted(const rt::DecodedImage& image);
    rt::PixelBuffer::Ptr resizeBitmap(const rt::PixelBuffer& source, double width, double height) const;
    std::uint64_t photoRoad = 0; // the road now running; answers of earlier roads are dropped

    // Effects list
    void Main_EffectsListChange();
    void ScrollBarTop();
    void CloseAllPop();

    // Blur panel
    rt::List* BlurFilter_ApplyList = nullptr;
    rt::Slider* BlurXSlider = nullptr;
    rt::Slider* BlurYSlider = nullptr;
    void buildBlurPanel();
    void openBlurPanel();
    bool BulerFilterApplyListChange();
    bool bulerFilterFun();

    // Per-kind filter undo over every layer the kind's panel reaches
    rt::List* DisplacementMap_ApplyList =
        nullptr; // the distort panel's target list, once that panel is built
    bool FilterUndo(int kind);
    void FilterUndo_TextureBitmap(int kind, bool keepPanel = false);
    void FilterUndo_PhotoBitmap(int kind, bool keepPanel = false);
    void FilterUndo_TextField(int kind, bool keepPanel = false);
    void FilterUndo_TextFieldStyle(int kind, bool keepPanel = false);
    void FilterUndo_VFX(int kind, bool keepPanel = false);
    void FilterUndo_Light(int kind, bool keepPanel = false);
    void FilterUndo_Smoke(int kind, bool keepPanel = false);
    void FilterUndo_Import(int kind, bool keepPanel = false);

    // Save and rate prompt
    bool SavePhoto();
    void OnChange_Slider_Resize();
    void SavetoCamera();
    void RateWin_Open();

private:
    // Photo-open steps shared by both roads.
    void startPhotoRoad();
    void endPhotoRoad(const QString& status, std::optional<QColor> color);
    void showInPhotoRow(QWidget* element);
    void decodePhotoBytes(QByteArray bytes);
    void decodePhotoItem(rt::MediaItem::Ptr item);
    void parseLongFile(const QByteArray& bytes);
    bool isCurrentRoad(std::uint64_t road) const { return road == photoRoad && !isClose; }

public:
protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMainView();
    void buildOpenPopUp(QWidget* anchor);
    void buildSavePopUp(QWidget* anchor);
    void buildEffectPanels();
    void placePanels();

    bool started_ = false;

public:
    // Text layer: the text panel, the text pair's building, dragging, typing and removal
    rt::List* PopText_Fontname = nullptr;
    rt::Slider* PopText_FontSize = nullptr;
    rt::Slider* PopText_Spacing = nullptr;
    rt::CheckBox* PopText_Bold = nullptr;
    rt::CheckBox* PopText_Italic = nullptr;
    rt::CheckBox* PopText_Underline = nullptr;
    rt::Swatch* PopText_color = nullptr;
    rt::List* PopText_rotation = nullptr;
    rt::List* PopText_BlendMode = nullptr;
    void buildTextPanel();
    void openTextPanel();
    bool PopTextFun(bool done);
    void TextField_setformat();
    void OnClickMainTextField();
    void OnKeyUpMainTextField(const rt::KeyUpEvent& event);
    void endTextInput(); // the focus leaves the text and the soft keyboard goes down
    void MainTextField_startDragging(const rt::PointerEvent& event);
    void MainTextField_stopDragging(const rt::PointerEvent& event);
    void PopText_BlendModeChange();
    void PopTextFunUndo();
    void FontColor_Open();
    void FontColor_Close(const rt::ModalResult& answer);

public:
    // Convolution panel, colour-adjustment panel and the colour-matrix and kernel builders they share
    rt::WheelList* Convolution_ApplyList = nullptr;
    rt::WheelList* List_EffectsConvolutionFilter = nullptr;
    rt::Slider* ConvolutionFilter_value = nullptr;
    void buildConvolutionPanel();
    void openConvolutionPanel();
    bool ConvolutionFilterApplyListChange();
    bool EffectsConvolutionFilter();
    bool ConvolutionFilterFun();
    rt::List* ColorMatrix_ApplyList = nullptr;
    rt::List* List_EffectsColorMatrixFilter = nullptr;
    rt::Slider* ColorMatrixFilter_value = nullptr;
    rt::Slider* ColorMatrixFilter_contrast = nullptr;
    void buildColorMatrixPanel();
    void openColorMatrixPanel();
    bool colorMatrixFilterApplyListChange();
    bool EffectsColorMatrixFilter();
    bool colorMatrixFilterFun();
    static rt::ColorMatrixFilter PopHDR_SetBrightness(double k, double o);
    static rt::ColorMatrixFilter PopHDR_Saturation(double a, double o);
    static rt::ColorMatrixFilter PopHDR_RGB(double k, double v);
    static rt::ColorMatrixFilter PopHDR_RGBTint(double k, double v);
    static rt::ColorMatrixFilter PopHDR_SetTint(double k, double o, double v);
    static rt::ConvolutionFilter PopHDR_SetConvolution(double k, int n);

public:
    // Exit flow: the exit question and, while a banner is shown, the exit-ad window
    void ExitWin_Open();
    void ExitWin_Close(const rt::ModalResult& answer);
    void ADSHTML_Open();

    // About window and interface font size
    void PopAboutOpen();

public:
    // Merge and photo close, with the layer removals they run
    bool DuplicateLayer();
    void closePhoto(); // the close branch of FileOpenWin and SelectPhoto
    void TextureFilter_Clear(bool open = false);
    void PopHDRUndo();
    void PopVFXUndo();
    void PopLightUndo();
    void PopSmokeUndo();
    void ImportUndo();
    // Releases a member's pixels, takes it out of its parent and empties the field.
    static void freeMember(std::shared_ptr<rt::Bitmap>& member);
    // Runs a user's action; when it runs out of memory, the document goes back to how the action found
    // it and the status line says so. Every gesture and decoded picture comes through here.
    void guardAction(const std::function<void()>& action);
    // The document canvas drawn, scaled to the save size and encoded; may run out of memory.
    QByteArray encodedDrawing();
    // Gives all sixteen filter lists new empty lists.
    void renewFilterLists();
    // The text, HDR, VFX, light, smoke and imported-photo Undo, in that order.
    void undoEveryLayer();

public:
    // Light and smoke layers: their panels, the overlay pictures they read and the builds of their pairs
    rt::List* PopLight_EffectsList = nullptr;
    rt::Slider* PopLight_Size = nullptr;
    rt::Slider* PopLight_X = nullptr;
    rt::Slider* PopLight_Y = nullptr;
    rt::List* PopLight_rotation = nullptr;
    rt::List* PopLight_BlendMode = nullptr;
    rt::List* PopSmoke_EffectsList = nullptr;
    rt::Slider* PopSmoke_Size = nullptr;
    rt::Slider* PopSmoke_X = nullptr;
    rt::Slider* PopSmoke_Y = nullptr;
    rt::List* PopSmoke_rotation = nullptr;
    rt::List* PopSmoke_BlendMode = nullptr;
    void buildLightPanel();
    void buildSmokePanel();
    void openLightPanel();
    void openSmokePanel();
    void SetLight();
    bool Light_Effectschange();
    void Light_loader_complete(const rt::DecodedImage& image);
    bool PopLight_valueChange(bool both);
    void LightDone();
    void SetSmoke();
    bool Smoke_Effectschange();
    void Smoke_loader_complete(const rt::DecodedImage& image);
    bool PopSmoke_valueChange(bool both);
    void SmokeDone();
    bool PhotoFile_Uncompress(const QString& folder, const QString& file);
    static rt::PixelBuffer::Ptr Lens_resizeBitmap(const rt::PixelBuffer& source, double width, double height);

public:
    // Distort panel: one displacement-map filter on the photo, the texture or the text
    rt::WheelList* DisplacementMapFilterEffectsList = nullptr;
    rt::Slider* PopDisplacementMapFilter_Degree = nullptr;
    void buildDistortPanel();
    void DisplacementMapFilter_Open();
    bool DisplacementMapFilterApplyListChange();
    bool EffectsDisplacementMapFilter();
    bool DisplacementMapFilterFun(bool full);
    void DisplacementMapFilter_Done();

public:
    // Bevel panel and its colour window
    rt::List* PopBevelFilter_ApplyList = nullptr;
    rt::Slider* PopBevelFilter_Distance = nullptr;
    rt::Slider* PopBevelFilter_blur = nullptr;
    rt::Slider* PopBevelFilter_Angle = nullptr;
    rt::Slider* PopBevelFilter_Alpha = nullptr;
    rt::Swatch* PopBevelFilter_color_A = nullptr;
    rt::Swatch* PopBevelFilter_color_B = nullptr;
    void buildBevelPanel();
    void openBevelPanel();
    bool BevelFilterApplyListChange();
    bool BevelFilterFun();
    void PopBevelFilter_ColorOpen();
    void PopBevelFilter_ColorClose(const rt::ModalResult& answer);

public:
    // Shadow and stroke panels
    rt::List* PopDropShadow_ApplyList = nullptr;
    rt::Slider* PopDropShadowFilter_Distance = nullptr;
    rt::Slider* PopDropShadowFilter_blur = nullptr;
    rt::Slider* PopDropShadowFilter_Angle = nullptr;
    rt::Slider* PopDropShadowFilter_Alpha = nullptr;
    rt::Swatch* PopDropShadowFilter_color_A = nullptr;
    void buildShadowPanel();
    void openShadowPanel();
    bool DropShadowFilterApplyListChange();
    bool DropShadowFilterFun();
    void PopDropShadowFilter_ColorOpen();
    void PopDropShadowFilter_ColorClose(const rt::ModalResult& answer);
    rt::List* GlowEasy_ApplyList = nullptr;
    rt::Slider* GlowEasy_strength = nullptr;
    rt::Slider* GlowEasy_blurX = nullptr;
    rt::Slider* GlowEasy_blurY = nullptr;
    rt::Slider* GlowEasy_Alpha = nullptr;
    rt::Swatch* GlowEasy_color_A = nullptr;
    void buildStrokePanel();
    void openStrokePanel();
    bool GlowEasyApplyListChange();
    bool GlowEasyFun();
    void GlowEasyColor_Open();
    void GlowEasyColor_Close(const rt::ModalResult& answer);

public:
    // HDR layer: its panel, the preset looks over a snapshot of the picture, and its fade mask
    rt::List* PopHDR_EffectsList = nullptr;
    rt::Slider* PopHDR_Brightness = nullptr;
    rt::Slider* PopHDR_Contrast = nullptr;
    rt::Slider* PopHDR_Blur = nullptr;
    rt::Slider* PopHDR_AlphaA = nullptr;
    rt::Slider* PopHDR_AlphaB = nullptr;
    rt::WheelList* PopHDR_Fade = nullptr;
    rt::Slider* PopHDR_FeedSlider = nullptr;
    void buildHDRPanel();
    void openHDRPanel();
    bool HDR_Effectschange();
    bool PopHDR_valueChange(bool alsoLarge);
    bool HDRListFadeCh(bool alsoLarge);
    void PopHDRDone();

public:
    // Texture panel: the texture layer over the photo or inside the text
    rt::WheelList* Texture_ApplyList = nullptr;
    rt::List* TextureList = nullptr;
    rt::WheelList* PopTextureFilter_EffectsList = nullptr;
    rt::WheelList* PopTextureFilter_BlendMode = nullptr;
    rt::Slider* PopTextureFilter_Size = nullptr;
    rt::Slider* PopTextureFilter_value = nullptr;
    void buildTexturePanel();
    void openTexturePanel();
    bool TextureFilterApplyListChange();
    bool TextureFilterFun(bool full);
    void TextureFilter_Done();
    void PopTextureFilter_value_Change();

public:
    // Gradient-bevel and gradient-glow panels
    rt::List* PopGradientBevelFilter_ApplyList = nullptr;
    rt::Slider* PopGradientBevelFilter_Distance = nullptr;
    rt::Slider* PopGradientBevelFilter_Angle = nullptr;
    rt::Slider* PopGradientBevelFilter_blur = nullptr;
    rt::Slider* PopGradientBevelFilter_Alpha = nullptr;
    rt::Slider* PopGradientBevelFilter_Ratios_A = nullptr;
    rt::Slider* PopGradientBevelFilter_Ratios_B = nullptr;
    rt::Slider* PopGradientBevelFilter_Ratios_C = nullptr;
    rt::Slider* PopGradientBevelFilter_Ratios_D = nullptr;
    rt::Swatch* PopGradientBevelFilter_color_A = nullptr;
    rt::Swatch* PopGradientBevelFilter_color_B = nullptr;
    rt::Swatch* PopGradientBevelFilter_color_C = nullptr;
    rt::Swatch* PopGradientBevelFilter_color_D = nullptr;
    void buildGradientBevelPanel();
    void openGradientBevelPanel();
    bool PopGradientBevelFilterApplyListChange();
    bool GradientBevelFilterFun();
    void PopGradientBevelFilter_ColorOpen();
    void PopGradientBevelFilter_ColorClose(const rt::ModalResult& answer);
    rt::List* PopGlowFilter_ApplyList = nullptr;
    rt::Slider* PopGlowFilter_Distance = nullptr;
    rt::Slider* PopGlowFilter_Angle = nullptr;
    rt::Slider* PopGlowFilter_blur = nullptr;
    rt::Slider* PopGlowFilter_Alpha = nullptr;
    rt::Slider* PopGlowFilter_Ratios_A = nullptr;
    rt::Slider* PopGlowFilter_Ratios_B = nullptr;
    rt::Slider* PopGlowFilter_Ratios_C = nullptr;
    rt::Slider* PopGlowFilter_Ratios_D = nullptr;
    rt::Swatch* PopGlowFilter_color_A = nullptr;
    rt::Swatch* PopGlowFilter_color_B = nullptr;
    rt::Swatch* PopGlowFilter_color_C = nullptr;
    rt::Swatch* PopGlowFilter_color_D = nullptr;
    void buildGradientGlowPanel();
    void openGradientGlowPanel();
    bool GradientGlowApplyListChange();
    bool GradientGlowFilterFun();
    void PopGlowFilter_ColorOpen();
    void PopGlowFilter_ColorClose(const rt::ModalResult& answer);

public:
    // Imported-photo layer: its panel, the pick road and its decode, the build of its pair and its fade
    rt::Button* PopImport_Pick = nullptr;
    rt::Slider* PopImport_Size = nullptr;
    rt::Slider* PopImport_X = nullptr;
    rt::Slider* PopImport_Y = nullptr;
    rt::List* PopImport_rotation = nullptr;
    rt::List* PopImport_BlendMode = nullptr;
    rt::WheelList* PopImport_List_Fade = nullptr;
    rt::Slider* PopImport_PopFade_FeedSlider = nullptr;
    void buildImportPanel();
    void Import_SelectPhoto();
    void Import_mediaEventSELECT(rt::MediaItem::Ptr item);
    void Import_onFileLoadedCOMPLETE(const QByteArray& available);
    void Import_readMediaData();
    void Import_loaderCompleted(const rt::DecodedImage& image);
    void Import_browseCanceled();
    void Import_cameraError();
    bool PopImport_valueChange(bool alsoLarge);
    bool ListFadeCh(bool alsoLarge);
    void ImportDone();

private:
    void decodeImport(std::optional<QByteArray> bytes, rt::MediaItem::Ptr item);
    bool isImportAnswerCurrent(rt::DecodeToken token, std::uint64_t road);
    // What the shared source slot held when the import's decode was asked for.
    std::weak_ptr<rt::PixelBuffer> importSlotAtDecode;

public:
    // VFX layer: its panel, sixteen presets over a snapshot of the picture, and its fade
    rt::List* PopVFX_EffectsList = nullptr;
    rt::Slider* PopVFX_eye = nullptr;
    rt::Slider* PopVFX_X = nullptr;
    rt::Slider* PopVFX_Y = nullptr;
    rt::Slider* PopVFX_Width = nullptr;
    rt::Slider* PopVFX_High = nullptr;
    rt::Label* vfx_lb_x = nullptr;
    rt::Label* vfx_lb_y = nullptr;
    rt::Label* vfx_lb_Width = nullptr;
    rt::Label* vfx_lb_High = nullptr;
    rt::WheelList* PopVFX_Fade = nullptr;
    rt::Slider* PopVFX_FeedSlider = nullptr;
    rt::List* PopVFX_BlendMode = nullptr;
    void buildVFXPanel();
    void openVFXPanel(); // the panel's opening state, once effects-list entry 11 has opened it
    bool VFX_Effectschange();
    bool PopVFX_valueChange(bool alsoLarge);
    bool VFXListFadeCh(bool alsoLarge);
    void SetVFXDone();
    // Takes the guide out of the preview canvas and empties the field.
    void removeShapeArea();
    // A built-in displacement picture (`base`, `twirl`, ...), read once; null when it cannot be read.
    const rt::PixelBuffer* builtInPicture(const QString& name);

private:
    std::map<QString, rt::PixelBuffer::Ptr> builtInPictures_;
    lumivex::VfxMaps vfxMaps_;
};
