#include "shell/FolderDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace pelmora {
namespace {

bool Newly(TFolderDialogOptions current, TFolderDialogOptions requested, TFolderDialogOption option)
{
    return (requested & option) && !(current & option);
}

// The folder tree with its instruction and status lines.
class TFolderBrowser final : public QDialog
{
public:
    TFolderBrowser(QWidget* owner, const TFolderDialog& settings)
        : QDialog(owner), mOptions(settings.Options())
    {
        setObjectName(QStringLiteral("FolderDialog"));
        setWindowTitle(settings.Title);
        auto* instruction = new QLabel(settings.Text, this);
        instruction->setObjectName(QStringLiteral("lblText"));
        instruction->setWordWrap(true);
        instruction->setVisible(!settings.Text.isEmpty());

        mModel = new QFileSystemModel(this);
        mModel->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
        mModel->setRootPath(QDir::rootPath());
        mTree = new QTreeView(this);
        mTree->setObjectName(QStringLiteral("tvFolders"));
        mTree->setModel(mModel);
        mTree->setHeaderHidden(true);
        for (int column = 1; column < mModel->columnCount(); ++column)
            mTree->hideColumn(column);

        mStatus = new QLabel(this);
        mStatus->setObjectName(QStringLiteral("lblStatus"));
        mStatus->setVisible(mOptions & bfStatusText);
        mStatus->setMinimumWidth(1);  // long paths are shortened, never widen the window

        mButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(mButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(mButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(instruction);
        layout->addWidget(mTree, 1);
        layout->addWidget(mStatus);
        layout->addWidget(mButtons);
        resize(360, 400);

        connect(mTree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { SelectionChanged(); });
        Preselect(settings.Directory);
        SelectionChanged();
    }

    QString SelectedPath() const
    {
        const QModelIndex current = mTree->currentIndex();
        return current.isValid() ? mModel->filePath(current) : QString();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QDialog::resizeEvent(event);
        ShowPath();
    }

private:
    // An existing folder becomes the current one; anything else leaves the tree at its root.
    void Preselect(const QString& directory)
    {
        if (directory.isEmpty())
            return;
        const QFileInfo info(directory);
        if (!info.exists() || !info.isDir())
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
        if (mOptions & bfFileSysDirsOnly)
            mButtons->button(QDialogButtonBox::Ok)->setEnabled(!path.isEmpty());
        ShowPath();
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

    TFolderDialogOptions mOptions;
    QFileSystemModel* mModel = nullptr;
    QTreeView* mTree = nullptr;
    QLabel* mStatus = nullptr;
    QDialogButtonBox* mButtons = nullptr;
    QMetaObject::Connection mScrollOnLoad;
};

}  // namespace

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
    return chosen;
}

}  // namespace pelmora
