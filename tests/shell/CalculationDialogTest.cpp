// The calculation dialog and the question after a download, driven as the user drives them.

#include "model/AppContext.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "model/OvxFiles.h"
#include "model/ProgPref.h"
#include "model/ZrPanel.h"
#include "recorder/RegFile.h"
#include "shell/CalculationDialog.h"
#include "support/RecordingNotifier.h"
#include "support/ScopedLocale.h"
#include "support/ScriptedQuestion.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace pelmora {
namespace {

using test::TRecordingNotifier;
using test::TScriptedQuestion;

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

struct TRow
{
    const char* Station;
    const char* Point;
    double Hz, HorizDist;
    double InstrumentHeight = kNone, TargetHeight = kNone, V = kNone, SlopeDist = kNone;
};

TOptReal Opt(double value) { return std::isnan(value) ? TOptReal{} : TOptReal{true, value}; }

void AddRows(TFieldBook& book, std::initializer_list<TRow> rows)
{
    for (const TRow& r : rows) {
        TFieldBookRec rec;
        InitFieldBookRec(rec);
        rec.StationName = r.Station;
        rec.PointName = r.Point;
        rec.Hz = Opt(r.Hz);
        rec.HorizDist = Opt(r.HorizDist);
        rec.InstrumentHeight = Opt(r.InstrumentHeight);
        rec.TargetHeight = Opt(r.TargetHeight);
        rec.V = Opt(r.V);
        rec.SlopeDist = Opt(r.SlopeDist);
        book.Add(rec);
    }
}

const TCoordRec* FindPoint(const TCoord& coord, std::string_view name)
{
    for (int i = 0; i < coord.Count(); ++i)
        if (TrimBlanks(coord.Row(i).PointName.View()) == name)
            return &coord.Row(i);
    return nullptr;
}

class CalculationDialogTest : public ::testing::Test
{
protected:
    CalculationDialogTest()
    {
        test::EnsureTestApplication();
        App().ProgPref = &mPref;
    }
    ~CalculationDialogTest() override { App().ProgPref = nullptr; }

    template <typename T>
    static T* Control(const TfrmCalculation& form, const char* name)
    {
        T* control = form.findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    static QStringList Items(const QComboBox* combo)
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }

