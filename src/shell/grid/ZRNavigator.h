#pragma once

#include "NavigatorState.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QToolButton;

namespace pelmora {

class TZRGrid;

// A strip of up to twelve small buttons bound to one grid: moving through the rows, insert, delete,
// find, filter, the grid's menu and help, with an optional caption panel ("Riga 3 di 10") after the
// row-back button, wide enough for the grid's largest row number. The buttons follow the grid's state
// (RefreshNavState).
// From the keyboard, while the strip has the focus, the arrow keys move a focus mark from button to
// button and Space clicks the marked one. A mouse press marks the pressed button; with TabStop the
// strip also takes the focus on it and is reached with Tab.
class TZRNavigator : public QWidget
{
    Q_OBJECT

public:
    explicit TZRNavigator(QWidget* parent = nullptr);

    void SetZRGrid(TZRGrid* grid);
    TZRGrid* ZRGrid() const { return mGrid; }

    void SetVisibleButtons(TButtonSet buttons);
    TButtonSet VisibleButtons() const { return mVisible; }
    void SetCaption(bool shown);
    bool Caption() const { return mCaptionShown; }
    QString CaptionText() const;
    void SetCaptionText(const QString& text);  // ignored while the caption is hidden
    // Button i takes hint i for every hint given; buttons beyond keep theirs.
    void SetHints(const QStringList& hints);
    QStringList Hints() const { return mHints; }
    void SetFlatButton(bool flat);
    void SetTabStop(bool tabStop);
    bool TabStop() const { return mTabStop; }

    // The button that carries the keyboard's focus mark, and whether the mark shows (it does while the
    // strip has the focus).
    TNavigateBtn FocusedButton() const { return static_cast<TNavigateBtn>(mFocusIndex); }
    bool ShowsFocusMark() const { return hasFocus(); }

    QToolButton* Button(TNavigateBtn button) const { return mButtons[button]; }

    // Every button takes the navigator's enabled state, then the grid's rules.
    void RefreshNavButtons();
    void RefreshNavState();
    // Runs the button's grid command, then OnClick.
    void ClickButton(TNavigateBtn button);

    std::function<void(TNavigateBtn)> OnClick;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    class TZRNavButton;

    void CreateButtons();
    void ButtonPressed(int index);
    void SetFocusIndex(int index);
    void Layout();
    void FitCaption();
    void RunGridCommand(TNavigateBtn button);

    QPointer<TZRGrid> mGrid;
    std::array<QToolButton*, kNavButtonCount> mButtons{};
    QLabel* mCaption = nullptr;
    TButtonSet mVisible = kDefaultVisibleButtons;
    bool mCaptionShown = false;
    bool mTabStop = false;
    int mFocusIndex = 0;
    QStringList mHints;
    int mCaptionWidth;
    QString mCaptionSample;  // the longest text the caption's width was figured for
    int mCaptionRows = -1;   // the grid's row count then
    QStringList mCaptionTexts;  // and the grid's status texts
};

}  // namespace pelmora
