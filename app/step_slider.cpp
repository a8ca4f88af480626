/*
 * Paces a drag of the handle at one step per pixel when the range has more steps than the handle
 * has pixels to travel, and leaves the rest to QSlider. A press stores the starting position and
 * value, moves work from these, and the release ends the drag; m_bDragging tells which of the two
 * is handling it.
 */
#include "app/step_slider.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

CStepSlider::CStepSlider(QWidget* pParent) : QSlider(Qt::Horizontal, pParent) {}

int CStepSlider::TravelPixels() const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect rcGroove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
    const QRect rcHandle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
    // A groove of 200 pixels and a handle of 20 give 180: a range of 0 to 255 is paced here, 0 to
    // 100 is left to Qt. At least 1 is returned even when the handle fills the groove.
    return std::max(1, rcGroove.width() - rcHandle.width());
}

void CStepSlider::mousePressEvent(QMouseEvent* pEvent)
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QStyle::SubControl hit =
        style()->hitTestComplexControl(QStyle::CC_Slider, &opt, pEvent->position().toPoint(), this);
    // Only where the groove has fewer pixels than the range has steps would Qt's own drag move
    // by more than a step a pixel.
    if (pEvent->button() != Qt::LeftButton || hit != QStyle::SC_SliderHandle || maximum() - minimum() <= TravelPixels()) {
        QSlider::mousePressEvent(pEvent);
        return;
    }
    m_bDragging = true;
    m_xPressed = pEvent->position().toPoint().x();
    m_nPressedValue = value();
    // QSlider does not see this press, so the pressed state and its signal are set here.
    setSliderDown(true);
    pEvent->accept();
}

void CStepSlider::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (!m_bDragging) {
        QSlider::mouseMoveEvent(pEvent);
        return;
    }
    const int nTravel = pEvent->position().toPoint().x() - m_xPressed;
    // Reckoned from the press, not the last move, so overshooting an end loses nothing on the way
    // back. Pressed at value 100, 7 pixels to the right gives 107, or 93 if inverted.
    setSliderPosition(std::clamp(m_nPressedValue + (invertedAppearance() ? -nTravel : nTravel), minimum(), maximum()));
    pEvent->accept();
}

void CStepSlider::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (!m_bDragging) {
        QSlider::mouseReleaseEvent(pEvent);
        return;
    }
    m_bDragging = false;
    setSliderDown(false);
    pEvent->accept();
}
