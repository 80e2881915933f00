#pragma once

#include <array>

// The indexes of the shared image list that hold a picture: every index the library's rows,
// menus, toolbars and data kinds name. The pictures are drawn by the picture generator at
// build time, one per index; a new picture adds its index here and its drawing to the
// generator.
inline constexpr std::array SharedImageIndexes = {
    // Commands: back, delete, finish; properties, edit, item properties, information, separator.
    8, 16, 18, 104, 105, 119, 135, 195,
    // Documents: the database interface and the composition.
    41, 45,
    // Command categories: the document's and the global actions, modes, macros.
    214, 223, 411, 1114,
    // The map view's modes, with the flashing of a point and of a contour.
    348, 349, 350, 351, 352, 353, 354, 355, 356, 357, 358, 359, 360, 361, 389, 390,
    // Datasets, stored procedures, default fields, tables, queries; data and layer folders.
    403, 404, 409, 427, 428, 476, 477,
    // The arrows of the tree's insert line.
    481, 482,
    // Toolbars: fixed and user toolbars, their layout, all on, all off, the default.
    565, 959, 1233, 1234, 1235, 1236,
    // A calculated field, a missing mode, picking on the drawing, a macro.
    955, 1051, 1059, 1096,
    // The selection shapes of the edit mode.
    1241, 1242, 1243, 1244, 1245, 1246,
    // Contours: deleted and new, for polygons and lines; editing a figure's points.
    1398, 1399, 1404, 1414, 1415,
    // The classes of map projections.
    1491, 1492, 1493, 1494, 1495, 1496, 1497, 1498, 1499, 1500,
    // The kinds of linked databases.
    1519, 1520, 1521, 1522, 1523, 1524, 1525, 1526, 1527,
    // The field views of browser items, from the string view to the link.
    1528, 1529, 1530, 1531, 1532, 1533, 1534, 1535, 1536, 1537, 1538, 1539, 1540, 1541, 1542,
    // The ways of placing a tracked point.
    1571, 1572, 1573, 1574, 1575, 1576, 1577, 1578, 1579, 1580, 1637, 1733,
    // Check boxes and radio buttons, in the order of the tree's state pictures.
    1581, 1582, 1583, 1584, 1585, 1586, 1587, 1588, 1589, 1590,
    1591, 1592, 1593, 1594, 1595, 1596, 1597, 1598, 1599, 1600,
    // The browse buttons of the computer and folder rows.
    3068, 3069,
    // The rows of a figure's geometry: lengths, area, contours, points, a deleted node.
    3087, 3190, 3191, 3192, 3243, 3244, 3246, 3247, 3249, 3250, 3252, 3253, 3255, 3256, 3383, 3384, 3587,
};

// The first shared index of the check and radio pictures: 1581 + k shows tree picture k.
inline constexpr int FirstStateImageIndex = 1581;
inline constexpr int LastStateImageIndex = 1600;
inline constexpr int ComputerImageIndex = 3068;
inline constexpr int FolderImageIndex = 3069;
inline constexpr int InsertIntoImageIndex = 481;
inline constexpr int InsertBetweenImageIndex = 482;
