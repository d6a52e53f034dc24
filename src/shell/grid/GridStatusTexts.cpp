/*
 * Builds the grid's status messages from a replaceable list of word texts. Each message picks its
 * texts by index and joins them with its numbers using single blanks. When the list is too short
 * to reach the highest index a message needs, that message comes back empty.
 */
#include "GridStatusTexts.h"

namespace pelmora {

namespace {

QString Joined(std::initializer_list<QString> parts)
{
    return QStringList(parts).join(QLatin1Char(' '));
}

}  // namespace

TGridStatusTexts::TGridStatusTexts()
    : mTexts{QStringLiteral("Riga"), QStringLiteral("di"), QStringLiteral("Righe selezionate:"),
             QStringLiteral("Copia riga"), QStringLiteral("Incolla riga")}
{
}

QString TGridStatusTexts::Position(int position, int count) const
{
    return Position(QString::number(position), QString::number(count));
}

QString TGridStatusTexts::Position(const QString& position, const QString& count) const
{
    // Needs texts 0 and 1; with the default list, Position(3, 10) gives "Riga 3 di 10".
    if (!Has(2))
        return {};
    return Joined({mTexts[0], position, mTexts[1], count});
}

QString TGridStatusTexts::Selection(int selectedRows) const
{
    // A count of zero or less gives an empty text, so nothing shows while no row is selected.
    if (selectedRows <= 0 || !Has(3))
        return {};
    return Joined({mTexts[2], QString::number(selectedRows)});
}

QString TGridStatusTexts::CopyProgress(int row, int selectedRows) const
{
    if (!Has(4))
        return {};
    // Reuses text 1 as the joining word, so Has(4) already covers every index read here.
    return Joined({mTexts[3], QString::number(row), mTexts[1], QString::number(selectedRows)});
}

QString TGridStatusTexts::PasteProgress(int row) const
{
    if (!Has(5))
        return {};
    return Joined({mTexts[4], QString::number(row)});
}

}  // namespace pelmora
