/*
 * Converts between key texts and code points through Qt's UCS-4 conversion. Code reads only the
 * first code point.
 */
#include "platform/desktop/Key.h"

#include <QList>
#include <QString>

namespace platform {

char32_t Key::Code(const std::string& key) {
    const QList<uint> codes = QString::fromStdString(key).toUcs4();
    return codes.isEmpty() ? 0 : static_cast<char32_t>(codes.first());
}

std::string Key::Text(char32_t code) {
    return QString::fromUcs4(&code, 1).toStdString();
}

}  // namespace platform
