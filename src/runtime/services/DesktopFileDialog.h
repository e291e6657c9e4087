#pragma once

#include <QString>

class QFileDialog;
class QWidget;

namespace rt {

// The folder a file dialog opens in: `wanted` when it exists, else the pictures folder, else home.
QString existingStartFolder(const QString& wanted);

// A dialog for one existing file, not the platform's own, that deletes itself when closed. Over `window`
// it covers the window and no larger, as a phone's picker covers the screen, with rows, buttons and icons
// a finger can hit at that window's size; it opens in existingStartFolder(folder) with an empty name box.
QFileDialog* touchFileDialog(QWidget* window, const QString& caption, const QString& folder,
                             const QString& filter = {});

} // namespace rt
