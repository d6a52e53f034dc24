#include "platform/SystemReasonText.h"

#include <locale.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace pelmora {
namespace {

struct TReasonWording
{
    int Error;
    const char* Text;  // UTF-8
};

// The system errors a file, a folder or a serial device commonly meets.
constexpr TReasonWording kWordings[] = {
    {ENOSPC, "spazio esaurito sul dispositivo"},
    {EDQUOT, "quota del disco superata"},
    {EACCES, "permesso negato"},
    {EPERM, "operazione non permessa"},
    {ENOENT, "file o cartella inesistente"},
    {EROFS, "file system in sola lettura"},
    {EIO, "errore di input/output"},
    {EBUSY, "dispositivo o risorsa occupati"},
    {ENODEV, "dispositivo inesistente"},
    {ENXIO, "dispositivo o indirizzo inesistente"},
    {EISDIR, "è una cartella"},
    {ENOTDIR, "non è una cartella"},
    {EMFILE, "troppi file aperti"},
    {ENFILE, "troppi file aperti nel sistema"},
    {EEXIST, "il file esiste già"},
    {EFBIG, "file troppo grande"},
    {ENAMETOOLONG, "nome del file troppo lungo"},
    {ELOOP, "troppi livelli di collegamenti simbolici"},
    {EXDEV, "collegamento tra dispositivi diversi non ammesso"},
    {ETXTBSY, "file occupato"},
    {EAGAIN, "risorsa momentaneamente non disponibile"},
    {EINTR, "chiamata di sistema interrotta"},
    {EINVAL, "argomento non valido"},
    {ENOTTY, "operazione non adatta al dispositivo"},
    {EBADF, "descrittore di file non valido"},
    {ENOMEM, "memoria insufficiente"},
    {EPIPE, "collegamento interrotto"},
    {ETIMEDOUT, "tempo scaduto"},
};

// Qt's word for a failure whose system error it does not know.
constexpr TReasonWording kUnknownError = {0, "errore sconosciuto"};
constexpr char kUnknownErrorEnglish[] = "Unknown error";

struct TTranslation
{
    QString English;
    QString Wording;
};

// The C library's English text of each error (the words Qt passes on), longest first, so that a text
// that holds a shorter one ("Too many open files in system") is translated whole.
const std::vector<TTranslation>& Translations()
{
    static const std::vector<TTranslation> translations = [] {
        std::vector<TTranslation> table;
        const locale_t english = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        for (const TReasonWording& wording : kWordings) {
            if (english)
                table.push_back({QString::fromLatin1(::strerror_l(wording.Error, english)),
                                 QString::fromUtf8(wording.Text)});
        }
        if (english)
            ::freelocale(english);
        table.push_back({QString::fromLatin1(kUnknownErrorEnglish), QString::fromUtf8(kUnknownError.Text)});
        std::stable_sort(table.begin(), table.end(), [](const TTranslation& a, const TTranslation& b) {
            return a.English.size() > b.English.size();
        });
        return table;
    }();
    return translations;
}

}  // namespace

QString SystemReasonText(int error)
{
    for (const TReasonWording& wording : kWordings)
        if (wording.Error == error)
            return QString::fromUtf8(wording.Text);
    return QString::fromLocal8Bit(std::strerror(error));
}

QString SystemReasonText(const QString& reason)
{
    QString text = reason;
    for (const TTranslation& translation : Translations())
        if (!translation.English.isEmpty() && text.contains(translation.English))
            text.replace(translation.English, translation.Wording);
    return text;
}

}  // namespace pelmora