    static void Type(const TfrmCalculation& form, const char* name, const QString& text)
    {
        QLineEdit* edit = Control<QLineEdit>(form, name);
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    static void Choose(const TfrmCalculation& form, const char* name, const QString& text)
    {
        Control<QComboBox>(form, name)->setEditText(text);
    }

    TRecordingNotifier mNotices;
    test::TInstalledTables mTables;
    test::TTempFolder mFolder;
    TProgPref mPref{mFolder.Path()};
};

// The dialog's two groups are caption panels, as in every dialog, captioned from the shipped message
// file. With PELMORA_SCREENSHOT_DIR set the dialog's picture is kept there.
TEST_F(CalculationDialogTest, TheGroupsAreCaptionPanels)
{
    TOvxFiles messages;
    ASSERT_EQ(messages.Open(QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora.OVS")), kOvxReady);
    App().OvxFiles = &messages;
    const QScopeGuard forget([] { App().OvxFiles = nullptr; });
    AddRows(mTables.FieldBook(), {{"S1", "P1", 100.0, 10.0}});
    TfrmCalculation form;
    form.SetForm();
    Control<QComboBox>(form, "cbAzimut")->setCurrentIndex(1);
    form.show();

    EXPECT_TRUE(form.findChildren<QGroupBox*>().isEmpty()) << "no plain group box";
    QStringList captions;
    for (const TzrPanel* panel : form.findChildren<TzrPanel*>())
        captions << panel->Caption();
    EXPECT_EQ(captions,
              (QStringList{QStringLiteral("Dati stazione di partenza"), QStringLiteral("Azimut primo lato")}));
    const TzrPanel* station = Control<TzrPanel>(form, "pnlStation");
    const TzrPanel* azimuth = Control<TzrPanel>(form, "pnlAzimuth");
    ASSERT_TRUE(station && azimuth);
    EXPECT_EQ(Control<QLineEdit>(form, "edtXStaz")->parentWidget(), station);
    EXPECT_EQ(Control<QLineEdit>(form, "edtXAzim")->parentWidget(), azimuth);
    const QImage picture = form.grab().toImage();
    const QPoint inside = station->mapTo(&form, QPoint(station->width() - 3, station->height() - 3));
    EXPECT_EQ(picture.pixelColor(inside * picture.devicePixelRatio()), station->FillColor()) << "the panel's own fill";
    if (const QByteArray folder = qgetenv("PELMORA_SCREENSHOT_DIR"); !folder.isEmpty())
        picture.save(QString::fromLocal8Bit(folder) + QStringLiteral("/calculation-dialog.png"));
}

TEST_F(CalculationDialogTest, ListsStationsAndPointsInTheFixedNameOrder)
{
    AddRows(mTables.FieldBook(), {
        {"S2", "p1", 0, 1}, {"a1", "Z", 0, 1}, {"B", "\xC8", 0, 1}, {"A1", "P2", 0, 1}, {"s10", "p1", 0, 1},
        {"  ", "S2", 0, 1},
    });
    TfrmCalculation form;
    form.SetForm();

    EXPECT_EQ(Items(Control<QComboBox>(form, "edtNomeStaz")),
              (QStringList{"a1", "B", "s10", "S2"})) << "A1 is a1 spelled otherwise";
    EXPECT_EQ(Items(Control<QComboBox>(form, "edtName")),
              (QStringList{"p1", "P2", "S2", "Z", QStringLiteral("\u00C8")})) << "È sorts after the letters";
}

// A start that does not fit the field book is told, keeps the dialog open and leaves the table as it
// was; a done calculation closes it.
TEST_F(CalculationDialogTest, ShowsHowTheCalculationEndedAndClosesOnlyWhenDone)
{
    AddRows(mTables.FieldBook(), {{"S1", "P1", 100.0, 10.0}, {"S1", "S2", 0.0, 20.0}, {"S1", "P3", kNone, 5.0}});
    const struct
    {
        const char* Name;
        const char* Station;
        int Mode;
        const char* AzimuthPoint;
        TNoticeKind Kind;
        const char* Message;
        bool Done;
    } cases[] = {
        {"no start station", "", 0, "", TNoticeKind::Warning, "Indicare il nome della stazione di partenza.", false},
        {"unknown start station", "S9", 0, "", TNoticeKind::Warning, "La stazione di partenza non si trova nel libretto.", false},
        {"no azimuth point", "S1", 1, "", TNoticeKind::Warning, "Indicare il nome del punto per l'azimut del primo lato.", false},
        {"azimuth point not observed", "S1", 1, "P9", TNoticeKind::Warning, "Nel libretto non c'è un'osservazione", false},
        {"azimuth point observed without a circle reading", "S1", 1, "P3", TNoticeKind::Warning, "Nel libretto non c'è un'osservazione", false},
        // Both points left at 0, 0: no direction leads from one to the other.
        {"azimuth point on the start station", "S1", 1, "S2", TNoticeKind::Warning,
         "Il punto per l'azimut \"S2\" ha le stesse coordinate della stazione di partenza \"S1\"", false},
        {"done", "S1", 0, "", TNoticeKind::Information,
         "Calcolo del libretto terminato.\nSono stati calcolati 3 punti.\n1 punto è rimasto senza coordinate, \"P3\": "
         "alla riga 3 del libretto la misura dalla stazione \"S1\" non ha la lettura al cerchio orizzontale.",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        mTables.Coord().Items.clear();
        TCoordRec kept;
        InitCoordRec(kept);
        kept.PointName = "KEPT";
        kept.Point.X = 123.456789;
        mTables.Coord().Add(kept);
        mNotices.Clear();
        TfrmCalculation form;
        form.SetForm();
        QSignalSpy closed(&form, &QDialog::finished);
        Choose(form, "edtNomeStaz", QString::fromUtf8(c.Station));
        Control<QComboBox>(form, "cbAzimut")->setCurrentIndex(c.Mode);
        Choose(form, "edtName", QString::fromUtf8(c.AzimuthPoint));

        Control<QPushButton>(form, "btnCalcola")->click();

        ASSERT_EQ(mNotices.Notices().size(), 1u);
        EXPECT_EQ(mNotices.Notices()[0].kind, c.Kind);
        EXPECT_TRUE(mNotices.Notices()[0].text.startsWith(QString::fromUtf8(c.Message))) << mNotices.Notices()[0].text.toStdString();
        EXPECT_EQ(closed.count(), c.Done ? 1 : 0);
        const TCoordRec* keptRow = FindPoint(*App().Coord, "KEPT");
        EXPECT_EQ(keptRow == nullptr, c.Done) << "the table is replaced only by a done calculation";
        if (!c.Done) {
            EXPECT_EQ(App().Coord->Count(), 1);
            ASSERT_TRUE(keptRow);
            EXPECT_EQ(keptRow->Point.X, 123.456789);
        }
        EXPECT_TRUE(Control<QPushButton>(form, "btnCalcola")->isEnabled());
        EXPECT_TRUE(Control<QPushButton>(form, "btnExit")->isEnabled());
    }
}

TEST_F(CalculationDialogTest, TypedCoordinatesPlaceTheSurveyUnderBothLocales)
{
    AddRows(mTables.FieldBook(), {{"S1", "P1", 100.0, 10.0}, {"S1", "A", 0.0, 20.0}});
    const struct
    {
        const char* Name;
        int Mode;
        double Height;  // NaN: the height edit left empty
        double P1Easting, P1Northing;
    } cases[] = {
        {"no orientation, no heights", 0, kNone, 110.5, 200.25},
        // A lies due east of S1 while S1 reads it at 0 gon: the orientation turns the readings by 100 gon.
        {"oriented on A, with heights", 1, 12.5, 100.5, 190.25},
    };
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + " under " + locale.name().toStdString());
            test::TScopedDefaultLocale scoped(locale);
            TfrmCalculation form;
            form.SetForm();
            EXPECT_EQ(Control<QLineEdit>(form, "edtXStaz")->text(), locale.toString(0.0, 'f', 3));
            Choose(form, "edtNomeStaz", QStringLiteral("S1"));
            Type(form, "edtXStaz", locale.toString(100.5, 'f', 1));
            Type(form, "edtYStaz", locale.toString(200.25, 'f', 2));
            Type(form, "edtQtStaz", std::isnan(c.Height) ? QString() : locale.toString(c.Height, 'f', 1));
            Control<QComboBox>(form, "cbAzimut")->setCurrentIndex(c.Mode);
            EXPECT_EQ(Control<QLineEdit>(form, "edtXAzim")->isVisibleTo(&form), c.Mode == 1);
            Choose(form, "edtName", QStringLiteral("A"));
            Type(form, "edtXAzim", locale.toString(300.5, 'f', 1));
            Type(form, "edtYAzim", locale.toString(200.25, 'f', 2));

            Control<QPushButton>(form, "btnCalcola")->click();

            const TCoordRec* station = FindPoint(*App().Coord, "S1");
            const TCoordRec* point = FindPoint(*App().Coord, "P1");
            ASSERT_TRUE(station && point);
            EXPECT_DOUBLE_EQ(station->Point.X, 100.5);
            EXPECT_DOUBLE_EQ(station->Point.Y, 200.25);
            EXPECT_EQ(station->Point.HasZ, !std::isnan(c.Height));
            EXPECT_NEAR(point->Point.X, c.P1Easting, 1e-9);
            EXPECT_NEAR(point->Point.Y, c.P1Northing, 1e-9);
        }
}

// Leaving an edit shows the preferred decimals by adding zeros; more decimals typed are kept and used.
// Digits typed beyond the 17 that a number holds stay as typed (not digits nobody typed), and the
// calculation takes the nearest number. Each round types an easting and a northing; a comma in the
// table stands for the locale's separator.
TEST_F(CalculationDialogTest, LeavingAnEditNeverRoundsWhatWasTyped)
{
    AddRows(mTables.FieldBook(), {{"S1", "P1", 100.0, 10.0}});
    const struct
    {
        const char* Edit;
        const char* Typed;
        const char* Shown;
        double Value;
    } rounds[][2] = {
        {{"edtXStaz", "1000,1234", "1000,1234", 1000.1234}, {"edtYStaz", "200,5", "200,500", 200.5}},
        {{"edtXStaz", "0,1234567890123456789", "0,1234567890123456789", 0.1234567890123456789},
         {"edtYStaz", "12345678901234567890", "12345678901234567890,000", 12345678901234567890.0}},
    };
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale})
        for (const auto& round : rounds) {
            SCOPED_TRACE(std::string(round[0].Typed) + " under " + locale.name().toStdString());
            test::TScopedDefaultLocale scoped(locale);
            mTables.Coord().Items.clear();
            TfrmCalculation form;
            form.SetForm();
            Choose(form, "edtNomeStaz", QStringLiteral("S1"));
            const auto inLocale = [&locale](const char* text) {
                return QString::fromLatin1(text).replace(QLatin1Char(','), locale.decimalPoint());
            };
            for (const auto& c : round) {
                QLineEdit* edit = Control<QLineEdit>(form, c.Edit);
                Type(form, c.Edit, inLocale(c.Typed));
                QTest::keyClick(edit, Qt::Key_Return);
                EXPECT_EQ(edit->text().toStdString(), inLocale(c.Shown).toStdString()) << c.Edit;
            }
            Control<QPushButton>(form, "btnCalcola")->click();
            const TCoordRec* station = FindPoint(*App().Coord, "S1");
            ASSERT_TRUE(station) << mNotices.AllTexts();
            EXPECT_DOUBLE_EQ(station->Point.X, round[0].Value);
            EXPECT_DOUBLE_EQ(station->Point.Y, round[1].Value);
        }
}

// Typed numbers carry no group separators: a point and a comma are both the decimal separator, under a
// point and a comma locale alike, and no keystroke is dropped (a dropped point made 1000.5 into 10005).
// A text that is no number is refused with a message and left as it was typed.
TEST_F(CalculationDialogTest, APointOrACommaTypedIsTheDecimalSeparator)
{
    AddRows(mTables.FieldBook(), {{"S1", "P1", 100.0, 10.0}});
    const struct
    {
        const char* Typed;
        double Easting;  // NaN: refused
    } cases[] = {
        {"1000.5", 1000.5},
        {"1000,5", 1000.5},
        {"-12.25", -12.25},
        {" 7,125 ", 7.125},
        {".5", 0.5},
        {"1.000,5", kNone},
        {"1,000.5", kNone},
        {"12a", kNone},
    };
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.Typed) + " under " + locale.name().toStdString());
            test::TScopedDefaultLocale scoped(locale);
            mTables.Coord().Items.clear();
            mNotices.Clear();
            TfrmCalculation form;
            form.SetForm();
            Choose(form, "edtNomeStaz", QStringLiteral("S1"));
            QLineEdit* easting = Control<QLineEdit>(form, "edtXStaz");
            Type(form, "edtXStaz", QString::fromUtf8(c.Typed));
            EXPECT_EQ(easting->text(), QString::fromUtf8(c.Typed)) << "every keystroke is kept";
            QTest::keyClick(easting, Qt::Key_Return);

            Control<QPushButton>(form, "btnCalcola")->click();

            const TCoordRec* station = FindPoint(*App().Coord, "S1");
            if (std::isnan(c.Easting)) {
                EXPECT_EQ(easting->text(), QString::fromUtf8(c.Typed)) << "never changed";
                const QString typed = QString::fromUtf8(c.Typed).trimmed();
                const QString told = QStringLiteral("Il valore \"%1\" non è un numero").arg(typed);
                EXPECT_TRUE(mNotices.AnyContains(told)) << mNotices.AllTexts();
                EXPECT_EQ(station, nullptr) << "nothing computed";
                continue;
            }
            QLocale shown = locale;
            shown.setNumberOptions(QLocale::OmitGroupSeparator);
            EXPECT_EQ(easting->text(), shown.toString(c.Easting, 'f', 3)) << "shown with the decimal separator";
            ASSERT_TRUE(station) << mNotices.AllTexts();
            EXPECT_DOUBLE_EQ(station->Point.X, c.Easting);
        }
}

