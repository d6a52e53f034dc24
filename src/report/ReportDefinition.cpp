/*
 * Reads and writes the binary report definition: an 80-byte header, a table of 1000 32-bit band
 * offsets, then the bands. Each band is a tag 1 with a fixed header, followed by tagged text (2)
 * and line (3) items. Parse checks sizes, walks the table and reads each band through a
 * bounds-checked cursor, and drops the whole image at the first damaged band. Serialize writes
 * zeros for the header and table, appends the bands in number order and patches each table slot
 * with its band's start. Items keep their order inside a band.
 */
#include "report/ReportDefinition.h"

#include "model/ByteImage.h"

#include <cmath>
#include <cstring>

namespace pelmora::report {
namespace {

// The offsets are 80 and 4080, so a band can start no earlier than right after the 4000-byte
// table.
inline constexpr int kBandTableOffset = kFileHeaderSize;
inline constexpr int kFirstBandOffset = kBandTableOffset + kBandTableSize;
// This is the highest field slot a text item may name; 0 and negative slots pass and mean no
// field.
inline constexpr int kMaxSlot = 1000;

// Walks the image with bounds checks; every read past the end fails instead of reading.
class TImageCursor
{
public:
    // The cursor keeps a reference to the image, so the image must outlive it; Has rejects a
    // negative position.
    TImageCursor(const QByteArray& image, qint64 position) : mImage(image), mPosition(position) {}

