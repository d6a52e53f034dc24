/*
 * Builds and updates the home page frame. The constructor lays out a left part (banner, a
 * scrolling middle column of three panels, the link bar) beside a fixed-width right column that
 * holds the brand picture and the date. BindCommands wires the page's links to the window's
 * actions. RefreshHome reads the active recorder from the application's CAD area and fills the
 * tool, format, date and picture. ResetHome and ShowImportedFile each refresh first, then swap the
 * start panel and the project panel in the middle column. The brand is found by a table of word
 * rules, tried in order over the upper-cased recorder name.
 */
#include "shell/HomePage.h"

#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/FormTranslation.h"
#include "model/OvxFiles.h"
#include "platform/CodePage.h"
#include "shell/LinkLabel.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <array>
#include <initializer_list>
#include <utility>

namespace pelmora {
namespace {

// Fixed width of the right column; it has to leave room for the 80-pixel-wide brand picture that
// BuildRightColumn centres in it.
constexpr int kRightColumnWidth = 120;
// The strip is 63 pixels of coloured banner plus a 3-pixel rule, so the stretch below them takes
// the remaining 105 - 63 - 3 = 39 pixels.
constexpr int kBannerHeight = 105;
// Used both for the link bar at the bottom of the left part and for the date label at the bottom
// of the right column, so the two bottom strips have the same height.
constexpr int kLinkBarHeight = 30;
constexpr int kLinkMargin = 20;
const QColor kBannerColor(237, 28, 38);
const QColor kRuleColor(0x9A, 0x9A, 0x9A);
const QColor kHeadingColor(0x5a, 0x6b, 0x82);

// The brand rules in the order they are tried: a word of AnyOf must occur, and AlsoNeeds too when set,
// but not MustLack.
struct TBrandRule
{
    // Up to four words; nullptr entries are skipped, and at least one non-null word has to occur
    // in the name.
    std::array<const char*, 4> AnyOf;
    const char* AlsoNeeds;
    const char* MustLack;
    // Index into DrawBrandPicture's colour table, so it must lie from 0 to kBrandPictureCount - 1.
    int Picture;
};

// Order matters. The third and fourth rules share their word and differ only by the second word: a
// name holding both words stops at the third rule and gets picture 6, and one holding only the
// first word falls through to the fourth rule and gets 2. Each picture index 0 to 6 is used once.
const TBrandRule kBrandRules[] = {
    {{"LEICA", "WILD", "KERN", nullptr}, nullptr, nullptr, 0},
    {{"NIKON", nullptr, nullptr, nullptr}, nullptr, nullptr, 1},
    {{"KALVIX", nullptr, nullptr, nullptr}, "TARNEX", nullptr, 6},
    {{"KALVIX", nullptr, nullptr, nullptr}, nullptr, "TARNEX", 2},
    {{"SOKKIA", nullptr, nullptr, nullptr}, nullptr, nullptr, 3},
    {{"TOPCON", nullptr, nullptr, nullptr}, nullptr, nullptr, 4},
    {{"TRIMBLE", "GEOTRONICS", "GEODIMETER", "ZEISS"}, nullptr, nullptr, 5},
};

// The caller passes an upper-cased name and contains() is case-sensitive, so the table's words
// must be written in upper case for any rule to match.
bool RuleMatches(const TBrandRule& rule, const QString& upper)
{
    bool any = false;
    // Once a word has matched, the || short-circuits and the remaining words are not searched.
    for (const char* word : rule.AnyOf)
        any = any || (word && upper.contains(QLatin1String(word)));
    if (!any)
        return false;
    if (rule.AlsoNeeds && !upper.contains(QLatin1String(rule.AlsoNeeds)))
        return false;
    return !(rule.MustLack && upper.contains(QLatin1String(rule.MustLack)));
}

// The instrument of a brand: a total station on its tribrach, in the brand's colour.
QPixmap DrawBrandPicture(int index)
{
    // One colour per picture index, seven in all; index is only ever a non-negative result of
    // BrandPictureIndex, which keeps it in range.
    static const QColor kColors[kBrandPictureCount] = {
        QColor(210, 30, 40), QColor(240, 190, 0), QColor(200, 40, 40), QColor(30, 110, 190),
        QColor(30, 140, 70), QColor(60, 60, 60), QColor(237, 28, 38)};
    // Same size as imgTool's fixed size, so the picture fills the label without scaling.
    QPixmap picture(80, 120);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = kColors[index];
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(color);
    painter.drawRoundedRect(QRectF(18, 22, 44, 50), 6, 6);           // standards
    painter.setBrush(QColor(40, 40, 40));
    painter.drawRoundedRect(QRectF(30, 10, 20, 42), 4, 4);           // telescope
    painter.setBrush(QColor(170, 210, 240));
    painter.drawEllipse(QRectF(34, 14, 12, 12));                     // lens
    painter.setBrush(color.darker(130));
    painter.drawRect(QRectF(14, 72, 52, 10));                        // tribrach
    painter.setPen(QPen(QColor(90, 90, 90), 3));
    painter.drawLine(QPointF(40, 82), QPointF(16, 116));             // tripod legs
    painter.drawLine(QPointF(40, 82), QPointF(40, 116));
    painter.drawLine(QPointF(40, 82), QPointF(64, 116));
    return picture;
}

// Without autoFillBackground the palette's Window colour is not painted, and the widget would show
// its parent's background instead.
void SetBackground(QWidget* widget, const QColor& background, const QColor& text)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
}

// A section caption: 20 pixels high, white bold text on the heading colour, and at least 149
// pixels wide even for short captions.
QLabel* MakeHeading(const QString& caption, QWidget* parent)
{
    auto* heading = new QLabel(caption, parent);
    heading->setFixedHeight(20);
    heading->setMinimumWidth(149);
    heading->setContentsMargins(4, 0, 12, 0);
    SetBackground(heading, kHeadingColor, Qt::white);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    return heading;
}

// A rule is an empty frame painted in one colour: 1 pixel under section headings, 3 pixels under
// the banner.
QFrame* MakeRule(QWidget* parent, const QColor& color, int height)
{
    auto* rule = new QFrame(parent);
    rule->setFixedHeight(height);
    SetBackground(rule, color, Qt::black);
    return rule;
}

// A value of the page, in bold. Values come from the instrument, the files and the settings: they are
// shown as they stand, never read as markup.
QLabel* MakeValue(QWidget* parent, const char* name)
{
    auto* value = new QLabel(parent);
    value->setObjectName(QLatin1String(name));
    value->setTextFormat(Qt::PlainText);
    QFont bold = value->font();
    bold.setBold(true);
    value->setFont(bold);
    // Selectable so the user can copy a value such as the file path; word wrap lets a long path
    // break instead of widening the column.
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setWordWrap(true);
    return value;
}

// A panel of the middle column: its heading, a rule, then its rows.
QWidget* MakeSection(const QString& objectName, const QString& heading, QWidget* parent, QGridLayout*& rows)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(objectName);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(16, 12, 16, 4);
    layout->setSpacing(6);
    layout->addWidget(MakeHeading(heading, panel), 0, Qt::AlignLeft);
    layout->addWidget(MakeRule(panel, kHeadingColor, 1));
    rows = new QGridLayout;
    rows->setContentsMargins(12, 2, 0, 0);
    rows->setHorizontalSpacing(12);
    rows->setColumnStretch(1, 1);
    layout->addLayout(rows);
    return panel;
}

