#include "DemonstrationMedia.h"

#include "preview/MacPreviewMedia.h"

// Aggregate initialisation: the four values must follow the struct's member order.
DemonstrationMedia DemonstrationMedia::standard()
{
    return {MacPreviewMedia::desktopPhoto(), MacPreviewMedia::dockAppIcons(), MacPreviewMedia::folder(),
            MacPreviewMedia::document()};
}
