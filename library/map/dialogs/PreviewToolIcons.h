#pragma once

#include <QIcon>

// The pictures of the preview toolbars, drawn here: info, zoom in, zoom out, pan, zoom to all
// and full window.
enum class TPreviewTool { Info, ZoomIn, ZoomOut, Pan, ZoomToAll, FullWindow };
QIcon PreviewToolIcon(TPreviewTool tool);
