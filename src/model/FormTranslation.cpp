#include "model/FormTranslation.h"

#include "model/AppContext.h"
#include "model/OvxFiles.h"
#include "platform/CodePage.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHash>
#include <QHeaderView>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVariant>

#include <algorithm>
#include <array>
#include <cstring>

namespace pelmora {
namespace {

constexpr int kCaptionNumberDigits = 4;
constexpr int kSplitTagThreshold = 10000;
constexpr int kSplitTagModulus = 100000000;  // the last 8 decimal digits
constexpr int kGroupDigitsModulus = 10000;   // four digits a group

// Which of the form's lists a row translates with.
enum class TListChoice {
    Controls,
    Menu,
    MenuWhenButtonHasMenu,  // a tool button that stands for a menu item or an action
};

// One row of the translation table, matched by the component's exact class name.
struct TBuiltInRow
{
    const char* ClassName;
    TListChoice List;
    std::array<const char*, 2> Properties;  // text properties translated with the row's list
    void (*TranslateRest)(QObject* component, const TFormTexts& texts);  // null when the properties are all
    bool ReadsOwnTag;   // the component's tag names a group of its own, so it is no embedded frame
    bool WalkChildren;  // the widgets inside are the form's (a group box's controls, a menu's actions)
};

// --- Helpers of the rows -------------------------------------------------------------------------------

std::vector<std::string> TagGroupTexts(const QObject* component)
{
    std::int32_t count = 0;
    std::vector<std::string> texts;
    ReadTextGroup(TagOf(component), count, texts);
    return texts;
}

QStringList Decoded(const std::vector<std::string>& texts)
{
    QStringList decoded;
    decoded.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts)
        decoded.append(FromCodePage(text));
    return decoded;
}

// Writes only what changes, so derived values (an action's tool tip follows its text) stay derived.
void TranslateProperty(QObject* component, const char* name, const std::vector<std::string>& texts)
{
    const QVariant value = component->property(name);
    if (value.typeId() != QMetaType::QString)
        return;
    const QString design = value.toString();
    const QString translated = TranslatedCaption(design, texts);
    if (translated != design)
        component->setProperty(name, translated);
}

// Translates the strings that `get` reads and `set` writes for positions 0 to count - 1.
template <typename Get, typename Set>
void TranslateEach(int count, const std::vector<std::string>& texts, Get get, Set set)
{
    for (int i = 0; i < count; ++i) {
        const QString design = get(i);
        const QString translated = TranslatedCaption(design, texts);
        if (translated != design)
            set(i, translated);
    }
}

// --- The rows that translate more than properties ------------------------------------------------------

// Tag 0: each item is translated; another tag: the items become exactly the texts of that group.
// The edit text of an editable combo box is translated as well and survives the new items.
void TranslateComboBox(QObject* component, const TFormTexts& texts)
{
    auto* combo = static_cast<QComboBox*>(component);
    const QString editText = combo->isEditable() ? combo->currentText() : QString();
    if (TagOf(combo) != 0) {
        const QSignalBlocker blocker(combo);
        const int current = combo->currentIndex();
        combo->clear();
        combo->addItems(Decoded(TagGroupTexts(combo)));
        if (current >= 0 && current < combo->count())
            combo->setCurrentIndex(current);
    } else {
        TranslateEach(combo->count(), texts.Controls, [combo](int i) { return combo->itemText(i); },
                      [combo](int i, const QString& text) { combo->setItemText(i, text); });
    }
    if (combo->isEditable())
        combo->setEditText(texts.Control(editText));
}

void TranslateListWidget(QObject* component, const TFormTexts&)
{
    auto* list = static_cast<QListWidget*>(component);
    if (TagOf(list) == 0)
        return;
    const QSignalBlocker blocker(list);
    list->clear();
    list->addItems(Decoded(TagGroupTexts(list)));
}

// Column headings are translated; with a tag, text i of the tag group becomes the caption of row i.
void TranslateTreeWidget(QObject* component, const TFormTexts& texts)
{
    auto* tree = static_cast<QTreeWidget*>(component);
    QTreeWidgetItem* header = tree->headerItem();
    TranslateEach(header->columnCount(), texts.Controls, [header](int i) { return header->text(i); },
                  [header](int i, const QString& text) { header->setText(i, text); });
    if (TagOf(tree) == 0)
        return;
    const QStringList captions = Decoded(TagGroupTexts(tree));
    const int rows = std::min(static_cast<int>(captions.size()), tree->topLevelItemCount());
    for (int i = 0; i < rows; ++i)
        tree->topLevelItem(i)->setText(0, captions[i]);
}

void TranslateTableWidget(QObject* component, const TFormTexts& texts)
{
    auto* table = static_cast<QTableWidget*>(component);
    for (int column = 0; column < table->columnCount(); ++column)
        if (QTableWidgetItem* header = table->horizontalHeaderItem(column))
            header->setText(texts.Control(header->text()));
    if (TagOf(table) == 0)
        return;
    const QStringList captions = Decoded(TagGroupTexts(table));
    const int rows = std::min(static_cast<int>(captions.size()), table->rowCount());
    for (int row = 0; row < rows && table->columnCount() > 0; ++row) {
        if (QTableWidgetItem* item = table->item(row, 0))
            item->setText(captions[row]);
        else
            table->setItem(row, 0, new QTableWidgetItem(captions[row]));
    }
}

// Section texts are translated only when the header view has a tag of its own.
void TranslateHeaderView(QObject* component, const TFormTexts& texts)
{
    auto* header = static_cast<QHeaderView*>(component);
    QAbstractItemModel* model = header->model();
    if (TagOf(header) == 0 || !model)
        return;
    const Qt::Orientation orientation = header->orientation();
    TranslateEach(header->count(), texts.Controls,
                  [&](int i) { return model->headerData(i, orientation).toString(); },
                  [&](int i, const QString& text) { model->setHeaderData(i, orientation, text); });
}

void TranslateTabWidget(QObject* component, const TFormTexts& texts)
{
    auto* tabs = static_cast<QTabWidget*>(component);
    TranslateEach(tabs->count(), texts.Controls, [tabs](int i) { return tabs->tabText(i); },
                  [tabs](int i, const QString& text) { tabs->setTabText(i, text); });
    TranslateEach(tabs->count(), texts.Controls, [tabs](int i) { return tabs->tabToolTip(i); },
                  [tabs](int i, const QString& text) { tabs->setTabToolTip(i, text); });
}

// A filter text of the message file may hold several filters separated by ";;".
void TranslateFileDialog(QObject* component, const TFormTexts& texts)
{
    auto* dialog = static_cast<QFileDialog*>(component);
    QStringList filters = dialog->nameFilters();
    const QStringList design = filters;
    for (QString& filter : filters)
        filter = texts.Control(filter);
    if (filters == design)
        return;
    const int selected = static_cast<int>(design.indexOf(dialog->selectedNameFilter()));
    dialog->setNameFilter(filters.join(QStringLiteral(";;")));
    if (selected >= 0 && selected < dialog->nameFilters().size())
        dialog->selectNameFilter(dialog->nameFilters().at(selected));
}

// --- The table -----------------------------------------------------------------------------------------

using enum TListChoice;

// Class                  list                   text properties            the rest              own tag  walk
const TBuiltInRow kBuiltInRows[] = {
    {"QToolButton",  MenuWhenButtonHasMenu, {"text", "toolTip"},        nullptr,              false, true},
    {"QLabel",       Controls,              {"text", "toolTip"},        nullptr,              false, false},
    {"QPushButton",  Controls,              {"text", "toolTip"},        nullptr,              false, true},
    {"QCheckBox",    Controls,              {"text", "toolTip"},        nullptr,              false, true},
    {"QRadioButton", Controls,              {"text", "toolTip"},        nullptr,              false, true},
    {"QLineEdit",    Controls,              {"text", "toolTip"},        nullptr,              false, false},
    {"QGroupBox",    Controls,              {"title", "toolTip"},       nullptr,              false, true},
    {"QHeaderView",  Controls,              {"toolTip", nullptr},       TranslateHeaderView,  true,  false},
    {"QComboBox",    Controls,              {"toolTip", nullptr},       TranslateComboBox,    true,  false},
    {"QListWidget",  Controls,              {"toolTip", nullptr},       TranslateListWidget,  true,  false},
    {"QTreeWidget",  Controls,              {"toolTip", nullptr},       TranslateTreeWidget,  true,  false},
    {"QTableWidget", Controls,              {"toolTip", nullptr},       TranslateTableWidget, true,  false},
    {"QTabWidget",   Controls,              {"toolTip", nullptr},       TranslateTabWidget,   false, true},
    {"QAction",      Menu,                  {"text", "toolTip"},        nullptr,              false, false},
    {"QMenu",        Menu,                  {"title", "toolTip"},       nullptr,              false, true},
    {"QToolBar",     Menu,                  {"windowTitle", nullptr},   nullptr,              false, true},
    {"QFileDialog",  Controls,              {"windowTitle", nullptr},   TranslateFileDialog,  false, false},
    {"QMainWindow",  Controls,              {"windowTitle", nullptr},   nullptr,              false, true},
    {"QDialog",      Controls,              {"windowTitle", nullptr},   nullptr,              false, true},
};

const std::vector<std::string>& ListOf(const TBuiltInRow& row, const QObject* component, const TFormTexts& texts)
{
    switch (row.List) {
    case Controls: return texts.Controls;
    case Menu: return texts.Menu;
    case MenuWhenButtonHasMenu: {
        const auto* button = static_cast<const QToolButton*>(component);
        return button->menu() || button->defaultAction() ? texts.Menu : texts.Controls;
    }
    }
    return texts.Controls;
}

void ApplyBuiltInRow(const TBuiltInRow& row, QObject* component, const TFormTexts& texts)
{
    const std::vector<std::string>& list = ListOf(row, component, texts);
    for (const char* property : row.Properties)
        if (property)
            TranslateProperty(component, property, list);
    if (row.TranslateRest)
        row.TranslateRest(component, texts);
}

struct TRow
{
    TTranslationHandler Apply;
    bool ReadsOwnTag = false;
    bool WalkChildren = false;
};

QHash<QByteArray, TRow> MakeBuiltInRows()
{
    QHash<QByteArray, TRow> rows;
    for (const TBuiltInRow& row : kBuiltInRows)
        rows.insert(QByteArray(row.ClassName),
                    {[&row](QObject* component, const TFormTexts& texts) { ApplyBuiltInRow(row, component, texts); },
                     row.ReadsOwnTag, row.WalkChildren});
    return rows;
}

// All on the user-interface thread.
QHash<QByteArray, TRow>& Rows()
{
    static QHash<QByteArray, TRow> rows = MakeBuiltInRows();
    return rows;
}

// A copy: a handler may register rows of its own while it runs.
bool FindRow(const QObject* component, TRow& row)
{
    const char* className = component->metaObject()->className();
    const auto found = Rows().constFind(QByteArray::fromRawData(className, qsizetype(std::strlen(className))));
    if (found == Rows().cend())
        return false;
    row = found.value();
    return true;
}

// A widget with a tag of its own that no row reads as a group is a frame or form that translates itself.
bool IsEmbeddedFrame(const QObject* child, const TRow* row)
{
    return child->isWidgetType() && TagOf(child) != 0 && !(row && row->ReadsOwnTag);
}

// Depth first, in the order the objects were made, like the components a form owns.
void TranslateComponents(const QObject* owner, const TFormTexts& texts)
{
    const QObjectList children = owner->children();  // a copy: rows may add objects
    for (QObject* child : children) {
        TRow row;
        const bool matched = FindRow(child, row);
        if (IsEmbeddedFrame(child, matched ? &row : nullptr))
            continue;
        if (matched)
            row.Apply(child, texts);
        if (!matched || row.WalkChildren)
            TranslateComponents(child, texts);
    }
}

}  // namespace

