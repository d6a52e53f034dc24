#pragma once

// The command panel of the main window: three rows of four tiles, each a picture and an underlined
// label that run one command of the window (a QAction) and follow its enabled state. The panel keeps
// its designed size and stays centred in its page.

#include <QString>
#include <QWidget>

#include <array>
#include <vector>

class QAction;
class QScrollArea;

namespace pelmora {

class TLinkLabel;

struct TCommandTile
{
    const char* Caption;  // "#NNNN-text", translated with the window
    QAction* Action;
};

struct TTileRow
{
    const char* Heading;
    std::array<TCommandTile, 4> Tiles;
};

class TCommandPanel final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 617;
    static constexpr int kHeight = 399;

    explicit TCommandPanel(const std::vector<TTileRow>& rows, QWidget* parent = nullptr);

    // The tile label that runs the action, null when no tile does.
    TLinkLabel* TileFor(const QAction* action) const;

private:
    std::vector<std::pair<TLinkLabel*, QAction*>> mTiles;
};

// The page that holds the panel: white, and the panel centred in it (scrolled when the page is smaller).
class TCommandPage final : public QWidget
{
    Q_OBJECT

public:
    TCommandPage(TCommandPanel* panel, QWidget* parent = nullptr);

    // Centres the panel in the page.
    void CentrePanel();
    TCommandPanel* Panel() const { return mPanel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QScrollArea* mScroll = nullptr;
    QWidget* mCanvas = nullptr;
    TCommandPanel* mPanel = nullptr;
};

}  // namespace pelmora
