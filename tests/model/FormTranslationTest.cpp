/*
 * Checks ChangeWord, which walks a form's widgets and replaces each design caption written as
 * "#NNNN-..." with the NNNN-th text of a message group chosen by tags. GroupsFromTag splits the
 * form's tag into a controls group and a menu group. Labels, buttons, tabs, headers and the file
 * dialog take their texts from the controls group; menus, tool bars and actions take theirs from
 * the menu group. Combo boxes, lists and trees with a tag of their own are filled from that tag's
 * group. A class registered with RegisterTranslation is handed the texts and the hooks, and its
 * children are left alone. The fixture installs SampleMessages for each test, and the last two
 * tests check GroupsFromTag and TranslatedCaption on their own.
 */
#include "model/FormTranslation.h"

#include "model/AppContext.h"
#include "model/OvxFiles.h"
#include "support/TestMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace pelmora::test {

// A label of a class of our own: not a QLabel for the translation table.
class TCaptionLabel final : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;
};

// Stands for a component of ours that translates itself through the hooks it is handed.
class TTestGrid final : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Called by the registered translation callback, so the test can see which functions the
    // component was given.
    void SetTranslators(TTranslateFormProc translate, TReadTextGroupProc readGroup)
    {
        Translate = translate;
        ReadGroup = readGroup;
    }

    // The hooks stay null until the callback sets them; the last check relies on a null staying
    // null once the grid is no longer registered.
    TTranslateFormProc Translate = nullptr;
    TReadTextGroupProc ReadGroup = nullptr;
};

