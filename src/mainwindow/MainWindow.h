#pragma once

#include <memory>

#include "journal/QLDocumentController.h"
#include "platform/Window.h"

namespace mainwindow {

// The main journal window, one per open journal, which it owns. It starts hidden; the
// application shows it once setupForDocument has returned true. Closing it saves the journal and
// quits the application.
class MainWindow : public platform::Window {
public:
    // Keeps document as the window's journal. True; failures raise.
    bool setupForDocument(std::shared_ptr<journal::QLDocumentController> document);
    std::shared_ptr<journal::QLDocumentController> document() const { return mDocument; }

protected:
    void Layout() override;
    // Puts the window where it was last closed.
    void Event_Open() override;
    // Keeps the window's place and size in the preferences, saves and closes the journal, and
    // quits.
    void Event_Close() override;

private:
    std::shared_ptr<journal::QLDocumentController> mDocument;
};

}  // namespace mainwindow