    bool Has(qint64 count) const { return mPosition >= 0 && count >= 0 && mPosition + count <= mImage.size(); }
    // Take does not check bounds itself; every caller first asks Has for the same count.
    const std::uint8_t* Take(qint64 count)
    {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(mImage.constData()) + mPosition;
        mPosition += count;
        return bytes;
    }

private:
    const QByteArray& mImage;
    qint64 mPosition;
};

// Finite values within 10000 mm of zero pass; NaN and infinities fail.
bool Measure(double mm)
{
    return std::isfinite(mm) && std::fabs(mm) <= kLargestMillimetres;
}

// The field is length-prefixed: byte 0 holds the length and capacity bytes of room follow it. A
// longer length is cut to capacity and reported through fits; a font length byte of 50 with
// capacity 40 gives 40 characters and fits false.
std::string ShortText(const std::uint8_t* field, int capacity, bool& fits)
{
    const int length = field[0];
    fits = length <= capacity;
    return std::string(reinterpret_cast<const char*>(field + 1), static_cast<std::size_t>(std::min(length, capacity)));
}

// Decodes the 349-byte text record at fixed offsets: slot at 0, four doubles at 4-35, text at
// 36-291, font name at 292-332, size at 333, style at 337 and colour at 338-341. One byte is not
// read, then come borders at 343-346, alignment at 347 and kind at 348.
bool ReadTextItem(const std::uint8_t* p, TTextItem& item, QString& reason)
{
    item.Slot = ReadLittleEndian<std::int32_t>(p);
    item.Y = ReadLittleEndian<double>(p + 4);
    item.X = ReadLittleEndian<double>(p + 12);
    item.Height = ReadLittleEndian<double>(p + 20);
    item.Width = ReadLittleEndian<double>(p + 28);
    bool textFits = true;
    bool fontFits = true;
    item.Text = ShortText(p + 36, kMaxTextLength, textFits);
    item.FontName = ShortText(p + 292, kMaxFontNameLength, fontFits);
    item.FontSize = ReadLittleEndian<std::int32_t>(p + 333);
    // Only the four style bits are kept.
    item.Style = p[337] & 0x0F;
    item.Colour = ReadLittleEndian<std::uint32_t>(p + 338);
    std::memcpy(item.Borders.data(), p + 343, 4);
    // Codes out of range do not fail the read; they fall back to Left and Plain.
    item.Alignment = p[347] <= 3 ? static_cast<TTextAlignment>(p[347]) : TTextAlignment::Left;
    item.Kind = p[348] <= 6 ? static_cast<TTextKind>(p[348]) : TTextKind::Plain;
    // The checks run in this order, and only the first failure sets the reason.
    if (!Measure(item.Y) || !Measure(item.X) || !Measure(item.Height) || !Measure(item.Width))
        reason = QStringLiteral("posizione o misura di un testo non valida");
    else if (!fontFits)
        reason = QStringLiteral("nome del carattere troppo lungo");
    else if (item.Slot > kMaxSlot)
        reason = QStringLiteral("numero di campo %1 oltre %2").arg(item.Slot).arg(kMaxSlot);
    else if (item.FontSize < 1 || item.FontSize > 200)
        reason = QStringLiteral("dimensione del carattere %1 non valida").arg(item.FontSize);
    return reason.isEmpty();
}

// Decodes the 37-byte line record: four doubles, then the thickness byte; the last four bytes are
// not read.
bool ReadLineItem(const std::uint8_t* p, TLineItem& item, QString& reason)
{
    item.Y = ReadLittleEndian<double>(p);
    item.X = ReadLittleEndian<double>(p + 8);
    item.DY = ReadLittleEndian<double>(p + 16);
    item.DX = ReadLittleEndian<double>(p + 24);
    item.Thickness = p[32];
    if (!Measure(item.Y) || !Measure(item.X) || !Measure(item.DY) || !Measure(item.DX))
        reason = QStringLiteral("posizione di una linea non valida");
    return reason.isEmpty();
}

// p points just past the band tag. Its first 5 bytes are skipped and the four doubles follow;
// bytes after 37 are not read.
bool ReadBandHeader(const std::uint8_t* p, TBand& band, QString& reason)
{
    band.OffsetY = ReadLittleEndian<double>(p + 5);
    band.OffsetX = ReadLittleEndian<double>(p + 13);
    band.Width = ReadLittleEndian<double>(p + 21);
    band.LineStep = ReadLittleEndian<double>(p + 29);
    // A step of 0 would never advance the current y, so zero is refused along with negative steps.
    if (!Measure(band.OffsetY) || !Measure(band.OffsetX) || !Measure(band.Width) || !Measure(band.LineStep))
        reason = QStringLiteral("intestazione non valida");
    else if (band.LineStep <= 0)
        reason = QStringLiteral("passo di riga nullo o negativo");
    return reason.isEmpty();
}

// Items follow the header until a tag other than 2 or 3, a short read or the end of the image.
bool ReadItems(TImageCursor& cursor, TBand& band, QString& reason)
{
    // Each item needs 4 bytes for its tag. Any other tag, including the next band's tag 1, ends
    // this band, so a band's extent follows from what comes after it.
    while (cursor.Has(4)) {
        const std::int32_t tag = ReadLittleEndian<std::int32_t>(cursor.Take(4));
        // A known tag with too few bytes left after it also ends the band, without an error.
        if (tag == kTextTag && cursor.Has(kTextItemSize)) {
            TTextItem item;
            if (!ReadTextItem(cursor.Take(kTextItemSize), item, reason))
                return false;
            band.Items.emplace_back(std::move(item));
        } else if (tag == kLineTag && cursor.Has(kLineItemSize)) {
            TLineItem item;
            if (!ReadLineItem(cursor.Take(kLineItemSize), item, reason))
                return false;
            band.Items.emplace_back(item);
        } else {
            break;
        }
    }
    return true;
}

// Offsets below 4080 would point into the header or table and are refused, as is an offset that
// leaves no room for tag and header.
bool ReadBand(const QByteArray& image, std::int32_t offset, TBand& band, QString& reason)
{
    TImageCursor cursor(image, offset);
    if (offset < kFirstBandOffset || !cursor.Has(4 + kBandHeaderSize)) {
        reason = QStringLiteral("posizione %1 fuori dal file").arg(offset);
        return false;
    }
    if (ReadLittleEndian<std::int32_t>(cursor.Take(4)) != kBandTag) {
        reason = QStringLiteral("alla posizione %1 non inizia una banda").arg(offset);
        return false;
    }
    // The header must be valid before any item is read; a failing item stops the band with its own
    // reason.
    return ReadBandHeader(cursor.Take(kBandHeaderSize), band, reason) && ReadItems(cursor, band, reason);
}

void WriteTextItem(TByteImageWriter& out, const TTextItem& item)
{
    out.Int32(kTextTag);
    out.Int32(item.Slot);
    out.Real64(item.Y);
    out.Real64(item.X);
    out.Real64(item.Height);
    out.Real64(item.Width);
    out.ShortText(kMaxTextLength, item.Text);
    out.ShortText(kMaxFontNameLength, item.FontName);
    out.Int32(item.FontSize);
    out.Byte(item.Style);
    out.Put<std::uint32_t>(item.Colour);
    out.Byte(0);
    for (std::uint8_t border : item.Borders)
        out.Byte(border);
    out.Byte(static_cast<std::uint8_t>(item.Alignment));
    out.Byte(static_cast<std::uint8_t>(item.Kind));
}

void WriteLineItem(TByteImageWriter& out, const TLineItem& item)
{
    out.Int32(kLineTag);
    out.Real64(item.Y);
    out.Real64(item.X);
    out.Real64(item.DY);
    out.Real64(item.DX);
    out.Byte(item.Thickness);
    out.Zeros(4);
}

void WriteBand(TByteImageWriter& out, const TBand& band)
{
    out.Int32(kBandTag);
    out.Zeros(5);
    out.Real64(band.OffsetY);
    out.Real64(band.OffsetX);
    out.Real64(band.Width);
    out.Real64(band.LineStep);
    out.Zeros(kBandHeaderSize - 37);
    for (const TBandItem& item : band.Items) {
        if (const auto* text = std::get_if<TTextItem>(&item))
            WriteTextItem(out, *text);
        else
            WriteLineItem(out, std::get<TLineItem>(item));
    }
}

}  // namespace

// Band numbers are 1-based and map to slot number-1 of mBands. The pointer stays valid until that
// band is set again.
const TBand* TReportDefinition::Band(int number) const
{
    if (number < 1 || number > kBandCount || !mBands[static_cast<std::size_t>(number - 1)])
        return nullptr;
    return &*mBands[static_cast<std::size_t>(number - 1)];
}

// An empty optional removes the band.
void TReportDefinition::SetBand(int number, std::optional<TBand> band)
{
    if (number >= 1 && number <= kBandCount)
        mBands[static_cast<std::size_t>(number - 1)] = std::move(band);
}

bool TReportDefinition::Parse(const QByteArray& image, TReportDefinition& definition, QString& reason)
{
    // The output is reset first, so a failing parse never leaves a half-filled definition.
    definition = TReportDefinition();
    // Images over 16 MiB are refused before any read; under 4080 bytes the header and table cannot
    // fit.
    if (image.size() > kMaxDefinitionSize) {
        reason = QStringLiteral("il file è troppo grande");
        return false;
    }
    if (image.size() < kFirstBandOffset) {
        reason = QStringLiteral("il file è troppo corto");
        return false;
    }
    const auto* table = reinterpret_cast<const std::uint8_t*>(image.constData()) + kBandTableOffset;
    for (int number = 1; number <= kBandCount; ++number) {
        // Entries are read little-endian; 0 and negative entries such as -999 mean no band.
        const std::int32_t offset = ReadLittleEndian<std::int32_t>(table + 4 * (number - 1));
        if (offset < 1)
            continue;
        TBand band;
        QString bandReason;
        // With band 3 pointing at 50, the reason is "banda 3: posizione 50 fuori dal file", and
        // the definition is cleared again.
        if (!ReadBand(image, offset, band, bandReason)) {
            reason = QStringLiteral("banda %1: %2").arg(number).arg(bandReason);
            definition = TReportDefinition();
            return false;
        }
        definition.SetBand(number, std::move(band));
    }
    return true;
}

QByteArray TReportDefinition::Serialize() const
{
    std::vector<std::uint8_t> image;
    TByteImageWriter out(image);
    out.Zeros(kFirstBandOffset);
    for (int number = 1; number <= kBandCount; ++number) {
        // The offset is taken before the band is written, so it is the band's start: with only
        // band 1 present it is 4080. Absent bands get -999.
        const std::int32_t offset = Band(number) ? static_cast<std::int32_t>(image.size()) : kNoBand;
        // The table was reserved as zeros first, so this patch always lands inside the vector.
        std::memcpy(image.data() + kBandTableOffset + 4 * (number - 1), &offset, 4);
        if (const TBand* band = Band(number))
            WriteBand(out, *band);
    }
    return QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size()));
}

}  // namespace pelmora::report
