#pragma once

#include "runtime/ui/Bindable.h"

#include <QStringList>

class QWidget;

namespace rt {
class List;
}

namespace lumivex {

// A panel list over one of the shared label lists (`RotationArray`, `BlendModeArray`, `FontArray`): it
// follows the labels, shows up to four rows and starts on the first.
rt::List* sharedLabelList(const char* name, rt::Bindable<QStringList>& labels, QWidget* parent);

} // namespace lumivex
