#include "shell/FolderDialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMetaProperty>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <cstring>
#include <utility>

namespace pelmora {
namespace {

bool Newly(TFolderDialogOptions current, TFolderDialogOptions requested, TFolderDialogOption option)
{
    return (requested & option) && !(current & option);
}

bool IsWithin(const QString& path, const QString& root)
{
    if (root.isEmpty())
        return true;
    const QString clean = QDir::cleanPath(path);
    const QString top = QDir::cleanPath(root);
    return clean == top || clean.startsWith(top.endsWith(QLatin1Char('/')) ? top : top + QLatin1Char('/'));
}

// A button of the same class as the source, with the source's properties; the place and size are the
// dialog's. A class the dialog cannot make is not copied.
QAbstractButton* MakeButtonCopy(const QAbstractButton& source, QWidget* parent)
{
    QAbstractButton* copy = nullptr;
    if (qobject_cast<const QCheckBox*>(&source))
        copy = new QCheckBox(parent);
    else if (qobject_cast<const QRadioButton*>(&source))
        copy = new QRadioButton(parent);
    else if (qobject_cast<const QPushButton*>(&source))
        copy = new QPushButton(parent);
    else if (qobject_cast<const QToolButton*>(&source))
        copy = new QToolButton(parent);
    else
        return nullptr;
    const QMetaObject* meta = source.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const char* name = property.name();
        const bool placement = !std::strcmp(name, "geometry") || !std::strcmp(name, "pos") ||
                               !std::strcmp(name, "size") || !std::strcmp(name, "visible");
        if (property.isWritable() && property.isStored() && !placement)
            property.write(copy, property.read(&source));
    }
    copy->setAutoExclusive(false);  // a radio button alone on the dialog keeps its own state
    if (auto* push = qobject_cast<QPushButton*>(copy)) {
        push->setDefault(false);  // Enter stays with OK
        push->setAutoDefault(false);
    }
    return copy;
}

}  // namespace

