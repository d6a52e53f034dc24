/*
 * Sets up a test context: the shipped message sources are read, fresh preferences are installed in
 * the application context for the fixture's lifetime, and helpers add codes and pad text. Members
 * are built in declaration order, so the temporary folder exists before the preferences take its
 * path.
 */
#pragma once

#include "model/AppContext.h"
#include "model/ProgPref.h"
#include "ovscompile/MessageSource.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace pelmora::test {

// The message groups of the tables, their grids and the grids' dialogs as the program ships them.
inline std::vector<ovs::TMessageEntry> TableMessages()
{
    std::vector<ovs::TMessageEntry> entries;
    QStringList errors;
    for (const char* file : {"/8515-tables.txt", "/2181-grid.txt", "/1031-grid-dialogs.txt"})
        ovs::ReadMessageSourceFile(QStringLiteral(PELMORA_MESSAGES_DIR) + QLatin1String(file), entries, errors);
    // Errors from all three files are gathered and reported together in one failure.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    return entries;
}

// Fresh tables, default preferences and the tables' headings installed in the application context.
class TFramesFixture : public ::testing::Test
{
protected:
    TFramesFixture()
        : mPref(mPrefFolder.Path()), mMessages(TableMessages())
    {
        App().ProgPref = &mPref;
    }
    // Cleared so that no later code reaches this fixture's destroyed preferences through the
    // context.
    ~TFramesFixture() override { App().ProgPref = nullptr; }

    TProgPref& Pref() { return mPref; }
    TInstalledTables& Tables() { return mTables; }

    void AddCode(std::string_view code, std::string_view description)
    {
        TCodeRec rec;
        InitCodeRec(rec);
        rec.Code = code;
        rec.Description = description;
        mTables.Codes().Add(rec);
    }

private:
    TTempFolder mPrefFolder;
    TProgPref mPref;
    TInstalledTables mTables;
    TInstalledMessages mMessages;
};

inline std::string Padded(std::string_view text, std::size_t width)
{
    std::string padded(text);
    // Pads with spaces or cuts: "AL" at width 15 gives "AL" and 13 spaces.
    padded.resize(width, ' ');
    return padded;
}

}  // namespace pelmora::test
