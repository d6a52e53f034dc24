#pragma once

// One road of the export wizard: the pages that lead to one kind of file, entered from the wizard's
// home page once the user has chosen that kind. The wizard owns the frame (header, page stack,
// Prev/Next/Exit) and asks the road what each of its pages shows and allows.

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

namespace pelmora {

// The kind of file an export wrote, as the main form receives it.
enum class TExportResultKind { Nothing = 0, InstrumentFile = 1, Dxf = 2, AsciiCoordinates = 3, Pregeo = 4, AsciiFieldBook = 5 };

struct TExportResult
{
    TExportResultKind Kind = TExportResultKind::Nothing;
    QString FileName;  // empty unless something was written
};

// What the main form keeps from one export to the next while the program runs.
struct TExportMemory
{
    QStringList PregeoExportSettings;  // the 18 remembered values of the last Pregeo export
};

class TExportRoad : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The road's pages, made once; the wizard puts them in its page stack.
    virtual int PageCount() const = 0;
    virtual QWidget* Page(int index) const = 0;

    virtual QString Title() const = 0;
    virtual QString Description(int page) const = 0;
    virtual QString NextCaption(int page) const = 0;
    virtual QString HelpTopic() const = 0;

    // Entered from the home page: the pages are filled afresh.
    virtual void Enter() = 0;
    // The page is about to be shown, coming from the page before it.
    virtual void EnterPage(int page) = 0;
    // Whether the page is complete enough for Next (asked after every change).
    virtual bool CanGoNext(int page) const = 0;
    // Next was pressed on a page before the last: false keeps the user there (the road said why).
    virtual bool AcceptPage(int page) = 0;
    // Next on the last page: write the file. When nothing was written (the user kept an existing file,
    // the export was refused or failed, and the road said why) the wizard stays on the page with
    // what the user entered, so that another name or layout can be tried.
    virtual TExportResult Finish() = 0;
    // After Finish wrote nothing: the field of the page the user changes next, which takes the
    // keyboard; none: the focus goes back where it was when Next was pressed.
    virtual QWidget* FieldToMend(int /*page*/) const { return nullptr; }

signals:
    // A field changed: the wizard asks CanGoNext again.
    void Changed();
};

}  // namespace pelmora
