/*
 * Turns a help topic into a local file URL inside a help folder and hands it to the installed help
 * viewer. HelpTopicUrl rejects topics that could leave the folder, and ExistingPage also requires
 * the page to be a regular file; CallHtmlHelp and ShowHelpTopic both go through it. CallHtmlHelp
 * only returns whether the page was shown. ShowHelpTopic uses the folder stored by SetHelpFolder
 * and warns through the notifier, with texts of message group 2165 or their built-in fallbacks.
 * ReportHelpOpenFailure turns a failure that the desktop viewer reports into the matching warning.
 */
#include "model/HelpTopics.h"

#include "model/MessageText.h"
#include "platform/HelpViewer.h"
#include "platform/Notifier.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace pelmora {
namespace {

// Checked before any parsing, so an overlong topic is refused outright.
constexpr qsizetype kMaxTopicLength = 1024;

// The help's messages (group 2165).
constexpr int kHelpTextGroup = 2165;
// Indexes of texts within group 2165; the %1, %2 and %3 of each fallback are filled in the order
// of the arg calls below.
enum : int { kTextPageMissing = 1, kTextNoViewer = 2, kTextNoOpener = 3, kTextOpenerNotStarted = 4, kTextNoBrowser = 5 };
const TFallbackText kFallbackTexts[] = {
    {kTextPageMissing, "La pagina della guida \"%1\" non si trova nella cartella \"%2\"."},
    {kTextNoViewer, "Nessun programma di questo sistema può mostrare la pagina della guida \"%1\": installare un "
                    "browser web (e il pacchetto xdg-utils) oppure aprire la pagina a mano."},
    {kTextNoOpener, "La guida non si apre: manca il programma %1 (pacchetto %2), che mostra le pagine nel browser "
                    "web. Installarlo, oppure aprire a mano la pagina \"%3\"."},
    {kTextOpenerNotStarted, "La guida non si apre: il programma %1 non è partito (%2). Aprire a mano la pagina "
                            "\"%3\"."},
    {kTextNoBrowser, "La guida non si apre: %1 non ha trovato un browser web con cui mostrare la pagina (codice di "
                     "uscita %2). Installare un browser web, per esempio Firefox (pacchetto firefox-esr), oppure "
                     "aprire a mano la pagina \"%3\"."},
};

QString HelpText(int index)
{
    return MessageText(kHelpTextGroup, index, kFallbackTexts);
}

// Shared by HelpFolder and ShowHelpTopic; it stays empty until SetHelpFolder is called, and
// ShowHelpTopic does nothing while it is.
QString gHelpFolder;

bool HasControlCharacter(const QString& text)
{
    // Runs on the whole topic, fragment included, since the check comes before the text after '#'
    // is split off.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// A path that stays below the folder it is joined to, whatever the platform's idea of absolute.
bool IsInsideRelativePath(const QString& path)
{
    // An empty path would name the folder itself, a leading '/' an absolute path, and any ':' a
    // drive such as "C:x" or a scheme such as "file:x".
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char(':')))
        return false;
    // Only whole ".." parts are refused: "a..b/x.htm" passes, "a/../x.htm" does not; "." and empty
    // parts ("a//b") pass.
    const QStringList parts = path.split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral(".."));
}

}  // namespace

void SetHelpFolder(const QString& folder)
{
    gHelpFolder = folder;
}

QString HelpFolder()
{
    return gHelpFolder;
}

QUrl HelpTopicUrl(const QString& helpFolder, const QString& topic)
{
    if (helpFolder.isEmpty() || topic.size() > kMaxTopicLength || HasControlCharacter(topic))
        return {};
    QString path = topic;
    // Done before the checks, so "..\\x.htm" is caught as a ".." part.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString place;
    // The fragment is everything after the first '#': "Reg/Page.htm#top" gives path "Reg/Page.htm"
    // and place "top".
    if (const qsizetype hash = path.indexOf(QLatin1Char('#')); hash >= 0) {
        place = path.mid(hash + 1);
        path.truncate(hash);
    }
    if (!IsInsideRelativePath(path))
        return {};
    QUrl page = QUrl::fromLocalFile(QDir(helpFolder).filePath(path));
    if (!place.isEmpty())
        page.setFragment(place);
    return page;
}

namespace {

// The topic's page when it lies in the folder, else an empty URL.
QUrl ExistingPage(const QString& helpFolder, const QString& topic)
{
    const QUrl page = HelpTopicUrl(helpFolder, topic);
    // A directory or a missing file gives the empty URL, the same as a refused topic.
    return !page.isEmpty() && QFileInfo(page.toLocalFile()).isFile() ? page : QUrl();
}

}  // namespace

bool CallHtmlHelp(QWidget* window, const QString& helpFolder, int command, const QString& data)
{
    THelpViewer* viewer = CurrentHelpViewer();
    // Only kHelpDisplayTopic (0) is served; any other command fails without opening anything.
    if (!viewer || command != kHelpDisplayTopic)
        return false;
    const QUrl page = ExistingPage(helpFolder, data);
    // The viewer is called only for a page that exists.
    return !page.isEmpty() && viewer->ShowPage(window, page);
}

void ShowHelpTopic(QWidget* window, const QString& topic)
{
    THelpViewer* viewer = CurrentHelpViewer();
    if (!viewer || gHelpFolder.isEmpty())
        return;
    const QUrl page = ExistingPage(gHelpFolder, topic);
    if (page.isEmpty()) {
        // %1 is the topic as the caller gave it, not the normalized path.
        NotifyWarning(HelpText(kTextPageMissing).arg(topic, QDir::toNativeSeparators(gHelpFolder)));
        return;
    }
    if (!viewer->ShowPage(window, page))
        NotifyWarning(HelpText(kTextNoViewer).arg(QDir::toNativeSeparators(page.toLocalFile())));
}

void ReportHelpOpenFailure(const THelpOpenFailure& failure)
{
    const QString page = QDir::toNativeSeparators(failure.Page.toLocalFile());
    // Each kind fills the three placeholders of its own text; the page always goes last, as %3.
    switch (failure.Kind) {
    case THelpOpenFailure::TKind::NoOpener:
        NotifyWarning(HelpText(kTextNoOpener).arg(failure.Opener, failure.Package, page));
        break;
    case THelpOpenFailure::TKind::NotStarted:
        NotifyWarning(HelpText(kTextOpenerNotStarted).arg(failure.Opener, failure.Reason, page));
        break;
    case THelpOpenFailure::TKind::OpenerFailed:
        NotifyWarning(HelpText(kTextNoBrowser).arg(failure.Opener, QString::number(failure.ExitCode), page));
        break;
    }
}

}  // namespace pelmora
