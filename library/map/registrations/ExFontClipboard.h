#pragma once

#include <cstdint>

// The clipboard formats of extended-font symbols, line and fill styles and figure blocks.
struct TExFontClipboardFormats
{
    std::uint32_t Symbol = 0;
    std::uint32_t Line = 0;
    std::uint32_t Polygon = 0;
    std::uint32_t FiguresBlock = 0;
};

// Registers the four formats; once per process (start-up).
void RegisterExFontClipboardFormats();
const TExFontClipboardFormats &ExFontClipboardFormats();
