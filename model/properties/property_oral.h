#pragma once

#include "model/property.h"

#include <string>

namespace ztc {

/// The text of a read-aloud exercise, how it is evaluated and its model pronunciation.
struct PropertyOral : PropertyRecord<PropertyOral, PropertyType::Oral>
{
    static constexpr double kDefaultCriteria = 1.4;

    struct Pronunciation
    {
        bool custom = false; ///< The author's recording replaces the system pronunciation.
        std::string customFileName;
        std::string customRes;
        std::string text;      ///< What the stored pronunciation was made for. Never saved.
        std::string systemRes; ///< Fetched from the speech service.
    };

    std::string text;          ///< As typed for this element.
    int referenceId = 0;       ///< The element whose text is used instead.
    std::string referenceText; ///< That element's text as last taken.
    bool useReference = true;
    bool showReference = true; ///< Show the learner the text to read.
    bool showPronunciation = false;
    bool autoShowResult = true;
    double criteria = kDefaultCriteria; ///< Strictness handed to the speech-evaluation service.
    Pronunciation pronunciation;

    /// The text to be read: the referenced element's or the typed one.
    const std::string& GetCurrentText() const { return useReference ? referenceText : text; }
    /// Stores the typed text and drops the reference to another element.
    void UseTypedText(const std::string& typedText);

    bool IsShowPronunciation() const { return showPronunciation; }
    void SetShowPronunciation(bool show) { showPronunciation = show; }
    bool IsAutoShowResult() const { return autoShowResult; }
    void SetAutoShowResult(bool show) { autoShowResult = show; }

    const std::string& GetPronunciationRes() const { return pronunciation.systemRes; }
    bool IsCustomPronunciation() const { return pronunciation.custom; }
    const std::string& GetCustomPronunciationRes() const { return pronunciation.customRes; }
    const std::string& GetCustomPronunciationFileName() const { return pronunciation.customFileName; }
    /// The pronunciation that the learner hears: the custom one when there is one, else the system's.
    const std::string& GetActivePronunciationRes() const;

    /// Stores a pronunciation fetched for `spokenText`; ignored when the text has changed in the meantime.
    void SetPronunciationRes(const std::string& spokenText, const std::string& resId);
    /// Stores the author's recording of `spokenText`; ignored when the text has changed in the meantime.
    void SetCustomPronunciationRes(const std::string& spokenText, const std::string& resId,
                                   const std::string& fileName);
    /// Whether a system pronunciation is offered and is missing or out of date.
    bool NeedRequestPronunciationRes() const;
};

} // namespace ztc
