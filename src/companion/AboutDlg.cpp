/*
 * Builds the About dialog: the program icon, the product line and a notice that gets the version
 * as "vA.B.C". VersionText accepts only a comma-separated text of exactly four integers and
 * otherwise uses the four of kFallbackVersion. The grid puts the icon in column 0 over both text
 * rows and the OK button across the bottom row.
 */
#include "companion/AboutDlg.h"

#include "companion/MovrelArtwork.h"
#include "companion/MovrelTexts.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>

#include <array>

namespace movrel {
namespace {

constexpr char kFallbackVersion[] = "1,0,0,1";

// The four numbers of a version text, or false when it does not hold exactly four.
bool SplitVersion(const QString& text, std::array<int, 4>& numbers)
{
    const QStringList parts = text.split(QLatin1Char(','));
    // Exactly four parts are needed, so "2, 4, 2" and "2,4,2,0,1" both fail.
    if (parts.size() != int(numbers.size()))
        return false;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        bool ok = false;
        // Each part is trimmed and parsed in the C locale, so "2, 4, 2, 0" reads the same whatever
        // the user's locale.
        numbers[i] = QLocale::c().toInt(parts[qsizetype(i)].trimmed(), &ok);
        if (!ok)
            return false;
    }
    return true;
}

}  // namespace

QString CAboutDlg::VersionText(const QString& productVersion)
{
    std::array<int, 4> numbers{};
    // A failed split can leave some numbers filled; the fallback's four parts all parse, so they
    // overwrite every one.
    if (!SplitVersion(productVersion, numbers))
        SplitVersion(QString::fromLatin1(kFallbackVersion), numbers);
    // The fourth number is dropped: "2, 4, 2, 0" gives "v2.4.2".
    return QStringLiteral("v%1.%2.%3").arg(numbers[0]).arg(numbers[1]).arg(numbers[2]);
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(texts::Text(texts::kAboutCaption));
    auto* icon = new QLabel;
    icon->setPixmap(ProgramIcon().pixmap(48, 48));
    mProduct = new QLabel(texts::Text(texts::kAboutProduct));
    mNotice = new QLabel(texts::Text(texts::kAboutNotice)
                             .arg(VersionText(texts::Text(texts::kProductVersion))));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(mProduct, 0, 1);
    layout->addWidget(mNotice, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
    layout->setHorizontalSpacing(16);
}

}  // namespace movrel
