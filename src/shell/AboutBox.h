#pragma once

// The about box: the program's title, its one-line description, the version line, the maker's notice
// and the legal notice, beside the edition's picture.

#include <QDialog>

class QLabel;
class QPushButton;
class QTabWidget;

namespace pelmora {

class TfrmAbout final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Tag = 1017;
    static constexpr int kDescriptionText = 21;  // the program's one-line description in the box's group

    explicit TfrmAbout(QWidget* parent = nullptr);

    // The caption becomes the translated caption, a blank and the title.
    void SetProgram(const QString& title, const QString& description);

private:
    void BuildControls();
    void FormCreate();

    QTabWidget* pcAbout = nullptr;
    QWidget* tabUser = nullptr;
    QLabel* imgEdition = nullptr;
    QLabel* lblNamePrg = nullptr;
    QLabel* lbDesc = nullptr;
    QLabel* lbProd = nullptr;
    QLabel* lbCopyr1 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* OKButton = nullptr;
};

// The program's version, as the build names it.
QString ProgramVersion();

// The program's description as the message file words it.
QString ProgramDescription();

// Shows the box modally for the program `title` with its `description`.
void ShowAboutBox(QWidget* parent, const QString& title, const QString& description);

}  // namespace pelmora
