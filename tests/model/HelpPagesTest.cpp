// Every help topic that the program opens has its page in the sources, and the pages are linked with the index.

#include "ovscompile/MessageSource.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace pelmora {
namespace {

const QString kSourceTree = QStringLiteral(PELMORA_SOURCE_TREE_DIR);
const QString kHelpPages = QStringLiteral(PELMORA_HELP_SOURCE_DIR);
const QString kCompanionPages = QStringLiteral(PELMORA_COMPANION_SOURCE_DIR);
const QString kCompanionTopic = QStringLiteral("Movrel.htm");  // Movrel ships its own page
const QString kMessageSources = QStringLiteral(PELMORA_MESSAGES_DIR);

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The topic literals of the sources: every quoted "<path>.htm".
std::set<QString> TopicsInSources()
{
    static const QRegularExpression topicLiteral(QStringLiteral(R"re("([A-Za-z0-9_/().-]+\.htm)")re"));
    std::set<QString> topics;
    QDirIterator files(kSourceTree, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString text = ReadText(files.next());
        for (auto match = topicLiteral.globalMatch(text); match.hasNext();)
            topics.insert(match.next().captured(1));
    }
    return topics;
}

std::set<QString> HelpPages()
{
    std::set<QString> pages;
    QDirIterator files(kHelpPages, {QStringLiteral("*.htm")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        pages.insert(QDir(kHelpPages).relativeFilePath(files.next()));
    return pages;
}

TEST(HelpPages, EveryTopicOfTheSourcesHasItsPage)
{
    const std::set<QString> topics = TopicsInSources();
    ASSERT_GT(topics.size(), 10u) << "no topics found under " << kSourceTree.toStdString();
    for (const QString& topic : topics) {
        const QString folder = topic == kCompanionTopic ? kCompanionPages : kHelpPages;
        EXPECT_TRUE(QFileInfo(folder + QLatin1Char('/') + topic).isFile())
            << "topic " << topic.toStdString() << " has no page in " << folder.toStdString();
    }
}

TEST(HelpPages, TheIndexLinksEveryPageAndEveryPageLinksBack)
{
    const QString index = ReadText(kHelpPages + QStringLiteral("/index.htm"));
    ASSERT_FALSE(index.isEmpty());
    for (const QString& page : HelpPages()) {
        if (page == QStringLiteral("index.htm"))
            continue;
        EXPECT_TRUE(index.contains(QStringLiteral("href=\"%1\"").arg(page))) << "index does not link " << page.toStdString();
        const QString back = QStringLiteral("../").repeated(page.count(QLatin1Char('/'))) + QStringLiteral("index.htm");
        const QString text = ReadText(kHelpPages + QLatin1Char('/') + page);
        EXPECT_TRUE(text.contains(QStringLiteral("href=\"%1\"").arg(back))) << page.toStdString() << " does not link "
                                                                           << back.toStdString();
    }
}

// The pages describe the program as it is: no page calls a command unavailable, except the grid menu's
// HTML export, which the program does not offer yet.
TEST(HelpPages, OnlyTheHtmlExportOfTheGridIsCalledUnavailable)
{
    const QString unavailable = QStringLiteral("ancora disponibil");
    const QString allowed = QStringLiteral("La voce <b>Esporta in HTML...</b> non è ancora disponibile.");
    for (const QString& page : HelpPages()) {
        const QString text = ReadText(kHelpPages + QLatin1Char('/') + page).simplified();
        for (qsizetype at = text.indexOf(unavailable); at >= 0; at = text.indexOf(unavailable, at + 1)) {
            const qsizetype sentence = text.lastIndexOf(allowed.left(9), at);
            EXPECT_TRUE(sentence >= 0 && text.mid(sentence, allowed.size()) == allowed)
                << page.toStdString() << ": " << text.mid(std::max<qsizetype>(at - 120, 0), 160).toStdString();
        }
    }
}

// A message's words before its first value ("%1"), quote or colon: what a page quotes of it.
QString LeadingWords(const QString& message)
{
    static const QRegularExpression stop(QStringLiteral(R"re([%":])re"));
    const qsizetype at = message.indexOf(stop);
    return (at < 0 ? message : message.left(at)).trimmed();
}

// A page that explains what a dialog tells the user names every message of the dialog's group.
TEST(HelpPages, ThePagesNameEveryMessageOfTheirDialog)
{
    const struct
    {
        const char* Messages;  // the message file source of the dialog's texts
        const char* Page;
    } rows[] = {
        {"8519-calculation.txt", "mis/Calcolo_del_rilievo.htm"},
    };
    for (const auto& row : rows) {
        std::vector<ovs::TMessageEntry> entries;
        QStringList errors;
        ovs::ReadMessageSourceFile(kMessageSources + QLatin1Char('/') + QLatin1String(row.Messages), entries, errors);
        ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        ASSERT_FALSE(entries.empty()) << row.Messages;
        const QString page = ReadText(kHelpPages + QLatin1Char('/') + QLatin1String(row.Page)).simplified();
        ASSERT_FALSE(page.isEmpty()) << row.Page;
        for (const ovs::TMessageEntry& entry : entries)
            EXPECT_TRUE(page.contains(LeadingWords(entry.Text).simplified()))
                << row.Page << " does not name " << entry.Origin.toStdString() << ": " << entry.Text.toStdString();
    }
}

}  // namespace
}  // namespace pelmora
