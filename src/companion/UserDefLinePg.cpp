/*
 * Edits the station or the point line of one user format: a list with one row per field giving its
 * pre-string, position and formatting, an ending-string edit, and a one-row example. The page
 * fills itself from the document's settings on its first show. Editing a row through
 * CPointFormatDlg, or typing an ending, marks the page modified. Apply checks the numbering,
 * writes the shown line back into the settings and refreshes the example. A page that was never
 * shown neither checks nor writes anything.
 */
#include "companion/UserDefLinePg.h"

#include "companion/FullRowListCtrl.h"
#include "companion/MovrelDoc.h"
#include "companion/MovrelTexts.h"
#include "companion/PointFormatDlg.h"
#include "companion/UserFormatDefinitions.h"
#include "platform/Notifier.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace movrel {
namespace {

// The columns of the field list.
enum TColumn { kNameColumn, kPreStringColumn, kPositionColumn, kFormatColumn };

// -1 means no position and shows as an empty cell; PositionOfText reverses this, so "" and "abc"
// give -1 and "3" gives 3.
QString PositionText(int position)
{
    return position == -1 ? QString() : QString::number(position);
}

// An empty text is no position; so is one that is no whole number.
int PositionOfText(const QString& text)
{
    bool ok = false;
    const int position = text.toInt(&ok);
    return ok ? position : -1;
}

}  // namespace

CUserDefLinePg::CUserDefLinePg(CMovrelDoc& doc, TUserLine line, QWidget* parent)
    : QWidget(parent), mDoc(doc), mLine(line), mFields(new CFullRowListCtrl), mExample(new QTreeWidget),
      mEndString(new QLineEdit)
{
    connect(mFields, &CFullRowListCtrl::EditRequested, this, &CUserDefLinePg::EditRow);
    // textEdited fires only when the user types, not for the setText call in Initialise, and
    // MarkModified also ignores anything that comes before initialisation.
    connect(mEndString, &QLineEdit::textEdited, this, &CUserDefLinePg::MarkModified);

    mExample->setRootIsDecorated(false);
    mExample->setHeaderHidden(true);
    mExample->setSelectionMode(QAbstractItemView::NoSelection);
    mExample->setFixedHeight(mExample->fontMetrics().height() * 2 + 8);

    auto* ending = new QGroupBox(texts::Text(texts::kEndingString));
    (new QVBoxLayout(ending))->addWidget(mEndString);

    auto* column = new QVBoxLayout(this);
    column->addWidget(mFields, 1);
    column->addWidget(ending);
    column->addWidget(mExample);
}

void CUserDefLinePg::SetFormat(int format)
{
    mFormat = format >= 0 && format < int(kUserFormatCount) ? format : 0;
}

QString CUserDefLinePg::SectionName() const
{
    // For example, the station line of format 2 gives "UsrStationDef2".
    return (mLine == TUserLine::Station ? QStringLiteral("UsrStationDef%1") : QStringLiteral("UsrPointDef%1"))
        .arg(mFormat);
}

TLineDefinition& CUserDefLinePg::StoredLine() const
{
    TUserFormat& format = mDoc.Settings().UserFormats[std::size_t(mFormat)];
    // This is a reference into the settings, so the assignment in Apply writes to them directly.
    return mLine == TUserLine::Station ? format.Station : format.Point;
}

void CUserDefLinePg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!mInitialised)
        Initialise();
}

void CUserDefLinePg::Initialise()
{
    const TLineDefinition& stored = StoredLine();
    mFields->SetColumns({{texts::kFieldColumn, 75},
                         {texts::kPreStringColumn, 75},
                         {texts::kPositionColumn, 75},
                         {texts::kFormattingColumn, 75}});
    // Row i holds field i; ShownLine and EditRow rely on this order.
    for (std::size_t i = 0; i < kUserFieldCount; ++i) {
        const TFieldPlacement& field = stored.Fields[i];
        mFields->AddRow({FieldDisplayName(mDoc.Settings().FieldNames, i), field.PreStr, PositionText(field.Pos),
                         field.Format});
    }
    mEndString->setText(stored.EndString);
    mExample->setColumnCount(1);
    // The single example row, which Apply fills through topLevelItem(0).
    mExample->addTopLevelItem(new QTreeWidgetItem(QStringList{QString()}));
    mInitialised = true;
}

void CUserDefLinePg::MarkModified()
{
    if (!mInitialised)
        return;
    mModified = true;
    emit Modified();
}

void CUserDefLinePg::EditRow()
{
    const int row = mFields->FirstSelectedRow();
    // For a negative row or a row past the fields, the page warns and edits nothing.
    if (row < 0 || row >= int(kUserFieldCount)) {
        pelmora::NotifyWarning(texts::Text(texts::kNoFieldSelected));
        return;
    }
    CPointFormatDlg dialog(mFields->CellText(row, kNameColumn), mFields->CellText(row, kPreStringColumn),
                           mFields->CellText(row, kPositionColumn), mFields->CellText(row, kFormatColumn), this);
    // Cancel leaves the row and the modified flag as they were.
    if (dialog.exec() != QDialog::Accepted)
        return;
    mFields->SetCellText(row, kPreStringColumn, dialog.PreString());
    mFields->SetCellText(row, kPositionColumn, dialog.Position());
    mFields->SetCellText(row, kFormatColumn, dialog.Formatting());
    // This only marks the page; nothing reaches the settings until Apply.
    MarkModified();
}

TLineDefinition CUserDefLinePg::ShownLine() const
{
    TLineDefinition line;
    for (std::size_t i = 0; i < kUserFieldCount; ++i) {
        const int row = int(i);
        line.Fields[i] = {mFields->CellText(row, kPreStringColumn),
                          PositionOfText(mFields->CellText(row, kPositionColumn)),
                          mFields->CellText(row, kFormatColumn)};
    }
    line.EndString = mEndString->text();
    return line;
}

bool CUserDefLinePg::CheckNumbering() const
{
    if (!mInitialised || IsNumberingConsistent(ShownLine()))
        return true;
    pelmora::NotifyWarning(texts::Text(texts::kNumberingNotConsistent));
    return false;
}

bool CUserDefLinePg::Apply()
{
    if (!mInitialised)
        return true;
    // When the numbering is inconsistent, the warning is shown, nothing is stored and mModified
    // keeps its value.
    if (!CheckNumbering())
        return false;
    const TLineDefinition line = ShownLine();
    StoredLine() = line;
    // The example is built from the line just stored.
    mExample->topLevelItem(0)->setText(0, ExampleText(line, mDoc.Settings().FieldNames));
    mExample->resizeColumnToContents(0);
    mModified = false;
    return true;
}

}  // namespace movrel
