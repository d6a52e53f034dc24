#include "model/HelpTopics.h"

#include "platform/HelpViewer.h"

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

bool CallHtmlHelp(QWidget* window, const QString& helpFolder, int command, const QString& data)
{
    THelpViewer* viewer = CurrentHelpViewer();
    if (!viewer || command != kHelpDisplayTopic)
        return false;
    const QUrl page = HelpTopicUrl(helpFolder, data);
    if (page.isEmpty() || !QFileInfo(page.toLocalFile()).isFile())
        return false;
    return viewer->ShowPage(window, page);
}

void ShowHelpTopic(QWidget* window, const QString& topic)
{
    CallHtmlHelp(window, gHelpFolder, kHelpDisplayTopic, topic);
}

}  // namespace pelmora
