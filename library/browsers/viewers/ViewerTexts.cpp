/*
 * Holds the viewers' rules that need no window: line break conversion, status texts, scaled sizes
 * and the field types each viewer accepts.
 */
#include "library/browsers/viewers/ViewerTexts.h"

namespace {

QString ReadOnlyRemark(bool readOnly)
{
    return readOnly ? QStringLiteral(" (только для чтения)") : QString();
}

}

QString MemoTextToField(const QString &editorText)
{
    // Reduces every break to LF first; replacing LF directly would turn an existing CR LF into CR
    // CR LF.
    QString text = MemoTextFromField(editorText);
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

QString MemoTextFromField(const QString &fieldText)
{
    QString text = fieldText;
    // The pair goes first, otherwise its CR and LF would become two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar(0x2029), QLatin1Char('\n'));
    return text;
}

QString MemoStatusText(int characters, bool readOnly)
{
    return QStringLiteral("В тексте %1 символов").arg(characters) + ReadOnlyRemark(readOnly);
}

QString ImageStatusText(const QSize &picture, bool readOnly)
{
    const QString text = picture.width() > 0 && picture.height() > 0
                             ? QStringLiteral("Изображение %1x%2").arg(picture.width()).arg(picture.height())
                             : QStringLiteral("Изображения нет");
    return text + ReadOnlyRemark(readOnly);
}

QSize ScaledImageSize(const QSize &picture, int scale)
{
    switch (scale) {
    case 1:
        return picture * 4;
    case 2:
        return picture * 2;
    case 4:
        // Integer division drops the remainder: 101x50 becomes 50x25, and at scale 5 a 3x3 picture
        // shrinks to 0x0.
        return QSize(picture.width() / 2, picture.height() / 2);
    case 5:
        return QSize(picture.width() / 4, picture.height() / 4);
    // Scale 3 and any number outside 1 to 5 keep the picture's own size.
    default:
        return picture;
    }
}

bool IsMemoViewerType(TFieldType type)
{
    return type == ftBlob || type == ftMemo || type == ftFmtMemo || type == ftTypedBinary;
}

bool IsImageViewerType(TFieldType type)
{
    return type == ftBlob || type == ftGraphic || type == ftTypedBinary;
}