namespace {

// Group numbers of the sample messages; the combo, list and tree groups are reached only through
// the tags of those widgets.
constexpr int kControlsGroup = 8506;
constexpr int kMenuGroup = 8507;
// GroupsFromTag splits this tag into controls group 8506 and menu group 8507.
constexpr int kSplitTag = 85068507;
constexpr int kComboGroup = 8601;
constexpr int kListGroup = 8602;
constexpr int kTreeGroup = 8603;
// A tag for an embedded frame; no sample message belongs to group 8520.
constexpr int kFrameTag = 8520;

std::vector<ovs::TMessageEntry> SampleMessages()
{
    // Entries are numbered from 1 within each group in the order listed. "Nome" is entry 2 of the
    // controls group and "Proprietà" entry 21, and the menu group has three entries.
    const std::pair<int, const char*> texts[] = {
        {kControlsGroup, "Finestra principale"}, {kControlsGroup, "Nome"},
        {kControlsGroup, "Suggerimento del nome"}, {kControlsGroup, "Apri"},
        {kControlsGroup, "Mostra i punti"}, {kControlsGroup, "Coordinate locali"},
        {kControlsGroup, "Testo iniziale"}, {kControlsGroup, "Opzioni"},
        {kControlsGroup, "Dentro il gruppo"}, {kControlsGroup, "Uno"},
        {kControlsGroup, "Generale"}, {kControlsGroup, "Avanzate"},
        {kControlsGroup, "Suggerimento della scheda"}, {kControlsGroup, "Pagina avanzata"},
        {kControlsGroup, "Punto"}, {kControlsGroup, "Quota"},
        {kControlsGroup, "Est"}, {kControlsGroup, "Apri file"},
        {kControlsGroup, "File di testo (*.txt);;File GSI (*.gsi)"}, {kControlsGroup, "Strumento"},
        {kControlsGroup, "Proprietà"},
        {kMenuGroup, "File"}, {kMenuGroup, "Apri rilievo"}, {kMenuGroup, "Barra dei comandi"},
        {kComboGroup, "Alfa"}, {kComboGroup, "Beta"}, {kComboGroup, "Gamma"},
        {kListGroup, "Nord"}, {kListGroup, "Est"}, {kListGroup, "Sud"},
        {kTreeGroup, "Primo"}, {kTreeGroup, "Secondo"},
    };
    std::vector<ovs::TMessageEntry> entries;
    // Holds the last number given in each group. operator[] starts an unseen group at 0, so its
    // first entry gets 1.
    std::map<int, int> lastIndex;
    for (const auto& [group, text] : texts)
        entries.push_back({group, ++lastIndex[group], QString::fromUtf8(text), QStringLiteral("test")});
    return entries;
}

template <typename T>
T* Named(const QObject& root, const char* name)
{
    // Reports a missing child as a test failure and returns null instead of stopping the test.
    T* found = root.findChild<T*>(QLatin1String(name));
    if (!found)
        ADD_FAILURE() << "no " << name;
    return found;
}

template <typename T>
T* Make(QWidget* parent, const char* name, const char* caption = nullptr)
{
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    // The requires-expression keeps the setText call only for types that have it, so QWidget,
    // QGroupBox, QComboBox and the like can go through Make too.
    if constexpr (requires { widget->setText(QString()); })
        if (caption)
            widget->setText(QString::fromUtf8(caption));
    // The widget joins the parent's layout when the parent has one; a parent without a layout,
    // such as the tab page, just owns it.
    if (parent && parent->layout())
        parent->layout()->addWidget(widget);
    return widget;
}

// A form with one component of each kind of the table, designed with "#NNNN-" captions.
std::unique_ptr<QMainWindow> BuildSampleForm(int tag)
{
    auto form = std::make_unique<QMainWindow>();
    // The window's tag picks the message groups for the whole form.
    SetTag(form.get(), tag);
    form->setWindowTitle(QStringLiteral("#0001-Finestra"));
    auto* central = new QWidget(form.get());
    new QVBoxLayout(central);
    form->setCentralWidget(central);

    Make<QLabel>(central, "lblName", "#0002-Nome")->setToolTip(QStringLiteral("#0003-Suggerimento"));
    // #0021 names the last controls entry, whose text holds a character outside ASCII.
    Make<QLabel>(central, "lblAccent", "#0021-Proprieta");
    Make<QLabel>(central, "lblPlain", "Senza numero");
    // #0099 lies past the 21 controls entries, so this caption stays as designed.
    Make<QLabel>(central, "lblBeyond", "#0099-Oltre");
    Make<TCaptionLabel>(central, "lblOwnClass", "#0002-Nome");
    Make<QPushButton>(central, "btnOpen", "#0004-Apri");
    Make<QCheckBox>(central, "chkShow", "#0005-Mostra");
    Make<QRadioButton>(central, "rbLocal", "#0006-Locali");
    Make<QLineEdit>(central, "edtText", "#0007-Testo");
    Make<QToolButton>(central, "tbPlain", "#0020-Strumento");

    // The frame has a tag of its own, and its label keeps the design caption under every form tag
    // tested.
    auto* frame = Make<QWidget>(central, "frmEmbedded");
    SetTag(frame, kFrameTag);
    Make<QLabel>(frame, "lblInFrame", "#0002-Nome");

    auto* group = Make<QGroupBox>(central, "grpOptions");
    group->setTitle(QStringLiteral("#0008-Opzioni"));
    Make<QCheckBox>(group, "chkInGroup", "#0009-Dentro");

    auto* plainCombo = Make<QComboBox>(central, "cmbPlain");
    // The combo has no tag, so only the numbered item is replaced and "fisso" stays.
    plainCombo->addItems({QStringLiteral("#0010-Uno"), QStringLiteral("fisso")});
    auto* taggedCombo = Make<QComboBox>(central, "cmbTagged");
    taggedCombo->addItems({QStringLiteral("x"), QStringLiteral("y")});
    // Tagged with the combo group, the two design items give way to the group's three texts.
    SetTag(taggedCombo, kComboGroup);
    auto* list = Make<QListWidget>(central, "lstTagged");
    list->addItem(QStringLiteral("a"));
    // The single design item becomes the three texts of the list group.
    SetTag(list, kListGroup);

    auto* tabs = Make<QTabWidget>(central, "pgcPages");
    tabs->addTab(new QWidget, QStringLiteral("#0011-Generale"));
    auto* advanced = new QWidget;
    Make<QLabel>(advanced, "lblOnPage", "#0014-Pagina");
    tabs->addTab(advanced, QStringLiteral("#0012-Avanzate"));
    tabs->setTabToolTip(0, QStringLiteral("#0013-Suggerimento"));

    auto* tree = Make<QTreeWidget>(central, "lvPoints");
    tree->setHeaderLabels({QStringLiteral("#0015-Punto"), QStringLiteral("#0016-Quota")});
    // Three items against a group of two texts: the first two are renamed and "p3" keeps its text.
    for (const char* point : {"p1", "p2", "p3"})
        tree->addTopLevelItem(new QTreeWidgetItem(QStringList{QLatin1String(point)}));
    SetTag(tree, kTreeGroup);

    auto* tableView = Make<QTableView>(central, "tvCoordinates");
    auto* model = new QStandardItemModel(0, 2, tableView);
    model->setHorizontalHeaderLabels({QStringLiteral("#0017-Est"), QStringLiteral("Nord")});
    tableView->setModel(model);
    tableView->horizontalHeader()->setObjectName(QStringLiteral("hdrCoordinates"));
    // Even with tag 1 on the header, its numbered section is translated from the form's controls
    // group: "#0017-Est" becomes "Est", and the plain "Nord" stays.
    SetTag(tableView->horizontalHeader(), 1);

    // Action, menu and tool bar captions use the menu group, so they change only when the form's
    // tag carries one.
    auto* openAction = new QAction(QStringLiteral("#0002-Apri"), form.get());
    openAction->setObjectName(QStringLiteral("actOpen"));
    Make<QToolButton>(central, "tbAction")->setDefaultAction(openAction);
    QMenu* fileMenu = form->menuBar()->addMenu(QStringLiteral("#0001-File"));
    fileMenu->setObjectName(QStringLiteral("mnuFile"));
    fileMenu->addAction(QStringLiteral("#0002-Apri"))->setObjectName(QStringLiteral("mnuOpen"));
    QToolBar* toolBar = form->addToolBar(QStringLiteral("#0003-Comandi"));
    toolBar->setObjectName(QStringLiteral("tlbCommands"));
    toolBar->addAction(QStringLiteral("#0002-Apri"))->setObjectName(QStringLiteral("tlbOpen"));

    // With DontUseNativeDialog the dialog is built from Qt widgets rather than as a platform
    // dialog.
    auto* dialog = new QFileDialog(form.get(), QStringLiteral("#0018-Apri"));
    dialog->setObjectName(QStringLiteral("dlgOpen"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // "#0019-Testo" becomes entry 19, which holds two filters joined by ";;", so the translated
    // dialog lists three filters.
    dialog->setNameFilters({QStringLiteral("#0019-Testo"), QStringLiteral("Tutti i file (*)")});
    return form;
}

QString Joined(const QStringList& texts)
{
    // Joins with '|' so that one expected string covers a whole list.
    return texts.join(QLatin1Char('|'));
}

QStringList ComboItems(const QComboBox* combo)
{
    QStringList items;
    // A null combo, as Named returns on failure, gives an empty list.
    for (int i = 0; combo && i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

using TSnapshot = std::vector<std::pair<std::string, QString>>;

// Every text the sample form shows, in the order of kExpected below.
TSnapshot Snapshot(const QMainWindow& form)
{
    const auto* list = Named<QListWidget>(form, "lstTagged");
    const auto* tabs = Named<QTabWidget>(form, "pgcPages");
    const auto* tree = Named<QTreeWidget>(form, "lvPoints");
    const auto* header = Named<QHeaderView>(form, "hdrCoordinates");
    const auto* toolBar = Named<QToolBar>(form, "tlbCommands");
    const auto* dialog = Named<QFileDialog>(form, "dlgOpen");
    QStringList listItems, treeItems, sections;
    for (int i = 0; i < list->count(); ++i)
        listItems.append(list->item(i)->text());
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        treeItems.append(tree->topLevelItem(i)->text(0));
    for (int i = 0; i < header->count(); ++i)
        sections.append(header->model()->headerData(i, Qt::Horizontal).toString());
    // widgetForAction gives the button the tool bar made for the action, whose text is checked
    // apart from the action's own.
    const auto* toolBarButton = qobject_cast<QToolButton*>(
        toolBar->widgetForAction(Named<QAction>(form, "tlbOpen")));
    // The names and their order must match kExpected row for row, since ExpectTexts compares them
    // in pairs.
    return {
        {"form title", form.windowTitle()},
        {"label", Named<QLabel>(form, "lblName")->text()},
        {"label hint", Named<QLabel>(form, "lblName")->toolTip()},
        {"label in the code page", Named<QLabel>(form, "lblAccent")->text()},
        {"label without number", Named<QLabel>(form, "lblPlain")->text()},
        {"label beyond the group", Named<QLabel>(form, "lblBeyond")->text()},
        {"label of a derived class", Named<QLabel>(form, "lblOwnClass")->text()},
        {"label in an embedded frame", Named<QLabel>(form, "lblInFrame")->text()},
        {"push button", Named<QPushButton>(form, "btnOpen")->text()},
        {"check box", Named<QCheckBox>(form, "chkShow")->text()},
        {"radio button", Named<QRadioButton>(form, "rbLocal")->text()},
        {"line edit", Named<QLineEdit>(form, "edtText")->text()},
        {"tool button", Named<QToolButton>(form, "tbPlain")->text()},
        {"group box", Named<QGroupBox>(form, "grpOptions")->title()},
        {"check box in the group box", Named<QCheckBox>(form, "chkInGroup")->text()},
        {"combo box without tag", Joined(ComboItems(Named<QComboBox>(form, "cmbPlain")))},
        {"combo box with tag", Joined(ComboItems(Named<QComboBox>(form, "cmbTagged")))},
        {"list with tag", Joined(listItems)},
        {"tabs", tabs->tabText(0) + QLatin1Char('|') + tabs->tabText(1)},
        {"tab hint", tabs->tabToolTip(0)},
        {"label on a tab page", Named<QLabel>(form, "lblOnPage")->text()},
        {"tree headings", tree->headerItem()->text(0) + QLatin1Char('|') + tree->headerItem()->text(1)},
        {"tree items with tag", Joined(treeItems)},
        {"header view with tag", Joined(sections)},
        {"tool button of an action", Named<QToolButton>(form, "tbAction")->text()},
        {"menu", Named<QMenu>(form, "mnuFile")->title()},
        {"menu item", Named<QAction>(form, "mnuOpen")->text()},
        {"tool bar", toolBar->windowTitle()},
        {"tool bar button", toolBarButton ? toolBarButton->text() : QStringLiteral("<none>")},
        {"file dialog title", dialog->windowTitle()},
        {"file dialog filters", Joined(dialog->nameFilters())},
    };
}

// Each row holds a text's expected value under tag 85068507 and under tag 8506.
struct TExpectedText
{
    const char* Name;
    const char* WithMenuGroup;     // tag 85068507: controls 8506, menu 8507
    const char* ControlsGroupOnly; // tag 8506: no menu group, menu texts stay as designed
};

const TExpectedText kExpected[] = {
    {"form title", "Finestra principale", "Finestra principale"},
    {"label", "Nome", "Nome"},
    {"label hint", "Suggerimento del nome", "Suggerimento del nome"},
    {"label in the code page", "Proprietà", "Proprietà"},
    {"label without number", "Senza numero", "Senza numero"},
    {"label beyond the group", "#0099-Oltre", "#0099-Oltre"},
    {"label of a derived class", "#0002-Nome", "#0002-Nome"},
    {"label in an embedded frame", "#0002-Nome", "#0002-Nome"},
    {"push button", "Apri", "Apri"},
    {"check box", "Mostra i punti", "Mostra i punti"},
    {"radio button", "Coordinate locali", "Coordinate locali"},
    {"line edit", "Testo iniziale", "Testo iniziale"},
    {"tool button", "Strumento", "Strumento"},
    {"group box", "Opzioni", "Opzioni"},
    {"check box in the group box", "Dentro il gruppo", "Dentro il gruppo"},
    {"combo box without tag", "Uno|fisso", "Uno|fisso"},
    {"combo box with tag", "Alfa|Beta|Gamma", "Alfa|Beta|Gamma"},
    {"list with tag", "Nord|Est|Sud", "Nord|Est|Sud"},
    {"tabs", "Generale|Avanzate", "Generale|Avanzate"},
    {"tab hint", "Suggerimento della scheda", "Suggerimento della scheda"},
    {"label on a tab page", "Pagina avanzata", "Pagina avanzata"},
    {"tree headings", "Punto|Quota", "Punto|Quota"},
    {"tree items with tag", "Primo|Secondo|p3", "Primo|Secondo|p3"},
    {"header view with tag", "Est|Nord", "Est|Nord"},
    {"tool button of an action", "Apri rilievo", "#0002-Apri"},
    {"menu", "File", "#0001-File"},
    {"menu item", "Apri rilievo", "#0002-Apri"},
    {"tool bar", "Barra dei comandi", "#0003-Comandi"},
    {"tool bar button", "Apri rilievo", "#0002-Apri"},
    {"file dialog title", "Apri file", "Apri file"},
    {"file dialog filters", "File di testo (*.txt)|File GSI (*.gsi)|Tutti i file (*)",
     "File di testo (*.txt)|File GSI (*.gsi)|Tutti i file (*)"},
};

void ExpectTexts(const TSnapshot& actual, const TSnapshot& expected, const char* context)
{
    // ASSERT on sizes and names stops at the first mismatch, so later texts are never compared
    // against the wrong row.
    ASSERT_EQ(actual.size(), expected.size()) << context;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        ASSERT_EQ(actual[i].first, expected[i].first) << context;
        EXPECT_EQ(actual[i].second.toStdString(), expected[i].second.toStdString()) << actual[i].first << ", " << context;
    }
}

class FormTranslationTest : public ::testing::Test
{
protected:
    // Widgets need a QApplication, which is set up once for the suite.
    static void SetUpTestSuite() { test::EnsureTestApplication(); }

    static TSnapshot Translated(int tag)
    {
        std::unique_ptr<QMainWindow> form = BuildSampleForm(tag);
        QWidget* widget = form.get();
        // ChangeWord is handed the pointer variable itself, and the next check makes sure the call
        // leaves it pointing at the same form.
        ChangeWord(widget);
        EXPECT_EQ(widget, form.get());
        return Snapshot(*form);
    }

    // Installs the sample messages for the life of each test.
    test::TInstalledMessages mMessages{SampleMessages()};
};

TEST_F(FormTranslationTest, TranslatesEachKindOfComponentFromTheGroupsOfTheTag)
{
    TSnapshot withMenu, controlsOnly;
    for (const TExpectedText& row : kExpected) {
        withMenu.emplace_back(row.Name, QString::fromUtf8(row.WithMenuGroup));
        controlsOnly.emplace_back(row.Name, QString::fromUtf8(row.ControlsGroupOnly));
    }
    // The same form is translated under both tags; texts from the menu group change only when the
    // tag carries a menu group.
    ExpectTexts(Translated(kSplitTag), withMenu, "tag 85068507");
    ExpectTexts(Translated(kControlsGroup), controlsOnly, "tag 8506");
}

TEST_F(FormTranslationTest, TagZeroKeepsTheDesign)
{
    // Tag 0 selects no group, as GroupsFromTag gives 0 and 0, so every text must equal that of a
    // freshly built form.
    ExpectTexts(Translated(0), Snapshot(*BuildSampleForm(0)), "tag 0");
}

// Absent groups give empty lists: captions stay as designed, tagged lists get no items.
TEST_F(FormTranslationTest, WithoutMessageFileOnlyTaggedListsChange)
{
    TSnapshot expected = Snapshot(*BuildSampleForm(0));
    for (auto& [name, text] : expected)
        if (name == "combo box with tag" || name == "list with tag")
            text.clear();
    // With no message source every group is empty. Numbered captions stay, while the tagged combo
    // and list are still emptied.
    App().OvxFiles = nullptr;
    ExpectTexts(Translated(kSplitTag), expected, "no message file");
}

TEST_F(FormTranslationTest, ToleratesANullForm)
{
    QWidget* form = nullptr;
    // A null form is accepted, and the pointer stays null.
    ChangeWord(form);
    EXPECT_EQ(form, nullptr);
}

TEST_F(FormTranslationTest, EditableComboBoxKeepsItsTranslatedEditText)
{
    QWidget form;
    SetTag(&form, kControlsGroup);
    auto* combo = Make<QComboBox>(&form, "cmbEditable");
    combo->setEditable(true);
    combo->addItem(QStringLiteral("x"));
    // The edit text is numbered against the form's controls group, entry 2.
    combo->setEditText(QStringLiteral("#0002-Nome"));
    SetTag(combo, kComboGroup);
    QWidget* widget = &form;
    ChangeWord(widget);
    // Refilling the items from the combo's own tag does not lose the translated edit text.
    EXPECT_EQ(Joined(ComboItems(combo)), QStringLiteral("Alfa|Beta|Gamma"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Nome"));
}

TEST_F(FormTranslationTest, RegisteredComponentGetsTheHooksAndKeepsItsInsides)
{
    QWidget form;
    SetTag(&form, kControlsGroup);
    auto* grid = Make<TTestGrid>(&form, "grdPoints");
    SetTag(grid, 77);  // its own tag: not an embedded frame once registered
    Make<QLabel>(grid, "lblInGrid", "#0002-Nome");
    std::size_t controlsSeen = 0;
    // The callback is found by exact class name. It records how many controls texts it received
    // and hands the grid ChangeWord and ReadTextGroup.
    RegisterTranslation(QLatin1String(TTestGrid::staticMetaObject.className()),
                        [&controlsSeen](QObject* component, const TFormTexts& texts) {
                            controlsSeen = texts.Controls.size();
                            static_cast<TTestGrid*>(component)->SetTranslators(ChangeWord, ReadTextGroup);
                        });
    QWidget* widget = &form;
    ChangeWord(widget);
    // The callback is unregistered right after the call, so the second ChangeWord below sees the
    // grid as unregistered.
    UnregisterTranslation(QLatin1String(TTestGrid::staticMetaObject.className()));

    EXPECT_EQ(grid->Translate, &ChangeWord);
    EXPECT_EQ(grid->ReadGroup, &ReadTextGroup);
    // All 21 entries of controls group 8506 reach the callback.
    EXPECT_EQ(controlsSeen, 21u);
    // The grid's children are left to the grid itself, so its label keeps the design caption.
    EXPECT_EQ(Named<QLabel>(form, "lblInGrid")->text(), QStringLiteral("#0002-Nome"));

    // Without its row the grid is one more frame with a tag of its own.
    grid->Translate = nullptr;
    // With the callback gone, nothing sets the hook again.
    ChangeWord(widget);
    EXPECT_EQ(grid->Translate, nullptr);
}

TEST(FormTranslationTags, SplitIntoControlsAndMenuGroups)
{
    struct TCase
    {
        int Tag;
        TTagGroups Expected;
    };
    // Tags of zero or less give no group, and tags below 10000 give a controls group alone. Larger
    // tags take the four digits above the last four as the controls group and the last four as the
    // menu group. For 185068507 the digit above those eight is dropped, and 10000 gives controls
    // group 1.
    const TCase cases[] = {
        {0, {0, 0}},          {-8506, {0, 0}},        {1, {1, 0}},
        {8510, {8510, 0}},    {9999, {9999, 0}},      {10000, {1, 0}},
        {85068507, {8506, 8507}}, {85060000, {8506, 0}}, {185068507, {8506, 8507}},
    };
    for (const TCase& c : cases) {
        const TTagGroups groups = GroupsFromTag(c.Tag);
        EXPECT_EQ(groups.Controls, c.Expected.Controls) << "tag " << c.Tag;
        EXPECT_EQ(groups.Menu, c.Expected.Menu) << "tag " << c.Tag;
    }
}

TEST(FormTranslationCaptions, ReplaceOnlyNumberedTextsOfTheGroup)
{
    // The texts are 8-bit std::string values; "Propriet\xE0" must come out as the character
    // written in the UTF-8 expectation.
    const std::vector<std::string> texts = {"Uno", "Propriet\xE0", "", "Quattro"};
    // A caption is replaced only when it starts with '#' followed by a number from 1 to the count
    // of texts. The dash is optional ("#0002", "#0004altro"), and an empty text replaces the
    // caption with nothing. Zero, numbers past the list, "#-001", a bare "#", an empty caption and
    // a leading blank all leave the caption unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"#0001-Primo", "Uno"},       {"#0002", "Proprietà"},        {"#4", "Quattro"},
        {"#0003-Vuoto", ""},          {"#0004altro", "Quattro"},     {"Senza numero", "Senza numero"},
        {"", ""},                     {"#", "#"},                     {"#0000-Zero", "#0000-Zero"},
        {"#0005-Oltre", "#0005-Oltre"}, {"#12ab", "#12ab"},          {"#-001", "#-001"},
        {" #0001", " #0001"},
    };
    for (const auto& [design, expected] : cases)
        EXPECT_EQ(TranslatedCaption(QString::fromUtf8(design), texts), QString::fromUtf8(expected)) << design;
}

}  // namespace
}  // namespace pelmora::test

#include "FormTranslationTest.moc"
