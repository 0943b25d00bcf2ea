/*
 * Exercises PL2CodingFactory's registry: the identifier it derives from a type name, the fixed
 * default name list, filing the default classes, factories supplied from a layer above, and
 * replacing a factory filed under the same name. The registry is static and shared by every test,
 * so the fixture resets it when each test ends. Each test therefore starts with a factory count of
 * zero.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/values/RuntimeException.h"
#include "toolkit/geometry/PL2CodingFactory.h"
#include "toolkit/geometry/PL2Rect.h"

namespace {

using toolkit::PL2CodingFactory;

class PL2CodingFactoryTest : public ::testing::Test {
protected:
    ~PL2CodingFactoryTest() override { PL2CodingFactory::reset(); }
};

TEST_F(PL2CodingFactoryTest, IdentifiersAreBase64OfTheMD5OfTheTypeName) {
    struct Case {
        std::string typeName;
        std::string identifier;
    };
    for (const Case& c :
         {Case{"", "1B2M2Y8AsgTpgAmY7PhCfg=="}, Case{"PL2View", "8GHWGPQSJShgz/yJYXGu1Q=="}}) {
        EXPECT_EQ(PL2CodingFactory::typeIdentifierForObjectTypeName(c.typeName), c.identifier);
    }
    for (const std::string& name : PL2CodingFactory::defaultTypeNames()) {
        const std::string identifier = PL2CodingFactory::typeIdentifierForObjectTypeName(name);
        // MD5 gives 16 bytes. Base64 writes 15 of them as 20 characters and the last byte as two
        // characters plus "==" padding, so each identifier is 24 long and ends in "==".
        EXPECT_EQ(identifier.size(), 24u) << name;
        EXPECT_EQ(identifier.substr(22), "==") << name;
    }
    // The hash covers the exact bytes of the name, so the same name in a different case gives a
    // different identifier.
    EXPECT_NE(PL2CodingFactory::typeIdentifierForObjectTypeName("PL2View"),
              PL2CodingFactory::typeIdentifierForObjectTypeName("PL2VIEW"));
}

TEST_F(PL2CodingFactoryTest, TheDefaultListHolds33ClassesAndFilesThoseThatExist) {
    const auto& names = PL2CodingFactory::defaultTypeNames();
    ASSERT_EQ(names.size(), 33u);
    EXPECT_EQ(names.front(), "PL2Area");
    EXPECT_EQ(names[7], "PL2View");
    EXPECT_EQ(names.back(), "PL2PictureButtonView");

    // Nothing is filed until initializeDefaultObjects is called, and the fixture's reset clears
    // what an earlier test filed.
    EXPECT_EQ(PL2CodingFactory::factoryCount(), 0u);
    PL2CodingFactory::initializeDefaultObjects();
    // Of the 33 default names, only the seven checked below get a factory at this layer.
    // PL2TagRect, PL2Color and PL2View get none.
    EXPECT_EQ(PL2CodingFactory::factoryCount(), 7u) << "the geometry's own classes";
    PL2CodingFactory::initializeDefaultObjects();
    EXPECT_EQ(PL2CodingFactory::factoryCount(), 7u) << "filed again, not twice";

    for (const char* name : {"PL2Area", "PL2Rect", "PL2Pinning", "PL2IndexPath", "PL2Range",
                             "PL2Point", "PL2Region"}) {
        const auto factory = PL2CodingFactory::factoryForObjectTypeName(name);
        ASSERT_TRUE(factory) << name;
        const auto made = std::dynamic_pointer_cast<toolkit::PL2Coding>(factory());
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(made->typeNameForCoder(), name);
    }
    for (const char* absent : {"PL2TagRect", "PL2Color", "PL2View"}) {
        EXPECT_FALSE(PL2CodingFactory::factoryForObjectTypeName(absent)) << absent;
    }
}

TEST_F(PL2CodingFactoryTest, ALayerAboveSuppliesItsDefaultClassesForTheNextFiling) {
    int made = 0;
    // The supplied factory is kept for the next filing. The count goes from 7 to 8 only after
    // initializeDefaultObjects, and the lambda runs only when the filed factory is called. Nothing
    // ties what it returns to the name: here PL2View makes a PL2Rect.
    PL2CodingFactory::supplyDefaultFactory("PL2View", [&made] {
        ++made;
        return std::make_shared<toolkit::PL2Rect>();
    });
    EXPECT_EQ(made, 0);
    PL2CodingFactory::initializeDefaultObjects();
    EXPECT_EQ(made, 0) << "filing calls no factory";
    EXPECT_EQ(PL2CodingFactory::factoryCount(), 8u);
    PL2CodingFactory::factoryForObjectTypeName("PL2View")();
    EXPECT_EQ(made, 1);
    EXPECT_THROW(PL2CodingFactory::supplyDefaultFactory("PL2TagRect", {}),
                 platform::OutOfBoundsException);
}

TEST_F(PL2CodingFactoryTest, FilingAgainUnderOneNameReplacesTheFactory) {
    // The second filing under "Thing" replaces the first instead of adding to it. The count stays
    // 1, and the call yields the PL2Rect, not null.
    PL2CodingFactory::addFactoryMethodForObjectTypeIdentifier("Thing", [] { return nullptr; });
    PL2CodingFactory::addFactoryMethodForObjectTypeIdentifier(
        "Thing", [] { return std::make_shared<toolkit::PL2Rect>(); });
    EXPECT_EQ(PL2CodingFactory::factoryCount(), 1u);
    EXPECT_NE(PL2CodingFactory::factoryForObjectTypeName("Thing")(), nullptr);
}

}  // namespace
