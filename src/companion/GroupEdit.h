#pragma once

#include <QString>

class QBoxLayout;
class QLineEdit;

namespace movrel {

// Adds a titled group holding one line edit with the text to the layout, and returns the edit.
QLineEdit* AddGroupEdit(QBoxLayout& layout, const char* title, const QString& text);

}  // namespace movrel