// A coordinate begun but not finished is no 0: nothing is computed until the user mends it.
TEST_F(CalculationDialogTest, AnUnfinishedNumberIsNotTakenForZero)
{
    AddRows(mTables.FieldBook(), {{"S1", "P1", 100.0, 10.0}});
    TfrmCalculation form;
    form.SetForm();
    form.show();
    Choose(form, "edtNomeStaz", QStringLiteral("S1"));
    Type(form, "edtXStaz", QStringLiteral("-"));
    Control<QPushButton>(form, "btnCalcola")->click();
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("Il valore \"-\" non è un numero")));
    EXPECT_EQ(App().Coord->Count(), 0) << "nothing was computed";
    EXPECT_TRUE(form.isVisible()) << "the dialog stays open to be mended";
}

// A job recorded without station records: after an import and from the dialog alike, the user is told
// that the stations must be named, where, and how to compute then; nothing is computed.
TEST_F(CalculationDialogTest, AFieldBookWithoutStationsTellsHowToNameThem)
{
    AddRows(mTables.FieldBook(), {{"", "P1", 10.0, 5.0}, {"  ", "P2", 20.0, 7.5}});
    const auto expectTold = [this](const char* road) {
        SCOPED_TRACE(road);
        ASSERT_EQ(mNotices.Notices().size(), 1u);
        const QString told = mNotices.Notices()[0].text;
        EXPECT_EQ(mNotices.Notices()[0].kind, TNoticeKind::Warning);
        for (const char* part : {"Il libretto non contiene stazioni", "Libretto > Tabella misure",
                                 "colonna \"Stazione\"", "Libretto > Calcolo"})
            EXPECT_TRUE(told.contains(QString::fromUtf8(part))) << part << " in: " << told.toStdString();
        EXPECT_EQ(App().Coord->Count(), 0) << "nothing computed";
    };

    const TScriptedQuestion yes(true);
    AskComputeSurvey();
    expectTold("after an import");

    mNotices.Clear();
    TfrmCalculation form;
    form.SetForm();
    Choose(form, "edtNomeStaz", QStringLiteral("S1"));
    Control<QPushButton>(form, "btnCalcola")->click();
    expectTold("from the dialog");
}

