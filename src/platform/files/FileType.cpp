/*
 * Turns a declared file type into the text a save dialog shows. The description comes from Qt's
 * MIME database and the filter is built from the extension list.
 */
#include "platform/files/FileType.h"

#include <QMimeDatabase>
#include <QString>
#include <QStringList>

namespace platform {

std::string FileType::Description() const {
    const QMimeType type = QMimeDatabase().mimeTypeForName(QString::fromStdString(Name));
    if (!type.isValid() || type.comment().isEmpty()) {
        return Name;
    }
    const QString comment = type.comment();
    // A description starts a filter's line, where it reads as a title.
    return (comment.left(1).toUpper() + comment.mid(1)).toStdString();
}

std::string FileType::Filter() const {
    QStringList patterns;
    // Empty pieces, as from a trailing ";", are dropped, and each piece is trimmed, so ".text;
    // .txt" gives "*.text *.txt".
    for (const QString& extension :
         QString::fromStdString(Extensions).split(';', Qt::SkipEmptyParts)) {
        patterns << "*" + extension.trimmed();
    }
    return Description() + " (" + patterns.join(' ').toStdString() + ")";
}

}  // namespace platform
