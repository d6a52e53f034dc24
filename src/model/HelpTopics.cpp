#include "model/HelpTopics.h"

#include "platform/HelpViewer.h"
#include "platform/Notifier.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace pelmora {
namespace {

constexpr qsizetype kMaxTopicLength = 1024;

QString gHelpFolder;

bool HasControlCharacter(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// A path that stays below the folder it is joined to, whatever the platform's idea of absolute.
bool IsInsideRelativePath(const QString& path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char(':')))
        return false;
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
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString place;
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
    return !page.isEmpty() && QFileInfo(page.toLocalFile()).isFile() ? page : QUrl();
}

}  // namespace

bool CallHtmlHelp(QWidget* window, const QString& helpFolder, int command, const QString& data)
{
    THelpViewer* viewer = CurrentHelpViewer();
    if (!viewer || command != kHelpDisplayTopic)
        return false;
    const QUrl page = ExistingPage(helpFolder, data);
    return !page.isEmpty() && viewer->ShowPage(window, page);
}

void ShowHelpTopic(QWidget* window, const QString& topic)
{
    THelpViewer* viewer = CurrentHelpViewer();
    if (!viewer || gHelpFolder.isEmpty())
        return;
    const QUrl page = ExistingPage(gHelpFolder, topic);
    if (page.isEmpty()) {
        NotifyWarning(QStringLiteral("La pagina della guida \"%1\" non si trova nella cartella \"%2\".")
                          .arg(topic, QDir::toNativeSeparators(gHelpFolder)));
        return;
    }
    if (!viewer->ShowPage(window, page))
        NotifyWarning(QStringLiteral("Nessun programma di questo sistema può mostrare la pagina della guida \"%1\": "
                                     "installare un browser web (e il pacchetto xdg-utils) oppure aprire la pagina "
                                     "a mano.")
                          .arg(QDir::toNativeSeparators(page.toLocalFile())));
}

}  // namespace pelmora
