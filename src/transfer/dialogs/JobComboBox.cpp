/*
 * Emits a signal before the popup opens, so the list can be filled first, and another after focus
 * leaves.
 */
#include "transfer/dialogs/JobComboBox.h"

namespace pelmora {

void TJobComboBox::showPopup()
{
    emit AboutToPopup();
    QComboBox::showPopup();
}

void TJobComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    emit Left();
}

}  // namespace pelmora
