/*
 * Builds the frame shared by the wizards on a dialog and returns plain pointers to its parts for
 * the caller to drive. Every widget is created with the dialog, or the header panel, as its
 * parent. The layout runs top to bottom: header, rule, page stack, rule, button row. Here only
 * Exit is connected, to reject the dialog, and the Help button is bound to the help key. Prev,
 * Next and the page stack are left for the caller to wire.
 */
#include "exchange/wizards/WizardChrome.h"

#include "platform/HelpKey.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pelmora {
namespace {

// Returns the widget it was given, so creating, naming and storing it fit in one expression.
template <typename T>
T* Named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QFrame* MakeRule(QWidget* parent)
{
    auto* rule = new QFrame(parent);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    return rule;
}

}  // namespace

TWizardChrome BuildWizardChrome(QDialog& dialog, const char* pagesName)
{
    TWizardChrome chrome;
    auto* pnlHeader = Named(new QWidget(&dialog), "pnlHeader");
    pnlHeader->setAutoFillBackground(true);
    // Together with auto-fill, this paints the header in the palette's Base colour rather than the
    // dialog background.
    pnlHeader->setBackgroundRole(QPalette::Base);
    chrome.Title = Named(new QLabel(pnlHeader), "lblTitle");
    QFont bold = chrome.Title->font();
    bold.setBold(true);
    chrome.Title->setFont(bold);
    chrome.Description = Named(new QLabel(pnlHeader), "lblDescription");
    chrome.Description->setWordWrap(true);
    chrome.Description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The same header height on every page.
    chrome.Description->setMinimumHeight(2 * chrome.Description->fontMetrics().lineSpacing());
    auto* header = new QVBoxLayout(pnlHeader);
    header->addWidget(chrome.Title);
    header->addWidget(chrome.Description);

    chrome.Pages = Named(new QStackedWidget(&dialog), pagesName);

    chrome.Help = Named(new QPushButton(QStringLiteral("?"), &dialog), "btnHelp");
    // A width equal to the button's own hinted height makes it square.
    chrome.Help->setFixedWidth(chrome.Help->sizeHint().height());
    BindHelpKey(chrome.Help);
    chrome.Prev = Named(new QPushButton(QStringLiteral("#0002-< Indietro"), &dialog), "btnPrev");
    chrome.Prev->setEnabled(false);
    chrome.Next = Named(new QPushButton(QStringLiteral("#0003-Avanti >"), &dialog), "btnNext");
    // Being the default button, Next is pressed by Enter.
    chrome.Next->setDefault(true);
    chrome.Exit = Named(new QPushButton(QStringLiteral("#0004-Esci"), &dialog), "btnExit");
    QObject::connect(chrome.Exit, &QPushButton::clicked, &dialog, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(11, 0, 11, 0);
    buttons->addWidget(chrome.Help);
    buttons->addStretch();
    buttons->addWidget(chrome.Prev);
    buttons->addWidget(chrome.Next);
    buttons->addSpacing(12);
    buttons->addWidget(chrome.Exit);

    auto* layout = new QVBoxLayout(&dialog);
    // No top or side margins, so the header panel and the rules reach the dialog's edges; the
    // button row adds its own side margins.
    layout->setContentsMargins(0, 0, 0, 11);
    layout->addWidget(pnlHeader);
    layout->addWidget(MakeRule(&dialog));
    // A stretch of 1 gives the page stack all spare height.
    layout->addWidget(chrome.Pages, 1);
    layout->addWidget(MakeRule(&dialog));
    layout->addLayout(buttons);
    return chrome;
}

}  // namespace pelmora
