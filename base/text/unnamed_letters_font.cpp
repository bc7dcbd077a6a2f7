#include "base/text_util.h"

#include "model/elements/element_text.h"

#include <QFont>

namespace ztcb::text_util {

namespace {

/// The size of a text element that names none, in pixels, and the least size that counts as one.
constexpr int kDefaultPixelSize = 24;
constexpr int kSmallestPixelSize = 3;

} // namespace

QFont unnamedLettersFont(const ztc::ElementText& text)
{
    QFont font(QString::fromLatin1(kUnnamedLettersFamily));
    font.setPixelSize(text.GetFontSize() < kSmallestPixelSize ? kDefaultPixelSize : text.GetFontSize());
    if (!isQtHtml(QString::fromStdString(text.GetContent()))) {
        font.setWeight(text.IsBold() ? QFont::Bold : QFont::Normal);
        font.setItalic(text.IsItalic());
    }
    return font;
}

} // namespace ztcb::text_util
