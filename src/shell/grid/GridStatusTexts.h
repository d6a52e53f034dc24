#pragma once

#include <QString>
#include <QStringList>

namespace pelmora {

// The grid's five status texts and the messages composed from them. A composed text joins its
// parts with single blanks; a message whose texts the list lacks is empty.
//   0 "Riga"  1 "di"  2 "Righe selezionate:"  3 "Copia riga"  4 "Incolla riga"
class TGridStatusTexts
{
public:
    TGridStatusTexts();

    // Replaces the list; a shorter list drops the texts it lacks (group 2182 of the message file).
    void Set(const QStringList& texts) { mTexts = texts; }
    const QStringList& Texts() const { return mTexts; }

    QString Position(int position, int count) const;   // "Riga 3 di 10"
    QString Position(const QString& position, const QString& count) const;
    QString Selection(int selectedRows) const;          // "Righe selezionate: 2", empty for none
    QString CopyProgress(int row, int selectedRows) const;  // "Copia riga 1 di 2"
    QString PasteProgress(int row) const;               // "Incolla riga 4"

private:
    bool Has(int count) const { return mTexts.size() >= count; }

    QStringList mTexts;
};

}  // namespace pelmora