// One row a pair: the caption on the left, its value beside it.
void AddValueRows(QGridLayout* rows, QWidget* panel, std::initializer_list<std::pair<QString, QLabel*>> captionedValues)
{
    // Rows are counted from 0 on each call, so the grid is expected to be empty; a second call on
    // the same grid would place widgets over the first rows.
    int row = 0;
    for (const auto& [caption, value] : captionedValues) {
        rows->addWidget(new QLabel(caption, panel), row, 0);
        rows->addWidget(value, row++, 1);
    }
}

// A link of the page: it keeps its caption on one line.
TLinkLabel* MakeLink(const QString& caption, QWidget* parent)
{
    // The TLinkLabel constructor turns word wrap on; page links turn it off again.
    auto* link = new TLinkLabel(caption, Qt::black, parent);
    link->setWordWrap(false);
    return link;
}

}  // namespace

// Returns the Picture of the first matching rule. For example, a name that contains none of the
// table's words passes no rule and yields -1.
int BrandPictureIndex(const QString& recorderName)
{
    const QString upper = recorderName.toUpper();
    for (const TBrandRule& rule : kBrandRules)
        if (RuleMatches(rule, upper))
            return rule.Picture;
    return -1;
}

TframeHome::TframeHome(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("frameHome1"));
    SetTag(this, Tag);
    SetBackground(this, Qt::white, Qt::black);
    BuildControls();
}

