/*
 * Shows one text file in a monospace editor above a bar of buttons. ShowFile reads the file with a
 * size limit, converts it from the code page with line ends made "\n", and makes the editor
 * writable. SaveFile writes the text back atomically with "\r\n" line ends. Clear empties and
 * disables the editor. mLoading keeps the Edited signal quiet while code sets the text, so only
 * typing reports an edit.
 */
#include "shell/MemoPage.h"

#include "platform/AtomicSave.h"
#include "platform/CodePage.h"

#include <QAction>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace pelmora {
namespace {

constexpr int kMemoFontPixels = 13;

QFont MemoFont()
{
    // Courier New is asked for, with a monospace hint and fixed pitch, so a fixed-pitch font is
    // picked when that family is absent.
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(kMemoFontPixels);
    return font;
}

// Readers of the files accept any line end; the memo holds lines ended by "\n".
QString ToMemoText(const QByteArray& bytes)
{
    QString text = FromCodePage(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // "\r\n" is replaced before a lone "\r", so "a\r\nb" becomes "a\nb". In the other order it
    // would become "a\n\nb".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace

TMemoPage::TMemoPage(const QString& memoName, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mMemo = new QPlainTextEdit(this);
    mMemo->setObjectName(memoName);
    mMemo->setFont(MemoFont());
    mMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    mMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mMemo->setReadOnly(true);
    // The editor stays read-only and disabled until ShowFile succeeds.
    mMemo->setEnabled(false);
    mBar = new QWidget(this);
    auto* barLayout = new QHBoxLayout(mBar);
    barLayout->setContentsMargins(6, 6, 6, 6);
    barLayout->addStretch(1);
    layout->addWidget(mMemo, 1);
    layout->addWidget(mBar);
    // textChanged also fires for setPlainText and clear, and mLoading filters those out.
    connect(mMemo, &QPlainTextEdit::textChanged, this, [this] {
        if (!mLoading)
            emit Edited();
    });
}

// A button only triggers its action and copies the action's enabled state, so it runs the same
// command as the menus. Left buttons go in at index 0, so a later one lands before an earlier one.
QPushButton* TMemoPage::AddButton(const QString& objectName, const QString& caption, QAction* action, bool right)
{
    auto* button = new QPushButton(caption, mBar);
    button->setObjectName(objectName);
    button->setIcon(action->icon());
    button->setMinimumWidth(100);
    button->setEnabled(action->isEnabled());
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
    auto* barLayout = static_cast<QHBoxLayout*>(mBar->layout());
    if (right)
        barLayout->addWidget(button);
    else
        barLayout->insertWidget(0, button);
    return button;
}

TMemoPage::TLoad TMemoPage::ShowFile(const QString& fileName, QString& reason)
{
    // Clearing first means that after any failure the page is empty and has no file to save.
    Clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return TLoad::Unreadable;
    }
    if (file.size() > kMaxFileSize)
        return TLoad::TooLarge;
    // At most one byte past the limit is read, which is enough to tell an oversized file without
    // reading all of it.
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return TLoad::Unreadable;
    }
    if (bytes.size() > kMaxFileSize)  // a file that grew, or a device that reports no size
        return TLoad::TooLarge;
    QScopedValueRollback loading(mLoading, true);
    mMemo->setPlainText(ToMemoText(bytes));
    mMemo->setReadOnly(false);
    mMemo->setEnabled(true);
    mShownFile = fileName;
    return TLoad::Shown;
}

bool TMemoPage::SaveFile(QString& error) const
{
    // With no file shown it fails and leaves error unchanged.
    if (mShownFile.isEmpty())
        return false;
    QString text = mMemo->toPlainText();
    // For example "a\nb" becomes "a\r\nb\r\n", while empty text stays empty.
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    if (!text.isEmpty() && !text.endsWith(QLatin1String("\r\n")))
        text += QLatin1String("\r\n");
    const std::string bytes = ToCodePage(text);
    return SaveFileAtomically(mShownFile, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), &error);
}

void TMemoPage::Clear()
{
    // Set so that clearing the editor does not emit Edited.
    QScopedValueRollback loading(mLoading, true);
    mShownFile.clear();
    mMemo->clear();
    mMemo->setReadOnly(true);
    mMemo->setEnabled(false);
}

}  // namespace pelmora
