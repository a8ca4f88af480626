// The application icon (32 x 32, 16 colours): the frame's icon and the About box's.
#pragma once

#include <QIcon>
#include <QPixmap>

QIcon AppIcon();
QPixmap AppIconPixmap();
