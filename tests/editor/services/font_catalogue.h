#pragma once

#include "base/deployment.h"
#include "editor/services/fonts/font_settings.h"
#include "tests/support/take_downs.h"

#include <QUrl>

#include <utility>
#include <vector>

/// The process makes the font catalogue once, under the deployment of the test that first asks for it. Until the
/// running test ends, this points the catalogue's downloads at the deployment in force now, as a catalogue made now
/// would have them; then it gives back the address and every font's record, so that a font that one test installed or
/// changed is as it was for the next.
inline FontSettings& useFontCatalogueOfThisTest()
{
    FontSettings& fonts = *FontSettings::instance();
    std::vector<std::pair<FontInfo*, FontInfo>> records;
    for (LanguageFont& group : fonts.languageFonts)
        for (FontSeries& series : group.list)
            for (FontInfo& font : series.list)
                records.emplace_back(&font, font);
    test_support::takeDownAtEnd([&fonts, records, url = fonts.url] {
        fonts.url = url;
        for (const auto& [font, record] : records)
            *font = record;
    });

    QUrl address(fonts.url);
    const QUrl service(ztcb::Deployment::current().serviceUrl(ztcb::Service::Fonts));
    address.setScheme(service.scheme());
    address.setHost(service.host());
    address.setPort(service.port());
    fonts.url = address.toString();
    return fonts;
}
