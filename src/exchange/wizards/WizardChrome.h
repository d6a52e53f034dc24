#pragma once

// The frame the import and export wizards share: a header on the window colour with a bold title and
// a description of up to two lines, the stack of pages between two rules, and the buttons Help,
// "< Indietro", "Avanti >" and Exit below. Captions are "#0002" to "#0004" of the wizard's group.

class QDialog;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace pelmora {

struct TWizardChrome
{
    QLabel* Title = nullptr;
    QLabel* Description = nullptr;
    QStackedWidget* Pages = nullptr;
    QPushButton* Help = nullptr;
    QPushButton* Prev = nullptr;  // disabled at first
    QPushButton* Next = nullptr;  // the default button
    QPushButton* Exit = nullptr;  // rejects the dialog
};

// Lays the chrome out as the dialog's whole layout; `pagesName` names the page stack.
TWizardChrome BuildWizardChrome(QDialog& dialog, const char* pagesName);

}  // namespace pelmora
