/*
 * Tests TDllManager's table of loaded libraries against a test plugin. The fixture points
 * PELMORA_TEST_PLUGIN_LOG at a temporary calls.log, which the plugin fills with one line per
 * export it receives, so each test can check which calls were made and in what order.
 */
#include "shell/DllManager.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

class DllManagerTest : public ::testing::Test
{
protected:
    QString Log() const { return QString::fromUtf8(mFolder.Read(QStringLiteral("calls.log"))); }

    test::TTempFolder mFolder;
    // Members are built in declaration order, so mFolder exists before its path is read here.
    test::TScopedEnv mLog{"PELMORA_TEST_PLUGIN_LOG", mFolder.FilePath(QStringLiteral("calls.log")).toUtf8()};
};

TEST_F(DllManagerTest, EmptyManagerDestroysWithoutWork)
{
    auto manager = std::make_unique<TDllManager>();
    EXPECT_EQ(manager->Count(), 0);
    manager.reset();
    // Nothing was loaded, so destruction calls no plugin and the log is never created.
    EXPECT_FALSE(mFolder.Exists(QStringLiteral("calls.log")));
}

TEST_F(DllManagerTest, LoadRefusesMissingLibrary)
{
    TDllManager manager;
    EXPECT_FALSE(manager.LoadDll(mFolder.FilePath(QStringLiteral("missing.so")).toStdString()));
    EXPECT_EQ(manager.Count(), 0);
}

TEST_F(DllManagerTest, UnloadAsksAndKeepsARefusingLibraryUnlessForced)
{
    test::TScopedEnv refuse("PELMORA_TEST_PLUGIN_CAN_CLOSE", "0");
    TDllManager manager;
    ASSERT_TRUE(manager.LoadDll(PELMORA_TEST_PLUGIN));
    TLibraryHandle library = manager.Entry(0).Handle;

    // An unforced unload asks CanClose first; the plugin refuses, so the entry keeps its handle.
    EXPECT_FALSE(manager.UnloadDll(library, false));
    EXPECT_EQ(Log(), QStringLiteral("CanClose\n"));
    EXPECT_EQ(manager.Entry(0).Handle, library);

    EXPECT_TRUE(manager.UnloadDll(library, true));
    EXPECT_EQ(Log(), QStringLiteral("CanClose\nCanClose\nCloseDll\n"));
    // A forced unload still asks CanClose, then calls CloseDll and clears the slot's handle.
    EXPECT_EQ(manager.Entry(0).Handle, nullptr);
}

TEST_F(DllManagerTest, DestructionUnloadsEveryLibraryForced)
{
    test::TScopedEnv refuse("PELMORA_TEST_PLUGIN_CAN_CLOSE", "0");
    {
        TDllManager manager;
        ASSERT_TRUE(manager.LoadDll(PELMORA_TEST_PLUGIN));
        EXPECT_EQ(manager.Count(), 1);
    }
    EXPECT_EQ(Log(), QStringLiteral("CanClose\nCloseDll\n"));
}

TEST_F(DllManagerTest, LibraryWithoutTheExportsIsSimplyUnloaded)
{
    TDllManager manager;
    // libm has neither export, so the unforced unload succeeds without any question.
    ASSERT_TRUE(manager.LoadDll("libm.so.6"));
    EXPECT_TRUE(manager.UnloadDll(manager.Entry(0).Handle, false));
    EXPECT_EQ(manager.Entry(0).Handle, nullptr);
}

TEST_F(DllManagerTest, TableHoldsFifteenLibraries)
{
    TDllManager manager;
    for (int i = 0; i < TDllManager::Capacity; ++i)
        ASSERT_TRUE(manager.LoadDll(PELMORA_TEST_PLUGIN)) << "library " << i;
    // Once Capacity entries hold the same plugin, the next load fails and the count stays put.
    EXPECT_FALSE(manager.LoadDll(PELMORA_TEST_PLUGIN));
    EXPECT_EQ(manager.Count(), TDllManager::Capacity);
}

}  // namespace
}  // namespace pelmora
