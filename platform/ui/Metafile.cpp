/*
 * Builds a metafile from foreign bytes alone; its size stays unset, so Drawable is false.
 */
#include "platform/ui/Metafile.h"

TMetafile TMetafile::Foreign(QByteArray bytes)
{
    TMetafile metafile;
    metafile.foreignBytes = std::move(bytes);
    return metafile;
}
