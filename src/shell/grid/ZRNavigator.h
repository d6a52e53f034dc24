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
// row-back button. The buttons follow the grid's state (RefreshNavState).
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

    QToolButton* Button(TNavigateBtn button) const { return mButtons[button]; }

    // Every button takes the navigator's enabled state, then the grid's rules.
    void RefreshNavButtons();
    void RefreshNavState();
    // Runs the button's grid command, then OnClick.
    void ClickButton(TNavigateBtn button);

    std::function<void(TNavigateBtn)> OnClick;

protected:
    void changeEvent(QEvent* event) override;

private:
    void CreateButtons();
    void Layout();
    void RunGridCommand(TNavigateBtn button);

    QPointer<TZRGrid> mGrid;
    std::array<QToolButton*, kNavButtonCount> mButtons{};
    QLabel* mCaption = nullptr;
    TButtonSet mVisible = kDefaultVisibleButtons;
    bool mCaptionShown = false;
    QStringList mHints;
};

}  // namespace pelmora
