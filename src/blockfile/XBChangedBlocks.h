#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/files/FolderItem.h"

namespace blockfile {

class XBBlock;
class XBBlockList;
class XBDocument;
class XBFileLayout;
class XBFreeSpace;
class XBSave;

// The blocks of a document told of a change since its last save, and the order its saves hand
// them to the save (XBSave), which alone writes them. A save of the document looks only at these:
// the frees asked for first, turn by turn in the order asked, each turn synced before the next,
// then the blocks of the block list in list order, those that others name ahead; whatever it
// leaves unsaved is told again, so that the next save tries it. A block saved alone goes in a save
// of its own, after the frees asked for before it that are still to be written, each in a save of
// its own. A block closed, or another document's, is never handed to a save. Before a save of the
// document, the record behind damage too short even for a length is marked changed, so that the
// save writes it anew and frees its old place from where the damage begins (BLOCKFILE.md,
// "Opening").
class XBChangedBlocks {
public:
    // The changed blocks of document, bound to file, whose blocks in use list keeps and whose
    // free blocks freeSpace keeps; layout tells the damage opening passed over. They are saved
    // through save.
    XBChangedBlocks(const XBDocument& document, const std::optional<platform::FolderItem>& file,
                    const XBBlockList& list, XBFreeSpace& freeSpace, const XBFileLayout& layout,
                    XBSave& save);

    // The block has a change to save: noted once until the next save looks at it.
    void note(const std::shared_ptr<XBBlock>& block);
    // Forgets every block noted: none of them is the document's any more.
    void clear();
    // Whether a block in use has a change to save.
    bool any() const;
    // Whether a block in use of that type has a change to save.
    bool any(int64_t type) const;

    // Saves every block noted, those of first made live ahead of the others: what
    // XBDocument::saveDirtyBlocks promises.
    bool saveAll(const std::vector<std::shared_ptr<XBBlock>>& first);
    // Saves one changed block in a save of its own, its data made ready and its flags cleared as
    // saveAll has them; false when it could not be saved.
    bool saveAlone(const std::shared_ptr<XBBlock>& block);
    // Writes the block's record as it stands, in a save of its own; false when it could not be
    // written, or when the block is not the document's (closed, or another document's).
    bool writeAlone(const std::shared_ptr<XBBlock>& block);

private:
    // Whether the block is still the document's: a closed one, or another document's, has no
    // record here that its new one could supersede.
    bool isOwn(const XBBlock& block) const;
    // Hands a changed block to the save under way, its data made ready as saveToFile has it;
    // both its flags are cleared once it is written.
    bool handToSave(const std::shared_ptr<XBBlock>& block);
    // A save of its own around write, which writes the block, after the frees asked for before
    // it that are still to be written, each in a save of its own before it.
    bool inSaveOfItsOwn(const std::shared_ptr<XBBlock>& block, const std::function<bool()>& write);
    // Damage too short even for a length, with no free record before it, is freed with the
    // record behind it: that record is marked changed, so that the save writes it anew (a free
    // one where it is) and frees its old place from where the damage begins.
    void moveRecordsBehindShortDamage();

    const XBDocument& mDocument;
    const std::optional<platform::FolderItem>& mFile;
    const XBBlockList& mList;
    XBFreeSpace& mFreeSpace;
    const XBFileLayout& mLayout;
    XBSave& mSave;
    // Told of a change since the last save; some may have none any more.
    std::vector<std::shared_ptr<XBBlock>> mBlocks;
};

}  // namespace blockfile
