#pragma once

// Qt's own file dialog driven as a user drives it: what its list shows, the file types it offers, a
// name typed into its name field. Call these while the dialog runs (from a timer).

#include <QAbstractItemModel>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QScopeGuard>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace pelmora::test {

// The names the dialog's list shows in its folder now (it lists a folder a moment after it opened it).
inline QStringList ListedNames(const QFileDialog& dialog)
{
    const auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    if (!list || !list->model())
        return {};
    const QAbstractItemModel& model = *list->model();
    QStringList names;
    for (int row = 0; row < model.rowCount(list->rootIndex()); ++row)
        names << model.index(row, 0, list->rootIndex()).data().toString();
    return names;
}

// Waits until the dialog's list shows `name`; false when it does not within five seconds.
inline bool WaitUntilListed(const QFileDialog& dialog, const QString& name)
{
    return QTest::qWaitFor([&] { return ListedNames(dialog).contains(name); }, 5000);
}

// Types `name` into the dialog's name field (QFileDialog::selectFile leaves the field alone while it
// has the keyboard).
inline bool TypeName(QFileDialog& dialog, const QString& name)
{
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit)
        return false;
    edit->setText(name);
    return true;
}

// What a user does in the file dialog that opens next, in the folder of `ownFile` and `otherFile`:
// sees `ownFile` under the first file type and not `otherFile`; chooses the last type, "all files";
// sees `otherFile`, types its name and takes it. `offered` receives the file types the dialog offers.
// When a step fails the dialog is closed without a file.
inline void TakeFromAllFilesWhenOpen(const QString& ownFile, const QString& otherFile, QStringList& offered)
{
    QTimer::singleShot(0, [ownFile, otherFile, &offered] {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(files, nullptr) << "no file dialog";
        auto close = qScopeGuard([files] { files->reject(); });
        offered = files->nameFilters();
        ASSERT_TRUE(WaitUntilListed(*files, ownFile)) << ListedNames(*files).join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(ListedNames(*files).contains(otherFile)) << "the format's own files first";
        files->selectNameFilter(offered.constLast());
        EXPECT_TRUE(WaitUntilListed(*files, otherFile)) << ListedNames(*files).join(QLatin1Char(' ')).toStdString();
        ASSERT_TRUE(TypeName(*files, otherFile));
        close.dismiss();
        QMetaObject::invokeMethod(files, "accept");  // as its Open or Save button does
    });
}

}  // namespace pelmora::test
