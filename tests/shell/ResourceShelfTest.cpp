/*
 * Tests how the resource shelf loads pictures and the help book from the resources special folder.
 * Each fixture points that folder at a fresh temporary folder and puts it back afterwards, so a
 * test can add or remove files under the shelf. A missing picture is looked for again on the next
 * request, but once found it is kept. The help book is read only at the first request. The last
 * test points the folder at the shipped resources and checks the five pictures the shell hands
 * out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/SpecialFolder.h"
#include "shell/ResourceShelf.h"
#include "shell/Resources.h"
#include "support/TemporaryFolder.h"

namespace {

using platform::SpecialFolder;
using testing_support::TemporaryFolder;

// The build's resources folder: the first test copies a real picture from it, and the last test
// reads from it.
const platform::FolderItem kShipped(QUILLORY_RESOURCES_DIR);

class ResourceShelfTest : public ::testing::Test {
protected:
    ResourceShelfTest() {
        // Redirected before any test body runs, so every lookup goes to the empty temporary
        // folder.
        SpecialFolder::Redirect(SpecialFolder::Kind::Resources, mFolder.Folder());
    }
    ~ResourceShelfTest() override {
        // Undone so that later tests see the default folder again.
        SpecialFolder::Redirect(SpecialFolder::Kind::Resources, std::nullopt);
    }

    TemporaryFolder mFolder;
    shell::ResourceShelf mShelf;
};

TEST_F(ResourceShelfTest, APictureMissingAtFirstIsLoadedOnceItArrivesAndThenKept) {
    EXPECT_EQ(mShelf.Picture("bookPic.png"), nullptr);
    std::filesystem::copy_file(kShipped.Child("bookPic.png").Path(),
                               mFolder.Child("bookPic.png").Path());
    const auto loaded = mShelf.Picture("bookPic.png");
    ASSERT_NE(loaded, nullptr);
    mFolder.Child("bookPic.png").Delete();
    // The same pointer comes back after the file is gone, so the shelf answers from its kept copy.
    EXPECT_EQ(mShelf.Picture("bookPic.png"), loaded) << "kept for the run";
}

TEST_F(ResourceShelfTest, TheHelpBookIsReadOnceEvenWhenThatReadFoundNothing) {
    EXPECT_EQ(mShelf.HelpBook(), "");
    TemporaryFolder::WriteBytes(mFolder.Child("HelpBook.txt"), "<helpbook/>");
    // Still empty though the file now exists, because the first, empty read is the one kept.
    EXPECT_EQ(mShelf.HelpBook(), "") << "the load is never repeated";

    // A shelf made after the file was written reads it at its first request and keeps that text
    // through the later rewrite.
    shell::ResourceShelf another;
    EXPECT_EQ(another.HelpBook(), "<helpbook/>");
    TemporaryFolder::WriteBytes(mFolder.Child("HelpBook.txt"), "<helpbook>changed</helpbook>");
    EXPECT_EQ(another.HelpBook(), "<helpbook/>");
}

TEST(ShippedResources, TheFivePicturesLoadWithTheirSizesAndTransparentCorners) {
    SpecialFolder::Redirect(SpecialFolder::Kind::Resources, kShipped);
    const struct {
        std::shared_ptr<platform::Picture> Picture;
        int Size;
    } pictures[] = {{shell::QLIconPic(), 64},
                    {shell::bookPic(), 32},
                    {shell::helpPic(), 32},
                    {shell::newEntryPic(), 32},
                    {shell::printPic(), 32}};
    for (const auto& shipped : pictures) {
        ASSERT_NE(shipped.Picture, nullptr);
        EXPECT_EQ(shipped.Picture->Width(), shipped.Size);
        EXPECT_EQ(shipped.Picture->Height(), shipped.Size);
        EXPECT_EQ(shipped.Picture->Pixel(0, 0).Alpha, 255) << "a transparent corner";
        EXPECT_EQ(shipped.Picture->Pixel(shipped.Size / 2, shipped.Size / 2).Alpha, 0)
            << "an opaque middle";
    }
    // Repeated calls hand out the same picture object.
    EXPECT_EQ(shell::QLIconPic(), shell::QLIconPic());
    SpecialFolder::Redirect(SpecialFolder::Kind::Resources, std::nullopt);
}

}  // namespace
