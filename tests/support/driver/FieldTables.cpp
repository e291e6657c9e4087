/*
 * Maps field names to functions that read the app object, so a query can look up a field by the
 * text in a script. Nodes and lists are handed out as objects for the caller to examine, while
 * scalars come back as finished text. The text overloads do that formatting, picked at compile
 * time by the field's type. The tables are built once and hold no app, so each call passes the one
 * to read.
 */
#include "support/driver/FieldTables.h"

#include "filters/layer_table.h"
#include "runtime/display/CanvasWidget.h"
#include "runtime/ui/BusyIndicator.h"
#include "runtime/ui/TapImage.h"
#include "shell/Lumivex.h"
#include "shell/PhotoRow.h"
#include "support/driver/Format.h"

namespace drive {

namespace {

std::string text(bool value) {
    return flag(value);
}
std::string text(int value) {
    return std::to_string(value);
}
std::string text(double value) {
    return number(value);
}
std::string text(const rt::Bindable<int>& value) {
    return std::to_string(value.get());
}
std::string text(const rt::Bindable<QStringList>& value) {
    return bracketed(value.get(), [](const QString& s) { return quoteText(s.toStdString()); });
}
// Shows only whether a decode is in flight, not which one.
std::string text(const std::optional<rt::DecodeToken>& token) {
    return token ? "pending" : "null";
}
std::string text(const rt::MediaItem::Ptr& item) {
    return item ? "item" : "null";
}
std::string text(const rt::PixelBuffer::Ptr& buffer) {
    return buffer ? std::to_string(buffer->width()) + "x" + std::to_string(buffer->height()) : "null";
}

// Which element the photo row holds, and its alignment.
std::string photoRow(Lumivex& app) {
    if (!app.HG_Photo) return "null";
    std::string held;
    // The order here is the order in the output. A row holding the first two prints
    // "PhotoIcon,myBusyIndicator align=" and the alignment.
    const std::pair<const QWidget*, const char*> elements[] = {
        {static_cast<QWidget*>(app.PhotoIcon), "PhotoIcon"},
        {static_cast<QWidget*>(app.myBusyIndicator), "myBusyIndicator"},
        {static_cast<QWidget*>(app.EditdisplayView), "Editdisplay"}};
    for (const auto& [widget, name] : elements) {
        // An element that does not exist is skipped before the row is asked about it.
        if (!widget || !app.HG_Photo->holds(widget)) continue;
        if (!held.empty()) held += ',';
        held += name;
    }
    return (held.empty() ? "none" : held) + " align=" + app.HG_Photo->verticalAlign().toStdString();
}

} // namespace

// Each macro names a field once: its name is its key.
#define NODE(field)                                                                                          \
    t.nodes[#field] = [](Lumivex& app) -> std::shared_ptr<rt::DisplayObject> { return app.field; }
// The field is read when the entry is called, not when the table is built, so queries see current
// values. A field of a new type needs a text overload above.
#define SCALAR(field) t.scalars[#field] = [](Lumivex& app) { return text(app.field); }

const FieldTables& fieldTables() {
    static const FieldTables tables = [] {
        FieldTables t;
        NODE(Editdisplay);
        NODE(MainSprite);
        lumivex::forEachLayerNode([&t](const lumivex::NodeField& field) {
            // The getter is copied into the closure, which outlives the field description passed
            // to this callback.
            t.nodes[std::string(field.name)] = [get = field.get](Lumivex& app) { return get(app); };
        });
        NODE(hdr_Bitmap_Small);
        NODE(hdrInvert_Bitmap_Small);
        NODE(hdr_Bitmap_Large);
        NODE(hdrInvert_Bitmap_Large);
        NODE(ShapeArea);
        lumivex::forEachLayerList([&t](const lumivex::ListField& field) {
            // Returns the address of the list inside app, not a copy, so it is valid only as long
            // as app is and shows later changes.
            t.lists[std::string(field.name)] = [list = field.list](Lumivex& app) { return &(app.*list); };
        });

        SCALAR(isClose);
        SCALAR(Orientation);
        SCALAR(main_img_width);
        SCALAR(main_img_height);
        SCALAR(new_img_width);
        SCALAR(new_img_height);
        SCALAR(mediaPromise);
        SCALAR(dataSource);
        SCALAR(loader);
        SCALAR(isAdsOpen);
        SCALAR(AdsType);
        SCALAR(LaststageX);
        SCALAR(LaststageY);
        SCALAR(temp_BitmapData);
        SCALAR(BMP_loader);
        SCALAR(Import_loader);
        SCALAR(paddingSize);
        SCALAR(SpinnerMaxSize);
        SCALAR(App_width);
        SCALAR(AdsHeight);
        SCALAR(PopHeight);
        SCALAR(LayerArray);
        SCALAR(RotationArray);
        SCALAR(BlendModeArray);
        SCALAR(FontArray);
        // Registered by hand because its text combines the row with the elements it may hold,
        // which SCALAR cannot express.
        t.scalars["HG_Photo"] = photoRow;
        return t;
    }();
    return tables;
}

#undef NODE
#undef SCALAR

} // namespace drive
