#pragma once

#include <cstdint>
#include <string>

namespace movrel {

// What a survey record stands for.
enum TRecordKind : int { kJobHeader = 0, kStation = 1, kPoint = 2 };

// One line of survey data in the vocabulary of the DC1 format: a job header, a station or a point.
// A field holds a value only when its bit is set in its flag word; SurveyFields.h maps fields to bits.
// Values stay exactly as read: no unit or angle conversion happens here.
struct CSurveyRecord
{
    int Kind = kJobHeader;
    std::uint32_t HeaderFlags = 0;
    std::uint32_t StationFlags = 0;
    std::uint32_t PointFlags = 0;

    // Job header.
    std::string STL, SOP, DAT, SIN;

    // Station.
    int STA = 0;
    std::string STS, STC;
    double INH = 0;
    std::string TIM;
    double TMP = 0, PRS = 0, PSM = 0, PPM = 0;

    // Point.
    int PPT = 0;
    std::string PPD, PPC;
    double PPH = 0, RTH = 0, RTV = 0, RTD = 0, HAD = 0;
    int RNO = 0;
    double ELN = 0, ECR = 0;
    std::string MEM, OBB, OBF, OBS;
    double HOR = 0, VER = 0, RTX = 0, RTY = 0, RTZ = 0;

    // Further point fields, carried from reader to writer untouched.
    double SP = 0;
    std::string BSPN;
    double BSHA = 0;
    std::string TYPE;
    int LN = 0;

    bool operator==(const CSurveyRecord&) const = default;
};

}  // namespace movrel
