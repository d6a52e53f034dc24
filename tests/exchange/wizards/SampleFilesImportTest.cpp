// Every real instrument file of ../shared/data/instrument-samples read with its line of the shipped
// data-format table, through the import wizard's own path (ImportInstrumentFile) and the layout files
// the program ships: every record that carries values arrives and nothing is reported as lost, except
// what the user is told of (a point record that gives no position, a row without a point name, names
// longer than the table holds). The values themselves, in the units the files declare, are checked
// family by family in tests/recorder.

#include "exchange/InstrumentFileImport.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "support/RecordingNotifier.h"
#include "support/ShippedProgram.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

struct TSample
{
    const char* File;
    int FormatId;  // of the shipped data-format table
    int Measures;  // counted in the file: the records that carry observations
    int Points;    // and those that carry coordinates
    const char* Told = nullptr;  // what the user is told of the file, if anything
};

constexpr const char* kHeightWithoutPosition = "1 punto senza coordinata Est o Nord non è stato aggiunto";

const TSample kSamples[] = {
    // GSI: 694 lines with angles; 689 lines with 81 to 83 and 4 station lines with 84 to 86.
    {"leica_gsi/leica_gsi8_ertola.gsi", 1, 694, 693},
    {"leica_gsi/leica_gsi16_gurob.gsi", 2, 343, 0},
    {"leica_gsi/RILIEVO.gsi", 1, 23, 0},
    // SDR33: 13 records 02 and 08, and its framing (STX, ETX and checksum).
    {"sokkia_sdr33.sdr", 3, 0, 13},
    // Zeiss: 145 lines with coordinates (KR, PI) of 151; REC500: 124 of 129. In each, one of them gives
    // a height and no position: it adds no point.
    {"zeiss_elta_r55/zeiss_elta_r55-R4.tops", 5, 0, 144, kHeightWithoutPosition},
    {"zeiss_elta_r55/zeiss_elta_r55-R5.tops", 6, 0, 144, kHeightWithoutPosition},
    {"zeiss_elta_r55/zeiss_elta_r55-REC_500.tops", 7, 0, 123, kHeightWithoutPosition},
    {"zeiss_elta_r55/zeiss_elta_r55-R_E.tops", 74, 0, 144, kHeightWithoutPosition},
    // Nikon RAW: SS and F1 observations, MP points (deleted "*SS" records are no data). The F1 backsight
    // names no point.
    {"nikon_raw_v200/nikon_raw_v200.tops", 63, 83, 1, "1 riga senza nome del punto"},
    {"nikon_raw_v200/nikon_dtm.tops", 63, 5, 0},
    {"nikon_raw_v200/nikon_npl_350", 63, 12, 0},
    {"trimble/051012-1.RAW", 63, 177, 0},
    // Carlson RW5: BK, SS, BD, BR, FD and FR observations; SP and OC points.
    {"carlson_rw5/Leica1200.rw5", 62, 11, 1},
    {"carlson_rw5/Trav_19leg.rw5", 62, 505, 84},
    // Geodimeter area file: 105 observations and 3 backsights; 108 points and 3 backsight points. Four
    // points named US10PROSP-SUD-01 to -04 keep 15 characters in the table, and so one name.
    {"trimble/BSG-08-11-19.are", 15, 108, 111,
     "\"US10PROSP-SUD-01\" e \"US10PROSP-SUD-02\" (riga 963) sono ora entrambi \"US10PROSP-SUD-0\""},
    // Topcon GTS-229 serial capture: 53 observations in STX ... ETX blocks.
    {"topcon_gts_229", 49, 53, 0},
};

class SampleFilesImportTest : public ::testing::Test
{
protected:
    test::TShippedProgram mProgram;
    test::TInstalledTables mTables;
    test::TRecordingNotifier mNotices;
};

TEST_F(SampleFilesImportTest, EverySampleReadsWholeWithItsDataFormat)
{
    for (const TSample& sample : kSamples) {
        SCOPED_TRACE(sample.File);
        mNotices.Clear();
        TRecorderArray recorders{};
        recorders[kActiveRecorder].FormatId = sample.FormatId;
        int measures = -1;
        int points = -1;
        EXPECT_TRUE(ImportInstrumentFile(QStringLiteral(PELMORA_INSTRUMENT_SAMPLES "/") + QLatin1String(sample.File),
                                         recorders, true, measures, points));
        if (sample.Told) {
            EXPECT_EQ(mNotices.Count(TNoticeKind::Warning), 1) << mNotices.AllTexts();
            EXPECT_TRUE(mNotices.AnyContains(QString::fromUtf8(sample.Told))) << mNotices.AllTexts();
        } else {
            EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
        }
        EXPECT_EQ(measures, sample.Measures);
        EXPECT_EQ(points, sample.Points);
        EXPECT_EQ(mTables.FieldBook().Count(), sample.Measures);
        EXPECT_EQ(mTables.Coord().Count(), sample.Points);
    }
}

}  // namespace
}  // namespace pelmora
