/*
 * Collects the lines a side importer left out and ends its read. Add counts every line but keeps
 * the text of only the first twelve, and Listed turns those into a list with the rest summed up.
 * Finish or FinishKeepingNothing then throw with that list or warn with it.
 */
#include "recorder/SideImportNotes.h"

#include "model/MessageText.h"
#include "platform/Notifier.h"
#include "recorder/LineFormat.h"

namespace pelmora {

void TSideImportNotes::Add(std::int64_t line, const std::string& why)
{
    ++mCount;
    // The count goes on past the cap, so Listed can still say how many were not listed.
    if (mListed.size() < kMaxListed)
        mListed.push_back("riga " + std::to_string(line) + ": " + why);
}

QString TSideImportNotes::Listed() const
{
    if (mCount == 0)
        return {};
    QString text = ForCount(mCount, QStringLiteral("\n%1 riga lasciata fuori:"), QStringLiteral("\n%1 righe lasciate fuori:"))
                       .arg(mCount);
    for (const std::string& line : mListed)
        text += QStringLiteral("\n- ") + QString::fromStdString(line);
    // Example: 15 lines added and 12 listed, so the list closes with "e altre 3".
    if (mCount > static_cast<int>(mListed.size()))
    {
        const int more = mCount - static_cast<int>(mListed.size());
        text += ForCount(more, QStringLiteral("\n- e %1 altra"), QStringLiteral("\n- e altre %1")).arg(more);
    }
    return text;
}

void TSideImportNotes::Finish(const QString& summary, int storedRows, const QString& reason) const
{
    // When no row was stored the read fails outright, with the list of left-out lines attached,
    // instead of only warning.
    if (storedRows == 0)
        throw TWholeFileError((summary + QStringLiteral("\nNessuna riga è stata aggiunta alle tabelle: ") + reason +
                                  Listed())
                                     .toStdString());
    if (mCount > 0)
        NotifyWarning(summary + Listed());
}

void TSideImportNotes::FinishKeepingNothing(const QString& summary, const QString& reason) const
{
    const QString text = summary + QStringLiteral("\nLe tabelle non ne tengono nulla: ") + reason + Listed();
    // Thrown even when no line was left out; the flag tells the catcher whether any was.
    throw TNothingToKeep(text.toStdString(), mCount > 0);
}

}  // namespace pelmora