void SetTag(QObject* object, int tag)
{
    if (object)
        object->setProperty(kTagProperty, tag);
}

int TagOf(const QObject* object)
{
    return object ? object->property(kTagProperty).toInt() : 0;
}

// Negative tags name nothing, as 0 does.
TTagGroups GroupsFromTag(int tag)
{
    if (tag <= 0)
        return {};
    if (tag < kSplitTagThreshold)
        return {tag, 0};
    const int lastEightDigits = tag % kSplitTagModulus;
    return {lastEightDigits / kGroupDigitsModulus, lastEightDigits % kGroupDigitsModulus};
}

void ReadTextGroup(std::int32_t group, std::int32_t& count, std::vector<std::string>& list)
{
    list.clear();
    count = 0;
    if (!App().OvxFiles)
        return;
    int added = 0;
    App().OvxFiles->ReadGroup(group, added, list);
    count = added;
}

void ReadOvxTExt(std::int32_t group, std::int32_t& count, std::vector<std::string>& list)
{
    ReadTextGroup(group, count, list);
}

std::string ReadOvxWExt(std::int32_t group, std::int32_t index)
{
    return App().OvxFiles ? App().OvxFiles->ReadText(group, index) : std::string();
}

// The number is one to four digits right after "#" ("#0012-Apri", "#12"). A "#" text whose number is
// not a number, or names no text of the group, stays as designed: the message files hold every text
// that a design caption refers to, so this only shows a missing text instead of hiding it.
QString TranslatedCaption(const QString& design, const std::vector<std::string>& texts)
{
    if (!design.startsWith(QLatin1Char('#')))
        return design;
    int number = 0;
    int digits = 0;
    for (; digits < kCaptionNumberDigits && 1 + digits < design.size(); ++digits) {
        const QChar c = design.at(1 + digits);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        number = number * 10 + (c.unicode() - '0');
    }
    const bool numberEndsThere = 1 + digits == design.size() || digits == kCaptionNumberDigits;
    if (digits == 0 || !numberEndsThere || number < 1 || number > static_cast<int>(texts.size()))
        return design;
    return FromCodePage(texts[static_cast<std::size_t>(number - 1)]);
}

void ChangeWord(QWidget*& form)
{
    if (!form)
        return;
    const TTagGroups groups = GroupsFromTag(TagOf(form));
    if (groups.Controls == 0 && groups.Menu == 0)
        return;
    TFormTexts texts;
    std::int32_t count = 0;
    if (groups.Controls != 0)
        ReadTextGroup(groups.Controls, count, texts.Controls);
    if (groups.Menu != 0)
        ReadTextGroup(groups.Menu, count, texts.Menu);
    TranslateProperty(form, "windowTitle", texts.Controls);
    TranslateComponents(form, texts);
}

void RegisterTranslation(const QString& className, TTranslationHandler handler, bool walkChildren)
{
    Rows().insert(className.toLatin1(), {std::move(handler), true, walkChildren});
}

void UnregisterTranslation(const QString& className)
{
    Rows().remove(className.toLatin1());
}

}  // namespace pelmora
