// The folder dialog on a real display, where its tree has the keyboard focus while the user chooses.

#include "shell/FolderDialog.h"

#include "support/RealDisplay.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// A stored folder that does not exist: the tree opens on the whole file system with nothing chosen, and
// stays so when it has the focus, until the user moves to a folder.
TEST(FolderDialogFocusTest, AMissingFolderLeavesNothingChosenWhileTheTreeHasTheFocus)
{
    test::EnsureTestApplication();
    PELMORA_SKIP_WITHOUT_DISPLAY();
    test::TTempFolder data;
    TFolderDialog dialog;
    dialog.Directory = data.FilePath(QStringLiteral("nowhere"));
    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto* browser = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(browser, nullptr) << "no dialog opened";
        auto* tree = browser->findChild<QTreeView*>(QStringLiteral("tvFolders"));
        auto* status = browser->findChild<QLabel*>(QStringLiteral("lblStatus"));
        auto* buttons = browser->findChild<QDialogButtonBox*>();
        ASSERT_TRUE(tree && status && buttons);
        QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
        // The file system's top folders are listed before the tree is given the focus, as on a screen
        // where the user comes to the dialog a moment after it opened.
        EXPECT_TRUE(QTest::qWaitFor([&] { return tree->model()->rowCount(tree->rootIndex()) > 0; }));
        browser->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(browser));
        buttons->button(QDialogButtonBox::Cancel)->setFocus(Qt::OtherFocusReason);
        tree->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return tree->hasFocus(); })) << "the tree has the keyboard";

        const auto* model = static_cast<QFileSystemModel*>(tree->model());
        EXPECT_FALSE(tree->currentIndex().isValid()) << "current: " << model->filePath(tree->currentIndex()).toStdString();
        EXPECT_EQ(status->text(), QString()) << "no path in the status line";
        EXPECT_FALSE(ok->isEnabled()) << "no folder, no OK";

        QTest::keyClick(tree, Qt::Key_Down);
        EXPECT_TRUE(tree->currentIndex().isValid()) << "the user moves to a folder";
        EXPECT_FALSE(status->text().isEmpty());
        EXPECT_TRUE(ok->isEnabled());
        checked = true;
        browser->reject();
    });
    EXPECT_FALSE(dialog.Execute(nullptr));
    EXPECT_TRUE(checked);
    EXPECT_TRUE(dialog.Directory.isEmpty());
}

}  // namespace
}  // namespace pelmora
