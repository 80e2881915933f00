#pragma once

#include <array>

// The indexes of the shared image list that hold a picture. The pictures are drawn by the
// picture generator at build time, one per index; a new picture adds its index here and its
// drawing to the generator.
inline constexpr std::array SharedImageIndexes = {
    // The arrows of the tree's insert line.
    481, 482,
    // Check boxes and radio buttons, in the order of the tree's state pictures.
    1581, 1582, 1583, 1584, 1585, 1586, 1587, 1588, 1589, 1590,
    1591, 1592, 1593, 1594, 1595, 1596, 1597, 1598, 1599, 1600,
    // The browse buttons of the computer and folder rows.
    3068, 3069,
};

// The first shared index of the check and radio pictures: 1581 + k shows tree picture k.
inline constexpr int FirstStateImageIndex = 1581;
inline constexpr int LastStateImageIndex = 1600;
inline constexpr int ComputerImageIndex = 3068;
inline constexpr int FolderImageIndex = 3069;
inline constexpr int InsertIntoImageIndex = 481;
inline constexpr int InsertBetweenImageIndex = 482;
