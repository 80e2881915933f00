#pragma once

#include <QByteArray>

class TCustomContainer;
class TMetafile;

// The view's visible area as the picture the clipboard's metafile format offers: an enhanced
// metafile as wide as the client area, handed over as SVG, since no reader of the desktop's
// clipboard takes EMF.
QByteArray RenderViewMetafileSvg(TCustomContainer &view);
// A recorded metafile as an SVG document of its logical size, with its description.
QByteArray MetafileToSvg(const TMetafile &metafile);
// Makes the view's clipboard data offer that format.
void InstallViewMetafileRenderer();
