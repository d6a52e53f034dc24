// Compiled into the Pelmora executable itself (not into a library, whose unused objects the linker
// would drop), which exports every global symbol for its plug-in libraries.

#include "shell/PluginExports.h"

#include "model/FormTranslation.h"
#include "platform/CodePage.h"

#include <QByteArray>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Converts a text from the program's code page into the UTF-8 bytes that cross the C interface.
QByteArray Utf8Text(const std::string& text)
{
    return pelmora::FromCodePage(text).toUtf8();
}

// A UTF-8 continuation byte has the bit pattern 10xxxxxx.
bool IsUtf8Continuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

extern "C" void ChangeWord(void** form)
{
    if (!form || !*form)
        return;
    QWidget* widget = static_cast<QWidget*>(*form);
    pelmora::ChangeWord(widget);
    *form = widget;
}

extern "C" int32_t ReadOvxWExt(int32_t group, int32_t index, char* buffer, int32_t capacity)
{
    const QByteArray text = Utf8Text(pelmora::ReadOvxWExt(group, index));
    // The length is capped at INT32_MAX because the result is 32-bit.
    const auto length = static_cast<int32_t>(std::min<qsizetype>(text.size(), INT32_MAX));
    if (buffer && capacity > 0) {
        // Room is kept for the NUL, and the cut steps back off continuation bytes. For example,
        // with capacity 3 and the bytes 61 C3 A9, copied starts at 2; byte A9 is a continuation,
        // so copied becomes 1 and only "a" is written.
        int32_t copied = std::min(length, capacity - 1);
        while (copied > 0 && copied < length && IsUtf8Continuation(text[copied]))
            --copied;
        std::memcpy(buffer, text.constData(), static_cast<std::size_t>(copied));
        buffer[copied] = '\0';
    }
    return length;
}

extern "C" int32_t ReadOvxTExt(int32_t group, int32_t* count, void (*addText)(void* list, const char* text),
                               void* list)
{
    std::int32_t added = 0;
    std::vector<std::string> texts;
    // The count comes from the model call itself, not from the size of texts.
    pelmora::ReadOvxTExt(group, added, texts);
    if (addText)
        for (const std::string& text : texts)
            addText(list, Utf8Text(text).constData());
    if (count)
        *count = added;
    return added;
}
