/*
 * Gives text access through the Qt application clipboard, unless a test has installed another
 * Clipboard; Current then returns that one.
 */
#include "platform/desktop/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform {

namespace {

class SystemClipboard final : public Clipboard {
public:
    std::string Text() override { return QGuiApplication::clipboard()->text().toStdString(); }
    void SetText(const std::string& text) override {
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    }
    bool HasText() override {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        // Text offered empty is no text to paste.
        return data != nullptr && data->hasText() && !data->text().isEmpty();
    }
};

Clipboard* gInstalled = nullptr;

}  // namespace

Clipboard& Clipboard::Current() {
    // The system object is made on the first call and kept; an installed clipboard wins whenever
    // gInstalled is non-null.
    static SystemClipboard system;
    return gInstalled != nullptr ? *gInstalled : system;
}

void Clipboard::Install(Clipboard* clipboard) {
    gInstalled = clipboard;
}

}  // namespace platform
