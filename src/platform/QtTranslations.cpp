/*
 * Loads Qt's own translation catalogue for a locale from Qt's translations folder and installs it
 * for the object's lifetime.
 */
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace pelmora {

TQtTranslations::TQtTranslations(const QLocale& locale)
{
    // "qt_<language>" gathers the catalogues of Qt's modules.
    mLoaded = mTranslator.load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
              QCoreApplication::installTranslator(&mTranslator);
}

TQtTranslations::~TQtTranslations()
{
    // Only a catalogue that was both loaded and installed is removed; a failed load never reaches
    // the install step.
    if (mLoaded)
        QCoreApplication::removeTranslator(&mTranslator);
}

}  // namespace pelmora
