#pragma once

#include <QWidget>

#include <memory>

/// Paints a text as a QR code, black on white, as large as the widget allows.
class QrcodeGenerate : public QWidget
{
    Q_OBJECT

public:
    explicit QrcodeGenerate(QWidget* parent = nullptr);
    ~QrcodeGenerate() override;

    /// A text that cannot be encoded leaves the widget white.
    void generateString(const QString& text);
    /// The symbol's width in modules; 0 without a symbol.
    int moduleCount() const;
    void draw(QPainter& painter, int width, int height);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Symbol; // libqrencode's, which it frees.
    std::unique_ptr<Symbol> m_symbol;
};
