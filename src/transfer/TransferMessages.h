#pragma once

// The messages of the transfer engine and its dialogues (message group 21), and the engine's own
// texts that the message file does not hold.

#include <QString>

#include <chrono>

namespace pelmora {

inline constexpr int kGroupTransfer = 21;

enum TTransferText : int {
    kTextJobNumber = 5,           // download dialog: the job number (protocol 1, sub-option 1)
    kTextJob = 6,                 // download dialog: the job list (protocol 1 family)
    kTextFromPoint = 7,           // download dialog: first point (protocol 4)
    kTextToPoint = 8,             // download dialog: last point (protocol 4)
    kTextJobOfRecords = 9,        // download dialog: the job (protocol 5)
    kTextFromRecord = 10,         // download dialog: first record (protocol 5)
    kTextToRecord = 11,           // download dialog: last record (protocol 5)
    kTextBadTarget = 12,          // wildcards in the target name, or the file cannot be created
    kTextRequestError = 13,       // the instrument answered the request with an error
    kTextDataError = 14,          // an error mark arrived within the data
    kTextNoDownload = 15,         // protocol not supported for download
    kTextInterrupted = 16,        // download interrupted
    kTextNoUpload = 18,           // protocol not supported for upload
    kTextUploadInterrupted = 19,  // upload interrupted
    kTextUploadJobNumber = 21,    // upload dialog: the job number (protocol 1, sub-option 1)
    kTextUploadArea = 22,         // upload dialog: the area list (protocol 1 family)
    kTextConfirm = 23,            // caption of the delete confirmation and of the handheld's overwrite question
    kTextTheArea = 24,            // the word for an area in the delete confirmation
    kTextTheJob = 25,             // the word for a job in the delete confirmation
    kTextDeleteQuestion = 26,     // the delete confirmation; %1: the word for the kind and the name
    kTextInstrumentJobs = 27,     // download dialog: the job list (protocols 10 and 46)
    kTextTargetBase = 28,         // download dialog: base name of the default target file
    kTextOverwrite = 29,          // download dialog: the target file exists, overwrite it?
    kTextNoFreeSlot = 30,         // protocol 10 upload: no free job slot on the instrument
    kTextBadJobNumber = 31,       // job number outside 1-16
    kTextJobExists = 32,          // protocol 10 upload: a job of that name exists on the instrument
    kTextSendFormat = 33,         // the record format will be sent to the instrument
    kTextNoFormat = 34,           // the instrument lacks the record format and no format file is at hand
    kTextBadFormatIndex = 35,     // format index outside 0-5
    kTextEraseFormat = 36,        // the sent record format will now be erased
    kTextHandheldCopyFailed = 38, // the copy from the handheld failed
    kTextHandheldListFailed = 39, // the handheld's folders cannot be listed
    kTextHandheldDeleteFailed = 40, // the deletion on the handheld failed
    kTextNoAnswer = 50,           // %1 seconds: why a transfer was interrupted
    kTextNoDataBytes = 51,        // %1 bytes came without data
    kTextNoDataTime = 52,         // %1 seconds of bytes without data, no line ended among them
    kTextOperationRunning = 53,   // an operation was started while another runs
    kTextPartialKept = 54,        // %1: the file that keeps what came before the interruption
    kTextKermitCancelled = 55,    // why a Kermit transfer failed (55-66)
    kTextKermitNoAnswer = 56,
    kTextKermitNoSendInit = 57,
    kTextKermitNoFileHeader = 58,
    kTextKermitOneFileOnly = 59,
    kTextKermitBadData = 60,
    kTextKermitFileTooLarge = 61,
    kTextKermitNoData = 62,
    kTextKermitFileDiscarded = 63,
    kTextKermitNoFile = 64,
    kTextKermitPeerCancelled = 65,
    kTextKermitPeerSaid = 66,     // %1: the instrument's own words
};

// The text from the message file; a built-in Italian wording when the file lacks it.
QString TransferText(TTransferText index);

// A time as the user reads it in a message: whole seconds, or with one decimal below ten seconds.
QString SecondsText(std::chrono::milliseconds time);

}  // namespace pelmora
