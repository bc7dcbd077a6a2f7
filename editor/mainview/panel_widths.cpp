#include "editor/mainview/panel_widths.h"

#include <QEvent>
#include <QSplitter>
#include <QTimer>

#include <algorithm>
#include <numeric>

namespace {

int sum(const QList<int>& sizes)
{
    return std::accumulate(sizes.begin(), sizes.end(), 0);
}

/// Narrows the panels from their `widest` widths towards their `narrowest`, each by its share of the difference,
/// until they take no more than `room`; false when even the narrowest take more.
bool narrowed(const QList<int>& widest, const QList<int>& narrowest, int room, QList<int>& sizes)
{
    const int excess = sum(widest) - room;
    const int slack = sum(widest) - sum(narrowest);
    if (excess > slack)
        return false;
    sizes = widest;
    if (excess <= 0)
        return true;
    int given = 0;
    for (int i = 0; i < sizes.size(); ++i) {
        const int share = int(qint64(widest[i] - narrowest[i]) * excess / slack);
        sizes[i] -= share;
        given += share;
    }
    // What the rounding left goes to the first panels that can still give it.
    for (int i = 0; i < sizes.size() && given < excess; ++i) {
        const int more = std::min(sizes[i] - narrowest[i], excess - given);
        sizes[i] -= more;
        given += more;
    }
    return true;
}

} // namespace

PanelWidths::PanelWidths(QSplitter* splitter, int canvasSection, const QList<int>& defaults, const QList<int>& stored)
    : QObject(splitter)
    , m_splitter(splitter)
    , m_canvasSection(canvasSection)
    , m_defaults(defaults)
    , m_wanted(stored.size() == defaults.size() ? stored : defaults)
{
    for (int i = 0; i < m_wanted.size(); ++i) {
        if (i != m_canvasSection && m_wanted[i] > 0)
            m_wanted[i] = std::max(m_wanted[i], m_defaults[i]);
    }
    splitter->setSizes(m_wanted);
    splitter->installEventFilter(this);
    connect(splitter, &QSplitter::splitterMoved, this, &PanelWidths::keepShownSizes);
}

void PanelWidths::keepShownSizes()
{
    m_wanted = m_splitter->sizes();
}

bool PanelWidths::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_splitter && event->type() == QEvent::Resize) {
        fit();
        // The panels know their minimums only after the layout requests that this resize leaves pending.
        QTimer::singleShot(0, this, [this] { fit(); });
    }
    return false;
}

void PanelWidths::fit()
{
    const int count = m_splitter->count();
    if (count != m_wanted.size())
        return;
    const int width = m_splitter->width() - (count - 1) * m_splitter->handleWidth();
    const int wantedWidth = sum(m_wanted);
    if (width <= 0 || wantedWidth <= 0)
        return;
    // The canvas and the hidden panels take nothing here.
    QList<int> shared, comfortable, minimum;
    for (int i = 0; i < count; ++i) {
        shared << 0;
        comfortable << 0;
        minimum << 0;
        if (i == m_canvasSection || m_wanted[i] <= 0)
            continue;
        minimum[i] = m_splitter->widget(i)->minimumSizeHint().width();
        const int wanted = std::max(m_wanted[i], minimum[i]);
        comfortable[i] = std::min(wanted, std::max(m_defaults[i], minimum[i]));
        shared[i] = std::max(comfortable[i], width < wantedWidth ? int(qint64(wanted) * width / wantedWidth) : wanted);
    }
    const int room = width - m_splitter->widget(m_canvasSection)->minimumSizeHint().width();
    QList<int> sizes;
    if (!narrowed(shared, shared, room, sizes) && !narrowed(shared, comfortable, room, sizes)
        && !narrowed(comfortable, minimum, room, sizes)) {
        return;
    }
    sizes[m_canvasSection] = width - sum(sizes);
    m_splitter->setSizes(sizes);
}
