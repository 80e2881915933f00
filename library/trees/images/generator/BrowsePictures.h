#pragma once

class QPainter;

// The 16 x 16 pictures of the browse buttons, on a transparent ground.
void DrawComputerPicture(QPainter &painter);
void DrawFolderPicture(QPainter &painter);
