#pragma once

// The question asked when the program is closed while the survey tables hold changes that are in no
// file: export them first, close anyway, or stay.

#include <QString>

class QWidget;

namespace pelmora {

enum class TClosingChoice { Export, Close, Stay };

struct TClosingQuestion
{
    QString Caption;
    QString Text;
    QString Export;  // the buttons' captions
    QString Close;
    QString Stay;
};

// A modal warning box with the three buttons over `parent`; Export is the default, Escape stays.
TClosingChoice AskClosingQuestion(QWidget* parent, const TClosingQuestion& question);

}  // namespace pelmora
