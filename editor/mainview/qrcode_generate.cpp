/*
 * Encodes a text as a QR symbol and paints it, scaled to the widget. generateString() replaces the
 * symbol and asks for a repaint; without a symbol the widget is plain white.
 */
#include "editor/mainview/qrcode_generate.h"

#include <QPainter>

#include <qrencode.h>

namespace {

/// The second pixel row and column stay white, apart from the centring.
constexpr double kMargin = 2.0;

} // namespace

struct QrcodeGenerate::Symbol
{
    explicit Symbol(QRcode* code)
        : code(code)
    {}
    ~Symbol() { QRcode_free(code); }
    // A copy would free the same QRcode twice.
    Symbol(const Symbol&) = delete;
    Symbol& operator=(const Symbol&) = delete;

    QRcode* code;
};

QrcodeGenerate::QrcodeGenerate(QWidget* parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QrcodeGenerate"));
}

QrcodeGenerate::~QrcodeGenerate() = default;

void QrcodeGenerate::generateString(const QString& text)
{
    m_symbol.reset();
    // Version 1 is the smallest size to try; the library takes a larger one for longer text. A
    // failed encoding returns null and leaves no symbol.
    if (QRcode* code = QRcode_encodeString(text.toUtf8().constData(), 1, QR_ECLEVEL_L, QR_MODE_8, 1))
        m_symbol = std::make_unique<Symbol>(code);
    update();
}

int QrcodeGenerate::moduleCount() const
{
    return m_symbol ? m_symbol->code->width : 0;
}

void QrcodeGenerate::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(rect());
    if (m_symbol)
        draw(painter, width(), height());
}

// Cells are whole pixels and the rest is split around them: 265 pixels for 25 modules give cells
// of 10 and a left of 7, so the first starts at 9.
void QrcodeGenerate::draw(QPainter& painter, int width, int height)
{
    painter.setBrush(Qt::black);
    const QRcode* code = m_symbol ? m_symbol->code : nullptr;
    const int count = code && code->width > 0 ? code->width : 1;
    const int cellWidth = width / count;
    const int cellHeight = height / count;
    const int left = static_cast<int>((width - cellWidth * count) * 0.5);
    const int top = static_cast<int>((height - cellHeight * count) * 0.5);
    if (!code)
        return;
    for (int row = 0; row < count; ++row) {
        for (int column = 0; column < count; ++column) {
            // Only the lowest bit holds the colour; the others describe the module's role.
            if (code->data[row * count + column] & 1)
                painter.drawRect(QRectF(column * cellWidth + left + kMargin, row * cellHeight + top + kMargin,
                                        cellWidth, cellHeight));
        }
    }
}
