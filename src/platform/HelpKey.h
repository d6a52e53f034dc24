#pragma once

class QAbstractButton;

namespace pelmora {

// F1 (and the Help key) in the button's window presses its help button ("?"), as in the main window:
// whatever has the focus in the dialog, the help of the dialog opens, and nothing else of the dialog
// changes. A disabled or hidden help button is left alone.
void BindHelpKey(QAbstractButton* helpButton);

}  // namespace pelmora
