/*
 * Builds and shows the about dialog: a painted picture panel beside a one-tab page of labels, with
 * an OK button below. The constructor builds the controls and then runs FormCreate, which calls
 * ChangeWord on the form and appends the build's version to the version label. SetProgram then
 * fills the title and description and appends the title to the caption current at that moment.
 * ShowAboutBox runs these in that order, centres the box on the primary screen and runs it
 * modally; ProgramDescription reads the description text from the box's own message group.
 */
#include "shell/AboutBox.h"

#include "model/FormTranslation.h"
#include "model/MessageText.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#ifndef PELMORA_VERSION
#error "PELMORA_VERSION is set by the build"
#endif

namespace pelmora {
namespace {

// Size of the painted picture in pixels; the drawing below is laid out for it: contours from y 180
// to 268, the mark centred at y 70, the name around y 150.
constexpr int kPictureWidth = 78;
constexpr int kPictureHeight = 282;

// Used only when the message file lacks the text; the same wording as resources/messages/1017-about.txt.
constexpr TFallbackText kFallbackTexts[] = {
    {TfrmAbout::kDescriptionText, "Scarico, calcolo ed esportazione dei rilievi topografici"},
};

// The edition's picture: a survey mark over the contour lines of the ground, on an evening sky.
QPixmap PaintEditionPicture()
{
    // A new pixmap's content is undefined, so the gradient must fill the whole rect before
    // anything else is drawn on it.
    QPixmap pixmap(kPictureWidth, kPictureHeight);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kPictureHeight);
    sky.setColorAt(0.0, QColor(18, 52, 86));
    sky.setColorAt(0.6, QColor(44, 110, 150));
    sky.setColorAt(1.0, QColor(120, 150, 96));
    painter.fillRect(pixmap.rect(), sky);

    painter.setPen(QPen(QColor(255, 255, 255, 50), 1));
    for (int line = 0; line < 9; ++line) {
        QPainterPath contour;
        const double y = 180 + line * 11;
        contour.moveTo(0, y);
        contour.cubicTo(25, y - 14 + line, 50, y + 12 - line, kPictureWidth, y - 4);
        painter.drawPath(contour);
    }

    // The mark sits at x 39, y 70: a ring of radius 20 drawn with no brush, so only its outline
    // shows, crossed by arms 30 px to each side, so they reach past the ring.
    const QPointF mark(kPictureWidth / 2.0, 70);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(mark, 20, 20);
    painter.drawLine(mark - QPointF(0, 30), mark + QPointF(0, 30));
    painter.drawLine(mark - QPointF(30, 0), mark + QPointF(30, 0));
    // The brush turns white only now, so that only the centre dot of radius 3 is filled.
    painter.setBrush(Qt::white);
    painter.drawEllipse(mark, 3, 3);

    // After rotate(-90) a point (x, y) lands at (39 + y, 150 - x): the rect from x -120 to -20
    // spans device y 270 up to 170, and the text reads from bottom to top, right-aligned so it
    // ends at y 170 and centred on x 39.
    painter.translate(kPictureWidth / 2.0, 150);
    painter.rotate(-90);
    QFont name(QStringLiteral("Liberation Sans"));
    name.setPixelSize(18);
    name.setBold(true);
    painter.setFont(name);
    painter.setPen(QColor(255, 255, 255, 220));
    painter.drawText(QRectF(-120, -14, 100, 28), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Pelmora"));
    return pixmap;
}

// The label is owned by its Qt parent; its background is translucent, so it shows whatever is
// painted behind it.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

QFrame* MakeRule(QWidget* parent)
{
    auto* rule = new QFrame(parent);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    return rule;
}

}  // namespace

// BuildControls must run before FormCreate, which uses pcAbout and lbProd and would find them null
// otherwise.
TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    SetTag(this, Tag);
    setWindowTitle(QStringLiteral("#0001-Informazioni su"));
    BuildControls();
    FormCreate();
}

