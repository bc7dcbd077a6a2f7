/*
 * Stores the settings for reading a text aloud in two forms. The editor form keeps the sources
 * apart: the typed text, the referenced text, and the system and custom pronunciations. The player
 * form is flat, with the text and pronunciation in force at the time of writing. Reading the
 * player form therefore yields a typed text with a system pronunciation, whatever the source was.
 */
#include "parser/elements/oral_xml.h"

#include "parser/attribute_table.h"

namespace ztcparser {

using ztc::PropertyOral;

namespace {

constexpr char kReferenceTag[] = "reference";
constexpr char kReferencedTextTag[] = "refContent";
constexpr char kRes[] = "res";
constexpr char kAutoShowResult[] = "autoShowResult";

// The order of the last two entries matters: the older name sets the value, true if absent, and
// the newer one replaces it if present. With just showResultWidget="false" the result is false;
// with autoShowResult="true" as well it is true. The older name is not written. The dialects
// differ in what an absent "showPronunciation" means.
constexpr auto Flags(bool showPronunciationByDefault)
{
    return AttributeTable{
        Attr("showReference", &PropertyOral::showReference, true),
        Attr("showPronunciation", &PropertyOral::showPronunciation, showPronunciationByDefault),
        Attr("showResultWidget", &PropertyOral::autoShowResult, true).ReadOnly(), // The older name of the next.
        Attr(kAutoShowResult, &PropertyOral::autoShowResult).KeepWhenAbsent(),
    };
}
constexpr auto kEditorFlags = Flags(true);
constexpr auto kPlayerFlags = Flags(false);

constexpr auto kCriteria = Attr("criteria", &PropertyOral::criteria, PropertyOral::kDefaultCriteria);

constexpr AttributeTable kPronunciation{
    Attr(kRes, &PropertyOral::Pronunciation::systemRes),
    Attr("custom", &PropertyOral::Pronunciation::custom),
    Attr("customRes", &PropertyOral::Pronunciation::customRes),
    Attr("customFile", &PropertyOral::Pronunciation::customFileName),
};

constexpr AttributeTable kReference{
    Attr("ref", &PropertyOral::referenceId),
    Attr("use_ref", &PropertyOral::useReference, true),
};

void WriteForEditor(const PropertyOral& oral, TiXmlElement& element)
{
    kEditorFlags.Write(element, oral);
    kPronunciation.Write(element, oral.pronunciation);
    kCriteria.Write(element, oral);

    // The tag is written even if both texts are empty, since it carries the reference attributes.
    // The typed text is its own text and the referenced text a child.
    TiXmlElement& reference = kReference.WriteChild(element, kReferenceTag, oral);
    if (!oral.text.empty())
        XmlUtility::AddText(reference, oral.text, true);
    if (!oral.referenceText.empty())
        XmlUtility::SetChildNode(reference, kReferencedTextTag, oral.referenceText, true);
}

void ReadForEditor(const TiXmlElement& element, PropertyOral& oral)
{
    kEditorFlags.Read(element, oral);
    kCriteria.Read(element, oral);

    // The text that a pronunciation was made for is not stored. Binding it to the text held before the new one is
    // read lets a system pronunciation count as stale, so that it is fetched again.
    PropertyOral::Pronunciation stored;
    kPronunciation.Read(element, stored);
    oral.SetPronunciationRes(oral.GetCurrentText(), stored.systemRes);
    // A custom resource or file name that is stored without the "custom" flag is ignored.
    if (stored.custom)
        oral.SetCustomPronunciationRes(oral.GetCurrentText(), stored.customRes, stored.customFileName);

    if (const TiXmlElement* reference = kReference.ReadChild(element, kReferenceTag, oral)) {
        oral.text = XmlUtility::GetNodeChar(*reference);
        // ReadChild() has just set `useReference`, so this sees the new value. Without a reference
        // in use, the referenced text is emptied even if the tag holds one.
        oral.referenceText = oral.useReference ? XmlUtility::GetChildNodeChar(*reference, kReferencedTextTag) : "";
    }
}

void WriteForPlayer(const PropertyOral& oral, TiXmlElement& element)
{
    kPlayerFlags.Write(element, oral);
    XmlUtility::SetAttrChar(element, kRes, oral.GetActivePronunciationRes());
    kCriteria.Write(element, oral);
    XmlUtility::SetChildNode(element, kReferenceTag, oral.GetCurrentText(), true);
}

void ReadForPlayer(const TiXmlElement& element, PropertyOral& oral)
{
    kPlayerFlags.Read(element, oral);
    if (XmlUtility::ExistAttr(element, kAutoShowResult))
        oral.autoShowResult = XmlUtility::GetAttrBoolean(element, kAutoShowResult, true);
    kCriteria.Read(element, oral);
    // The text comes first here, unlike in the editor form, so that the pronunciation is bound to
    // the new text and not to the one held before.
    oral.UseTypedText(XmlUtility::GetChildNodeChar(element, kReferenceTag));
    oral.SetPronunciationRes(oral.text, XmlUtility::GetAttrChar(element, kRes));
}

} // namespace

void SerializeOral(const PropertyOral& oral, TiXmlElement& element, Dialect dialect)
{
    if (dialect == Dialect::Editor)
        WriteForEditor(oral, element);
    else
        WriteForPlayer(oral, element);
}

void DeserializeOral(const TiXmlElement& element, PropertyOral& oral, Dialect dialect)
{
    if (dialect == Dialect::Editor)
        ReadForEditor(element, oral);
    else
        ReadForPlayer(element, oral);
}

} // namespace ztcparser
