#pragma once

// The navigation bar at the left of the main window: groups one below the other, each a heading that
// folds and unfolds it and, below it, its items as links. An item is a command of the window (a
// QAction): its text, picture, hint and enabled state are the command's, and a click runs it.

#include <QFrame>
#include <QString>

#include <vector>

class QAction;
class QToolButton;
class QVBoxLayout;

namespace pelmora {

class TNavigationBar : public QFrame
{
    Q_OBJECT

public:
    static constexpr int kWidth = 159;

    explicit TNavigationBar(QWidget* parent = nullptr);

    // Adds a group with the given design caption ("#NNNN-text", translated with the window) and its
    // items; returns the group's index.
    int AddGroup(const QString& objectName, const QString& caption, const std::vector<QAction*>& items);

    int GroupCount() const { return static_cast<int>(mGroups.size()); }
    void SetGroupVisible(int group, bool visible);
    bool IsGroupVisible(int group) const;
    // Folds a group to its heading, or unfolds it.
    void SetGroupExpanded(int group, bool expanded);
    bool IsGroupExpanded(int group) const;

    // The link of an action in a group, null when the group does not hold it.
    QToolButton* ItemButton(int group, const QAction* action) const;

private:
    struct TGroup
    {
        QWidget* Box = nullptr;
        QToolButton* Heading = nullptr;
        QWidget* Items = nullptr;
    };

    std::vector<TGroup> mGroups;
    QVBoxLayout* mLayout = nullptr;
};

}  // namespace pelmora
