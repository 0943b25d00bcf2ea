/*
 * Hashes the bytes with Qt's MD5 and returns the raw 16-byte digest, not hex text.
 */
#include "platform/formats/MD5.h"

#include <QCryptographicHash>

namespace platform {

std::string MD5::Digest(std::string_view bytes) {
    const QByteArray digest =
        QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                 QCryptographicHash::Md5);
    return digest.toStdString();
}

}  // namespace platform
