#pragma once

#include "platform/data/fields/FieldType.h"

#include <QSize>
#include <QString>

// The field's form of a memo's text: every line break as CR LF.
QString MemoTextToField(const QString &editorText);
// The editor's form of a field's or a file's text: CR, LF and CR LF all become one line break.
QString MemoTextFromField(const QString &fieldText);
// "В тексте N символов", with " (только для чтения)" when the text cannot be written.
QString MemoStatusText(int characters, bool readOnly);
// "Изображение WxH", or "Изображения нет" for an empty picture; the remark as for the memo.
QString ImageStatusText(const QSize &picture, bool readOnly);
// The shown size of a picture at a scale: 1 = 4:1, 2 = 2:1, 3 = 1:1, 4 = 1:2, 5 = 1:4.
QSize ScaledImageSize(const QSize &picture, int scale);
bool IsMemoViewerType(TFieldType type);
bool IsImageViewerType(TFieldType type);
