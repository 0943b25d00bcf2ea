#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/values/Object.h"
#include "toolkit/messaging/PL2Object.h"

// Whoever receives the actions of the gallery's buttons. It answers "pushed" (its one parameter
// the view that acted), counts the pushes of each view by name and shows the count in a push
// button's caption; it answers "validateToolbarItem" for the toolbar's cells, keeping the cell
// called kRefused disabled; and it keeps the texts of the items chosen from a cell's menu, sent
// as 'mact' messages.
class GalleryReceiver : public platform::Object, public toolkit::PL2Object {
public:
    static constexpr const char* kRefused = "print";

    // The pushes of the view called name so far.
    int64_t Pushes(const std::string& name) const;
    // The texts of the items chosen from menus, in order.
    const std::vector<std::string>& Chosen() const { return mChosen; }

    void PL2Object_Action(const std::shared_ptr<toolkit::PL2Object>& sender,
                          const std::shared_ptr<toolkit::PL2Message>& message) override;

protected:
    const toolkit::PL2MethodTable& methodTable() const override;

private:
    void Pushed(const platform::Variant& view);
    static bool Validate(const platform::Variant& item);

    std::map<std::string, int64_t> mPushes;
    // The captions of the push buttons before their first push.
    std::map<std::string, std::string> mCaptions;
    std::vector<std::string> mChosen;
};