TEST_F(CalculationDialogTest, AsksAfterADownloadOnlyWhenThereIsAFieldBook)
{
    const struct
    {
        const char* Name;
        std::initializer_list<TRow> Rows;
        bool Answer;
        int Questions;
        bool Computed;
        bool WithHeights;
        bool ToldNoStation = false;
    } cases[] = {
        {"empty field book", {}, true, 0, false, false},
        {"answered No", {{"S1", "P1", 0.0, 5.0}}, false, 1, false, false},
        {"first row without station: the first station named starts",
         {{"", "P1", 0.0, 5.0}, {"S1", "P2", 0.0, 5.0}}, true, 1, true, false},
        {"no row names a station", {{"", "P1", 0.0, 5.0}, {" ", "P2", 0.0, 5.0}}, true, 1, false, false, true},
        {"plane measures", {{"S1", "P1", 0.0, 5.0, 1.5}}, true, 1, true, false},
        {"heights from slope distance and zenith angle", {{"S1", "P1", 0.0, kNone, 1.5, 1.3, 99.0, 5.0}}, true, 1, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        mTables.FieldBook().Items.clear();
        mTables.Coord().Items.clear();
        AddRows(mTables.FieldBook(), c.Rows);
        mNotices.Clear();
        const TScriptedQuestion question(c.Answer);

        AskComputeSurvey();

        ASSERT_EQ(static_cast<int>(question.Questions().size()), c.Questions);
        if (c.Questions > 0) {
            EXPECT_EQ(question.Questions()[0].Caption, QStringLiteral("Calcolo libretto"));
            EXPECT_EQ(question.Questions()[0].Text, QStringLiteral("Calcolare ora le coordinate dei punti del libretto?"));
        }
        EXPECT_EQ(App().Coord->Count() > 0, c.Computed);
        EXPECT_EQ(mNotices.Count(TNoticeKind::Information), c.Computed ? 1 : 0);
        EXPECT_EQ(mNotices.Count(TNoticeKind::Warning), c.ToldNoStation ? 1 : 0);
        if (c.ToldNoStation) {
            EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("Il libretto non contiene stazioni")));
        }
        if (c.Computed) {
            const TCoordRec* station = FindPoint(*App().Coord, "S1");
            ASSERT_TRUE(station);
            EXPECT_EQ(station->Point.X, 0.0);
            EXPECT_EQ(station->Point.HasZ, c.WithHeights);
            EXPECT_TRUE(mNotices.AnyContains(QStringLiteral(
                "La stazione di partenza \"S1\" non ha coordinate nel file: è stata posta in 0, 0 con quota 0")))
                << mNotices.AllTexts();
        }
    }
}

