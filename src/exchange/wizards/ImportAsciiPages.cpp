/*
 * Holds the import wizard's two ASCII sub-pages in a stack. The first takes the file name and the
 * ordered fields; the second takes how the fields are separated, plus whether to add to earlier
 * coordinates. The wizard moves between them with ShowFieldsPage and EnterSeparatorPage and asks
 * CanGoNext of whichever is shown. After the last page it reads FileName, Layout and
 * AddToPrevious. Every edit is passed on as Changed.
 */
#include "exchange/wizards/ImportAsciiPages.h"

#include "exchange/ImportMessages.h"
#include "exchange/wizards/AsciiLayoutEditors.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelmora {
namespace {

// Names a widget and hands the same pointer back, so a widget can be made, named and stored in one
// expression.
template <typename T>
T* Named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

constexpr TAsciiFieldChooserCaptions kFieldCaptions{"#0012-Campi disponibili", "#0013-Campi nel file, in ordine"};

constexpr TAsciiSeparatorCaptions kSeparatorCaptions{
    "#0014-Campi separati da un delimitatore",
    "#0020-Delimitatore",
    {"#0015-Tabulatore", "#0016-Spazio", "#0017-Punto e virgola", "#0018-Virgola", "#0019-Altro:"},
    "#0021-Campi in colonne di larghezza fissa",
    "#0022-Larghezza dei campi",
    "#0023-Colonna:",
    "#0024-Larghezza:",
};

}  // namespace

TImportAsciiPages::TImportAsciiPages(QWidget* parent) : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("pcImpAscii"));
    // The pages are added in this order so that stack index 0 is kFieldsPage and 1 is
    // kSeparatorPage.
    addWidget(BuildFieldsPage());
    addWidget(BuildSeparatorPage());
}

QWidget* TImportAsciiPages::BuildFieldsPage()
{
    auto* page = Named(new QWidget, "tabSetField");
    edtFileNameASCII = Named(new QLineEdit(page), "edtFileNameASCII");
    btnFileNameASCII = Named(new QToolButton(page), "btnFileNameASCII");
    btnFileNameASCII->setText(QStringLiteral("..."));
    mFields = new TAsciiFieldChooser(kFieldCaptions, page);

    auto* file = new QHBoxLayout;
    file->addWidget(edtFileNameASCII);
    file->addWidget(btnFileNameASCII);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("#0011-File ASCII:"), page));
    layout->addLayout(file);
    layout->addWidget(mFields, 1);

    // Each keystroke in the name is passed on, so the wizard asks CanGoNext again.
    connect(edtFileNameASCII, &QLineEdit::textChanged, this, &TImportAsciiPages::Changed);
    connect(btnFileNameASCII, &QToolButton::clicked, this, &TImportAsciiPages::ChooseFile);
    connect(mFields, &TAsciiFieldChooser::Changed, this, &TImportAsciiPages::Changed);
    return page;
}

QWidget* TImportAsciiPages::BuildSeparatorPage()
{
    auto* page = Named(new QWidget, "tabSetDelim");
    mSeparator = new TAsciiSeparatorEditor(kSeparatorCaptions, page);
    cbAddMisASCII = Named(new QCheckBox(QStringLiteral("#0028-Aggiungi alle coordinate precedenti."), page), "cbAddMisASCII");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(mSeparator);
    layout->addWidget(cbAddMisASCII);
    layout->addStretch(1);
    connect(mSeparator, &TAsciiSeparatorEditor::Changed, this, &TImportAsciiPages::Changed);
    return page;
}

void TImportAsciiPages::Reset(const QString& fileName)
{
    edtFileNameASCII->setText(fileName);
    // The chooser is refilled with kAsciiFieldCount fields, each captioned by AsciiFieldCaption.
    mFields->Reset(kAsciiFieldCount, [](int field) { return AsciiFieldCaption(field); });
    mSeparator->Reset();
    setCurrentIndex(kFieldsPage);
}

void TImportAsciiPages::ChooseFile()
{
    // The dialog opens in the folder part of the current name: both "/data/jobs/" and
    // "/data/jobs/a.txt" give "/data/jobs".
    const QString chosen = QFileDialog::getOpenFileName(this, window()->windowTitle(), QFileInfo(FileName()).path(),
                                                        ImportText(kTextAsciiFilter));
    // A cancelled dialog returns an empty name and leaves the edit as it was; only an existing
    // file is taken.
    if (!chosen.isEmpty() && QFileInfo(chosen).isFile())
        edtFileNameASCII->setText(chosen);
}

void TImportAsciiPages::EnterSeparatorPage()
{
    // The separator editor gets one column per chosen field, e.g. three columns for three fields.
    mSeparator->SetColumnCount(static_cast<int>(mFields->Fields().size()));
    setCurrentIndex(kSeparatorPage);
}

bool TImportAsciiPages::CanGoNext() const
{
    if (currentIndex() == kFieldsPage)
        return QFileInfo(FileName()).isFile() && !mFields->Fields().empty();
    return mSeparator->Complete();
}

QString TImportAsciiPages::FileName() const
{
    return edtFileNameASCII->text().trimmed();
}

TAsciiLayout TImportAsciiPages::Layout() const
{
    TAsciiLayout layout = mSeparator->Layout();
    // The delimiter or column widths come from the separator editor, and the chosen fields, in
    // order, replace its Fields.
    layout.Fields = mFields->Fields();
    return layout;
}

bool TImportAsciiPages::AddToPrevious() const
{
    return cbAddMisASCII->isChecked();
}

}  // namespace pelmora