// The left part gets stretch 1, so it takes all the width beyond the right column's fixed 120
// pixels.
void TframeHome::BuildControls()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    leftLayout->addWidget(BuildBanner());

    auto* scroll = new QScrollArea(left);
    scroll->setFrameShape(QFrame::NoFrame);
    // widgetResizable makes the middle column follow the scroll area's width; the stretch added
    // after the three panels keeps them packed at the top.
    scroll->setWidgetResizable(true);
    auto* middle = new QWidget(scroll);
    SetBackground(middle, Qt::white, Qt::black);
    auto* middleLayout = new QVBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    middleLayout->addWidget(BuildInfoTool());
    middleLayout->addWidget(BuildImportedFile());
    middleLayout->addWidget(BuildStart());
    middleLayout->addStretch(1);
    scroll->setWidget(middle);
    leftLayout->addWidget(scroll, 1);
    leftLayout->addWidget(BuildLinks());

    layout->addWidget(left, 1);
    layout->addWidget(BuildRightColumn());
}

QWidget* TframeHome::BuildBanner()
{
    auto* strip = new QWidget(this);
    strip->setFixedHeight(kBannerHeight);
    SetBackground(strip, Qt::white, Qt::black);
    auto* layout = new QVBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* banner = new QWidget(strip);
    banner->setObjectName(QStringLiteral("Panel6"));
    banner->setFixedHeight(63);
    SetBackground(banner, kBannerColor, Qt::white);
    auto* bannerLayout = new QHBoxLayout(banner);
    bannerLayout->setContentsMargins(16, 0, 16, 0);
    auto* title = new QLabel(QStringLiteral("#0017-Pelmora"), banner);
    QFont big = title->font();
    big.setPixelSize(30);
    big.setBold(true);
    title->setFont(big);
    auto* subtitle = new QLabel(QStringLiteral("#0018-Dallo strumento al Pregeo"), banner);
    QFont italic = subtitle->font();
    italic.setPixelSize(14);
    italic.setItalic(true);
    subtitle->setFont(italic);
    bannerLayout->addWidget(title);
    bannerLayout->addSpacing(12);
    bannerLayout->addWidget(subtitle, 1, Qt::AlignBottom | Qt::AlignLeft);
    // This later call replaces the alignment given to addWidget above, so the subtitle ends up
    // vertically centred in the banner.
    bannerLayout->setAlignment(subtitle, Qt::AlignVCenter);
    layout->addWidget(banner);
    layout->addWidget(MakeRule(strip, kRuleColor, 3));
    layout->addStretch(1);
    return strip;
}

