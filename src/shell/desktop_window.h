#pragma once

#include <QSize>
#include <QStringList>
#include <memory>

class Lumivex;

namespace lumivex {

inline constexpr QSize kDefaultStage{540, 960};

// The stage the command line asks for: `--stage WxH`, else the size of Qt's `-qwindowgeometry`, else
// the default. Read from the arguments as given, before Qt takes its own out.
QSize stageFromArguments(const QStringList& arguments);

// The app's window on the desktop, with the real device services, at `stage` for its whole life; shown.
std::unique_ptr<Lumivex> openDesktopWindow(const QString& installFolder, QSize stage);

} // namespace lumivex