// The end of a done calculation says how many points were placed and how many not, the first of
// these with its reason; one point is told in the singular. The same with the shipped message file.
TEST_F(CalculationDialogTest, TheEndSaysHowManyPointsWereAndWereNotPlaced)
{
    const struct
    {
        const char* Name;
        std::initializer_list<TRow> Rows;
        const char* Told;
    } cases[] = {
        {"all placed", {{"S1", "P1", 0.0, 5.0}},
         "Calcolo del libretto terminato.\nSono stati calcolati 2 punti.\nNessun punto è rimasto senza coordinate."},
        {"only the start, one not placed", {{"S1", "P1", 0.0, kNone}},
         "Calcolo del libretto terminato.\nÈ stato calcolato 1 punto.\n1 punto è rimasto senza coordinate, \"P1\": "
         "alla riga 1 del libretto la misura dalla stazione \"S1\" non ha una distanza (o la distanza è 0)."},
        {"two not placed, the first from a station without a position",
         {{"S1", "P1", 0.0, 5.0}, {"S9", "P2", 0.0, 5.0}},
         "Calcolo del libretto terminato.\nSono stati calcolati 2 punti.\n2 punti sono rimasti senza coordinate; il "
         "primo è \"S9\": nessuna riga del libretto misura la stazione \"S9\" da un'altra stazione (la stazione "
         "compare alla riga 2)."},
    };
    TOvxFiles shipped;
    ASSERT_EQ(shipped.Open(QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora.OVS")), kOvxReady);
    const QScopeGuard forget([] { App().OvxFiles = nullptr; });
    for (TOvxFiles* messages : {static_cast<TOvxFiles*>(nullptr), &shipped})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (messages ? ", shipped message file" : ", program's own wording"));
            App().OvxFiles = messages;
            mTables.FieldBook().Items.clear();
            AddRows(mTables.FieldBook(), c.Rows);
            mNotices.Clear();
            TfrmCalculation form;
            form.SetForm();
            Choose(form, "edtNomeStaz", QStringLiteral("S1"));

            Control<QPushButton>(form, "btnCalcola")->click();

            ASSERT_EQ(mNotices.Notices().size(), 1u);
            EXPECT_EQ(mNotices.Notices()[0].kind, TNoticeKind::Information);
            EXPECT_EQ(mNotices.Notices()[0].text.toStdString(), c.Told);
        }
}