QWidget* TframeHome::BuildInfoTool()
{
    QGridLayout* rows = nullptr;
    // MakeSection hands back the grid through rows, which is why rows starts null here.
    pnlInfoTool = MakeSection(QStringLiteral("pnlInfoTool"), QStringLiteral("#0005- Informazioni strumento"), this, rows);
    lblTool = MakeValue(pnlInfoTool, "lblTool");
    lblDataFormat = MakeValue(pnlInfoTool, "lblDataFormat");
    AddValueRows(rows, pnlInfoTool,
                 {{QStringLiteral("#0007-Strumento predefinito:"), lblTool},
                  {QStringLiteral("#0006-Formato dati:"), lblDataFormat}});
    // These never-shown labels hold the fallback texts. RefreshHome copies their text into the
    // tool and format values when no recorder or format is set, so they must exist before the
    // first refresh.
    lblUndefinedTool = new QLabel(QStringLiteral("#0008-Non definito"), pnlInfoTool);
    lblUndefinedFormat = new QLabel(QStringLiteral("#0009-Non definito"), pnlInfoTool);
    lblUndefinedTool->hide();
    lblUndefinedFormat->hide();
    return pnlInfoTool;
}

QWidget* TframeHome::BuildImportedFile()
{
    QGridLayout* rows = nullptr;
    pnlImportedFile = MakeSection(QStringLiteral("pnlImportedFile"), QStringLiteral("#0004- Informazioni progetto"), this, rows);
    lblImportedFile = MakeValue(pnlImportedFile, "lblImportedFile");
    lblMisure = MakeValue(pnlImportedFile, "lblMisure");
    lblCoordinate = MakeValue(pnlImportedFile, "lblCoordinate");
    AddValueRows(rows, pnlImportedFile,
                 {{QStringLiteral("#0001-File scaricato"), lblImportedFile},
                  {QStringLiteral("#0002-Numero misure:"), lblMisure},
                  {QStringLiteral("#0003-Numero coordinate:"), lblCoordinate}});
    // The page starts in the start state: tasks shown, project panel hidden.
    pnlImportedFile->hide();
    return pnlImportedFile;
}

QWidget* TframeHome::BuildStart()
{
    QGridLayout* rows = nullptr;
    // Only column 0 of the grid is used here: one link per row with no caption.
    pnlStart = MakeSection(QStringLiteral("pnlStart"), QStringLiteral("#0010- Operazioni "), this, rows);
    lblDownload = MakeLink(QStringLiteral("#0012-Scarica dati da registratore"), pnlStart);
    lblUpload = MakeLink(QStringLiteral("#0013-Carica dati su registratore"), pnlStart);
    lblConfig = MakeLink(QStringLiteral("#0011-Configurazione"), pnlStart);
    rows->addWidget(lblDownload, 0, 0);
    rows->addWidget(lblUpload, 1, 0);
    rows->addWidget(lblConfig, 2, 0);
    return pnlStart;
}

QWidget* TframeHome::BuildLinks()
{
    pnlLinks = new QWidget(this);
    pnlLinks->setObjectName(QStringLiteral("pnlLinks"));
    pnlLinks->setFixedHeight(kLinkBarHeight);
    SetBackground(pnlLinks, kRuleColor, Qt::black);
    lblKorvainCom = MakeLink(QStringLiteral("#0014-www.korvain.com"), pnlLinks);
    lblKorvainItaliaIt = MakeLink(QStringLiteral("#0015-www.korvain.it"), pnlLinks);
    lblKorvainNet = MakeLink(QStringLiteral("#0016-www.korvain.net"), pnlLinks);
    // The hidden link is not added to the layout below, but BindCommands still binds it when its
    // action is given.
    lblKorvainItaliaIt->hide();
    // The two visible web links sit centred in the left and the right half of the bar.
    auto* layout = new QHBoxLayout(pnlLinks);
    layout->setContentsMargins(kLinkMargin, 0, kLinkMargin, 0);
    // The stretches of 1, 2 and 1 split the leftover width. For example, 400 spare pixels become
    // 100, 200 and 100, so each link sits centred in its half of the bar.
    layout->addStretch(1);
    layout->addWidget(lblKorvainCom);
    layout->addStretch(2);
    layout->addWidget(lblKorvainNet);
    layout->addStretch(1);
    return pnlLinks;
}

