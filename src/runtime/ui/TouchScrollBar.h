#pragma once

#include <QRect>
#include <QStyle>
#include <optional>

class QStyleOptionSlider;

namespace rt {

// A scroll bar for a finger: no arrow buttons, the groove is the whole bar and the handle at least
// `minimumHandle` long. The place of `part` in it; none for a part the bar does not lay out this way.
std::optional<QRect> touchScrollBarPart(const QStyleOptionSlider& bar, QStyle::SubControl part,
                                        int minimumHandle);

} // namespace rt
