#pragma once

#include <QWidget>

#include <cstdint>
#include <vector>

// A strip that stands for the whole length of two files, in cells from left
// to right, each marked where bytes differ in it, or hatched where only the
// longer file goes on. It scales with the window (at 192 DPI too); what it
// shows in words is its accessible description.
class StripWidget : public QWidget
{
public:
    explicit StripWidget(QWidget* parent);

    // 0: equal, 1: bytes differ, 2: only the longer file's bytes.
    void SetCells(std::vector<std::uint8_t> cells, const QString& description);
    const std::vector<std::uint8_t>& Cells() const { return m_cells; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::uint8_t> m_cells;
};
