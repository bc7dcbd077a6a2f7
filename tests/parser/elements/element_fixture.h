/*
 * Gives element tests a way to write single elements as XML, read them from text, and chain both
 * in a round trip that passes through printed text.
 */
#pragma once

#include "model/elements/all_elements.h"
#include "model/elements/element_factory_manager.h"
#include "model/page_manager.h"
#include "parser/element_xml.h"
#include "parser/xml_document.h"
#include "parser/xml_utility.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ztcparser {

/// Takes single elements to text and back.
class ElementFixture : public testing::Test
{
protected:
    /// The result lives as long as the test.
    const TiXmlElement& write(const ztc::Element& element, Dialect dialect = Dialect::Editor)
    {
        // Tags are added to one document and never removed, so references from earlier calls stay
        // good.
        TiXmlElement& xml = XmlUtility::AddChild(m_written, element.GetTypeName().c_str());
        SerializeElement(element, xml, dialect);
        return xml;
    }

    template <class Kind = ztc::Element>
    std::unique_ptr<Kind> read(const std::string& text, Dialect dialect = Dialect::Editor)
    {
        TiXmlDocument document;
        EXPECT_TRUE(ParseXml(text, document)) << text;
        auto element = ReadElement(*document.RootElement(), {dialect, factories, pages});
        // The cast by reference throws when the text gave another kind of element, which fails the
        // test.
        return std::unique_ptr<Kind>(&dynamic_cast<Kind&>(*element.release()));
    }

    template <class Kind>
    std::unique_ptr<Kind> reread(const Kind& element, Dialect dialect = Dialect::Editor)
    {
        return read<Kind>(PrintXml(write(element, dialect)), dialect);
    }

    // Declared before the page manager, which takes its address and is destroyed first.
    ztc::ElementFactoryManager factories;
    ztc::PageManager pages{&factories};

private:
    TiXmlDocument m_written;
};

} // namespace ztcparser
