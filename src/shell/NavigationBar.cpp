/*
 * Builds the left navigation bar as a vertical stack of groups. Each group is a bold heading
 * button above a white box of link buttons that mirror QActions. AddGroup inserts each new box
 * just above the trailing stretch, so the groups keep the order they were added in and pack at the
 * top. A heading's toggled signal drives SetGroupExpanded, which hides or shows the item box and
 * swaps the arrow. Visibility and folding are read back from the widgets' hidden flags rather than
 * kept separately, and out-of-range group indexes are ignored or answer false or null.
 */
#include "shell/NavigationBar.h"

#include <QAction>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelmora {
namespace {

constexpr int kItemIconSize = 16;

// The heading starts checked with a down arrow, matching a newly added group whose items are
// shown; being checkable, a click toggles it and emits toggled.
QToolButton* MakeHeading(const QString& caption, QWidget* parent)
{
    auto* heading = new QToolButton(parent);
    heading->setText(caption);
    heading->setCheckable(true);
    heading->setChecked(true);
    heading->setAutoRaise(true);
    heading->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    heading->setArrowType(Qt::DownArrow);
    heading->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    heading->setStyleSheet(QStringLiteral(
        "QToolButton { font-weight: bold; color: white; background: #5a6b82; border: none; padding: 4px 6px;"
        " text-align: left; }"));
    return heading;
}

// setDefaultAction makes the button take the action's text, icon, tooltip and enabled state and
// trigger the action when clicked.
QToolButton* MakeLink(QAction* action, QWidget* parent)
{
    auto* link = new QToolButton(parent);
    link->setDefaultAction(action);
    link->setAutoRaise(true);
    link->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    link->setIconSize(QSize(kItemIconSize, kItemIconSize));
    link->setCursor(Qt::PointingHandCursor);
    link->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    link->setStyleSheet(QStringLiteral(
        "QToolButton { border: none; padding: 3px 4px 3px 10px; color: #1c3f94; text-align: left; }"
        "QToolButton:hover { text-decoration: underline; color: #0a5ad6; }"
        "QToolButton:disabled { color: #9a9a9a; }"));
    return link;
}

}  // namespace

TNavigationBar::TNavigationBar(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("nbMain"));
    setFixedWidth(kWidth);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("pelmora--TNavigationBar { background: #e9edf3; }"));
    mLayout = new QVBoxLayout(this);
    mLayout->setContentsMargins(4, 4, 4, 4);
    mLayout->setSpacing(6);
    // This stretch stays the last item of the layout, because AddGroup always inserts in front of
    // it.
    mLayout->addStretch(1);
}

int TNavigationBar::AddGroup(const QString& objectName, const QString& caption, const std::vector<QAction*>& items)
{
    TGroup group;
    group.Box = new QWidget(this);
    group.Box->setObjectName(objectName);
    auto* boxLayout = new QVBoxLayout(group.Box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(0);
    group.Heading = MakeHeading(caption, group.Box);
    group.Items = new QWidget(group.Box);
    group.Items->setStyleSheet(QStringLiteral("background: white;"));
    auto* itemLayout = new QVBoxLayout(group.Items);
    itemLayout->setContentsMargins(0, 2, 0, 2);
    itemLayout->setSpacing(0);
    for (QAction* action : items)
        itemLayout->addWidget(MakeLink(action, group.Items));
    boxLayout->addWidget(group.Heading);
    boxLayout->addWidget(group.Items);
    // count() - 1 is the stretch's position, so the box lands just above it; for example, with two
    // groups the layout holds three items and the new box is inserted at 2.
    mLayout->insertWidget(mLayout->count() - 1, group.Box);

    // The index is read before push_back, so it equals the new group's position in mGroups; the
    // lambda captures it by value.
    const int index = GroupCount();
    connect(group.Heading, &QToolButton::toggled, this, [this, index](bool expanded) { SetGroupExpanded(index, expanded); });
    mGroups.push_back(group);
    return index;
}

void TNavigationBar::SetGroupVisible(int group, bool visible)
{
    if (group >= 0 && group < GroupCount())
        mGroups[static_cast<std::size_t>(group)].Box->setVisible(visible);
}

bool TNavigationBar::IsGroupVisible(int group) const
{
    // isHidden reads the box's own flag, so a group still counts as visible while the whole bar is
    // not shown.
    return group >= 0 && group < GroupCount() && !mGroups[static_cast<std::size_t>(group)].Box->isHidden();
}

void TNavigationBar::SetGroupExpanded(int group, bool expanded)
{
    if (group < 0 || group >= GroupCount())
        return;
    const TGroup& target = mGroups[static_cast<std::size_t>(group)];
    target.Items->setVisible(expanded);
    // When called from the heading's own toggled signal the state already matches, so setChecked
    // emits nothing further and no loop starts.
    target.Heading->setChecked(expanded);
    target.Heading->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
}

bool TNavigationBar::IsGroupExpanded(int group) const
{
    return group >= 0 && group < GroupCount() && !mGroups[static_cast<std::size_t>(group)].Items->isHidden();
}

QToolButton* TNavigationBar::ItemButton(int group, const QAction* action) const
{
    if (group < 0 || group >= GroupCount())
        return nullptr;
    // findChildren searches below the item box, and the first link whose default action matches is
    // returned.
    for (auto* button : mGroups[static_cast<std::size_t>(group)].Items->findChildren<QToolButton*>())
        if (button->defaultAction() == action)
            return button;
    return nullptr;
}

}  // namespace pelmora
