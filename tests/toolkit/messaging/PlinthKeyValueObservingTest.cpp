/*
 * Tests the shared list of observed-object records in PlinthKeyValueObserving: how an object's
 * record is looked up and how will-change and did-change announcements reach it. Record stands in
 * for a real record. It holds its object weakly and logs what it is handed, and the fixture resets
 * the shared list after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeToolkitObjects.h"
#include "toolkit/messaging/PL2ObservedObject.h"
#include "toolkit/messaging/PlinthKeyValueObserving.h"

namespace {

using messaging_fakes::FakeObject;
using platform::Variant;
using toolkit::PlinthKeyValueObserving;

// A record of one object, held weakly, that logs the announcements it is handed.
class Record : public toolkit::PL2ObservedObject {
public:
    explicit Record(const std::shared_ptr<FakeObject>& object) : mObject(object) {}

    std::vector<std::string> Log;

    void didChangeValueForKeyPath(const Variant& value, const std::string& keyPath) override {
        Log.push_back("did " + keyPath + " " + value.ToText());
    }
    // Matches by identity with the live object, so a nil query or a destroyed object gives false.
    bool hasObject(const std::shared_ptr<toolkit::PL2Object>& obj) const override {
        return obj && platform::Object::Same(obj, mObject.lock());
    }
    // Gives nullptr once the object has been destroyed.
    std::shared_ptr<platform::Object> observedObject() const override { return mObject.lock(); }
    void willChangeValueForKeyPath(const Variant& value, const std::string& keyPath) override {
        Log.push_back("will " + keyPath + " " + value.ToText());
    }

private:
    std::weak_ptr<FakeObject> mObject;
};

class KeyValueObserving : public ::testing::Test {
protected:
    // The list is shared across tests, so each test clears it to keep its records out of the next
    // one.
    ~KeyValueObserving() override { PlinthKeyValueObserving::reset(); }
};

TEST_F(KeyValueObserving, AnObjectThatNobodyObservesAnnouncesFreely) {
    const auto view = std::make_shared<FakeObject>("view");
    EXPECT_EQ(PlinthKeyValueObserving::observerWithObject(view), nullptr);
    EXPECT_EQ(PlinthKeyValueObserving::observerWithObject(nullptr), nullptr);
    // With no record, announcements for an object or for nullptr are expected to do nothing and
    // not throw.
    PlinthKeyValueObserving::willChangeValueForKeyPath(view, int64_t{1}, "freckle");
    PlinthKeyValueObserving::didChangeValueForKeyPath(nullptr, int64_t{2}, "freckle");
}

TEST_F(KeyValueObserving, AnnouncementsReachTheFirstRecordOfTheObjectAndGoneRecordsAreDropped) {
    auto a = std::make_shared<FakeObject>("a");
    const auto b = std::make_shared<FakeObject>("b");
    const auto ofA = std::make_shared<Record>(a);
    const auto ofB = std::make_shared<Record>(b);
    const auto alsoOfB = std::make_shared<Record>(b);
    // observedObjects returns the list itself by reference, so assigning to it installs the
    // records directly.
    PlinthKeyValueObserving::observedObjects() = {ofA, ofB, alsoOfB};

    PlinthKeyValueObserving::willChangeValueForKeyPath(b, int64_t{1}, "freckle");
    PlinthKeyValueObserving::didChangeValueForKeyPath(b, int64_t{2}, "freckle");
    EXPECT_EQ(ofB->Log, (std::vector<std::string>{"will freckle 1", "did freckle 2"}));
    EXPECT_TRUE(alsoOfB->Log.empty()) << "the first record in list order wins";

    // Destroying a leaves ofA with no object. Once the lookup has run, ofA is gone from the list
    // and the records of b keep their order.
    a.reset();
    EXPECT_EQ(PlinthKeyValueObserving::observerWithObject(b), ofB);
    EXPECT_EQ(PlinthKeyValueObserving::observedObjects(),
              (std::vector<std::shared_ptr<toolkit::PL2ObservedObject>>{ofB, alsoOfB}));
}

}  // namespace
