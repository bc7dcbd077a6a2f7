/*
 * Puts a centred title into a draggable Frame that maximises on a double click, and lets callers
 * add further items to the same row.
 */
#include "base/editor/title_bar.h"

#include "base/widgets/widget_util.h"

#include <QHBoxLayout>
#include <QLabel>

namespace ztcb {

namespace {

constexpr int kShadowWidth = 12;
constexpr int kSpacing = 6;

} // namespace

TitleBar::TitleBar(QWidget* window, QWidget* parent)
    : Frame(parent, true, kShadowWidth)
    , m_window(window)
    , m_label(makeNamed<QLabel>("text", this))
    , m_layout(makeLayout<QHBoxLayout>(this, kSpacing))
{
    m_label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    m_label->setAlignment(Qt::AlignVCenter);
    // Markup in a title is shown as typed instead of being rendered.
    m_label->setTextFormat(Qt::PlainText);

    m_layout->addStretch(1);
    m_layout->addWidget(m_label);
    m_layout->addStretch(1);
}

void TitleBar::setText(const QString& text)
{
    m_label->setText(text);
}

void TitleBar::setTextVisible(bool visible)
{
    // A hidden label keeps its place in the row, so the indices stay the same.
    m_label->setVisible(visible);
}

void TitleBar::insertStretch(int index, int stretch)
{
    m_layout->insertStretch(index, stretch);
}

void TitleBar::insertSpacing(int index, int size)
{
    m_layout->insertSpacing(index, size);
}

void TitleBar::insertWidget(int index, QWidget* widget, int stretch, Qt::Alignment alignment)
{
    // Index 0 goes before the first stretch and, in a fresh row, pushes the title from 1 to 2.
    m_layout->insertWidget(index, widget, stretch, alignment);
}

} // namespace ztcb