QWidget* TframeHome::BuildRightColumn()
{
    auto* right = new QWidget(this);
    right->setFixedWidth(kRightColumnWidth);
    SetBackground(right, Qt::white, Qt::black);
    auto* layout = new QVBoxLayout(right);
    layout->setContentsMargins(0, 20, 0, 0);
    layout->setSpacing(0);
    imgTool = new QLabel(right);
    imgTool->setObjectName(QStringLiteral("imgTool"));
    // Fixed to the picture's 80 by 120 pixels; the stretch below pushes the date label to the
    // bottom of the column.
    imgTool->setFixedSize(80, 120);
    layout->addWidget(imgTool, 0, Qt::AlignHCenter | Qt::AlignTop);
    layout->addStretch(1);
    pnlDate = new QLabel(right);
    pnlDate->setObjectName(QStringLiteral("pnlDate"));
    pnlDate->setFixedHeight(kLinkBarHeight);
    pnlDate->setAlignment(Qt::AlignCenter);
    SetBackground(pnlDate, Qt::black, Qt::white);
    layout->addWidget(pnlDate);
    return right;
}

void TframeHome::BindCommands(const THomeCommands& commands)
{
    // A null action is skipped, so its link keeps no click handler and Click does nothing for it.
    const std::pair<TLinkLabel*, QAction*> links[] = {
        {lblDownload, commands.Download}, {lblUpload, commands.Upload}, {lblConfig, commands.Config},
        {lblKorvainCom, commands.MakerSite}, {lblKorvainItaliaIt, commands.MakerNationalSite},
        {lblKorvainNet, commands.MakerSecondSite}};
    for (const auto& [label, action] : links)
        if (action)
            label->BindAction(action);
    // The upload shows nothing new, but the page is brought up to date after it.
    if (commands.Upload)
        lblUpload->SetOnClick([this, upload = commands.Upload] {
            upload->trigger();
            RefreshHome();
        });
}

void TframeHome::RefreshHome()
{
    // The date uses the language locale, for example the day number, the full month name and a
    // four-digit year.
    pnlDate->setText(GetLanguageLocale().toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy")));

    const TRecorderRec& active = App().CaddArea->RecorderArray[kActiveRecorder];
    const QString recorderName = FromCodePage(active.RecorderName.View());
    // A recorder or format id of 0 or less counts as not set and shows the fallback text.
    lblTool->setText(active.RecorderId > 0 ? recorderName : lblUndefinedTool->text());
    lblDataFormat->setText(active.FormatId > 0 ? FromCodePage(active.FormatName.View()) : lblUndefinedFormat->text());

    // The brand is taken from the recorder name even when the id is not set, so a leftover name
    // can still show a picture.
    mBrandPicture = BrandPictureIndex(recorderName);
    imgTool->setVisible(mBrandPicture >= 0);
    // With no brand the label is hidden and its pixmap cleared, so an old picture does not come
    // back when it is shown again.
    imgTool->setPixmap(mBrandPicture >= 0 ? DrawBrandPicture(mBrandPicture) : QPixmap());
}

void TframeHome::ResetHome()
{
    RefreshHome();
    pnlImportedFile->hide();
    pnlStart->show();
}

void TframeHome::ShowImportedFile(int measures, int coordinates, const QString& fileName)
{
    // Refreshing first keeps the tool, format and date current before the project values are
    // written.
    RefreshHome();
    pnlStart->hide();
    pnlImportedFile->show();
    lblImportedFile->setText(fileName);
    lblMisure->setText(QString::number(measures));
    lblCoordinate->setText(QString::number(coordinates));
}

// Uses isHidden rather than isVisible, so it reports the panel's own state even while the page
// itself is not on screen.
bool TframeHome::ShowsProject() const { return !pnlImportedFile->isHidden(); }
QString TframeHome::ToolText() const { return lblTool->text(); }
QString TframeHome::DataFormatText() const { return lblDataFormat->text(); }
QString TframeHome::DateText() const { return pnlDate->text(); }
QString TframeHome::ImportedFileText() const { return lblImportedFile->text(); }
QString TframeHome::MeasuresText() const { return lblMisure->text(); }
QString TframeHome::CoordinatesText() const { return lblCoordinate->text(); }

}  // namespace pelmora
