#include "ZRNavigator.h"

#include "NavigatorPictures.h"
#include "RowNumberWidth.h"
#include "ZRGrid.h"

#include "model/ControlHint.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QTimer>
#include <QToolButton>

namespace pelmora {

namespace {

constexpr int kButtonWidth = 20;
constexpr int kButtonHeight = 18;
constexpr int kCaptionWidth = 100;
constexpr int kCaptionPadding = 16;  // the caption's border and a little room each side of its text
constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 100;
constexpr int kDefaultWidth = 261;
constexpr int kDefaultHeight = 25;
constexpr int kFocusInset = 3;

bool RepeatsWhileHeld(int button)
{
    return button >= nbPagePrior && button <= nbPageNext;
}

}  // namespace

// A button of the strip: it tells the strip when it is pressed and draws the focus mark when it
// carries it. The row-moving buttons move at once when pressed and, while held down with the mouse on
// them, again after 400 ms and then every 100 ms; their release moves no more.
class TZRNavigator::TZRNavButton final : public QToolButton
{
public:
    TZRNavButton(TZRNavigator* navigator, int index) : QToolButton(navigator), mNavigator(navigator), mIndex(index)
    {
        if (!RepeatsWhileHeld(index))
            return;
        mRepeat = new QTimer(this);
        connect(mRepeat, &QTimer::timeout, this, [this] {
            mRepeat->setInterval(kRepeatIntervalMs);
            if (isDown())  // held, and the mouse still on the button
                Move();
        });
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        mNavigator->ButtonPressed(mIndex);
        QToolButton::mousePressEvent(event);
        if (mRepeat && isDown()) {
            mRepeat->start(kRepeatDelayMs);
            Move();
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (mRepeat && event->button() == Qt::LeftButton) {
            mRepeat->stop();
            setDown(false);  // the press moved already: the release is no click
        }
        QToolButton::mouseReleaseEvent(event);
    }

    // A button disabled while held (the last row reached) hears no release.
    void changeEvent(QEvent* event) override
    {
        QToolButton::changeEvent(event);
        if (mRepeat && event->type() == QEvent::EnabledChange && !isEnabled())
            mRepeat->stop();
    }

    // The mark: a focus rectangle 3 pixels inside the button, one pixel further while it is down.
    void paintEvent(QPaintEvent* event) override
    {
        QToolButton::paintEvent(event);
        if (mNavigator->FocusedButton() != mIndex || !mNavigator->ShowsFocusMark())
            return;
        QStylePainter painter(this);
        QStyleOptionFocusRect mark;
        mark.initFrom(this);
        mark.state |= QStyle::State_KeyboardFocusChange;  // styles draw the mark for the keyboard only
        const int shift = isDown() ? 1 : 0;
        mark.rect = rect().adjusted(kFocusInset + shift, kFocusInset + shift, -kFocusInset + shift, -kFocusInset + shift);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, mark);
    }

private:
    void Move() { mNavigator->ClickButton(static_cast<TNavigateBtn>(mIndex)); }

    TZRNavigator* mNavigator;
    int mIndex;
    QTimer* mRepeat = nullptr;
};

TZRNavigator::TZRNavigator(QWidget* parent)
    : QWidget(parent), mCaptionWidth(kCaptionWidth)
{
    setFocusPolicy(Qt::NoFocus);
    for (const char* hint : DefaultNavHints())
        mHints.append(QString::fromUtf8(hint));
    resize(kDefaultWidth, kDefaultHeight);
    CreateButtons();
    SetHints(mHints);
    Layout();
    RefreshNavButtons();
}

void TZRNavigator::CreateButtons()
{
    for (int i = 0; i < kNavButtonCount; ++i) {
        auto* button = new TZRNavButton(this, i);
        const auto which = static_cast<TNavigateBtn>(i);
        button->setObjectName(QStringLiteral("NavButton%1").arg(i));
        button->setIcon(NavButtonIcon(which));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, which] { ClickButton(which); });
        mButtons[i] = button;
    }
    mCaption = new QLabel(this);
    mCaption->setAutoFillBackground(true);
    mCaption->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px solid gray; }"));
    mCaption->setAlignment(Qt::AlignCenter);
    mCaption->hide();
}

// Shown buttons from the left, the caption after the row-back button; the strip is as wide as they are.
void TZRNavigator::Layout()
{
    const int h = std::max(height(), kButtonHeight);
    int x = 0;
    for (int i = 0; i < kNavButtonCount; ++i) {
        const bool shown = (mVisible & NavButtonBit(static_cast<TNavigateBtn>(i))) != 0;
        mButtons[i]->setVisible(shown);
        if (shown) {
            mButtons[i]->setGeometry(x, 0, kButtonWidth, h);
            x += kButtonWidth;
        }
        if (i == nbPrior && mCaptionShown) {
            mCaption->setGeometry(x, 0, mCaptionWidth, h);
            x += mCaptionWidth;
        }
    }
    mCaption->setVisible(mCaptionShown);
    const int w = std::max(x, kButtonWidth);
    setMinimumSize(w, kButtonHeight);
    if (w != width())
        resize(w, h);
}

void TZRNavigator::SetZRGrid(TZRGrid* grid)
{
    if (mGrid == grid)
        return;
    mGrid = grid;
    if (grid) {
        if (grid->Navigator() != this)
            grid->SetNavigator(this);
        grid->UpdateNavigatorText();
    }
    RefreshNavButtons();
}

