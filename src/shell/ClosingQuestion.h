#pragma once

// The question asked before changes of the survey tables that are in no file are lost, when the
// program is closed or when a download or an import is about to replace the tables: export them
// first, go on anyway (close, or replace), or stay.

#include <QString>

class QWidget;

namespace pelmora {

enum class TClosingChoice { Export, Close, Stay };  // Close: go on without exporting

struct TClosingQuestion
{
    QString Caption;
    QString Text;
    QString Export;  // the buttons' captions
    QString Close;   // closes, or replaces, without exporting
    QString Stay;
};

// A modal warning box with the three buttons over `parent`; Export is the default, Escape stays.
TClosingChoice AskClosingQuestion(QWidget* parent, const TClosingQuestion& question);

}  // namespace pelmora
