/*
 * Answers clipboard requests for a view's picture at the moment a format is read. formats()
 * decides what is offered, hasFormat() follows it, and retrieveData() renders the view anew on
 * each read. The metafile renderer is shared by the clipboard objects, so setting it also changes
 * what existing ones offer.
 */
#include "library/map/clipboard/ViewClipboardData.h"

#include "library/map/view/Container.h"

namespace {

const QString ImageMimeType = QStringLiteral("application/x-qt-image");

TViewClipboardData::TMetafileRenderer &MetafileRenderer()
{
    static TViewClipboardData::TMetafileRenderer renderer;
    return renderer;
}

} // namespace

TViewClipboardData::TViewClipboardData(TCustomContainer *view) : view(view) {}

void TViewClipboardData::SetMetafileRenderer(TMetafileRenderer renderer)
{
    MetafileRenderer() = std::move(renderer);
}

const QString &TViewClipboardData::MetafileMimeType()
{
    static const QString type = QStringLiteral("image/svg+xml");
    return type;
}

QStringList TViewClipboardData::formats() const
{
    QStringList result{ImageMimeType, QStringLiteral("image/png")};
    if (MetafileRenderer())
        result << MetafileMimeType();
    return result;
}

bool TViewClipboardData::hasFormat(const QString &mimeType) const
{
    return formats().contains(mimeType);
}

QVariant TViewClipboardData::retrieveData(const QString &mimeType, QMetaType type) const
{
    // The view may be destroyed while this object is still on the clipboard; the pointer is then
    // null.
    if (!view)
        return {};
    // The metafile type also starts with "image/", so it is tested before the general image case,
    // which would answer it with a bitmap.
    if (mimeType == MetafileMimeType()) {
        if (!MetafileRenderer())
            return {};
        ++renderCount;
        return MetafileRenderer()(*view);
    }
    if (mimeType == ImageMimeType || mimeType.startsWith(QStringLiteral("image/"))) {
        ++renderCount;
        return view->GetViewBitmap();
    }
    return QMimeData::retrieveData(mimeType, type);
}
