/*
 * Lets a script look at the files the application stored. Both queries turn `private` or
 * `documents` into a folder of the run's root and print paths relative to it, so the output does
 * not depend on where the root lies.
 */
#include "support/driver/Context.h"
#include "support/driver/Format.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace drive {

namespace {

QString storageFolder(const Context& context, const std::string& which) {
    if (which == "private") return context.root.privateDir();
    if (which == "documents") return context.root.documents();
    throw CommandError("unknown storage " + which + " (private or documents)");
}

// A path inside the storage folder; anything that would lead out of it is refused.
QString insidePath(const QString& folder, const std::string& path) {
    const QString relative = QString::fromStdString(path);
    // Only a whole `..` segment is refused: `a/../b` fails although it stays inside, while `a..b`
    // passes.
    if (relative.isEmpty() || QDir::isAbsolutePath(relative) || relative.split('/').contains(".."))
        throw CommandError("bad path " + path);
    return folder + "/" + relative;
}

void printFile(Context& context, const Words& words) {
    expectWords(words, 4, "print file private|documents PATH");
    const QString path = insidePath(storageFolder(context, words[2]), words[3]);
    QFile file(path);
    // A folder or a file that cannot be opened prints as missing, just like an absent one.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        context.print("file " + words[3] + " missing");
        return;
    }
    const QByteArray bytes = file.readAll();
    // The size counts raw bytes before quoting, and the view carries its length, so a zero byte
    // does not end the text.
    context.print("file " + words[3] + " " + std::to_string(bytes.size()) + " " +
                  quoteText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
}

void printFiles(Context& context, const Words& words) {
    expectWords(words, 3, "print files private|documents");
    const QString folder = storageFolder(context, words[2]);
    std::vector<std::pair<std::string, qint64>> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        files.emplace_back(QDir(folder).relativeFilePath(file).toStdString(), QFileInfo(file).size());
    }
    // The iterator promises no order; sorting by path makes the output repeatable.
    std::sort(files.begin(), files.end());
    const auto entry = [](const auto& file) { return file.first + " " + std::to_string(file.second); };
    context.print("files " + words[2] + " " + bracketed(files, entry, " "));
}

} // namespace

void addStorageCommands(CommandTable& table) {
    table["print file"] = printFile;
    table["print files"] = printFiles;
}

} // namespace drive
