/*
 * Asks the caller's three-way closing question in a warning box and turns the button clicked into
 * a TClosingChoice; the texts are shown as plain text.
 */
#include "shell/ClosingQuestion.h"

#include <QMessageBox>
#include <QPushButton>

namespace pelmora {

TClosingChoice AskClosingQuestion(QWidget* parent, const TClosingQuestion& question)
{
    QMessageBox box(QMessageBox::Warning, question.Caption, question.Text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* exportButton = box.addButton(question.Export, QMessageBox::AcceptRole);
    QPushButton* closeButton = box.addButton(question.Close, QMessageBox::DestructiveRole);
    QPushButton* stayButton = box.addButton(question.Stay, QMessageBox::RejectRole);
    box.setDefaultButton(exportButton);
    box.setEscapeButton(stayButton);
    box.exec();
    // Escape or closing the box counts as the stay button, so any answer other than export or
    // close gives Stay.
    if (box.clickedButton() == exportButton)
        return TClosingChoice::Export;
    return box.clickedButton() == closeButton ? TClosingChoice::Close : TClosingChoice::Stay;
}

}  // namespace pelmora
