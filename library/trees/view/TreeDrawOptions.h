#pragma once

#include <cstdint>

// What is drawn of a node, one bit each, bit 0 first.
enum TTreeDrawOption : std::uint16_t {
    tdoDrawVertLines = 1 << 0,     // the vertical lines of the ancestor levels
    tdoDrawHorzLine = 1 << 1,      // the node's own connector
    tdoDrawStateImage = 1 << 2,
    tdoDrawImage = 1 << 3,
    tdoDrawText = 1 << 4,
    tdoDrawCustomArea = 1 << 5,    // DrawNodeArea is called
    tdoShortBackground = 1 << 6,   // the background starts at the caption
    tdoDelimitBackground = 1 << 7, // a silver line at the left end of a coloured background
    tdoNoCollapse = 1 << 8,        // no expand button
    tdoForceExpand = 1 << 9,       // an expand button even without children
    tdoNoGridLines = 1 << 10,
};
using TTreeDrawOptions = std::uint16_t;

// Bits 0-5 and 7: no short background until an owner asks for one.
constexpr TTreeDrawOptions DefaultTreeDrawOptions = 191;

constexpr bool HasOption(TTreeDrawOptions options, TTreeDrawOption option)
{
    return (options & option) != 0;
}

// The drawing state of a node in one paint.
enum TCustomDrawStateFlag : std::uint16_t {
    cdsSelected = 1 << 0,
    cdsGrayed = 1 << 1,
    cdsDisabled = 1 << 2,
    cdsChecked = 1 << 3,
    cdsFocused = 1 << 4,
    cdsDefault = 1 << 5,
    cdsHot = 1 << 6,
    cdsMarked = 1 << 7,
    cdsIndeterminate = 1 << 8,
};
using TCustomDrawState = std::uint16_t;
