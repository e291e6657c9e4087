/*
 * Keeps a line of text, its box and its caret in step while setters and key presses change them.
 * Edits to the text, format or size end in relayout(), which refits the box when auto-size is on
 * and reports the change. Key presses edit at the caret, which stays between 0 and the text's
 * length. The focus is one slot shared by the whole program, and key-up listeners are called
 * separately from the editing.
 */
#include "runtime/display/TextField.h"

#include <QtGlobal>
#include <algorithm>

namespace rt {

namespace {
// Held weakly, so focus doesn't keep a field alive; after its destruction focused() returns null.
std::weak_ptr<TextField>& focusSlot() {
    static std::weak_ptr<TextField> slot;
    return slot;
}
} // namespace

void TextField::setText(const QString& text) {
    text_ = text;
    // A shorter text can leave the caret past its end: caret 8 with a new text of 5 characters
    // becomes 5. Later inserts and removals use it as an index without checking again.
    caret_ = std::clamp(caret_, 0, static_cast<int>(text_.size()));
    relayout();
}

void TextField::setTextFormat(const TextFormat& format) {
    format_ = format;
    relayout();
}

void TextField::setAutoSize(AutoSize a) {
    autoSize_ = a;
    relayout();
}

double TextField::textWidth() const {
    return measureText(text_, format_).width;
}
double TextField::textHeight() const {
    return measureText(text_, format_).height;
}

void TextField::setFieldSize(double width, double height) {
    fieldWidth_ = std::max(0.0, width);
    fieldHeight_ = std::max(0.0, height);
    // With auto-size on, this replaces the size just given by the measured one.
    relayout();
}

void TextField::relayout() {
    if (autoSize_ != AutoSize::None) {
        const TextMetrics m = measureText(text_, format_);
        const double newWidth = m.width + 2 * kGutter;
        const double oldWidth = fieldWidth_;
        fieldWidth_ = newWidth;
        fieldHeight_ = m.height + 2 * kGutter;
        // The field grows or shrinks around its anchor, along its own x axis.
        double shift = 0;
        // Going from width 100 to 60, Center shifts by 20, so the middle stays at 50, and Right
        // shifts by 40, so the right edge stays at 100. Left needs no shift.
        if (autoSize_ == AutoSize::Center) shift = (oldWidth - newWidth) / 2;
        if (autoSize_ == AutoSize::Right) shift = oldWidth - newWidth;
        if (shift != 0) {
            // The shift is a distance, so the matrix is applied without its translation. At a
            // horizontal scale of 2, a shift of 20 moves the position by 40; on a rotated field it
            // changes both x and y.
            const QPointF d = QTransform(matrix().m11(), matrix().m12(), matrix().m21(), matrix().m22(), 0, 0)
                                  .map(QPointF(shift, 0));
            setPosition(x() + d.x(), y() + d.y());
        }
    }
    contentChanged();
}

void TextField::setInput(bool input) {
    // Only switching input on moves the caret; repeating the call keeps it where the user left it.
    if (input && !input_) caret_ = static_cast<int>(text_.size()); // typing starts at the end
    input_ = input;
    contentChanged();
}

void TextField::setBorder(bool b) {
    border_ = b;
    contentChanged();
}

void TextField::setBorderColor(std::uint32_t c) {
    borderColor_ = c & 0xFFFFFF;
    contentChanged();
}

void TextField::setBackground(bool b) {
    background_ = b;
    contentChanged();
}

void TextField::setBackgroundColor(std::uint32_t c) {
    backgroundColor_ = c & 0xFFFFFF;
    contentChanged();
}

void TextField::setCaretIndex(int index) {
    caret_ = std::clamp(index, 0, static_cast<int>(text_.size()));
    contentChanged();
}

bool TextField::handleKeyPress(int key, const QString& text) {
    if (!input_) return false;
    switch (key) {
    case Qt::Key_Backspace:
        // At the start there is nothing to remove, yet the key still counts as used.
        if (caret_ > 0) {
            text_.remove(caret_ - 1, 1);
            --caret_;
            relayout();
        }
        return true;
    case Qt::Key_Delete:
        if (caret_ < text_.size()) {
            text_.remove(caret_, 1);
            relayout();
        }
        return true;
    case Qt::Key_Left:
        // No bounds check is needed for the arrows, as setCaretIndex() clamps: Left at 0 stays at
        // 0.
        setCaretIndex(caret_ - 1);
        return true;
    case Qt::Key_Right:
        setCaretIndex(caret_ + 1);
        return true;
    case Qt::Key_Home:
        setCaretIndex(0);
        return true;
    case Qt::Key_End:
        setCaretIndex(static_cast<int>(text_.size()));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true; // single line: Enter types nothing, its key-up reaches the listeners
    default:
        break;
    }
    QString typed;
    for (QChar c : text)
        if (c.isPrint()) typed.append(c);
    // Keys that bring no printable character, such as Tab or Escape, are reported as unused.
    if (typed.isEmpty()) return false;
    text_.insert(caret_, typed);
    caret_ += static_cast<int>(typed.size());
    relayout();
    return true;
}

void TextField::setKeyUpListener(const std::string& name, KeyUpListener listener) {
    keyUp_[name] = std::move(listener);
}

void TextField::removeKeyUpListener(const std::string& name) {
    keyUp_.erase(name);
}

void TextField::dispatchKeyUp(const KeyUpEvent& event) {
    // A listener may release the last other reference to this field; this one holds it until the
    // loop ends.
    const auto keepAlive = weak_from_this().lock();
    const auto snapshot = keyUp_; // listeners may remove themselves
    // Listeners run in order of name. One removed by an earlier listener still gets this event,
    // and one added meanwhile waits for the next.
    for (const auto& [name, fn] : snapshot)
        if (fn) fn(event);
}

std::shared_ptr<TextField> TextField::focused() {
    return focusSlot().lock();
}

void TextField::setFocus() {
    // The field losing focus has to be redrawn too, or its caret would stay on screen.
    if (auto old = focusSlot().lock()) old->contentChanged();
    focusSlot() = std::static_pointer_cast<TextField>(weak_from_this().lock());
    contentChanged();
}

void TextField::clearFocus() {
    if (auto old = focusSlot().lock()) old->contentChanged();
    focusSlot().reset();
}

QRectF TextField::localBounds() const {
    return QRectF(0, 0, fieldWidth_, fieldHeight_);
}

} // namespace rt
