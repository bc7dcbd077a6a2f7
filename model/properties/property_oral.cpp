/*
 * Keeps the pronunciation of a read-aloud text in step with that text. Both setters compare the
 * text a result was made for with the current one and drop late results, and
 * NeedRequestPronunciationRes tells when a system pronunciation has to be fetched again.
 */
#include "model/properties/property_oral.h"

namespace ztc {

void PropertyOral::UseTypedText(const std::string& typedText)
{
    text = typedText;
    referenceId = 0;
    referenceText.clear();
    useReference = false;
}

const std::string& PropertyOral::GetActivePronunciationRes() const
{
    return pronunciation.custom ? pronunciation.customRes : pronunciation.systemRes;
}

void PropertyOral::SetPronunciationRes(const std::string& spokenText, const std::string& resId)
{
    if (spokenText != GetCurrentText())
        return;
    pronunciation.custom = false;
    pronunciation.text = spokenText;
    pronunciation.systemRes = resId;
}

void PropertyOral::SetCustomPronunciationRes(const std::string& spokenText, const std::string& resId,
                                             const std::string& fileName)
{
    if (spokenText != GetCurrentText())
        return;
    pronunciation.custom = true;
    pronunciation.customFileName = fileName;
    pronunciation.text = spokenText;
    pronunciation.customRes = resId;
}

bool PropertyOral::NeedRequestPronunciationRes() const
{
    if (!showPronunciation || pronunciation.custom || GetCurrentText().empty())
        return false;
    // After the text changes from "cat" to "dog", the stored text is still "cat", so a new request
    // is due although systemRes is filled.
    return pronunciation.systemRes.empty() || pronunciation.text != GetCurrentText();
}

} // namespace ztc