void TZRNavigator::SetVisibleButtons(TButtonSet buttons)
{
    mVisible = buttons & ((1u << kNavButtonCount) - 1);
    Layout();
}

void TZRNavigator::SetCaption(bool shown)
{
    mCaptionShown = shown;
    mCaptionRows = -1;  // its width is figured afresh
    Layout();
    RefreshNavState();
}

QString TZRNavigator::CaptionText() const
{
    return mCaptionShown ? mCaption->text() : QString();
}

void TZRNavigator::SetCaptionText(const QString& text)
{
    if (mCaptionShown)
        mCaption->setText(text);
}

void TZRNavigator::SetHints(const QStringList& hints)
{
    for (int i = 0; i < hints.size() && i < kNavButtonCount; ++i) {
        SetControlHint(*mButtons[i], hints[i]);
        if (i < mHints.size())
            mHints[i] = hints[i];
    }
}

void TZRNavigator::SetFlatButton(bool flat)
{
    for (QToolButton* button : mButtons)
        button->setAutoRaise(flat);
}

void TZRNavigator::SetTabStop(bool tabStop)
{
    mTabStop = tabStop;
    setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::NoFocus);
}

void TZRNavigator::ButtonPressed(int index)
{
    if (mTabStop)
        setFocus(Qt::MouseFocusReason);
    SetFocusIndex(index);
}

void TZRNavigator::SetFocusIndex(int index)
{
    if (index == mFocusIndex)
        return;
    mButtons[mFocusIndex]->update();
    mFocusIndex = index;
    mButtons[mFocusIndex]->update();
}

void TZRNavigator::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left: SetFocusIndex(NavFocusStep(mVisible, mFocusIndex, -1)); break;
    case Qt::Key_Right: SetFocusIndex(NavFocusStep(mVisible, mFocusIndex, +1)); break;
    case Qt::Key_Space:
        if (mButtons[mFocusIndex]->isEnabled() && !mButtons[mFocusIndex]->isHidden())
            ClickButton(FocusedButton());
        break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void TZRNavigator::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    mButtons[mFocusIndex]->update();
}

void TZRNavigator::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    mButtons[mFocusIndex]->update();
}

void TZRNavigator::RefreshNavButtons()
{
    for (QToolButton* button : mButtons)
        button->setEnabled(isEnabled());
    RefreshNavState();
}

// The caption is as wide as its longest text, on the empty row after the last of all the rows (100
// pixels at least), so that it neither cuts the numbers nor changes its width while the user moves.
// Figured again only when the number of rows or the texts changed.
void TZRNavigator::FitCaption()
{
    const TZRGridCore& core = mGrid->Core();
    if (!mCaptionShown || (core.Rows() == mCaptionRows && core.StatusTexts.Texts() == mCaptionTexts))
        return;
    mCaptionRows = core.Rows();
    mCaptionTexts = core.StatusTexts.Texts();
    const QFontMetrics metrics(mCaption->font());
    const QString sample = core.StatusTexts.Position(WidestNumber(metrics, DigitCount(core.Rows() + 1)),
                                                     WidestNumber(metrics, DigitCount(core.Rows())));
    if (sample == mCaptionSample)
        return;
    mCaptionSample = sample;
    const int width = std::max(kCaptionWidth, metrics.horizontalAdvance(sample) + kCaptionPadding);
    if (width != mCaptionWidth) {
        mCaptionWidth = width;
        Layout();
    }
}

void TZRNavigator::RefreshNavState()
{
    if (!mGrid)
        return;
    FitCaption();
    const TZRGridCore& core = mGrid->Core();
    const int shown = core.ViewRowCount() - (core.InsertMode() ? 1 : 0);
    TNavInputs in;
    in.Enabled = isEnabled();
    in.HasGrid = true;
    in.CurrentViewRow = std::max(0, core.ViewRowOf(core.CurrentPosition()));
    in.ViewRows = shown;
    in.InsertMode = core.InsertMode();
    in.AllowDeleteRows = core.AllowDeleteRows;
    in.SelectedRows = core.SelectedCount();
    const TNavEnabled enabled = NavButtonsEnabled(in);
    for (int i = 0; i < kNavButtonCount; ++i)
        mButtons[i]->setEnabled(enabled[i]);
    if (core.StatusTexts.Texts().size() >= 2)
        SetCaptionText(core.NavigatorText());
}

void TZRNavigator::ClickButton(TNavigateBtn button)
{
    if (mGrid)
        RunGridCommand(button);
    if (OnClick)
        OnClick(button);
}

void TZRNavigator::RunGridCommand(TNavigateBtn button)
{
    TZRGrid& grid = *mGrid;
    switch (button) {
    case nbFirst: grid.GoFirstRow(); break;
    case nbPagePrior: grid.GoPriorPage(); break;
    case nbPrior: grid.GoPriorRow(); break;
    case nbNext: grid.GoNextRow(); break;
    case nbPageNext: grid.GoNextPage(); break;
    case nbLast: grid.GoLastRow(); break;
    case nbInsert: grid.PopUpMenuFunctions(kMenuInsert); break;
    case nbDelete: grid.PopUpMenuFunctions(kMenuDelete); break;
    case nbFind: grid.ShowFindDialog(); break;
    case nbFilter: grid.PopUpMenuFunctions(kMenuFilter); break;
    case nbLocalMenu: grid.ShowLocalMenu(); break;
    case nbHelp: grid.DoHelp(); break;
    }
    if (mGrid)
        mGrid->UpdateNavigatorText();
}

void TZRNavigator::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        RefreshNavButtons();
}

}  // namespace pelmora
