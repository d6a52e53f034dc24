#include "platform/HelpKey.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QShortcut>

namespace pelmora {

void BindHelpKey(QAbstractButton* helpButton)
{
    // Owned by the button: active while the button's window is the active one, whenever the button
    // was put into it.
    auto* shortcut = new QShortcut(helpButton);
    shortcut->setKeys({QKeySequence(Qt::Key_F1), QKeySequence(Qt::Key_Help)});
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, helpButton, [helpButton] {
        if (helpButton->isEnabled() && helpButton->isVisible())
            helpButton->click();
    });
}

}  // namespace pelmora
