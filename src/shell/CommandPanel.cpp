/*
 * Builds the command panel from rows of tiles, and the page that keeps it centred. Each row adds a
 * bold heading across the four grid columns, then one grid row of tiles. Every tile's label is
 * recorded with its action so that TileFor can find it later. The page puts the panel on a canvas
 * inside a scroll area. On each resize it grows the canvas to at least the viewport and moves the
 * panel to its middle, so a smaller page scrolls rather than squeezing the fixed-size panel.
 */
#include "shell/CommandPanel.h"

#include "shell/LinkLabel.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace pelmora {
namespace {

constexpr int kTilePictureSize = 40;
constexpr int kHeadingPixels = 19;

QLabel* MakeRowHeading(const QString& caption, QWidget* parent)
{
    auto* heading = new QLabel(caption, parent);
    QFont font = heading->font();
    font.setBold(true);
    font.setPixelSize(kHeadingPixels);
    heading->setFont(font);
    return heading;
}

// A tile: the command's picture over its label; a click on either runs the command.
QWidget* MakeTile(const TCommandTile& tile, QWidget* parent, TLinkLabel*& label)
{
    auto* panel = new QWidget(parent);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    // The picture is a link label with no text, bound to the same action as the caption below it,
    // so a click on either runs the command.
    auto* picture = new TLinkLabel(QString(), Qt::black, panel);
    // Every picture takes the same box, so the labels of a row line up.
    picture->setPixmap(tile.Action->icon().pixmap(kTilePictureSize, kTilePictureSize)
                           .scaled(kTilePictureSize, kTilePictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The picture row stays 44 pixels high; the tile's spare height goes to the label, which is
    // added with stretch 1.
    picture->setFixedHeight(kTilePictureSize + 4);
    picture->setAlignment(Qt::AlignCenter);
    picture->BindAction(tile.Action);
    // MakeTile hands this label back through the reference, so the constructor can record it
    // beside its action.
    label = new TLinkLabel(QString::fromUtf8(tile.Caption), Qt::black, panel);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->BindAction(tile.Action);
    label->SetHoverPartner(panel);
    layout->addWidget(picture);
    layout->addWidget(label, 1);
    return panel;
}

}  // namespace

TCommandPanel::TCommandPanel(const std::vector<TTileRow>& rows, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlFrameSteps"));
    // The panel never takes its size from the page; the page only moves it.
    setFixedSize(kWidth, kHeight);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setVerticalSpacing(4);
    int gridRow = 0;
    for (const TTileRow& row : rows) {
        // The heading spans columns 0 to 3, the four tiles of a row; the increment puts the tiles
        // on the next grid row.
        layout->addWidget(MakeRowHeading(QString::fromUtf8(row.Heading), this), gridRow++, 0, 1, 4);
        for (int column = 0; column < static_cast<int>(row.Tiles.size()); ++column) {
            TLinkLabel* label = nullptr;
            layout->addWidget(MakeTile(row.Tiles[static_cast<std::size_t>(column)], this, label), gridRow, column);
            // mTiles keeps the label and action pairs in row order, four for each row.
            mTiles.emplace_back(label, row.Tiles[static_cast<std::size_t>(column)].Action);
        }
        // Only tile rows stretch, so spare height goes to the tiles and not to the headings. With
        // three rows, the headings sit on grid rows 0, 2 and 4 and the tiles on 1, 3 and 5.
        layout->setRowStretch(gridRow++, 1);
    }
}

TLinkLabel* TCommandPanel::TileFor(const QAction* action) const
{
    // This is a linear search in which the first tile bound to the action wins; none gives null.
    const auto found = std::find_if(mTiles.begin(), mTiles.end(), [action](const auto& tile) { return tile.second == action; });
    return found == mTiles.end() ? nullptr : found->first;
}

TCommandPage::TCommandPage(TCommandPanel* panel, QWidget* parent)
    : QWidget(parent)
    , mPanel(panel)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mScroll = new QScrollArea(this);
    mScroll->setFrameShape(QFrame::NoFrame);
    // The canvas is not resized by the scroll area: CentrePanel sets its size.
    mScroll->setWidgetResizable(false);
    // The sheet whitens the scroll area and the canvas, which is the viewport's child.
    mScroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: white; }"));
    mCanvas = new QWidget;
    // The panel is a plain child of the canvas, with no layout, so only move places it.
    panel->setParent(mCanvas);
    mScroll->setWidget(mCanvas);
    layout->addWidget(mScroll);
}

void TCommandPage::CentrePanel()
{
    const QSize page = mScroll->viewport()->size();
    // For example, a viewport of 800×500 gives a canvas of 800×500 and puts the panel at (91, 50).
    // A viewport of 500×300 gives a canvas of 617×399 and puts the panel at (0, 0), and the page
    // scrolls.
    mCanvas->resize(std::max(page.width(), mPanel->width()), std::max(page.height(), mPanel->height()));
    mPanel->move((mCanvas->width() - mPanel->width()) / 2, (mCanvas->height() - mPanel->height()) / 2);
}

void TCommandPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The base handler runs first so that the viewport has its new size before recentring.
    CentrePanel();
}

}  // namespace pelmora
