#pragma once

// The folder-choosing dialog: a tree of the file system's folders with an instruction line above it
// and a status line below it that shows the chosen path. Only folders with a file-system path can be
// confirmed. Execute returns true with the chosen folder in Directory, or false with Directory empty.
// The tree may start at a special folder (RootFolder), a button of the owner's form may be copied onto
// the dialog's button row (CustomButton), and the owner hears when the dialog shows, when the chosen
// folder changes and when it closes.

#include <QAbstractButton>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>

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

// The folder at the top of the tree, by the names the desktop gives its special folders. Each stands
// for the folder of this system that serves the same purpose (ShellFolderPath); one that has none here
// shows the whole file system, as sfoDesktopExpanded does.
enum class TShellFolder {
    sfoDesktopExpanded, sfoDesktop, sfoPrograms, sfoControlPanel, sfoPrinters, sfoPersonal, sfoFavorites,
    sfoStartup, sfoRecent, sfoSendto, sfoRecycleBin, sfoStartMenu, sfoDesktopDirectory, sfoMyComputer,
    sfoNetwork, sfoNetworkNeighborhood, sfoFonts, sfoTemplates, sfoCommonStartMenu, sfoCommonPrograms,
    sfoCommonStartup, sfoCommonDesktopDirectory, sfoAppData, sfoPrintHood,
};

// The existing folder a root stands for: the user's desktop, documents, applications, fonts or data
// folder, or the file system's root for the computer; empty when it has none (the whole file system).
QString ShellFolderPath(TShellFolder folder);

class TFolderBrowser;

class TFolderDialog
{
public:
    QString Title = QStringLiteral("Browse for Folder");
    // The folder selected at start; while the dialog is open the folder selected now; after Execute the
    // chosen folder.
    QString Directory;
    QString Text;       // the instruction line above the tree
    int Left = 0;       // the window's place in the owner's coordinates when neither centring is asked
    int Top = 0;
    TShellFolder RootFolder = TShellFolder::sfoDesktopExpanded;
    // A button of the owner's form shown as a copy on the dialog's button row. A click on the copy
    // passes the source button's clicked signal on; OK writes a check box's or radio button's state
    // back into the source without a click.
    QPointer<QAbstractButton> CustomButton;
    std::function<void()> OnShow;    // the dialog is shown
    std::function<void()> OnChange;  // a folder with a file-system path was selected (see Directory)
    std::function<void()> OnClose;   // the dialog closes, chosen or not

    TFolderDialogOptions Options() const { return mOptions; }
    // Asking for a computer browse also makes the network the root.
    void SetOptions(TFolderDialogOptions options);

    // Shows the dialog modally over `owner`. A Directory that is no existing folder, or that lies
    // outside the root, is not preselected.
    bool Execute(QWidget* owner);
    // The custom button's copy while the dialog is open.
    QAbstractButton* CustomButtonCopy() const { return mCopy; }

private:
    friend class TFolderBrowser;

    TFolderDialogOptions mOptions = kDefaultFolderDialogOptions;
    QPointer<QAbstractButton> mCopy;
};

}  // namespace pelmora
