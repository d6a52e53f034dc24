#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace pelmora {

struct TCellChanges;
struct TPasteResult;

// The grid's messages (group 2183 of the message file): what a paste could not take as given, and how
// many cells a replace all or a block change changed and left as they were. A count of one takes the
// singular text. `Set` replaces the texts the list has; the others keep their wording.
class TGridMessages
{
public:
    TGridMessages();

    void Set(const QStringList& texts);

    // Empty when the paste took every line and field as given. `heading` names a data column.
    QString PasteNotTaken(const TPasteResult& pasted, const std::function<QString(int dataCol)>& heading) const;

    // "3 celle cambiate." and, when some were refused, how many.
    QString CellChanges(const TCellChanges& changes) const;

    // An addition or increment whose value is no number.
    QString ValueNotANumber(const QString& value) const;

private:
    QString Text(int index) const;

    QStringList mTexts;  // [index - 1]
};

}  // namespace pelmora
