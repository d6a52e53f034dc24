#pragma once

// The folder-choosing dialog: a tree of the file system's folders with an instruction line above it
// and a status line below it that shows the chosen path. Only folders with a file-system path can be
// confirmed. Execute returns true with the chosen folder in Directory, or false with Directory empty.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>

class QWidget;

namespace pelmora {

// The options, one bit each, bit 0 first. The first seven are the browse kinds of the folder tree;
// this tree only ever browses file-system folders, so only bfFileSysDirsOnly and bfStatusText change
// what it does. The others are kept as set.
enum TFolderDialogOption : std::uint32_t {
    bfFileSysDirsOnly = 1u << 0,      // OK only for a folder with a file-system path
    bfDontGoBelowDomain = 1u << 1,
    bfStatusText = 1u << 2,           // a status line under the tree
    bfFileSysAncestors = 1u << 3,
    bfBrowseForComputer = 1u << 4,
    bfBrowseForPrinter = 1u << 5,
    bfBrowseIncludeFiles = 1u << 6,
    bfShowPathInStatusArea = 1u << 7, // the status line shows the chosen path, shortened in the middle
    bfSyncCustomButton = 1u << 8,
    bfAlignCustomButton = 1u << 9,
    bfScreenCenter = 1u << 10,        // centred across, a third down the screen
    bfParentCenter = 1u << 11,        // centred across the owner, a quarter down it
    bfResizeCustomButton = 1u << 12,
};
using TFolderDialogOptions = std::uint32_t;

// bfFileSysDirsOnly, bfStatusText, bfShowPathInStatusArea, bfSyncCustomButton, bfAlignCustomButton,
// bfParentCenter.
inline constexpr TFolderDialogOptions kDefaultFolderDialogOptions = 2949;

// The options after asking for `requested` while `current` holds: of the two centrings the newly asked
// one wins; a newly asked computer browse drops the file-system kinds and the printer browse, a newly
// asked printer browse the file-system kinds and the computer browse; a newly asked path display brings
// the status line with it, and dropping the status line drops the path display.
TFolderDialogOptions ResolveFolderDialogOptions(TFolderDialogOptions current, TFolderDialogOptions requested);

// Where the dialog window of `size` goes: with bfParentCenter centred across `owner` and a quarter
// down it, with bfScreenCenter centred across `screen` and a third down it, else at `place` (already
// in global coordinates). All rectangles are global.
QPoint FolderDialogPlace(TFolderDialogOptions options, const QRect& owner, const QRect& screen, const QSize& size,
                         const QPoint& place);

class TFolderDialog
{
public:
    QString Title = QStringLiteral("Browse for Folder");
    QString Directory;  // the folder selected at start; after Execute the chosen folder
    QString Text;       // the instruction line above the tree
    int Left = 0;       // the window's place in the owner's coordinates when neither centring is asked
    int Top = 0;

    TFolderDialogOptions Options() const { return mOptions; }
    void SetOptions(TFolderDialogOptions options) { mOptions = ResolveFolderDialogOptions(mOptions, options); }

    // Shows the dialog modally over `owner`. A Directory that is no existing folder is not preselected.
    bool Execute(QWidget* owner);

private:
    TFolderDialogOptions mOptions = kDefaultFolderDialogOptions;
};

}  // namespace pelmora