// Yes after reading a job computes it where the file puts its first station, 5000 / 6000 / 200, and
// keeps K1, which the file gives with coordinates and no measure or no distance (so it is not told as
// a point without coordinates). Worked by hand from S1 (instrument
// 1.500, prisms 1.300): P1, read in both faces, lies at 5030 / 6040 / 201.250. With the circle read as
// azimuths (no point of known coordinates to orient on), P2 at Hz 250 V 330 (second face) 20 m is
// Hz 50 V 70: horizontal 20 sin 63deg = 17.820130 at 45deg, 5012.600734 / 6012.600734, height
// 200 + 1.5 + 20 cos 63deg - 1.3 = 209.279810. With the circle turned (0 towards azimuth 123.4567 gon)
// and K1 read first, S1 is oriented on K1, and P2 (second face) lies at 4980.500 / 6025.250 / 199.100.
TEST_F(CalculationDialogTest, AfterAReadTheJobStartsWhereTheFileHasItsFirstStation)
{
    struct TWhere
    {
        const char* Name;
        double E, N, Z;
    };
    const struct
    {
        const char* File;
        std::vector<TWhere> Points;
        const char* Start;
    } cases[] = {
        {"gsi16_station_coordinates_and_known_point.gsi",
         {{"S1", 5000.0, 6000.0, 200.0},
          {"P1", 5030.0, 6040.0, 201.25},
          {"P2", 5012.600734, 6012.600734, 209.279810},
          {"K1", 5200.0, 6200.0, 210.0}},
         "La stazione di partenza \"S1\" ha le coordinate lette dal file; senza un punto noto da cui orientarla, la "
         "lettura 0 del cerchio è presa come nord."},
        {"gsi16_station_coordinates_backsight_on_known_point.gsi",
         {{"S1", 5000.0, 6000.0, 200.0},
          {"P1", 5030.0, 6040.0, 201.25},
          {"P2", 4980.5, 6025.25, 199.1},
          {"K1", 5200.0, 6200.0, 210.0}},
         "La stazione di partenza \"S1\" ha le coordinate lette dal file ed è orientata sul punto \"K1\", di cui il "
         "file dà le coordinate."},
    };
    TOvxFiles shipped;
    ASSERT_EQ(shipped.Open(QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora.OVS")), kOvxReady);
    App().OvxFiles = &shipped;
    const QScopeGuard forget([] { App().OvxFiles = nullptr; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        mTables.FieldBook().Items.clear();
        mTables.Coord().Items.clear();
        TRecorderArray recorders{};
        recorders[kActiveRecorder].FormatId = 2;  // GSI 16 in the shipped data-format table
        int measures = 0;
        int points = 0;
        ASSERT_TRUE(ReadRecorderFile(QStringLiteral(PELMORA_TEST_DATA_DIR "/gsi/") + QLatin1String(c.File), recorders,
                                     measures, points));
        mNotices.Clear();
        const TScriptedQuestion yes(true);

        AskComputeSurvey();

        ASSERT_EQ(App().Coord->Count(), 4);
        for (const TWhere& point : c.Points) {
            SCOPED_TRACE(point.Name);
            const TCoordRec* row = FindPoint(*App().Coord, point.Name);
            ASSERT_TRUE(row);
            EXPECT_NEAR(row->Point.X, point.E, 0.001);
            EXPECT_NEAR(row->Point.Y, point.N, 0.001);
            ASSERT_TRUE(row->Point.HasZ);
            EXPECT_NEAR(row->Point.Z, point.Z, 0.001);
        }
        ASSERT_EQ(mNotices.Notices().size(), 1u) << mNotices.AllTexts();
        EXPECT_EQ(mNotices.Notices()[0].text.toStdString(),
                  "Calcolo del libretto terminato.\n" + std::string(c.Start) +
                      "\nSono stati calcolati 3 punti.\nNessun punto è rimasto senza coordinate.\n"
                      "1 punto del file, che il calcolo non raggiunge, ha tenuto le coordinate del file.");
    }
}

// A real traverse of 19 legs measured in two faces (a data collector's RW5 file, in US survey feet):
// after Yes the calculation starts where the file puts station 104, oriented on 103 as the data
// collector was, and every station lies within 5 cm of where the data collector computed it (it
// averages the faces; a second-face reading taken as the first threw 103 hundreds of metres off).
TEST_F(CalculationDialogTest, ARealTwoFaceTraverseLandsWhereTheDataCollectorPutIt)
{
    TOvxFiles shipped;
    ASSERT_EQ(shipped.Open(QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora.OVS")), kOvxReady);
    App().OvxFiles = &shipped;
    const QScopeGuard forget([] { App().OvxFiles = nullptr; });
    TRecorderArray recorders{};
    recorders[kActiveRecorder].FormatId = 62;  // Carlson RW5 in the shipped data-format table
    int measures = 0;
    int points = 0;
    ASSERT_TRUE(ReadRecorderFile(QStringLiteral(PELMORA_INSTRUMENT_SAMPLES "/carlson_rw5/Trav_19leg.rw5"), recorders,
                                 measures, points));
    std::map<std::string, TPointXYZ> collector;  // the last position the file gives each station
    for (int i = 0; i < mTables.Coord().Count(); ++i)
        collector[std::string(TrimBlanks(mTables.Coord().Row(i).PointName.View()))] = mTables.Coord().Row(i).Point;
    mNotices.Clear();
    const TScriptedQuestion yes(true);

    AskComputeSurvey();

    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("è orientata sul punto \"103\""))) << mNotices.AllTexts();
    const TCoordRec* start = FindPoint(*App().Coord, "104");
    ASSERT_TRUE(start);
    ASSERT_TRUE(start->Point.HasZ);
    EXPECT_EQ(start->Point.Z, collector.at("104").Z) << "the height the file gives last (its first row says 0)";
    int stations = 0;
    for (const char* name : {"103", "104", "105", "106", "107", "108", "109", "110", "111", "112", "113", "114",
                             "115", "116", "117", "118", "119", "120", "121", "1087"}) {
        SCOPED_TRACE(name);
        const TCoordRec* row = FindPoint(*App().Coord, name);
        ASSERT_TRUE(row);
        EXPECT_NEAR(row->Point.X, collector.at(name).X, 0.05);
        EXPECT_NEAR(row->Point.Y, collector.at(name).Y, 0.05);
        ++stations;
    }
    EXPECT_EQ(stations, 20);
}

}  // namespace
}  // namespace pelmora
