/*
 * Sets and reads Qt's process-wide default locale, which QLocale objects built afterwards without
 * arguments follow.
 */
#include "platform/values/Locale.h"

#include <QLocale>

namespace platform {

void Locale::Use(const std::string& name) {
    QLocale::setDefault(QLocale(QString::fromStdString(name)));
}

std::string Locale::Name() {
    return QLocale().name().toStdString();
}

}  // namespace platform
