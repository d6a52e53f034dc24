#include "platform/MessageBoxQuestion.h"

#include <QApplication>
#include <QMessageBox>

namespace pelmora {

bool TMessageBoxQuestion::AskYesNo(const QString& caption, const QString& text)
{
    return QMessageBox::warning(QApplication::activeWindow(), caption, text, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace pelmora