// The folder tree with its instruction and status lines, the OK and Cancel buttons and, on their row,
// the copy of the owner's custom button.
class TFolderBrowser final : public QDialog
{
public:
    TFolderBrowser(QWidget* owner, TFolderDialog& settings)
        : QDialog(owner), mSettings(settings), mOptions(settings.Options()),
          mRoot(ShellFolderPath(settings.RootFolder))
    {
        setObjectName(QStringLiteral("FolderDialog"));
        setWindowTitle(settings.Title);
        auto* instruction = new QLabel(settings.Text, this);
        instruction->setObjectName(QStringLiteral("lblText"));
        instruction->setWordWrap(true);
        instruction->setVisible(!settings.Text.isEmpty());

        mModel = new QFileSystemModel(this);
        mModel->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
        mModel->setRootPath(mRoot.isEmpty() ? QDir::rootPath() : mRoot);
        mTree = new QTreeView(this);
        mTree->setObjectName(QStringLiteral("tvFolders"));
        mTree->setModel(mModel);
        mTree->setHeaderHidden(true);
        if (!mRoot.isEmpty())
            mTree->setRootIndex(mModel->index(mRoot));
        for (int column = 1; column < mModel->columnCount(); ++column)
            mTree->hideColumn(column);

        mStatus = new QLabel(this);
        mStatus->setObjectName(QStringLiteral("lblStatus"));
        mStatus->setVisible(mOptions & bfStatusText);
        mStatus->setMinimumWidth(1);  // long paths are shortened, never widen the window
        mStatus->setTextFormat(Qt::PlainText);  // a folder's name may hold anything, markup too

        mButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(mButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(mButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        mButtonRow = new QHBoxLayout;
        mButtonRow->addWidget(mButtons, 1);

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(instruction);
        layout->addWidget(mTree, 1);
        layout->addWidget(mStatus);
        layout->addLayout(mButtonRow);
        resize(360, 400);
        AddCustomButton();

        connect(mTree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { SelectionChanged(); });
        connect(this, &QDialog::finished, this, [this](int result) { Finished(result); });
        Preselect(settings.Directory);
        // Without a folder to preselect nothing is current until the user picks one: a tree given the
        // focus would otherwise make its first folder current, and OK would take it.
        if (!mTree->currentIndex().isValid())
            mTree->setCurrentIndex(QModelIndex());
        SelectionChanged();
    }

    QString SelectedPath() const
    {
        const QModelIndex current = mTree->currentIndex();
        return current.isValid() ? mModel->filePath(current) : QString();
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        if (event->spontaneous() || std::exchange(mShown, true))
            return;
        if (mSettings.OnShow)
            mSettings.OnShow();
        SelectionChanged();  // the preselected folder is the first change the owner hears of
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QDialog::resizeEvent(event);
        ShowPath();
    }

private:
    // The copy stands on the button row at its left, or where the source stands on its own form; it is
    // as large as Cancel, or keeps the source's width (and, unless it is a push button, its height).
    void AddCustomButton()
    {
        QAbstractButton* source = mSettings.CustomButton;
        if (!source)
            return;
        QAbstractButton* copy = MakeButtonCopy(*source, this);
        if (!copy)
            return;
        copy->setObjectName(QStringLiteral("btnCustom"));
        const QSize cancel = mButtons->button(QDialogButtonBox::Cancel)->sizeHint();
        if (mOptions & bfResizeCustomButton)
            copy->setFixedSize(cancel);
        else
            copy->setFixedSize(source->width(), qobject_cast<QPushButton*>(copy) ? cancel.height() : source->height());
        if (mOptions & bfAlignCustomButton)
            mButtonRow->insertWidget(0, copy);
        else
            copy->move(source->pos());
        copy->setEnabled(source->isEnabled());
        connect(copy, &QAbstractButton::clicked, source, [source = QPointer<QAbstractButton>(source)](bool checked) {
            if (source)
                emit source->clicked(checked);
        });
        mSettings.mCopy = copy;
    }

    // An existing folder within the root becomes the current one; anything else leaves the tree at its root.
    void Preselect(const QString& directory)
    {
        if (directory.isEmpty())
            return;
        const QFileInfo info(directory);
        if (!info.exists() || !info.isDir() || !IsWithin(info.absoluteFilePath(), mRoot))
            return;
        const QModelIndex index = mModel->index(info.absoluteFilePath());
        if (!index.isValid())
            return;
        mTree->setCurrentIndex(index);
        mTree->scrollTo(index, QAbstractItemView::PositionAtCenter);
        // Its parent folder is read in the background: bring it into view again once it is.
        const QString parent = info.absolutePath();
        mScrollOnLoad = connect(mModel, &QFileSystemModel::directoryLoaded, this, [this, parent](const QString& loaded) {
            if (loaded != parent)
                return;
            disconnect(mScrollOnLoad);
            // The rows read are added and sorted by queued calls: scroll after them.
            QTimer::singleShot(0, this, [this] {
                if (mTree->currentIndex().isValid())
                    mTree->scrollTo(mTree->currentIndex(), QAbstractItemView::PositionAtCenter);
            });
        });
    }

    void SelectionChanged()
    {
        const QString path = SelectedPath();
        QPushButton* ok = mButtons->button(QDialogButtonBox::Ok);
        if (mOptions & bfFileSysDirsOnly)
            ok->setEnabled(!path.isEmpty());
        if ((mOptions & bfSyncCustomButton) && mSettings.mCopy)
            mSettings.mCopy->setEnabled(ok->isEnabled());
        ShowPath();
        mSettings.Directory = QDir::toNativeSeparators(path);
        if (mShown && !path.isEmpty() && mSettings.OnChange)
            mSettings.OnChange();
    }

    // The chosen state of a check box or radio button goes back to its source, quietly.
    void Finished(int result)
    {
        QAbstractButton* source = mSettings.CustomButton;
        QAbstractButton* copy = mSettings.mCopy;
        const bool twoState = qobject_cast<QCheckBox*>(copy) || qobject_cast<QRadioButton*>(copy);
        if (result == QDialog::Accepted && source && twoState) {
            const QSignalBlocker quiet(source);
            source->setChecked(copy->isChecked());
        }
        if (mSettings.OnClose)
            mSettings.OnClose();
    }

    // The path, shortened in the middle to the status line's width with a margin of one wide letter.
    void ShowPath()
    {
        if (!(mOptions & bfShowPathInStatusArea))
            return;
        const QString path = QDir::toNativeSeparators(SelectedPath());
        const int room = mStatus->width() - mStatus->fontMetrics().horizontalAdvance(QLatin1Char('W'));
        mStatus->setText(path.isEmpty() ? QString() : mStatus->fontMetrics().elidedText(path, Qt::ElideMiddle, room));
        mStatus->setToolTip(path);
    }

    TFolderDialog& mSettings;
    TFolderDialogOptions mOptions;
    QString mRoot;
    QFileSystemModel* mModel = nullptr;
    QTreeView* mTree = nullptr;
    QLabel* mStatus = nullptr;
    QDialogButtonBox* mButtons = nullptr;
    QHBoxLayout* mButtonRow = nullptr;
    QMetaObject::Connection mScrollOnLoad;
    bool mShown = false;
};

TFolderDialogOptions ResolveFolderDialogOptions(TFolderDialogOptions current, TFolderDialogOptions requested)
{
    TFolderDialogOptions options = requested;
    if ((options & bfScreenCenter) && (options & bfParentCenter))
        options &= ~(current & (bfScreenCenter | bfParentCenter));
    if (Newly(current, options, bfBrowseForComputer))
        options &= ~(bfFileSysDirsOnly | bfFileSysAncestors | bfBrowseForPrinter);
    else if (Newly(current, options, bfBrowseForPrinter))
        options &= ~(bfFileSysDirsOnly | bfDontGoBelowDomain | bfFileSysAncestors | bfBrowseForComputer);
    if (Newly(current, options, bfShowPathInStatusArea))
        options |= bfStatusText;
    if ((current & bfStatusText) && !(options & bfStatusText))
        options &= ~bfShowPathInStatusArea;
    return options;
}

QPoint FolderDialogPlace(TFolderDialogOptions options, const QRect& owner, const QRect& screen, const QSize& size,
                         const QPoint& place)
{
    if ((options & bfParentCenter) && owner.isValid())
        return {owner.left() + owner.width() / 2 - size.width() / 2, owner.top() + owner.height() / 4};
    if (options & bfScreenCenter)
        return {screen.left() + (screen.width() - size.width()) / 2, screen.top() + (screen.height() - size.height()) / 3};
    return place;
}

QString ShellFolderPath(TShellFolder folder)
{
    using F = TShellFolder;
    QString path;
    const auto location = [](QStandardPaths::StandardLocation where) { return QStandardPaths::writableLocation(where); };
    switch (folder) {
    case F::sfoDesktop:
    case F::sfoDesktopDirectory:
    case F::sfoCommonDesktopDirectory: path = location(QStandardPaths::DesktopLocation); break;
    case F::sfoPrograms:
    case F::sfoStartup:
    case F::sfoStartMenu:
    case F::sfoCommonStartMenu:
    case F::sfoCommonPrograms:
    case F::sfoCommonStartup: path = location(QStandardPaths::ApplicationsLocation); break;
    case F::sfoPersonal: path = location(QStandardPaths::DocumentsLocation); break;
    case F::sfoFonts: path = location(QStandardPaths::FontsLocation); break;
    case F::sfoAppData: path = location(QStandardPaths::GenericDataLocation); break;
    case F::sfoMyComputer: path = QDir::rootPath(); break;
    default: break;
    }
    return !path.isEmpty() && QFileInfo(path).isDir() ? QDir::cleanPath(path) : QString();
}

void TFolderDialog::SetOptions(TFolderDialogOptions options)
{
    if (Newly(mOptions, options, bfBrowseForComputer))
        RootFolder = TShellFolder::sfoNetwork;
    mOptions = ResolveFolderDialogOptions(mOptions, options);
}

bool TFolderDialog::Execute(QWidget* owner)
{
    TFolderBrowser browser(owner, *this);
    QWidget* ownerWindow = owner ? owner->window() : nullptr;
    const QRect ownerFrame = ownerWindow ? ownerWindow->frameGeometry() : QRect();
    const QScreen* screen = ownerWindow ? ownerWindow->screen() : browser.screen();
    const QRect screenRect = screen ? screen->availableGeometry() : QRect();
    const QPoint place = ownerWindow ? ownerWindow->mapToGlobal(QPoint(Left, Top)) : QPoint(Left, Top);
    browser.move(FolderDialogPlace(mOptions, ownerFrame, screenRect, browser.size(), place));

    const bool chosen = browser.exec() == QDialog::Accepted && !browser.SelectedPath().isEmpty();
    Directory = chosen ? QDir::toNativeSeparators(browser.SelectedPath()) : QString();
    mCopy = nullptr;
    return chosen;
}

}  // namespace pelmora
