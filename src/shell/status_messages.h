#pragma once

#include <QColor>
#include <QString>

namespace lumivex {

// Tones of the status lines (`status_text`, `save_status_text`).
inline const QColor kNormalTone(0x666666);       // panel titles and the idle status
inline const QColor kAlertTone(0xff6666);        // refusals and failures
inline const QColor kInfoTone(0x444444);         // hints and work under way
inline const QColor kGoodTone(0x009900);         // a save or a load that went through
inline const QColor kDimTone(0x996666);          // an imported picture that could not be read
inline const QColor kInvalidPhotoTone(0x990000); // a photo that cannot be opened

// Texts several panels and roads show.
inline const QString kIdleStatus = QStringLiteral("Lumivex");
inline const QString kSelectEffects = QStringLiteral("Select effects");
inline const QString kTargetLayerCaption = QStringLiteral("Target layer");
inline const QString kNotEnoughMemory = QStringLiteral("Not enough memory for this effect.");

} // namespace lumivex
