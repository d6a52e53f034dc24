/*
 * Builds the texts and file names around a download target: the serial settings line, a mask's
 * extension, a job's base name, the target renamed after a job, a name not yet taken, and whether
 * a target's folder exists.
 */
#include "transfer/DownloadTarget.h"

#include <QDir>
#include <QFileInfo>

namespace pelmora {

namespace {

QChar ParityLetter(std::uint8_t parity)
{
    static const char kLetters[] = "NOE";
    // Parity 0, 1 and 2 give N, O and E; any higher value gives N.
    return QLatin1Char(parity < 3 ? kLetters[parity] : 'N');
}

// A job name from the instrument as one plain file name.
QString PlainFileName(QString name)
{
    // Slashes, backslashes and control characters become '_', so the name holds no folder part.
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char('_');
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        name.fill(QLatin1Char('_'));
    return name;
}

// The name without an extension of one to four letters or digits after its last dot.
QString WithoutExtension(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const qsizetype length = fileName.size() - dot - 1;
    // No dot or a leading dot (dot <= 0) keeps the name whole: "report.txt" gives "report", while
    // "notes.final" keeps its five-letter tail.
    if (dot <= 0 || length < 1 || length > 4)
        return fileName;
    for (qsizetype i = dot + 1; i < fileName.size(); ++i)
        if (!fileName[i].isLetterOrNumber())
            return fileName;
    return fileName.left(dot);
}

}  // namespace

QString SerialParameterText(const TRecorderRec& recorder)
{
    return QStringLiteral("COM%1:%2,%3,%4,%5")
        .arg(recorder.ComPort)
        .arg(recorder.Baud)
        .arg(ParityLetter(recorder.Parity))
        .arg(recorder.DataBits)
        .arg(recorder.StopBits);
}

QString MaskExtension(const QString& mask)
{
    // A mask such as "*.dat" gives "dat".
    return mask.mid(2, 3).trimmed();
}

QString FreeTargetName(const QString& folder, const QString& baseName, const QString& extension,
                       const std::function<bool(const QString&)>& exists)
{
    const QString suffix = QLatin1Char('.') + extension;
    QString name = folder + baseName + suffix;
    // When "job.dat" is taken, "job 1.dat" and then "job 2.dat" are tried.
    for (int n = 1; exists(name); ++n)
        name = folder + baseName + QLatin1Char(' ') + QString::number(n) + suffix;
    return name;
}

QString JobBaseName(const QString& jobText)
{
    if (!jobText.contains(QLatin1Char('.')))
        return jobText.trimmed();
    const qsizetype stars = jobText.indexOf(QLatin1String("**"));
    // With a dot, the name is the text before "**", or empty when there is none.
    return stars < 0 ? QString() : jobText.left(stars).trimmed();
}

QString TargetNameForJob(const QString& target, const QString& jobBase, const QString& extension)
{
    const qsizetype slash = target.lastIndexOf(QLatin1Char('/'));
    const QString folder = target.left(slash + 1);
    const QString fileName = target.mid(slash + 1);
    const QString job = WithoutExtension(PlainFileName(jobBase.trimmed()));
    if (job.isEmpty())
        return target;
    const QString base = WithoutExtension(fileName);
    if (base.trimmed().isEmpty())
        return folder + job + QLatin1Char('.') + extension;
    // Target "/d/old.csv" and job "LOTTO 3" give "/d/LOTTO 3.csv"; a blank base takes the given
    // extension instead.
    return folder + job + fileName.mid(base.size());
}

bool TargetNameUsable(const QString& target)
{
    const QString trimmed = target.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QFileInfo info(trimmed);
    if (info.fileName().trimmed().isEmpty())
        return false;
    // The file itself need not exist; only its folder must.
    return QDir(info.path()).exists();
}

}  // namespace pelmora
