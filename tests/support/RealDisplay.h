#pragma once

// Tests of focus and window order need a real display (a virtual X server in the test runs, see
// on-virtual-display.sh): offscreen every window has the focus it asks for and none stands over another.

#include <QGuiApplication>
#include <QString>

namespace pelmora::test {

inline bool OnRealDisplay()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

}  // namespace pelmora::test

// Skips the test, with the reason, where the application has no real display.
#define PELMORA_SKIP_WITHOUT_DISPLAY()                                                          \
    if (!::pelmora::test::OnRealDisplay())                                                      \
    GTEST_SKIP() << "needs a real display: run it through tests/support/on-virtual-display.sh (package xvfb)"
