#pragma once

namespace ztcp {

/// Which of the usual font families the system has. The first question settles the answers for the process.
class CheckFont
{
public:
    static constexpr char kYaheiFamily[] = "微软雅黑";
    static constexpr char kCompatibleFamily[] = "Helvetica Neue";
    /// For text whose own family is missing.
    static constexpr char kFallbackFamily[] = "Source Han Sans CN Regular";

    CheckFont() = delete;

    static void check();
    static bool isYaheiIntalled();
    static bool isCompatibleFontInstalled();
    static bool isSimsunIntalled();
    static bool isSongIntalled();
};

} // namespace ztcp
