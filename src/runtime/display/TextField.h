#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/draw/TextFormat.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace rt {

enum class AutoSize { None, Left, Center, Right };

struct KeyUpEvent {
    int key = 0;  // Qt::Key
    QString text; // the characters of the key, if any
};

using KeyUpListener = std::function<void(const KeyUpEvent&)>;

// One line of text. With auto-size the field fits its text, Center keeping its horizontal middle.
class TextField : public DisplayObject {
public:
    using Ptr = std::shared_ptr<TextField>;
    static Ptr create() { return std::make_shared<TextField>(); }

    // Gutter between the field's edge and its text, as in most text runtimes.
    static constexpr double kGutter = 2;

    const QString& text() const { return text_; }
    void setText(const QString& text);

    // The format of the whole text, which also becomes the format for text typed later.
    const TextFormat& textFormat() const { return format_; }
    void setTextFormat(const TextFormat& format);
    void setDefaultTextFormat(const TextFormat& format) { setTextFormat(format); }

    AutoSize autoSize() const { return autoSize_; }
    void setAutoSize(AutoSize a);

    // Measured extent of the text, without the gutter.
    double textWidth() const;
    double textHeight() const;
    // The field's box; set explicitly only while auto-size is None.
    double fieldWidth() const { return fieldWidth_; }
    double fieldHeight() const { return fieldHeight_; }
    void setFieldSize(double width, double height);

    // Input mode: typing changes the text; the border, background and caret are screen-only decorations.
    bool isInput() const { return input_; }
    void setInput(bool input);
    bool border() const { return border_; }
    void setBorder(bool b);
    std::uint32_t borderColor() const { return borderColor_; }
    void setBorderColor(std::uint32_t c);
    bool background() const { return background_; }
    void setBackground(bool b);
    std::uint32_t backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::uint32_t c);
    bool needsSoftKeyboard() const { return needsSoftKeyboard_; }
    void setNeedsSoftKeyboard(bool n) { needsSoftKeyboard_ = n; }

    int caretIndex() const { return caret_; }
    void setCaretIndex(int index);
    // Typing on an input field: inserts at the caret, Backspace/Delete/Left/Right/Home/End edit.
    // Returns true when the key was used. Non-input fields ignore keys.
    bool handleKeyPress(int key, const QString& text);

    // A listener under a name replaces any earlier one of that name.
    void setKeyUpListener(const std::string& name, KeyUpListener listener);
    void removeKeyUpListener(const std::string& name);
    bool hasKeyUpListener(const std::string& name) const { return keyUp_.count(name) != 0; }
    void dispatchKeyUp(const KeyUpEvent& event);

    // The field that takes keys, if any (one per application).
    static std::shared_ptr<TextField> focused();
    void setFocus();
    static void clearFocus();

    QRectF localBounds() const override;

private:
    void relayout();

    QString text_;
    TextFormat format_;
    AutoSize autoSize_ = AutoSize::None;
    double fieldWidth_ = 100;
    double fieldHeight_ = 100;
    bool input_ = false;
    bool border_ = false;
    std::uint32_t borderColor_ = 0x000000;
    bool background_ = false;
    std::uint32_t backgroundColor_ = 0xFFFFFF;
    bool needsSoftKeyboard_ = false;
    int caret_ = 0;
    std::map<std::string, KeyUpListener> keyUp_;
};

} // namespace rt
