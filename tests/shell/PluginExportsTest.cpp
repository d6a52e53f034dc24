/*
 * Tests the C-callable functions the program exports for plugins. ReadOvxWExt copies one message
 * of a group into a caller's buffer as UTF-8, ReadOvxTExt passes every message of a group to a
 * callback, and ChangeWord translates a form's texts through the group set as its tag. The fixture
 * installs three messages under kGroup for the life of each test, and the suite makes sure an
 * application object exists first. The last test runs nm on the built executable and checks that
 * the three names are defined, exported text symbols.
 */
#include "shell/PluginExports.h"

#include "model/AppContext.h"
#include "model/FormTranslation.h"
#include "model/OvxFiles.h"
#include "support/TestMessages.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelmora {
namespace {

// Group the fixture's messages live in; kGroup + 1 is left empty so a group with no texts can be
// tested.
constexpr int kGroup = 8530;

class PluginExportsTest : public ::testing::Test
{
protected:
    // Widgets built in the ChangeWord test need the application object, so it is made once before
    // any test of the suite.
    static void SetUpTestSuite() { test::EnsureTestApplication(); }

    // Index 3 holds an empty text and indexes 0 and 9 hold none, which gives the blank and absent
    // cases their zero lengths.
    test::TInstalledMessages mMessages{{
        {kGroup, 1, QStringLiteral("Modulo del programma aggiuntivo"), QStringLiteral("t:1")},
        {kGroup, 2, QStringLiteral("Proprietà"), QStringLiteral("t:2")},
        {kGroup, 3, QString(), QStringLiteral("t:3")},
    }};
};

// Callback in the shape ReadOvxTExt expects: `list` is the context pointer handed through
// unchanged, here a vector of strings that each text is copied into.
void AddToVector(void* list, const char* text)
{
    static_cast<std::vector<std::string>*>(list)->push_back(text);
}

// Capacity counts the terminator, and the return value is always the full byte length. With
// capacity 10 only 9 bytes fit, and after the 8 bytes of "Propriet" the 2-byte "à" would be split,
// so only 8 bytes are copied.
TEST_F(PluginExportsTest, ReadOvxWExtCopiesUtf8WithinTheBufferAndReturnsTheFullLength)
{
    struct TCase
    {
        const char* Name;
        int32_t Index;
        int32_t Capacity;
        int32_t Length;
        const char* Copied;
    };
    // "Proprietà" is 10 bytes in UTF-8: the "à" is never cut in half.
    const TCase cases[] = {
        {"whole text", 2, 32, 10, "Proprietà"},
        {"exact fit", 2, 11, 10, "Proprietà"},
        {"cut before a two-byte character", 2, 10, 10, "Propriet"},
        {"cut inside a two-byte character", 2, 9, 10, "Propriet"},
        {"only the terminator", 2, 1, 10, ""},
        {"blank text", 3, 8, 0, ""},
        {"absent text", 9, 8, 0, ""},
        {"index 0", 0, 8, 0, ""},
    };
    for (const TCase& c : cases) {
        // The buffer is pre-filled with 'x' so that a missing terminator shows up as trailing x's
        // in the string comparison.
        char buffer[64];
        std::fill(std::begin(buffer), std::end(buffer), 'x');
        EXPECT_EQ(::ReadOvxWExt(kGroup, c.Index, buffer, c.Capacity), c.Length) << c.Name;
        EXPECT_STREQ(buffer, c.Copied) << c.Name;
    }
    // A null buffer with capacity 0 asks only for the length: "Modulo del programma aggiuntivo" is
    // 6+1+3+1+9+1+10 = 31 bytes.
    EXPECT_EQ(::ReadOvxWExt(kGroup, 1, nullptr, 0), 31) << "length only";
}

TEST_F(PluginExportsTest, ReadOvxTExtHandsOverEveryTextOfTheGroup)
{
    std::vector<std::string> texts;
    // Seeded with -1 so that the test sees the count being written.
    int32_t count = -1;
    EXPECT_EQ(::ReadOvxTExt(kGroup, &count, AddToVector, &texts), 3);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(texts, (std::vector<std::string>{"Modulo del programma aggiuntivo", "Proprietà", ""}));

    // With every pointer null the function still returns the count, without writing anything or
    // calling back.
    EXPECT_EQ(::ReadOvxTExt(kGroup, nullptr, nullptr, nullptr), 3) << "count only";
    texts.clear();
    // An absent group returns 0, writes 0 to the count and never calls the callback.
    EXPECT_EQ(::ReadOvxTExt(kGroup + 1, &count, AddToVector, &texts), 0) << "absent group";
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(texts.empty());
}

TEST_F(PluginExportsTest, ChangeWordTranslatesThePluginsForm)
{
    QWidget form;
    // The tag selects the message group; each "#NNNN-" text is replaced by the message with that
    // index.
    SetTag(&form, kGroup);
    form.setWindowTitle(QStringLiteral("#0001-Modulo"));
    auto* label = new QLabel(QStringLiteral("#0002-Prop"), &form);
    // ChangeWord takes the address of a form variable, and the variable must still point at the
    // same form afterwards.
    void* formVariable = &form;
    ::ChangeWord(&formVariable);
    EXPECT_EQ(formVariable, &form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Modulo del programma aggiuntivo"));
    EXPECT_EQ(label->text(), QStringLiteral("Proprietà"));

    ::ChangeWord(nullptr);
    // Both a null argument and a variable holding null must be accepted, and the variable is left
    // null.
    void* noForm = nullptr;
    ::ChangeWord(&noForm);
    EXPECT_EQ(noForm, nullptr);
}

// This test needs nm on the PATH and a build that defines PELMORA_EXECUTABLE.
TEST(PluginExportsOfTheProgram, AreInItsDynamicSymbolTable)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                    QStringLiteral(PELMORA_EXECUTABLE)});
    ASSERT_TRUE(nm.waitForFinished(60000)) << "nm did not run";
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    QStringList functions;
    for (const QByteArray& line : nm.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // Defined symbols print as "address type name"; type T marks functions in the text
        // section.
        if (fields.size() == 3 && fields[1] == "T")
            functions.append(QString::fromLatin1(fields[2]));
    }
    for (const char* name : {"ChangeWord", "ReadOvxWExt", "ReadOvxTExt"})
        EXPECT_TRUE(functions.contains(QLatin1String(name))) << name;
}

}  // namespace
}  // namespace pelmora
