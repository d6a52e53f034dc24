#pragma once

#include <QLocale>
#include <QTranslator>

namespace pelmora {

// Qt's own translations for the user's locale, installed for as long as this object lives: file
// dialogs, print dialogs and the standard buttons of message boxes ("Sì", "No", "Annulla") then speak
// the user's language. Without a translation for the locale Qt's texts stay in English.
class TQtTranslations
{
public:
    explicit TQtTranslations(const QLocale& locale = QLocale());
    ~TQtTranslations();
    TQtTranslations(const TQtTranslations&) = delete;
    TQtTranslations& operator=(const TQtTranslations&) = delete;

    bool Loaded() const { return mLoaded; }

private:
    QTranslator mTranslator;
    bool mLoaded = false;
};

}  // namespace pelmora
