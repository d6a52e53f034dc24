/*
 * Supplies the drawing view's hints and captions: a fixed set of design texts, and a copy of them
 * in which each position is overwritten by the matching non-empty text of the group readGroup
 * returns, decoded from the code page.
 */
#include "shell/drawing/CaddTexts.h"

#include "platform/CodePage.h"

#include <string>
#include <vector>

namespace pelmora {

const TDrawingTexts& DrawingDesignTexts()
{
    // The order follows TDrawingText, from kHintZoomAll at 0 to kHintInfo at 15.
    static const TDrawingTexts texts = {
        QStringLiteral("Mostra tutto"),   QStringLiteral("Riduci"),        QStringLiteral("Ingrandisci"),
        QStringLiteral("Sposta la vista"), QStringLiteral("Cancella"),     QStringLiteral("Cerchio"),
        QStringLiteral("Arco"),           QStringLiteral("Linea"),         QStringLiteral("Assi"),
        QStringLiteral("Orto"),           QStringLiteral("Griglia"),       QStringLiteral("Snap"),
        QStringLiteral("Zoom finestra"),  QStringLiteral("Seleziona"),     QStringLiteral("Distanza"),
        QStringLiteral("Informazioni"),
    };
    return texts;
}

TDrawingTexts ReadDrawingTexts(TReadTextGroupProc readGroup)
{
    TDrawingTexts texts = DrawingDesignTexts();
    if (!readGroup)
        return texts;
    std::int32_t count = 0;
    std::vector<std::string> list;
    readGroup(kDrawingGroup, count, list);
    // Texts past the sixteenth are ignored; a list of 10 replaces positions 0 to 9 only.
    const std::size_t usable = std::min<std::size_t>(list.size(), kDrawingTextCount);
    for (std::size_t i = 0; i < usable; ++i)
        if (!list[i].empty())
            texts[i] = FromCodePage(list[i]);
    return texts;
}

}  // namespace pelmora
