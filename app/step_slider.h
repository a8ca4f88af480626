// A horizontal slider for a parameter with many steps: dragging its handle moves the value by
// at most one step per pixel of travel, however narrow the slider is, so that a value can be
// picked exactly with the mouse; a click beside the handle moves it by a page, and the keys
// move it by a step (arrows) or a page (Page Up / Page Down).
#pragma once

#include <QSlider>

class CStepSlider : public QSlider
{
public:
    explicit CStepSlider(QWidget* pParent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

private:
    // The pixels the handle can travel along the groove.
    int TravelPixels() const;

    bool m_bDragging = false;  // a drag of the handle that this slider paces itself
    int m_xPressed = 0;
    int m_nPressedValue = 0;
};
