/*
 * Translates key numbers both ways: digits and letters pass unchanged, function keys are shifted
 * by a fixed offset, and the other keys are looked up in one table shared by both directions.
 */
#include "platform/ui/events/VirtualKeys.h"

#include <Qt>
#include <iterator>

namespace {

struct KeyPair
{
    std::uint16_t Virtual;
    int Qt;
};

// Both lookups take the first match, so order matters where a number repeats: Return and Enter
// both give 0x0D, but 0x0D gives Return back because it stands first.
constexpr KeyPair Pairs[] = {
    {0x08, Qt::Key_Backspace}, {0x09, Qt::Key_Tab},      {0x0D, Qt::Key_Return},
    {0x0D, Qt::Key_Enter},     {0x10, Qt::Key_Shift},    {0x11, Qt::Key_Control},
    {0x12, Qt::Key_Alt},       {0x1B, Qt::Key_Escape},   {0x20, Qt::Key_Space},
    {0x21, Qt::Key_PageUp},    {0x22, Qt::Key_PageDown}, {0x23, Qt::Key_End},
    {0x24, Qt::Key_Home},      {0x25, Qt::Key_Left},     {0x26, Qt::Key_Up},
    {0x27, Qt::Key_Right},     {0x28, Qt::Key_Down},     {0x2D, Qt::Key_Insert},
    {0x2E, Qt::Key_Delete},    {0x6A, Qt::Key_Asterisk}, {0x6B, Qt::Key_Plus},
    {0x6D, Qt::Key_Minus},     {0x6E, Qt::Key_Period},   {0x6F, Qt::Key_Slash},
};

} // namespace

std::uint16_t VirtualKeyOfQtKey(int qtKey)
{
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return std::uint16_t(qtKey);
    // The function keys are consecutive in both numberings: F5 is 0x70 + 4 = 0x74.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return std::uint16_t(0x70 + (qtKey - Qt::Key_F1));
    for (const KeyPair &pair : Pairs)
        if (pair.Qt == qtKey)
            return pair.Virtual;
    return 0;
}

int QtKeyOfVirtualKey(std::uint16_t virtualKey)
{
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return virtualKey;
    // 0x87 is 0x70 + 23, the number of F24, so this range mirrors the one above.
    if (virtualKey >= 0x70 && virtualKey <= 0x87)
        return Qt::Key_F1 + (virtualKey - 0x70);
    for (const KeyPair &pair : Pairs)
        if (pair.Virtual == virtualKey)
            return pair.Qt;
    return 0;
}
