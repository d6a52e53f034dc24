/*
 * Builds and runs the splash window: a frameless, stay-on-top 400 by 280 widget whose pictures
 * come from SplashArtwork. The constructor lays out the controls and starts the timer. FormCreate
 * then translates the captions, swaps in this edition's background, centres and paints the window,
 * and only then calls the main-form callback. The timeout and a mouse press on either background,
 * caught by the event filter, both stop the timer and close.
 */
#include "shell/Splash.h"

#include "model/FormTranslation.h"
#include "shell/SplashArtwork.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace pelmora {
namespace {

constexpr int kClientWidth = 400;
constexpr int kClientHeight = 280;

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& designCaption, QRect geometry)
{
    auto* label = new QLabel(designCaption, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    // White text on a transparent background lets the labels lie over the painted picture.
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    label->setWordWrap(true);
    return label;
}

QLabel* MakePicture(QWidget* parent, const char* name, const QPixmap& picture, QRect geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(picture);
    label->setGeometry(geometry);
    return label;
}

}  // namespace

TfrmPresentation::TfrmPresentation(std::function<void()> createMainForm)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmPresentation"));
    // The tag must be set before FormCreate calls ChangeWord, since it picks the message group for
    // the captions.
    SetTag(this, Tag);
    setWindowTitle(QStringLiteral("#0001-Pelmora"));
    setFixedSize(kClientWidth, kClientHeight);
    QFont formFont(QStringLiteral("MS Sans Serif"));
    formFont.setStyleHint(QFont::SansSerif);
    formFont.setPixelSize(11);
    formFont.setBold(true);
    setFont(formFont);
    BuildControls();
    FormCreate(createMainForm);
}

void TfrmPresentation::BuildControls()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // rect() already has the final 400 by 280 size because setFixedSize ran before BuildControls.
    Panel1->setGeometry(rect());

    // This background starts hidden and offset; FormCreate moves it to the corner and shows it in
    // place of imgbground.
    imgBackgroundMV02 = MakePicture(Panel1, "imgBackgroundMV02", PaintSplashBackground(), QRect(8, 8, 400, 280));
    imgBackgroundMV02->hide();
    imgbground = MakePicture(Panel1, "imgbground", PaintSplashAlternateBackground(), QRect(0, 0, 400, 280));
    // Both pictures are watched because either one may be the visible background.
    imgBackgroundMV02->installEventFilter(this);
    imgbground->installEventFilter(this);

    lblSysOp = MakeLabel(Panel1, "lblSysOp", QStringLiteral("#0002-per Windows 95/98/2000/NT/XP"), QRect(26, 104, 290, 20));
    QFont arial(QStringLiteral("Arial"));
    arial.setStyleHint(QFont::SansSerif);
    arial.setPixelSize(13);
    lblSysOp->setFont(arial);
    lblInfoMV02 = MakeLabel(Panel1, "lblInfoMV02", QStringLiteral("#0003-Note legali: vedere Informazioni su"),
                            QRect(0, 0, 0, 0));
    lblInfoMV02->hide();
    lblinfo = MakeLabel(Panel1, "lblinfo", QString(), QRect(26, 232, 350, 36));
    Image1 = MakePicture(Panel1, "Image1", PaintSplashEmblem(), QRect(350, 16, 30, 30));

    shpLine = new QWidget(Panel1);
    shpLine->setObjectName(QStringLiteral("shpLine"));
    shpLine->setGeometry(26, 98, 290, 1);
    shpLine->setStyleSheet(QStringLiteral("background: white;"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(DisplayMilliseconds);
    connect(Timer1, &QTimer::timeout, this, &TfrmPresentation::Timer1Timer);
    // The timer starts at construction, so the two seconds include the time spent building the
    // main form.
    Timer1->start();
}

void TfrmPresentation::FormCreate(const std::function<void()>& createMainForm)
{
    QWidget* form = this;
    ChangeWord(form);
    imgBackgroundMV02->move(0, 0);
    imgBackgroundMV02->show();
    imgbground->hide();
    Image1->hide();
    // The copy is made after ChangeWord so that lblinfo shows the translated text.
    lblinfo->setText(lblInfoMV02->text());

    // Without a primary screen the window keeps whatever position the system gives it.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    QApplication::processEvents();  // paint the splash before the main form is built
    if (createMainForm)
        createMainForm();
}

void TfrmPresentation::Timer1Timer()
{
    // A QTimer repeats by default; stopping it keeps the timeout from closing the splash again
    // every two seconds.
    Timer1->stop();
    close();
}

void TfrmPresentation::imgbgroundClick()
{
    // The timer is stopped here too, so a timeout after the click does not close the splash a
    // second time.
    Timer1->stop();
    close();
}

bool TfrmPresentation::eventFilter(QObject* watched, QEvent* event)
{
    // Only presses on the two pictures close the splash, and returning true consumes them; every
    // other event goes on to QWidget.
    if ((watched == imgBackgroundMV02 || watched == imgbground) && event->type() == QEvent::MouseButtonPress) {
        imgbgroundClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace pelmora
