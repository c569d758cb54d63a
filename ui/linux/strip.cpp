/*
 * Paints a row of cell values stretched over the widget's width, inside a border one pixel wide.
 * SetCells() replaces the values and asks for a repaint, and paintEvent() works out the pixels
 * afresh from the current size, so a resize needs no other step.
 */
#include "ui/linux/strip.h"

#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

StripWidget::StripWidget(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(fontMetrics().height());
}

void StripWidget::SetCells(std::vector<std::uint8_t> cells, const QString& description)
{
    m_cells = std::move(cells);
    setAccessibleDescription(description);
    setToolTip(description);
    update();
}

void StripWidget::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    const QRect inside = frame.adjusted(1, 1, 0, 0);
    painter.fillRect(inside, palette().base());
    const auto count = static_cast<int>(m_cells.size());
    // With no cells the body never runs, so the divisions by count never see a zero.
    for (int i = 0; i < count; ++i) {
        if (m_cells[static_cast<std::size_t>(i)] == 0)
            continue;
        // Every cell at least one pixel wide, however narrow the strip.
        const int left = inside.left() + inside.width() * i / count;
        // With 300 cells in 100 pixels, cell 0 would run from 0 to 0 and vanish; it gets one pixel
        // instead. Otherwise a cell ends where the next begins, leaving no gaps.
        const int right = std::max(left + 1, inside.left() + inside.width() * (i + 1) / count);
        const QRect cell(left, inside.top(), right - left, inside.height());
        if (m_cells[static_cast<std::size_t>(i)] == 1)
            painter.fillRect(cell, palette().highlight());
        else
            painter.fillRect(cell, QBrush(palette().color(QPalette::Mid), Qt::BDiagPattern));
    }
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(2, 2, -2, -2);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
