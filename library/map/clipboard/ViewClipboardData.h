#pragma once

#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <functional>

class TCustomContainer;

// The map view's picture offered to the clipboard with delayed rendering: nothing is drawn
// until a reader asks for a format. The bitmap is the view's content as an image; the
// metafile format comes from a hook that the image export fills (without it the format is
// not offered).
class TViewClipboardData : public QMimeData
{
public:
    explicit TViewClipboardData(TCustomContainer *view);

    // Renders the view's picture as the metafile format's bytes.
    using TMetafileRenderer = std::function<QByteArray(TCustomContainer &view)>;
    static void SetMetafileRenderer(TMetafileRenderer renderer);
    static const QString &MetafileMimeType();

    bool hasFormat(const QString &mimeType) const override;
    QStringList formats() const override;
    // How many times a format was actually rendered.
    int RenderCount() const { return renderCount; }

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    QPointer<TCustomContainer> view;
    mutable int renderCount = 0;
};
