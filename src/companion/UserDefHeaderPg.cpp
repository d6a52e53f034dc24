/*
 * Edits the header text of one user format. On its first show the page loads the stored text,
 * turning CR LF line ends into line feeds for the edit; Apply turns them back into CR LF and
 * writes the text into the document's settings.
 */
#include "companion/UserDefHeaderPg.h"

#include "companion/MovrelDoc.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace movrel {
namespace {

// The edit breaks lines with a line feed; the stored text with CR LF.
QString StoredLines(QString shown)
{
    return shown.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

QString ShownLines(QString stored)
{
    // CR LF is replaced first, then a lone CR, so "A\r\nB\rC" becomes "A\nB\nC"; the other order
    // would turn each CR LF into two line feeds.
    return stored.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

}  // namespace

CDialogUsrDfHeaderPg::CDialogUsrDfHeaderPg(CMovrelDoc& doc, QWidget* parent)
    : QWidget(parent), mDoc(doc), mEdit(new QPlainTextEdit)
{
    mEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    (new QVBoxLayout(this))->addWidget(mEdit);
}

void CDialogUsrDfHeaderPg::SetFormat(int format)
{
    mFormat = format >= 0 && format < int(kUserFormatCount) ? format : 0;
}

QString CDialogUsrDfHeaderPg::SectionName() const
{
    return QStringLiteral("UsrHeader%1").arg(mFormat);
}

void CDialogUsrDfHeaderPg::Apply()
{
    if (!mInitialised)
        return;
    mHeaderText = StoredLines(mEdit->toPlainText());
    mDoc.Settings().UserFormats[std::size_t(mFormat)].HeaderText = mHeaderText;
}

void CDialogUsrDfHeaderPg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (mInitialised)
        return;
    // The text is read only on the first show, so later shows keep the user's unapplied edits;
    // SetFormat has to be called before this.
    mHeaderText = mDoc.Settings().UserFormats[std::size_t(mFormat)].HeaderText;
    mEdit->setPlainText(ShownLines(mHeaderText));
    mInitialised = true;
}

}  // namespace movrel
