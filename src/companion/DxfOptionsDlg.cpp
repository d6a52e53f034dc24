/*
 * Builds the DXF options dialog from a copy of the stored options, with one group of X, Y and size
 * edits per label. The construction and TakeFields walk the same table of member pointers in the
 * same order. OK parses every field into a scratch copy and replaces the kept options only when
 * all of them parse, so Options() holds either the stored values or a complete new set.
 */
#include "companion/DxfOptionsDlg.h"

#include "companion/MovrelTexts.h"
#include "platform/Notifier.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace movrel {
namespace {

using O = TDxfOutSettings;

// Where each label group keeps its values in the options.
struct TLabelFields
{
    const char* Title;
    double O::*X;
    double O::*Y;
    int O::*Size;
};

// The order must match TLabel, because mEdits is filled by position here and the accessors index
// it by TLabel.
constexpr std::array<TLabelFields, 3> kLabelFields = {{
    {texts::kDxfNumberGroup, &O::NmbrX, &O::NmbrY, &O::NmbrTextSize},
    {texts::kDxfCodeGroup, &O::CodeX, &O::CodeY, &O::CodeTextSize},
    {texts::kDxfHeightGroup, &O::HeightX, &O::HeightY, &O::HeightTextSize},
}};

// Numbers are typed without group separators: "1,500" is no offset of 1500 (nor, with a point as
// decimal separator, of 1.5).
QLocale NumberLocale(QLocale locale)
{
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

QLocale UserLocale() { return NumberLocale(QLocale()); }

// The user's number format, or a point as decimal separator; a finite number only ("nan" and "inf"
// would put the labels nowhere).
std::optional<double> ParseReal(const QString& text)
{
    bool ok = false;
    // The user's locale is tried first. In a German locale "2.5" fails there, because a point is a
    // group separator and group separators are rejected; the C locale then reads it as 2.5.
    double value = UserLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        value = NumberLocale(QLocale::c()).toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

// Refuses the field: shows the message and puts the cursor in it.
bool Refuse(QLineEdit* edit, const char* message)
{
    pelmora::NotifyWarning(texts::Text(message));
    edit->setFocus();
    edit->selectAll();
    return false;
}

}  // namespace

CDxfOptionsDlg::CDxfOptionsDlg(const TDxfOutSettings& stored, QWidget* parent) : QDialog(parent), mOptions(stored)
{
    setWindowTitle(texts::Text(texts::kDxfCaption));
    auto* offsets = new QGroupBox(texts::Text(texts::kDxfOffsetGroup));
    auto* groups = new QHBoxLayout(offsets);
    const QLocale locale = UserLocale();
    // One validator, owned by the dialog, serves all three size edits. It admits digits only, so a
    // size cannot be negative, but an empty text still passes it.
    auto* digitsOnly = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this);
    for (std::size_t i = 0; i < kLabelFields.size(); ++i) {
        const TLabelFields& fields = kLabelFields[i];
        TLabelEdits& edits = mEdits[i];
        // Fifteen significant digits show a stored 0.1 as "0.1" rather than as its full binary
        // expansion.
        edits.X = new QLineEdit(locale.toString(stored.*fields.X, 'g', 15));
        edits.Y = new QLineEdit(locale.toString(stored.*fields.Y, 'g', 15));
        edits.Size = new QLineEdit(QString::number(stored.*fields.Size));
        edits.Size->setValidator(digitsOnly);
        auto* group = new QGroupBox(texts::Text(fields.Title));
        auto* form = new QFormLayout(group);
        form->addRow(QStringLiteral("X"), edits.X);
        form->addRow(QStringLiteral("Y"), edits.Y);
        form->addRow(texts::Text(texts::kDxfTextSize), edits.Size);
        groups->addWidget(group);
    }
    mSameLayer = new QCheckBox(texts::Text(texts::kDxfSameLayer));
    mSameLayer->setChecked(stored.SameLayer != 0);
    mZeroHeight = new QCheckBox(texts::Text(texts::kDxfZeroHeight));
    mZeroHeight->setChecked(stored.ZeroHeight != 0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDxfOptionsDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(offsets);
    column->addWidget(mSameLayer);
    column->addWidget(mZeroHeight);
    column->addWidget(buttons);
}

void CDxfOptionsDlg::OnOK()
{
    if (TakeFields())
        accept();
}

bool CDxfOptionsDlg::TakeFields()
{
    // Works on a copy: a refused field leaves mOptions as it was, even for the groups already
    // read.
    TDxfOutSettings options = mOptions;
    for (std::size_t i = 0; i < kLabelFields.size(); ++i) {
        const TLabelFields& fields = kLabelFields[i];
        const TLabelEdits& edits = mEdits[i];
        for (const auto& [edit, member] : {std::pair{edits.X, fields.X}, std::pair{edits.Y, fields.Y}}) {
            const std::optional<double> value = ParseReal(edit->text());
            if (!value)
                return Refuse(edit, texts::kEnterNumber);
            options.*member = *value;
        }
        bool ok = false;
        // An empty size text passes the validator but fails toInt, so it is refused here with the
        // integer message.
        options.*fields.Size = edits.Size->text().toInt(&ok);
        if (!ok)
            return Refuse(edits.Size, texts::kEnterInteger);
    }
    // The switches are stored as the ints 0 or 1.
    options.SameLayer = mSameLayer->isChecked() ? 1 : 0;
    options.ZeroHeight = mZeroHeight->isChecked() ? 1 : 0;
    mOptions = options;
    return true;
}

}  // namespace movrel
