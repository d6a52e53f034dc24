#pragma once

#include <QLocale>

namespace pelmora::test {

// Makes a locale the default (what the program takes as the user's) for the guard's lifetime.
class TScopedDefaultLocale
{
public:
    explicit TScopedDefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~TScopedDefaultLocale() { QLocale::setDefault(mPrevious); }
    TScopedDefaultLocale(const TScopedDefaultLocale&) = delete;
    TScopedDefaultLocale& operator=(const TScopedDefaultLocale&) = delete;

private:
    QLocale mPrevious;
};

// The locales the number cases run under: one with a decimal point and one with a decimal comma.
inline const QLocale kPointLocale(QLocale::English, QLocale::UnitedStates);
inline const QLocale kCommaLocale(QLocale::Italian, QLocale::Italy);

}  // namespace pelmora::test
