#pragma once

// An underlined label that runs a command when clicked (a double click runs it once) while it is
// enabled; under the mouse an enabled link turns blue and takes back its own colour when the mouse
// leaves. It has no Q_OBJECT on purpose: form translation then takes it for the QLabel it is.

#include <QColor>
#include <QLabel>

#include <functional>

class QAction;

namespace pelmora {

class TLinkLabel : public QLabel
{
public:
    TLinkLabel(const QString& caption, QColor color, QWidget* parent = nullptr);

    void SetOnClick(std::function<void()> onClick) { mOnClick = std::move(onClick); }
    // Runs the action and follows its enabled state and its status-bar hint.
    void BindAction(QAction* action);
    // The widget whose colour follows the label's under the mouse (the tile around it).
    void SetHoverPartner(QWidget* partner) { mPartner = partner; }

    void Click();
    bool IsHighlighted() const { return mHighlighted; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SetHighlighted(bool highlighted);

    std::function<void()> mOnClick;
    QColor mColor;
    QWidget* mPartner = nullptr;
    bool mHighlighted = false;
    bool mInDoubleClick = false;
};

}  // namespace pelmora
