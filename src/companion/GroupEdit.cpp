/*
 * Builds a group box whose own vertical layout holds one new line edit, adds the box to the
 * caller's layout and returns the edit for reading later.
 */
#include "companion/GroupEdit.h"

#include "companion/MovrelTexts.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace movrel {

QLineEdit* AddGroupEdit(QBoxLayout& layout, const char* title, const QString& text)
{
    auto* group = new QGroupBox(texts::Text(title));
    auto* edit = new QLineEdit(text);
    (new QVBoxLayout(group))->addWidget(edit);
    layout.addWidget(group);
    return edit;
}

}  // namespace movrel
