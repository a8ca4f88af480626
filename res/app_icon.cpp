#include "res/app_icon.h"

// The resources live in a static library: nothing would pull their object in unless it is
// named here.
static void InitTavroResources()
{
    Q_INIT_RESOURCE(tavro);
}

QPixmap AppIconPixmap()
{
    InitTavroResources();
    return QPixmap(QStringLiteral(":/tavro/icon.xpm"));
}

QIcon AppIcon()
{
    return QIcon(AppIconPixmap());
}
