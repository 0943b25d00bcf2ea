/*
 * Keeps a tree of menu items in which each parent owns its children through shared pointers and
 * each child points back through a weak pointer. Index checks raise OutOfBoundsException, and
 * pop-ups go to the current modal presenter.
 */
#include "platform/desktop/MenuItem.h"

#include <QCursor>

#include "platform/runtime/ModalPresenter.h"
#include "platform/values/RuntimeException.h"

namespace platform {

MenuItem::MenuItem(std::string text, std::any tag) : mText(std::move(text)), mTag(std::move(tag)) {}

std::shared_ptr<MenuItem> MenuItem::Item(int index) const {
    if (index < 0 || index >= Count()) {
        throw OutOfBoundsException("Menu item index " + std::to_string(index));
    }
    return mChildren[static_cast<size_t>(index)];
}

void MenuItem::Append(std::shared_ptr<MenuItem> item) {
    Insert(Count(), std::move(item));
}

void MenuItem::Insert(int index, std::shared_ptr<MenuItem> item) {
    if (!item) {
        throw NilObjectException("A menu item to insert");
    }
    if (index < 0 || index > Count()) {
        throw OutOfBoundsException("Menu item index " + std::to_string(index));
    }
    // The parent comes from this item's own shared pointer; when no shared pointer holds this
    // item, the lock yields nullptr and the child gets no parent.
    item->mParent = std::static_pointer_cast<MenuItem>(weak_from_this().lock());
    mChildren.insert(mChildren.begin() + index, std::move(item));
}

void MenuItem::Remove(int index) {
    // Item checks the index first, so a bad index raises before anything is erased or any parent
    // is cleared.
    Item(index)->mParent.reset();
    mChildren.erase(mChildren.begin() + index);
}

std::shared_ptr<MenuItem> MenuItem::Child(const std::string& name) const {
    for (const auto& child : mChildren) {
        if (child->mName == name) {
            return child;
        }
    }
    return nullptr;
}

// The search is depth first: this item, then each child's whole subtree before the next child.
std::shared_ptr<MenuItem> MenuItem::Find(const std::string& name) {
    if (mName == name) {
        return std::static_pointer_cast<MenuItem>(shared_from_this());
    }
    for (const auto& child : mChildren) {
        if (auto found = child->Find(name)) {
            return found;
        }
    }
    return nullptr;
}

std::shared_ptr<MenuItem> MenuItem::PopUp() {
    // The cursor position is in screen coordinates, the same as the explicit overload takes.
    const QPoint position = QCursor::pos();
    return PopUp(position.x(), position.y());
}

std::shared_ptr<MenuItem> MenuItem::PopUp(int screenX, int screenY) {
    return ModalPresenter::Current().PopUpMenu(*this, screenX, screenY);
}

}  // namespace platform
