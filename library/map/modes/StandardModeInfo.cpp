/*
 * Holds the captions, hints, images, shortcuts and ordering of the five standard modes, and turns
 * shortcut text into a numeric code.
 */
#include "library/map/modes/StandardModeInfo.h"

#include <QKeyCombination>
#include <QKeySequence>

TShortCut TextToShortCut(const QString &text)
{
    const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
    // Empty text gives no key and "Ctrl+K, Ctrl+C" gives two; both yield 0.
    if (sequence.count() != 1)
        return 0;
    const QKeyCombination combination = sequence[0];
    const int key = combination.key();
    // Letters and digits have the same numbers as virtual keys and as Qt keys.
    const bool letterOrDigit = (key >= Qt::Key_A && key <= Qt::Key_Z)
                               || (key >= Qt::Key_0 && key <= Qt::Key_9);
    // Other keys are numbered differently by Qt, so "F5" yields 0 rather than a wrong code.
    if (!letterOrDigit)
        return 0;
    // For "Alt+I" the key is 73, and the result is 73 with the scAlt bit added.
    TShortCut code = TShortCut(key);
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    if (modifiers & Qt::ShiftModifier)
        code |= scShift;
    if (modifiers & Qt::ControlModifier)
        code |= scCtrl;
    if (modifiers & Qt::AltModifier)
        code |= scAlt;
    return code;
}

TModeInfo StandardModeInfo(TContainerMode mode, bool fullExtentEmpty)
{
    TModeInfo info;
    // The braces fill TModeInfo by position, so reordering its fields would change these rows. The
    // last two numbers are Group and Order: navigation shares group 20 and measuring group 30,
    // with steps of ten inside each.
    switch (mode) {
    case cmZoomIn:
        info = {QStringLiteral("Увеличение"), QStringLiteral("Режим увеличения изображения"),
                QStringLiteral("Увеличение\r\nизображения"), 348, !fullExtentEmpty,
                TextToShortCut(QStringLiteral("Alt+I")), 20, 10};
        break;
    case cmZoomOut:
        info = {QStringLiteral("Уменьшение"), QStringLiteral("Режим уменьшения изображения"),
                QStringLiteral("Уменьшение\r\nизображения"), 349, !fullExtentEmpty,
                TextToShortCut(QStringLiteral("Alt+O")), 20, 20};
        break;
    case cmPan:
        info = {QStringLiteral("Панорамирование"),
                QStringLiteral("Режим панорамирования изображения"),
                QStringLiteral("Панорамирование\r\nизображения"), 351, !fullExtentEmpty,
                TextToShortCut(QStringLiteral("Alt+P")), 20, 30};
        break;
    case cmMeasureDistance:
        info = {QStringLiteral("Измерение расстояний"), QStringLiteral("Режим измерения расстояний"),
                QStringLiteral("Измерение\r\nрасстояний"), 354, true, 77, 30, 10};
        break;
    case cmMeasureSquare:
        info = {QStringLiteral("Измерение площадей"), QStringLiteral("Режим измерения площадей"),
                QStringLiteral("Измерение\r\nплощадей"), 355, true, 83, 30, 20};
        break;
    // Any other mode keeps the defaults: empty texts, image 361, group and order 255.
    default:
        break;
    }
    return info;
}
