/*
 * Asks yes-or-no questions in a plain-text warning box. Only the Yes button gives true; every
 * other result, the default No included, gives false.
 */
#include "platform/MessageBoxQuestion.h"

#include "platform/PlainMessageBox.h"

namespace pelmora {

bool TMessageBoxQuestion::AskYesNo(const QString& caption, const QString& text)
{
    return ShowPlainMessageBox(QMessageBox::Warning, caption, text, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No)
           == QMessageBox::Yes;
}

}  // namespace pelmora
