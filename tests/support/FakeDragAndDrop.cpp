/*
 * Installs itself for drag and drop while it lives.
 */
#include "support/FakeDragAndDrop.h"

namespace testing_support {

FakeDragAndDrop::FakeDragAndDrop() {
    platform::DragAndDrop::Install(this);
}

FakeDragAndDrop::~FakeDragAndDrop() {
    platform::DragAndDrop::Install(nullptr);
}

}  // namespace testing_support
