#pragma once

// Translation of forms and frames from the message file.
//
// Every form is designed with captions "#NNNN-Italian text" and carries a number in its "Tag" property.
// ChangeWord replaces each such caption (hint, item, column heading, dialog title ...) by text NNNN of
// the message group that the tag names:
//   tag 0            nothing is translated;
//   tag 1 to 9999    the controls group is the tag, there is no menu group;
//   tag 10000 and up the tag in decimal, "0000" in front, last 8 characters: the first four digits are
//                    the controls group, the last four the menu group (85068507 -> 8506 and 8507; 0 = none).

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QObject;
class QWidget;

namespace pelmora {

// The hooks handed to components that translate their own texts (the table grid, the drawing view,
// the report component): ChangeWord and ReadTextGroup have these shapes.
using TTranslateFormProc = void (*)(QWidget*& form);
using TReadTextGroupProc = void (*)(std::int32_t group, std::int32_t& count, std::vector<std::string>& list);

// The dynamic property that holds the tag of a form, a frame, or a component whose own tag matters
// (combo boxes, list widgets, tree and table widgets, header views).
inline constexpr char kTagProperty[] = "Tag";
void SetTag(QObject* object, int tag);
int TagOf(const QObject* object);  // 0 when the object has no tag

struct TTagGroups
{
    int Controls = 0;
    int Menu = 0;  // 0: no menu group
};
TTagGroups GroupsFromTag(int tag);

// The texts of App().OvxFiles, empty when no message file is open. ReadTextGroup and ReadOvxTExt are
// the same routine: the list is cleared and receives every text of the group, count = texts added.
void ReadTextGroup(std::int32_t group, std::int32_t& count, std::vector<std::string>& list);
void ReadOvxTExt(std::int32_t group, std::int32_t& count, std::vector<std::string>& list);
// Text `index` (1-based) of a group without trailing blanks, empty when absent.
std::string ReadOvxWExt(std::int32_t group, std::int32_t index);

// The caption rule: a text that begins with "#" becomes text n of `texts`, where n (1-based) is
// characters 2 to 5; other texts stay. Texts are 8-bit and decoded with the active code page.
QString TranslatedCaption(const QString& design, const std::vector<std::string>& texts);

// The two lists one form is translated from, each read once per ChangeWord.
struct TFormTexts
{
    std::vector<std::string> Controls;
    std::vector<std::string> Menu;  // empty when the tag names no menu group

    QString Control(const QString& design) const { return TranslatedCaption(design, Controls); }
    QString MenuItem(const QString& design) const { return TranslatedCaption(design, Menu); }
};

// Translates a form or frame in place; `form` may be null. A child widget that has its own non-zero tag
// and is not one of the components that read their tag (see FormTranslation.cpp) is an embedded frame:
// it and everything inside it are left alone, since the frame translates itself.
void ChangeWord(QWidget*& form);

// Rows match the exact class (QMetaObject::className), so a class of ours derived from a Qt widget is
// left alone; such a class needs Q_OBJECT, else its class name is its base's.
// Our own components join the table at run time by their exact class name.
// The handler gets the component and the form's lists. A registered component's inner widgets are its
// own and are not walked, unless `walkChildren` is true; its tag is its own to use, so it is never
// taken for an embedded frame. Registering a name again replaces its row, a built-in row too.
using TTranslationHandler = std::function<void(QObject* component, const TFormTexts& texts)>;
void RegisterTranslation(const QString& className, TTranslationHandler handler, bool walkChildren = false);
void UnregisterTranslation(const QString& className);

}  // namespace pelmora