void TfrmAbout::BuildControls()
{
    auto* pictures = new QFrame(this);
    pictures->setObjectName(QStringLiteral("pnlPictures"));
    pictures->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    imgEdition = new QLabel(pictures);
    imgEdition->setObjectName(QStringLiteral("imgEdition"));
    imgEdition->setPixmap(PaintEditionPicture());
    auto* pictureLayout = new QVBoxLayout(pictures);
    pictureLayout->setContentsMargins(1, 1, 1, 1);
    pictureLayout->addWidget(imgEdition);

    pcAbout = new QTabWidget(this);
    pcAbout->setObjectName(QStringLiteral("pcAbout"));
    // Created without a parent: addTab below reparents it to the tab widget.
    tabUser = new QWidget;
    tabUser->setObjectName(QStringLiteral("tabUser"));
    // Title and description start empty; SetProgram fills them.
    lblNamePrg = MakeLabel(tabUser, "lblNamePrg", QString());
    QFont titleFont(QStringLiteral("Liberation Sans"));
    titleFont.setPixelSize(21);
    titleFont.setBold(true);
    lblNamePrg->setFont(titleFont);
    lbDesc = MakeLabel(tabUser, "lbDesc", QString());
    lbDesc->setWordWrap(true);
    lbProd = MakeLabel(tabUser, "lbProd", QStringLiteral("#0003-Versione"));
    lbCopyr1 = MakeLabel(tabUser, "lbCopyr1", QStringLiteral("#0004-Korvain. Tutti i diritti riservati."));
    Label4 = MakeLabel(tabUser, "Label4", QStringLiteral("#0020-Avviso legale"));
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The fixed width of 329 makes the wrapped legal notice break at that width, so it also bounds
    // how wide the page grows.
    Label4->setFixedWidth(329);
    Label4->setMinimumHeight(91);
    auto* page = new QVBoxLayout(tabUser);
    page->addWidget(lblNamePrg);
    page->addWidget(lbDesc);
    page->addSpacing(8);
    page->addWidget(lbProd);
    page->addWidget(lbCopyr1);
    page->addSpacing(4);
    page->addWidget(MakeRule(tabUser));
    page->addWidget(Label4);
    page->addStretch();
    pcAbout->addTab(tabUser, QStringLiteral("#0018-Generali"));

    OKButton = new QPushButton(QStringLiteral("#0014-OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    OKButton->setMinimumSize(105, 25);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(pictures, 0, Qt::AlignTop);
    top->addWidget(pcAbout, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(OKButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
    // With SetFixedSize the dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmAbout::FormCreate()
{
    QWidget* form = this;
    ChangeWord(form);
    pcAbout->setCurrentIndex(0);
    // Appends a blank and the build's version to the label's current text, so it must run only
    // once per box.
    lbProd->setText(lbProd->text() + QLatin1Char(' ') + ProgramVersion());
}

void TfrmAbout::SetProgram(const QString& title, const QString& description)
{
    lbDesc->setText(description);
    // Appends to the current caption, so each further call would add the title again.
    setWindowTitle(windowTitle() + QLatin1Char(' ') + title);
    lblNamePrg->setText(title);
}

QString ProgramVersion()
{
    // QStringLiteral needs a string literal, so the build must define the macro as one; the #error
    // above stops a build without it.
    return QStringLiteral(PELMORA_VERSION);
}

QString ProgramDescription()
{
    // Index kDescriptionText of group Tag; kFallbackTexts supplies the wording when the message
    // file lacks it.
    return MessageText(TfrmAbout::Tag, TfrmAbout::kDescriptionText, kFallbackTexts);
}

void ShowAboutBox(QWidget* parent, const QString& title, const QString& description)
{
    // The box lives on the stack: exec blocks until it closes and it is destroyed on return.
    TfrmAbout form(parent);
    form.SetProgram(title, description);
    // With no primary screen the box keeps its default position; adjustSize comes first so that
    // rect() already has the final size when the centres are aligned.
    if (const QScreen* screen = QApplication::primaryScreen()) {
        form.adjustSize();
        form.move(screen->availableGeometry().center() - form.rect().center());
    }
    form.exec();
}

}  // namespace pelmora
